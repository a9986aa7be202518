// The correlation window's status bar state and layout.
#include <data-server/correlation/presentation/fcs_status_bar.h>

#include <data-server/core/string_table.h>

#include <algorithm>

namespace ostra {

// Progress is compared apart from the other values, so a mere step repaints the progress alone.
// The state is stored before the window is called and is kept without a window too.
void CFcsStatusBar::SetStatus(bool running, bool stopShown, bool progressShown,
                              std::uint32_t textId, double progress, const std::string& text) {
    if (progress != m_progress) {
        m_progress = progress;
        if (m_window)
            m_window->RepaintProgress();
    }
    const FcsStatusValues values{running, stopShown, progressShown, textId, text};
    if (values == m_values)
        return;
    const bool stopChanged = values.stopShown != m_values.stopShown;
    m_values = values;
    if (m_window)
        m_window->Refresh(stopChanged);
}

std::string CFcsStatusBar::StatusText() const {
    if (m_values.textId == 0)
        return {};
    // An id the string table lacks shows nothing rather than ending the program.
    const char* words = FindResourceText(m_values.textId);
    if (!words || !*words)
        return {};
    // Joined without a separator, so the added text has to bring its own blank.
    return std::string(words) + m_values.text;
}

ControlSize CFcsStatusBar::CalcLayout(std::int32_t height, const FcsStatusMeasures& m) {
    constexpr std::int32_t kGap = 3;
    constexpr std::int32_t kProgressWidth = 100;
    const std::int32_t width = m.frameWidth - 2 * m.sizingBorder;
    ControlSize text;
    if (m_values.textId != 0) {
        // A missing measure returns early and leaves the previous boxes in place.
        if (!m.text)
            return {width, height};
        text = *m.text;
    }
    if (!m.caption)
        return {width, height};
    const std::int32_t stopWidth = m.caption->width + 20;
    const std::int32_t barHeight = std::max(m.caption->height + 12, text.height + 12);
    m_textBox = {kGap, kGap, kGap + text.width + 10, barHeight};
    // 109 is two gaps, the 100-pixel progress and the right margin; 6 is the two margins alone. A
    // text of 80 and a caption of 30 with everything shown need 80 + 10 + 109 + 53 = 252.
    std::int32_t needed = text.width + 10 + (m_values.progressShown ? 109 : 6);
    if (m_values.stopShown)
        needed += m.caption->width + 23;
    // Emptied first, so a part that is not shown keeps no old box.
    m_progressBar = {};
    m_stop = {};
    // Too narrow: the parts keep their fixed widths from the left and may run past the right edge.
    if (width < needed) {
        std::int32_t x = m_textBox.right;
        if (m_values.progressShown) {
            m_progressBar = {x + kGap, kGap, x + kGap + kProgressWidth, barHeight};
            x = m_progressBar.right;
        }
        if (m_values.stopShown)
            m_stop = {x + kGap, 2, x + kGap + stopWidth, barHeight - 1};
        return {width, barHeight};
    }
    // Wide enough: the stop button sits at the right, and the progress, or else the text box,
    // stretches up to it.
    std::int32_t end = width - kGap;
    if (m_values.stopShown) {
        m_stop = {width - kGap - stopWidth, 2, width - kGap, barHeight - 1};
        end = m_stop.left - kGap;
    }
    if (m_values.progressShown)
        m_progressBar = {m_textBox.right + kGap, kGap, end, barHeight};
    else
        m_textBox.right = end;
    return {width, barHeight};
}

ControlRect CFcsStatusBar::ProgressInner() const {
    return {m_progressBar.left + 2, m_progressBar.top + 2, m_progressBar.right - 2,
            m_progressBar.bottom - 2};
}

ControlRect CFcsStatusBar::ProgressFilled() const {
    const ControlRect inner = ProgressInner();
    if (inner.IsEmpty())
        return {};
    const double fraction = std::clamp(m_progress, 0.0, 1.0);
    // Rounded down: 96 pixels at 0.5 fill 48, and a progress above 1 fills all 96.
    const auto width = static_cast<std::int32_t>(inner.Width() * fraction);
    return {inner.left, inner.top, inner.left + width, inner.bottom};
}

} // namespace ostra
