// The status bar's progress display.
#include <pinhole/program/controls/status_progress.h>

namespace irisett {

bool CXStatusBarProgress::Begin(std::string_view caption, std::int32_t upper, std::int32_t lower,
                                PaneRect pane1) {
    m_control = true;
    // A left edge of 300 gives the caption 0 to 95, the bar 100 to 200 and the detail from 205.
    const std::int32_t third = pane1.left / 3;
    m_barRect = {third, pane1.top, 2 * third, pane1.bottom};
    // A Begin while running keeps the window and the position reached.
    if (!m_window) {
        m_window = true;
        ++m_windowsMade;
    }
    m_captionRect = {0, pane1.top, third - 5, pane1.bottom};
    m_caption = std::string(caption);
    m_detailRect = {2 * third + 5, pane1.top, pane1.right - 5, pane1.bottom};
    m_upper = upper;
    // Only the range is narrowed: an upper limit of 40000 becomes -25536 here, while m_upper keeps
    // 40000 for End.
    m_rangeLower = static_cast<std::int16_t>(lower);
    m_rangeUpper = static_cast<std::int16_t>(upper);
    return true;
}

std::int32_t CXStatusBarProgress::Set(std::int32_t position, std::string_view text) {
    m_sent.clear();
    if (!m_control || !m_window)
        return 0;
    // Starts at the current position, which is sent again: from 3 to 5 sends 3, 4, 5.
    for (std::int32_t p = m_position; p <= position; ++p)
        m_sent.push_back(p);
    m_detail = std::string(text);
    if (!m_detail.empty())
        m_shownDetail = m_detail + std::string(kDetailPadding, ' ');
    m_position = position;
    return position;
}

std::int32_t CXStatusBarProgress::End() {
    if (!m_control || !m_window)
        return 0;
    (void)Set(m_upper, "");
    // Cleared only after the final Set, which does nothing without a window.
    m_window = false;
    m_position = 0;
    m_caption.clear();
    m_shownDetail.clear();
    return 1;
}

} // namespace irisett
