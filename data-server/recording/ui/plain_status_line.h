// CPlainStatusLine: the status line of a recording frame as a plain line of text until the status
// bar's own window exists: the leading text of the status state's text id, then its extra text.
#pragma once

#include <data-server/views/recording_view_status_bar.h>

#include <QPointer>
#include <QStatusBar>

namespace ostra {

class CPlainStatusLine final : public IStatusLineWindow {
public:
    CPlainStatusLine(CRecordingViewStatusBar& state, QStatusBar& line);
    ~CPlainStatusLine() override;
    CPlainStatusLine(const CPlainStatusLine&) = delete;
    CPlainStatusLine& operator=(const CPlainStatusLine&) = delete;

    void RedrawProgress() override {}
    void Refresh(bool stopChanged) override;

private:
    CRecordingViewStatusBar& m_state;
    QPointer<QStatusBar> m_line;
};

} // namespace ostra
