// CXStatusBarProgress: the status bar's progress display as state: the caption, the bar and the
// detail text laid out over its first two panes from the second pane's rectangle, the range and
// the position, and the positions a step hands the bar one by one. The status bar widget shows
// what it says.
//
// States: idle --Begin--> running --Set*--> running --End--> idle (the bar window goes, the
// control stays for the next Begin).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

struct PaneRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PaneRect&, const PaneRect&) = default;
};

// Drawn after a detail text, so that a shorter one covers a longer one before it.
inline constexpr std::size_t kDetailPadding = 58;

class CXStatusBarProgress {
public:
    // Lays the display out from pane 1's rectangle: the caption over (0 .. third - 5), the bar
    // over (third .. 2 third), the detail text over (2 third + 5 .. right - 5), third being a
    // third of pane 1's left edge; the range (lower, upper) as 16-bit values. True.
    bool Begin(std::string_view caption, std::int32_t upper, std::int32_t lower, PaneRect pane1);
    // The positions from the current one up to the given one, each handed to the bar (none
    // going back); the position, 0 without a bar. An empty text keeps the detail shown before.
    std::int32_t Set(std::int32_t position, std::string_view text);
    // Completes the bar to the upper limit, then hides and removes it: 0 without a bar, else 1.
    std::int32_t End();

    bool HasControl() const { return m_control; }
    bool HasWindow() const { return m_window; }
    bool Visible() const { return m_window; }
    std::int32_t Position() const { return m_position; }
    std::int32_t Upper() const { return m_upper; }
    // The bar's range, as 16-bit values.
    std::int32_t RangeLower() const { return m_rangeLower; }
    std::int32_t RangeUpper() const { return m_rangeUpper; }
    const std::string& Caption() const { return m_caption; }
    // The text on screen over the detail rectangle, padded; empty before the first.
    const std::string& ShownDetail() const { return m_shownDetail; }
    const std::string& Detail() const { return m_detail; }
    PaneRect CaptionRect() const { return m_captionRect; }
    PaneRect BarRect() const { return m_barRect; }
    PaneRect DetailRect() const { return m_detailRect; }
    // What the last Set handed to the bar.
    const std::vector<std::int32_t>& Sent() const { return m_sent; }
    // How often the bar window was made.
    std::int32_t WindowsMade() const { return m_windowsMade; }

private:
    bool m_control = false;
    bool m_window = false;
    std::int32_t m_upper = 100, m_position = 0;
    std::int32_t m_rangeLower = 0, m_rangeUpper = 100;
    std::string m_caption, m_detail, m_shownDetail;
    PaneRect m_captionRect, m_barRect, m_detailRect;
    std::vector<std::int32_t> m_sent;
    std::int32_t m_windowsMade = 0;
};

} // namespace irisett
