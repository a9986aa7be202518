// The programmable scroll bars.
#include <support-library/controls/scroll_bars.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/windows/gdi_routines.h>

#include <algorithm>
#include <atomic>
#include <limits>

namespace calivox {

namespace {

using message::WM_HSCROLL;
using message::WM_KEYDOWN;
using message::WM_KEYUP;
using message::WM_VSCROLL;

// Shared by the whole process and not owned here. An object takes the pointer when it is
// constructed, so setting another service later leaves existing objects on the one they began
// with.
std::atomic<ScrollBarService*> g_service{nullptr};

// Create attaches this list and releaseWindow detaches the same list, so the two stay matched.
// WindowProc acts on the two scroll messages and returns 0 for the key messages.
constexpr std::array<std::int32_t, 4> kScrollMessages{WM_HSCROLL, WM_VSCROLL, WM_KEYUP, WM_KEYDOWN};

// A sum of the range or step arithmetic: error 6 when it leaves 32 bits.
std::int32_t checked(std::int64_t value) {
    // Callers widen an operand to 64 bits first, so the sum is exact when it arrives here:
    // 2147483647 + 1 raises the error instead of wrapping to a negative range.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        raiseRunTimeError(runtime_error::kOverflow);
    return static_cast<std::int32_t>(value);
}

} // namespace

void clampScrollInfo(ScrollInfo& info) {
    // Counts the positions from min to max inclusive, so 0..100 gives 101. A range with max below
    // min counts as 0, which forces the page to 0 too.
    const std::int64_t span = std::max<std::int64_t>(std::int64_t{info.max} - info.min + 1, 0);
    // The page is settled before the position, because highestPosition works from the page.
    info.page = static_cast<std::uint32_t>(std::min<std::int64_t>(info.page, span));
    // std::clamp needs a lower bound that is not above the upper one; highestPosition never goes
    // below min, so this holds for an inverted range too. With 0..100 and a page of 10, position
    // 95 becomes 91.
    info.pos = std::clamp(info.pos, info.min, highestPosition(info));
}

std::int32_t highestPosition(const ScrollInfo& info) {
    // Pages of 0 and 1 both leave max as the top. The page is unsigned and may exceed the 32-bit
    // signed range, hence the 64-bit arithmetic.
    const std::int64_t top =
        std::int64_t{info.max} - std::max<std::int64_t>(std::int64_t{info.page} - 1, 0);
    return static_cast<std::int32_t>(std::max<std::int64_t>(top, info.min));
}

void writeScrollFields(ScrollInfo& kept, const ScrollInfo& given) {
    if (given.mask & SIF_RANGE) {
        kept.min = given.min;
        kept.max = given.max;
    }
    if (given.mask & SIF_PAGE)
        kept.page = given.page;
    if (given.mask & SIF_POS)
        kept.pos = given.pos;
    // Runs whatever the mask holds, because a new range or page can push out a position that was
    // not written: position 80 under a range cut to 0..50 without a page becomes 50.
    clampScrollInfo(kept);
}

ScrollBarService* defaultScrollBarService() {
    return g_service.load();
}

void setDefaultScrollBarService(ScrollBarService* service) {
    g_service.store(service);
}

cScrollBars::cScrollBars(ScrollBarService* service) : m_service(service) {
    mWinAPI::TraceText("cScrollBars:Initialize");
}

cScrollBars::~cScrollBars() {
    releaseWindow();
    mWinAPI::TraceText("cScrollBars:Terminate");
}

ScrollInfo cScrollBars::readScrollInfo(std::int32_t bar, std::uint32_t mask) {
    // Without a service all fields read as 0, so Value, ValMin, ValMax and LargeChange give 0
    // instead of failing.
    if (m_service == nullptr)
        return ScrollInfo{mask};
    return m_service->readInfo(m_window, bar, mask);
}

// Returns the values as the bar kept them, which may differ from those asked for; moveTo reports
// from this result.
ScrollInfo cScrollBars::writeScrollInfo(std::int32_t bar, const ScrollInfo& info) {
    if (m_service == nullptr)
        return ScrollInfo{info.mask};
    return m_service->writeInfo(m_window, bar, info);
}

void cScrollBars::SetVisible(std::int32_t bar, bool state) {
    // Visible answers from this field and does not ask the window.
    m_visible[index(bar)] = state;
    if (m_service != nullptr)
        m_service->showBar(m_window, bar, state);
}

void cScrollBars::SetOrientation(std::int32_t orientation) {
    m_orientation = orientation;
    applyOrientation();
}

// Both bars are set each time, so a change from both to vertical hides the horizontal bar as well
// as showing the vertical one.
void cScrollBars::applyOrientation() {
    if (m_service == nullptr)
        return;
    m_service->showBar(m_window, SB_HORZ,
                       m_orientation == esoHorizontal || m_orientation == esoBoth);
    m_service->showBar(m_window, SB_VERT, m_orientation == esoVertical || m_orientation == esoBoth);
}

void cScrollBars::SetStyle(std::int32_t style) {
    if (m_flatUnavailable)
        return;
    if (m_service != nullptr) {
        if (m_orientation == esoHorizontal || m_orientation == esoBoth)
            m_service->setStyleProperty(m_window, WSB_PROP_HSTYLE, style);
        if (m_orientation == esoVertical || m_orientation == esoBoth)
            m_service->setStyleProperty(m_window, WSB_PROP_VSTYLE, style);
    }
    // Stored last, so a service call that throws leaves the earlier style in place. Without a
    // service the style is only remembered.
    m_style = style;
}

void cScrollBars::SetEnabled(std::int32_t bar, bool enabled) {
    m_enabled[index(bar)] = enabled;
    if (m_service != nullptr)
        m_service->enableBar(m_window, bar, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

std::int32_t cScrollBars::ValMin(std::int32_t bar) {
    return readScrollInfo(bar, SIF_RANGE).min;
}

std::int32_t cScrollBars::ValMax(std::int32_t bar) {
    const ScrollInfo info = readScrollInfo(bar, SIF_RANGE | SIF_PAGE);
    // The client's maximum leaves out the page: a bar with max 110 and a page of 10 reads as 100.
    // The setters add the page back.
    return checked(std::int64_t{info.max} - info.page);
}

std::int32_t cScrollBars::Value(std::int32_t bar) {
    return readScrollInfo(bar, SIF_POS).pos;
}

std::int32_t cScrollBars::LargeChange(std::int32_t bar) {
    return static_cast<std::int32_t>(readScrollInfo(bar, SIF_PAGE).page);
}

void cScrollBars::SetValMin(std::int32_t bar, std::int32_t value) {
    ScrollInfo info{SIF_RANGE};
    info.min = value;
    // Rebuilds the bar's present max, 100 + 10 = 110 in that example, so only the lower end
    // changes. The write raises no event even if it moves the position; the next scroll message
    // reports that.
    info.max = checked(std::int64_t{ValMax(bar)} + LargeChange(bar));
    writeScrollInfo(bar, info);
}

void cScrollBars::SetValMax(std::int32_t bar, std::int32_t value) {
    ScrollInfo info{SIF_RANGE};
    info.min = ValMin(bar);
    // Adds the page so that ValMax reads back the value given: 100 with a page of 10 is written as
    // 110.
    info.max = checked(std::int64_t{value} + LargeChange(bar));
    writeScrollInfo(bar, info);
}

void cScrollBars::SetValue(std::int32_t bar, std::int32_t value) {
    (void)moveTo(bar, value, Value(bar));
}

bool cScrollBars::moveTo(std::int32_t bar, std::int32_t value, std::int32_t current) {
    // Nothing is written or reported here for an unchanged value. The false result tells
    // WindowProc to check for an earlier move that is still unreported.
    if (value == current)
        return false;
    ScrollInfo info{SIF_POS};
    info.pos = value;
    // Reports the position the bar kept, not the one requested, so a value beyond the range is
    // reported as its clamped position.
    return reportChange(bar, false, writeScrollInfo(bar, info).pos);
}

void cScrollBars::SetLargeChange(std::int32_t bar, std::int32_t change) {
    ScrollInfo info = readScrollInfo(bar, SIF_ALL);
    // Must run before the page is replaced, as it takes off the old page and adds the new one. Max
    // 110 with page 10 and a change of 20 gives 120, and ValMax stays 100.
    info.max = checked(std::int64_t{info.max} - info.page + change);
    info.page = static_cast<std::uint32_t>(change);
    // The read filled every field; narrowing the mask keeps the old position from being written
    // back.
    info.mask = SIF_RANGE | SIF_PAGE;
    writeScrollInfo(bar, info);
}

void cScrollBars::releaseWindow() {
    // Without a service nothing was attached, so forgetting the handle is enough. This also makes
    // a second call harmless.
    if (m_window == 0 || m_service == nullptr) {
        m_window = 0;
        return;
    }
    if (!m_flatUnavailable)
        m_service->uninitializeFlat(m_window);
    for (std::int32_t msg : kScrollMessages)
        m_service->detach(this, m_window, msg);
    // Cleared last, because the calls above still need the handle.
    m_window = 0;
}

void cScrollBars::Create(std::int32_t hwnd) {
    // Comes before the new handle is stored, or the old window's messages could no longer be
    // detached. Calling Create again for the same window therefore does not attach twice.
    releaseWindow();
    m_window = hwnd;
    if (m_service == nullptr)
        return;
    // The flat bars exist here: the stored style is applied again; its failures are no failure
    // of Create.
    m_service->initializeFlat(hwnd);
    try {
        SetStyle(m_style);
    } catch (...) { // NOLINT(bugprone-empty-catch): re-applying the style is best effort
    }
    const platform::ComPtr<platform::IUnknown> self(static_cast<platform::IDispatch*>(this));
    // The handle is already stored, so if an attach throws midway, a later releaseWindow still
    // detaches those that succeeded.
    for (std::int32_t msg : kScrollMessages)
        m_service->attach(self, hwnd, msg);
}

bool cScrollBars::reportChange(std::int32_t bar, bool scroll) {
    return reportChange(bar, scroll, Value(bar));
}

bool cScrollBars::reportChange(std::int32_t bar, bool scroll, std::int32_t position) {
    // Stricter than index(), which takes any bar other than 0 as the vertical one.
    if (bar != 0 && bar != 1)
        raiseRunTimeError(runtime_error::kSubscript);
    // Repeated messages at one position, as in a drag that rests, raise a single event.
    if (position == m_lastReported[static_cast<std::size_t>(bar)])
        return true;
    using E = IcScrollBarsEvents;
    // A handler's failure is its sink's own (a macro reports its error itself); the bars go on.
    // The handler may change the bar it was given: that bar's position is the one seen.
    std::int32_t after = bar;
    if (scroll)
        (void)raiseEvent<E::Scroll>(&E::Sink::Scroll, after);
    else
        (void)raiseEvent<E::Change>(&E::Sink::Change, after);
    if (after != 0 && after != 1)
        raiseRunTimeError(runtime_error::kSubscript);
    // Read again after the event, since the handler may have moved the bar. If it changed bar 0 to
    // 1, the vertical position is recorded, the horizontal one stays unreported and the result is
    // false.
    m_lastReported[static_cast<std::size_t>(after)] = Value(after);
    return after == bar;
}

std::int32_t cScrollBars::WindowProc(std::int32_t, std::int32_t iMsg, std::int32_t wParam,
                                     std::int32_t) {
    if (iMsg != WM_HSCROLL && iMsg != WM_VSCROLL)
        return 0;
    const std::int32_t bar = iMsg == WM_HSCROLL ? eskHorz : eskVert;
    // The bar's values as the step starts (Value, ValMin, ValMax, LargeChange in one read).
    const ScrollInfo now = readScrollInfo(bar, SIF_ALL);
    const std::int64_t value = now.pos;
    const std::int64_t page = now.page;
    const std::int32_t valMax = checked(std::int64_t{now.max} - page);
    // The move, then what moved without a report (a range write that moved the position).
    const auto step = [&](std::int32_t target, bool scroll) {
        // True means moveTo has already reported the bar, so a second report is skipped.
        if (!moveTo(bar, target, now.pos))
            (void)reportChange(bar, scroll);
    };
    // The low word is the scroll code. The high word carries only 16 bits of thumb position, so
    // the thumb cases use trackPos instead.
    switch (wParam & 0xFFFF) {
    case SB_LINEUP:
        // Stops at the lower end: value 3 less a step of 5 gives -2, and with min 0 the target is
        // 0.
        step(std::max(checked(value - SmallChange(bar)), now.min), false);
        break;
    case SB_LINEDOWN:
        step(std::min(checked(value + SmallChange(bar)), valMax), false);
        break;
    case SB_PAGEUP:
        // Not limited here: the write clamps the position. Value 5 less a page of 10 asks for -5,
        // and a bar starting at 0 keeps and reports 0.
        step(checked(value - page), false);
        break;
    case SB_PAGEDOWN:
        step(checked(value + page), false);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // A move raises Change through moveTo. The flag selects Scroll only for the follow-up
        // report.
        step(now.trackPos, true);
        break;
    case SB_TOP:
        step(now.min, false);
        break;
    case SB_BOTTOM:
        step(valMax, false);
        break;
    // Has no target of its own; it only reports a position that moved without an event, such as
    // one pulled in by a shorter range.
    case SB_ENDSCROLL:
        (void)reportChange(bar, false);
        break;
    default:
        break;
    }
    return 0;
}

const platform::DispatchMap& cScrollBars::dispatchMap() {
    using T = cScrollBars;
    using R = IcScrollBars;
    using platform::bind;
    using platform::bindProperty;
    // Built once, on the first call. CanBeFlat has no setter and is read-only to clients.
    static const platform::DispatchMap map(
        R::kName, R::kRows,
        {bindProperty<R::Visible>([](T& t, std::int32_t k) { return t.Visible(k); },
                                  [](T& t, std::int32_t k, bool v) { t.SetVisible(k, v); }),
         bindProperty<R::Orientation>([](T& t) { return t.Orientation(); },
                                      [](T& t, std::int32_t v) { t.SetOrientation(v); }),
         bindProperty<R::Style>([](T& t) { return t.Style(); },
                                [](T& t, std::int32_t v) { t.SetStyle(v); }),
         bindProperty<R::SmallChange>(
             [](T& t, std::int32_t k) { return t.SmallChange(k); },
             [](T& t, std::int32_t k, std::int32_t v) { t.SetSmallChange(k, v); }),
         bindProperty<R::Enabled>([](T& t, std::int32_t k) { return t.Enabled(k); },
                                  [](T& t, std::int32_t k, bool v) { t.SetEnabled(k, v); }),
         bindProperty<R::ValMin>([](T& t, std::int32_t k) { return t.ValMin(k); },
                                 [](T& t, std::int32_t k, std::int32_t v) { t.SetValMin(k, v); }),
         bindProperty<R::ValMax>([](T& t, std::int32_t k) { return t.ValMax(k); },
                                 [](T& t, std::int32_t k, std::int32_t v) { t.SetValMax(k, v); }),
         bindProperty<R::Value>([](T& t, std::int32_t k) { return t.Value(k); },
                                [](T& t, std::int32_t k, std::int32_t v) { t.SetValue(k, v); }),
         bindProperty<R::LargeChange>(
             [](T& t, std::int32_t k) { return t.LargeChange(k); },
             [](T& t, std::int32_t k, std::int32_t v) { t.SetLargeChange(k, v); }),
         bindProperty<R::CanBeFlat>([](T& t) { return t.CanBeFlat(); }, nullptr),
         bind<R::Create>([](T& t, std::int32_t hwnd) { t.Create(hwnd); })});
    return map;
}

} // namespace calivox
