// The plain status line of a recording frame.
#include <data-server/recording/ui/plain_status_line.h>

#include <data-server/core/string_table.h>

namespace ostra {

CPlainStatusLine::CPlainStatusLine(CRecordingViewStatusBar& state, QStatusBar& line)
    : m_state(state), m_line(&line) {
    m_state.AttachWindow(this);
}

// Detaches itself, so the status state keeps no pointer to a destroyed window.
CPlainStatusLine::~CPlainStatusLine() {
    m_state.AttachWindow(nullptr);
}

// The pointer to the line turns null when Qt deletes the status bar. A text id without a text
// leaves just the extra text.
void CPlainStatusLine::Refresh(bool) {
    if (!m_line)
        return;
    const StatusLineState& state = m_state.State();
    const char* leading = FindResourceText(state.textId);
    m_line->showMessage(QString::fromUtf8(leading ? leading : "") +
                        QString::fromStdString(state.extraText));
}

} // namespace ostra
