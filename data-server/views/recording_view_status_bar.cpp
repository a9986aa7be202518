// The state of an image window's status line.
#include <data-server/views/recording_view_status_bar.h>

#include <algorithm>
#include <cctype>

namespace ostra {

namespace {
// Keeps the last status shown and passes on only differences: progress is handled first and on its
// own, and the remaining values cause a full refresh only when one of them changed.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // The characters arrive as unsigned char because std::tolower is undefined for
               // negative values other than EOF.
               return std::tolower(x) == std::tolower(y);
           });
}
} // namespace

void CRecordingViewStatusBar::SetStatus(std::int32_t stateA, bool cancellable, bool busy,
                                        std::uint32_t textId, std::uint32_t messageId,
                                        double progress, const std::string& extraText) {
    if (!m_window)
        return;
    if (progress != m_progress) {
        m_progress = progress;
        m_window->RedrawProgress();
    }
    if (stateA == m_state.stateA && cancellable == m_state.cancellable && busy == m_state.busy &&
        textId == m_state.textId && messageId == m_state.messageId &&
        EqualNoCase(extraText, m_state.extraText))
        return;
    // Worked out before m_state is overwritten, since afterwards the old cancellable value is
    // gone.
    const bool stopChanged = cancellable != m_state.cancellable;
    m_state = {stateA, cancellable, busy, textId, messageId, extraText};
    m_window->Refresh(stopChanged);
}

} // namespace ostra
