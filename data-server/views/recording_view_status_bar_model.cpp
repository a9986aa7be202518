// The state of an image window's status line.
#include <data-server/views/recording_view_status_bar_model.h>

#include <algorithm>
#include <cctype>

namespace ostra {

namespace {
// Places the parts of the status line in a given size and keeps the status last shown, so that the
// window is asked to redraw only what changed. The layout is a pure calculation, separate from the
// stored state.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
} // namespace

StatusLineLayout LayOutStatusLine(std::int32_t cx, std::int32_t cy, const StatusLineExtents& e,
                                  bool busy, bool cancellable) {
    constexpr std::int32_t kGap = 3;
    constexpr std::int32_t kProgressWidth = 100;
    const std::int32_t textWidth = e.textWidth + 10;
    const std::int32_t stopWidth = e.stopWidth + 10 + 20;
    std::int32_t needed = textWidth + 2 * kGap;
    if (busy)
        needed += kProgressWidth + kGap;
    if (cancellable)
        needed += stopWidth;
    StatusLineLayout layout;
    layout.text = {kGap, kGap, kGap + textWidth, cy};
    // Too narrow: the parts keep their full widths and run past the edge. Text extent 60 and Stop
    // extent 30, both states on, need 76 + 103 + 60 = 239; at cx 200 Stop spans 179 to 239.
    if (cx < needed) {
        std::int32_t next = layout.text.right + kGap;
        if (busy) {
            layout.progress = {next, kGap, next + kProgressWidth, cy};
            next = layout.progress.right + kGap;
        }
        if (cancellable)
            layout.stop = {next, 2, next + stopWidth, cy - 1};
        return layout;
    }
    // With room to spare Stop sits at the right edge and the progress bar, or the text when not
    // busy, fills the gap. At cx 300 the same extents put Stop at 237 to 297 and progress at 76 to
    // 234.
    std::int32_t end = cx - kGap;
    if (cancellable) {
        layout.stop = {cx - kGap - stopWidth, 2, cx - kGap, cy - 1};
        end = layout.stop.left - kGap;
    }
    if (busy)
        layout.progress = {layout.text.right + kGap, kGap, end, cy};
    else
        layout.text.right = end;
    return layout;
}

void CRecordingViewStatusBarModel::SetStatus(std::int32_t stateA, bool cancellable, bool busy,
                                             std::uint32_t textId, std::uint32_t messageId,
                                             double progress, const std::string& extraText) {
    if (!m_window)
        return;
    // Stored before the comparison below, so a change of progress alone never reaches Refresh.
    if (progress != m_state.progress) {
        m_state.progress = progress;
        m_window->RedrawProgress();
    }
    if (stateA == m_state.stateA && cancellable == m_state.cancellable && busy == m_state.busy &&
        textId == m_state.textId && messageId == m_state.messageId &&
        EqualNoCase(extraText, m_state.text))
        return;
    const bool stopChanged = cancellable != m_state.cancellable;
    m_state = {stateA, cancellable, busy, textId, messageId, progress, extraText};
    m_window->Refresh(stopChanged);
}

} // namespace ostra
