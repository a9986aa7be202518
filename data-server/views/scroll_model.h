// CScrollModel: the scroll state of an image view, apart from its window: the total scrollable
// size in window pixels (already zoomed), the scroll centre in image pixels (unzoomed), the
// power-of-two zoom 2^z, and the unit divisors that keep every scroll-bar value below 32768.
// It decides which scroll bars are needed, fills their ranges, pages and positions, and turns a
// scroll code into the new centre. The window shows the bars as the model fills them
// (IScrollBarHost); the model's copy of each bar is the one the arithmetic reads.
//
// Sizes, centres and products with 2^z are 64-bit: a stretched time series of 67,108,864 pixels
// at zoom 6 exceeds 32 bits, while the divided bar values stay small.
//
// Invariants:
//   1. A bar's position lies in [minimum, maximum - page] after every update (0 when that range
//      is empty).
//   2. Divisors are at least 1; total / divisor < 32768.
#pragma once

#include <cstdint>

namespace ostra {

enum class ScrollBar : std::int32_t { Horizontal = 0, Vertical = 1 };

// Scroll codes: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb position, 5 thumb
// track, 6 top, 7 bottom, 8 end scroll.
namespace ScrollCode {
inline constexpr std::int32_t kLineUp = 0;
inline constexpr std::int32_t kLineDown = 1;
inline constexpr std::int32_t kPageUp = 2;
inline constexpr std::int32_t kPageDown = 3;
inline constexpr std::int32_t kThumbPosition = 4;
inline constexpr std::int32_t kThumbTrack = 5;
inline constexpr std::int32_t kTop = 6;
inline constexpr std::int32_t kBottom = 7;
inline constexpr std::int32_t kEndScroll = 8;
} // namespace ScrollCode

// One bar's values, in scroll units.
struct ScrollBarInfo {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t page = 0;
    std::int32_t position = 0;
};

struct ScrollSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What the model asks of the window that holds the bars.
class IScrollBarHost {
public:
    virtual ~IScrollBarHost() = default;
    // Bars are touched only on the user-interface thread of the program.
    virtual bool IsUiThread() const = 0;
    // The whole area the view and its bars share, and the part left beside the bars now shown.
    virtual ScrollSize FullClientSize() const = 0;
    virtual ScrollSize ClientSize() const = 0;
    // The width of a vertical bar and the height of a horizontal one.
    virtual ScrollSize BarExtents() const = 0;
    // Shows or hides the bar; a shown bar takes the values.
    virtual void ApplyBar(ScrollBar bar, bool shown, const ScrollBarInfo& info) = 0;
    // The visible part moved: the whole client area is drawn again.
    virtual void InvalidateClient() = 0;
};

class CScrollModel {
public:
    static constexpr std::int64_t kUnitLimit = 0x8000;

    // The divisor of a total: 1 below 32768, else ceil(total / 32768).
    static std::int64_t UnitDivisor(std::int64_t total);

    void SetHost(IScrollBarHost* host) { m_host = host; }

    // Each stores and updates the bars.
    void SetScrollSizes(std::int64_t width, std::int64_t height);
    void ClearScrollSizes() { SetScrollSizes(0, 0); }
    void SetScrollCentre(std::int64_t x, std::int64_t y);
    void SetShowScrollBars(bool show);
    void SetZoomExponent(std::int32_t z) { m_zoomExponent = z; }

    // Decides the bars for the host's client area and fills them. Nothing off the
    // user-interface thread, and a nested call (a size change that showing a bar raised)
    // returns at once.
    void UpdateScrollBars();
    // The bar's position times its divisor: the scroll offset in window pixels; 0 for a bar
    // that does not exist.
    std::int64_t GetScrollOffset(std::int32_t bar) const;
    // Moves the bar by the code and returns the centre of the visible part in scroll units.
    std::int32_t CalculatePosition(ScrollBar bar, std::int32_t code, std::int32_t thumb);
    // A scroll message: the bar moves and the scroll centre of that axis follows.
    void OnScroll(ScrollBar bar, std::int32_t code, std::int32_t thumb);

    std::int32_t ZoomExponent() const { return m_zoomExponent; }
    std::int64_t DivisorX() const { return m_divisorX; }
    std::int64_t DivisorY() const { return m_divisorY; }
    bool ShowsScrollBars() const { return m_showScrollBars; }
    std::int64_t CentreX() const { return m_centreX; }
    std::int64_t CentreY() const { return m_centreY; }
    std::int64_t TotalWidth() const { return m_totalWidth; }
    std::int64_t TotalHeight() const { return m_totalHeight; }
    const ScrollBarInfo& Info(ScrollBar bar) const { return m_bars[Index(bar)].info; }
    bool IsShown(ScrollBar bar) const { return m_bars[Index(bar)].shown; }
    // Whether the last update found the bar needed (shown or not).
    bool IsNeeded(ScrollBar bar) const { return m_bars[Index(bar)].needed; }
    bool IsUpdating() const { return m_updating; }

    // Which bars a client area of that size needs, horizontal first, then vertical, then the
    // horizontal again once the vertical one took its width; the area left beside them.
    struct Needed {
        bool horizontal = false;
        bool vertical = false;
        ScrollSize client;
    };
    static Needed NeededBars(std::int64_t totalWidth, std::int64_t totalHeight, ScrollSize client,
                             ScrollSize bars);

private:
    struct Bar {
        ScrollBarInfo info;
        bool shown = false;
        bool needed = false;
    };
    static std::size_t Index(ScrollBar bar) { return bar == ScrollBar::Horizontal ? 0 : 1; }
    void FillBar(ScrollBar bar, bool needed, std::int64_t total, std::int64_t divisor,
                 std::int32_t clientExtent, std::int64_t centre);

    IScrollBarHost* m_host = nullptr;
    bool m_updating = false;
    std::int32_t m_zoomExponent = 0;
    std::int64_t m_divisorX = 1;
    std::int64_t m_divisorY = 1;
    bool m_showScrollBars = true;
    std::int64_t m_centreX = 0;
    std::int64_t m_centreY = 0;
    std::int64_t m_totalWidth = 1;
    std::int64_t m_totalHeight = 1;
    Bar m_bars[2];
};

} // namespace ostra
