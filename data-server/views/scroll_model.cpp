// The scroll bars of an image view.
#include <data-server/views/scroll_model.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostra {

namespace {

// Half a page as the bars halve it: unsigned.
std::int64_t HalfPage(std::int32_t page) {
    // A window extent divided by a divisor is never negative here, so the unsigned halving equals
    // a plain one: a page of 501 gives 250. FillBar subtracts this half and CalculatePosition adds
    // it back, so both must round the same way.
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(page) / 2U);
}

std::int32_t Clamp32(std::int64_t value) {
    // Saturates instead of wrapping, so a value outside 32 bits becomes the nearest limit.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// At most maximum - page, then at least `floor`.
std::int32_t ClampPosition(std::int64_t position, const ScrollBarInfo& info, std::int32_t floor) {
    // The lower limit is applied last and wins when the page is larger than the maximum: maximum
    // 99 and page 120 give a top of -21, and the result is the floor. std::clamp would not do, as
    // its limits must not cross.
    const std::int64_t top = std::int64_t{info.maximum} - info.page;
    return Clamp32(std::max<std::int64_t>(std::min(position, top), floor));
}

// Clears the flag on every way out.
class UpdatingGuard {
public:
    // Copying is deleted below because the destructor of a copy would clear the flag while the
    // update still runs.
    explicit UpdatingGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~UpdatingGuard() { m_flag = false; }
    UpdatingGuard(const UpdatingGuard&) = delete;
    UpdatingGuard& operator=(const UpdatingGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

std::int64_t CScrollModel::UnitDivisor(std::int64_t total) {
    // Rounds up, so that the divided total is at most 32768 units and the highest bar value 32767.
    // A total of 100,000 gives (100,000 + 32,767) / 32,768 = 4, hence 25,000 units.
    return total < kUnitLimit ? 1 : (total + kUnitLimit - 1) / kUnitLimit;
}

void CScrollModel::SetScrollSizes(std::int64_t width, std::int64_t height) {
    m_totalWidth = width;
    m_totalHeight = height;
    UpdateScrollBars();
}

void CScrollModel::SetScrollCentre(std::int64_t x, std::int64_t y) {
    m_centreX = x;
    m_centreY = y;
    UpdateScrollBars();
}

void CScrollModel::SetShowScrollBars(bool show) {
    m_showScrollBars = show;
    UpdateScrollBars();
}

CScrollModel::Needed CScrollModel::NeededBars(std::int64_t totalWidth, std::int64_t totalHeight,
                                              ScrollSize client, ScrollSize bars) {
    Needed needed;
    needed.client = client;
    // Worked case: a total of 990 x 1200 in a client of 1000 x 800 with bars of 17. The width fits
    // at first, but the height does not, so the vertical bar leaves a width of 983; 990 no longer
    // fits and the horizontal bar comes too, leaving a height of 783. No further pass is needed,
    // since by then both bars are set.
    needed.horizontal = totalWidth > needed.client.width;
    if (needed.horizontal)
        needed.client.height -= bars.height;
    needed.vertical = totalHeight > needed.client.height;
    if (needed.vertical) {
        needed.client.width -= bars.width;
        if (!needed.horizontal) {
            needed.horizontal = totalWidth > needed.client.width;
            if (needed.horizontal)
                needed.client.height -= bars.height;
        }
    }
    return needed;
}

void CScrollModel::FillBar(ScrollBar bar, bool needed, std::int64_t total, std::int64_t divisor,
                           std::int32_t clientExtent, std::int64_t centre) {
    Bar& state = m_bars[Index(bar)];
    if (needed) {
        ScrollBarInfo& info = state.info;
        info.minimum = 0;
        // Page and maximum must use the same divisor as the position below, or the thumb would not
        // match the picture.
        info.page = Clamp32(clientExtent / divisor);
        info.maximum = Clamp32(total / divisor - 1);
        // The centre is in image pixels and is brought to window pixels, then to scroll units,
        // before half a page turns it into the leading edge. With zoom 1, divisor 1, page 500 and
        // total 2000, a centre of 500 gives 1000 - 250 = 750, within the top of 1999 - 500 = 1499.
        // The exponent is read at this moment; SetZoomExponent alone does not refill the bars.
        const double zoomed = static_cast<double>(centre) * std::ldexp(1.0, m_zoomExponent);
        const double position =
            zoomed / static_cast<double>(divisor) - static_cast<double>(HalfPage(info.page));
        info.position = ClampPosition(static_cast<std::int64_t>(std::trunc(position)), info, 0);
    }
    state.needed = needed;
    // A needed bar is filled even while bars are switched off, so GetScrollOffset still follows
    // the centre.
    state.shown = m_showScrollBars && needed;
    if (m_host)
        m_host->ApplyBar(bar, state.shown, state.info);
}

void CScrollModel::UpdateScrollBars() {
    // With no host, off the user-interface thread or in a nested call, the setters have still
    // stored their values, but bars and divisors stay as they were until a later update. The
    // thread is tested before the flag, so the plain bool is read here on one thread only.
    if (!m_host || !m_host->IsUiThread() || m_updating)
        return;
    const UpdatingGuard guard(m_updating);
    const ScrollSize bars = m_host->BarExtents();
    const ScrollSize full = m_host->FullClientSize();
    // Strictly smaller, so that NeededBars can subtract both bars and still leave at least one
    // pixel each way.
    const bool room = bars.width < full.width && bars.height < full.height;
    if (!room) {
        const ScrollSize client = m_host->ClientSize();
        // With an empty client area the bars keep their last state; otherwise both are hidden.
        if (client.width > 0 && client.height > 0) {
            for (ScrollBar bar : {ScrollBar::Horizontal, ScrollBar::Vertical}) {
                m_bars[Index(bar)].shown = false;
                m_bars[Index(bar)].needed = false;
                m_host->ApplyBar(bar, false, m_bars[Index(bar)].info);
            }
        }
        return;
    }
    const Needed needed = NeededBars(m_totalWidth, m_totalHeight, full, bars);
    // Stored as members because GetScrollOffset and OnScroll multiply the positions by them later.
    m_divisorX = UnitDivisor(m_totalWidth);
    m_divisorY = UnitDivisor(m_totalHeight);
    FillBar(ScrollBar::Horizontal, needed.horizontal, m_totalWidth, m_divisorX, needed.client.width,
            m_centreX);
    FillBar(ScrollBar::Vertical, needed.vertical, m_totalHeight, m_divisorY, needed.client.height,
            m_centreY);
}

std::int64_t CScrollModel::GetScrollOffset(std::int32_t bar) const {
    if (bar == 0)
        return std::int64_t{m_bars[0].info.position} * m_divisorX;
    if (bar == 1)
        return std::int64_t{m_bars[1].info.position} * m_divisorY;
    return 0;
}

std::int32_t CScrollModel::CalculatePosition(ScrollBar bar, std::int32_t code, std::int32_t thumb) {
    // A line step is one image pixel at the current zoom, but at least one unit: zoom 3 gives 8,
    // while zoom -2 gives 0.35, truncated to 0 and raised to 1. The added 0.1 keeps truncation
    // from falling below a whole power of two.
    const auto step = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::trunc(std::ldexp(1.0, m_zoomExponent) + 0.1)));
    ScrollBarInfo& info = m_bars[Index(bar)].info;
    // Held in 64 bits, so that adding a step or page cannot overflow before the clamp.
    std::int64_t position = info.position;
    switch (code) {
    case ScrollCode::kLineUp:
        position -= step;
        break;
    case ScrollCode::kLineDown:
        position += step;
        break;
    case ScrollCode::kPageUp:
        position -= info.page;
        break;
    case ScrollCode::kPageDown:
        position += info.page;
        break;
    case ScrollCode::kThumbTrack:
        position = thumb;
        break;
    case ScrollCode::kTop:
        position = 0;
        break;
    case ScrollCode::kBottom:
        // Beyond any position; the clamp below brings it to maximum - page.
        position = 0x7fffffff;
        break;
    default: // thumb position, end scroll and anything else keep it
        break;
    }
    const std::int32_t clamped = ClampPosition(position, info, info.minimum);
    // The host is told and redrawn only for a real move, so repeated codes at an end of the range
    // cause no drawing.
    if (clamped != info.position) {
        info.position = clamped;
        if (m_host) {
            m_host->ApplyBar(bar, m_bars[Index(bar)].shown, info);
            m_host->InvalidateClient();
        }
    }
    return Clamp32(clamped + HalfPage(info.page));
}

void CScrollModel::OnScroll(ScrollBar bar, std::int32_t code, std::int32_t thumb) {
    const std::int32_t centre = CalculatePosition(bar, code, thumb);
    const std::int64_t divisor = bar == ScrollBar::Horizontal ? m_divisorX : m_divisorY;
    // The reverse of FillBar: position 750 plus half a page is 1000, times divisor 1 and 2^-1
    // gives image pixel 500. The centre is written directly, without UpdateScrollBars, as
    // CalculatePosition has already moved the bar.
    const double image = static_cast<double>(centre) * static_cast<double>(divisor) *
                         std::ldexp(1.0, -m_zoomExponent);
    (bar == ScrollBar::Horizontal ? m_centreX : m_centreY) =
        static_cast<std::int64_t>(std::trunc(image));
}

} // namespace ostra
