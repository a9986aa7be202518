// Control stretching by late-bound calls.
#include <support-library/controls/stretch_ctrls.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/vb.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace calivox {

namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Init scales the form by the actual screen over this one, so with designScreen as the source the
// factor is 1 and the form keeps its size.
constexpr double kDesignScreenWidth = 9690.0;
constexpr double kDesignScreenHeight = 7290.0;
// Taken off both the recorded and the present height before they are compared, so this part of the
// form does not scale.
constexpr double kLeftOutOfHeight = 400.0;

// Height comes first, as Init unpacks it.
std::pair<std::int32_t, std::int32_t> designScreen() {
    return {static_cast<std::int32_t>(kDesignScreenHeight),
            static_cast<std::int32_t>(kDesignScreenWidth)};
}

// Shared by all objects and never null, since SetScreenSize puts designScreen in place of null;
// Init calls it without a test.
std::atomic<cStretchCtrls::ScreenSize> g_screen{&designScreen};

// A null object, a failed call, a value that is no number and an infinite one all give an empty
// result, so each caller picks its own fallback.
std::optional<double> number(const ComPtr<IDispatch>& object, std::string_view name) {
    if (!object)
        return std::nullopt;
    const auto value = platform::callByName(object, name);
    if (!value)
        return std::nullopt;
    const auto real = value->toR8();
    if (!real || !std::isfinite(*real))
        return std::nullopt;
    return *real;
}

// A read rounded half to even to 32 bits; none when it fails or does not fit.
std::optional<std::int32_t> whole(const ComPtr<IDispatch>& object, std::string_view name) {
    const auto value = number(object, name);
    if (!value)
        return std::nullopt;
    // Rounding comes before the range test, so what is tested is what is cast. 2.5 gives 2 and 3.5
    // gives 4.
    const double rounded = platform::vb::bankersRound(*value);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

void put(const ComPtr<IDispatch>& object, std::string_view name, const Variant& value) {
    if (!object)
        return;
    // An unknown name or a failed write is dropped, so one control lacking a property does not
    // stop the rest.
    if (const auto id = platform::dispIdOfName(object.get(), name))
        (void)platform::invokeDispatch(object.get(), *id, platform::InvokeKind::PropertyPut,
                                       {value});
}

void putWhole(const ComPtr<IDispatch>& object, std::string_view name, double value) {
    if (!std::isfinite(value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return; // a division by zero or an overflow: this access is skipped
    put(object, name, Variant(static_cast<std::int32_t>(platform::vb::bankersRound(value))));
}

// Turns a failed call or a value that is no object into null, which the read and write helpers
// accept, so callers can chain them untested.
ComPtr<IDispatch> objectOf(const platform::Expected<Variant>& value) {
    if (!value)
        return nullptr;
    auto object = value->toDispatch();
    return object ? *object : nullptr;
}

ComPtr<IDispatch> controlOf(const ComPtr<IDispatch>& controls, std::int32_t index) {
    return controls ? objectOf(platform::callByName(controls, "Item", index)) : nullptr;
}

bool isLine(const ComPtr<IDispatch>& control) {
    const platform::DispatchMap* map = control ? control->GetTypeInfo() : nullptr;
    return map != nullptr && map->interfaceName() == "Line";
}

// Int: the whole number at or below.
double floorOf(double value) {
    // Rounds down for negative values too, where a cast would go toward zero: -1.5 gives -2.
    return std::floor(value);
}

} // namespace

void cStretchCtrls::SetScreenSize(ScreenSize screen) {
    g_screen.store(screen != nullptr ? screen : &designScreen);
}

void cStretchCtrls::Init(const ComPtr<IDispatch>& form, const Variant& wndState) {
    if (!form)
        raiseRunTimeError(runtime_error::kObjectRequired);
    const bool stateGiven = !wndState.isMissing();
    const auto height = whole(form, "Height");
    const auto width = whole(form, "Width");
    // Raised before any field changes, so a form without a readable size leaves the earlier record
    // intact.
    if (!height || !width)
        raiseRunTimeError(runtime_error::kObjectRequired);
    m_designHeight = *height;
    m_designWidth = *width;
    const ComPtr<IDispatch> controls = objectOf(platform::callByName(form, "Controls"));
    const std::int32_t count = controls ? whole(controls, "Count").value_or(0) : 0;
    // Set here for a resize event that runs inside Init when the size is written below, and again
    // at the end because Resize clears it.
    m_skipNextResize = true;
    m_controls.clear();
    if (count < 1)
        raiseRunTimeError(runtime_error::kSubscript);
    // Entry i belongs to Item(i), counted from 0. Resize pairs them by the same index, so the
    // form's controls must keep their order.
    m_controls.resize(static_cast<std::size_t>(count));
    const std::int32_t formFont = whole(form, "FontSize").value_or(0);
    for (std::int32_t i = 0; i < count; ++i) {
        const ComPtr<IDispatch> control = controlOf(controls, i);
        Geometry& g = m_controls[static_cast<std::size_t>(i)];
        g.line = isLine(control);
        if (g.line) {
            // For a line, height and width hold the end point y2 and x2, not an extent; Resize
            // writes them back the same way.
            g.top = whole(control, "y1").value_or(0);
            g.left = whole(control, "x1").value_or(0);
            g.height = whole(control, "y2").value_or(0);
            g.width = whole(control, "x2").value_or(0);
            continue;
        }
        g.top = whole(control, "Top").value_or(0);
        g.left = whole(control, "Left").value_or(0);
        g.height = whole(control, "Height").value_or(0);
        g.width = whole(control, "Width").value_or(0);
        // A control without a font size takes the form's, and 0 if the form has none either.
        g.fontSize = whole(control, "FontSize").value_or(formFont);
        g.rightMargin = whole(control, "RightMargin").value_or(0);
    }
    const auto [screenHeight, screenWidth] = g_screen.load()();
    // State 2 is a maximized form. For the argument only its presence counts, not its value;
    // either case gives the form the full screen size.
    if (whole(form, "WindowState").value_or(0) == 2 || stateGiven) {
        put(form, "Height", Variant(screenHeight));
        put(form, "Width", Variant(screenWidth));
    } else {
        // Otherwise the form keeps its share of the screen: height 3645 on a screen 14580 high
        // becomes 3645 * 14580 / 7290 = 7290.
        if (const auto h = number(form, "Height"))
            putWhole(form, "Height", *h * screenHeight / kDesignScreenHeight);
        if (const auto w = number(form, "Width"))
            putWhole(form, "Width", *w * screenWidth / kDesignScreenWidth);
    }
    m_skipNextResize = true;
}

void cStretchCtrls::Resize(const ComPtr<IDispatch>& form) {
    if (!form)
        return;
    const auto redraw = platform::callByName(form, "AutoRedraw");
    put(form, "AutoRedraw", Variant(true));
    // Both ways out below call this. If the first read failed there is no old value to put back.
    const auto restore = [&] {
        if (redraw)
            put(form, "AutoRedraw", *redraw);
    };
    if (m_skipNextResize) {
        m_skipNextResize = false;
        restore();
        return;
    }
    // The form is held to at least half its recorded size: with a design height of 6000, a height
    // of 2500 is set to 3000.
    if (const auto h = number(form, "Height"); h && *h < m_designHeight / 2.0)
        putWhole(form, "Height", m_designHeight / 2.0);
    if (const auto w = number(form, "Width"); w && *w < m_designWidth / 2.0)
        putWhole(form, "Width", m_designWidth / 2.0);
    // Read again after the writes above, so the factors follow the size the form really has.
    const auto height = number(form, "Height");
    const auto width = number(form, "Width");
    // Shuts out the two sizes that would make a divisor below zero-valued.
    if (height && width && *height != kLeftOutOfHeight && *width != 0.0) {
        // The factors are design size over present size, so the geometry is divided by them. A
        // design height of 4400 and a height of 8400 give 4000 / 8000 = 0.5, and a top of 300
        // moves to 600.
        const double hf = (m_designHeight - kLeftOutOfHeight) / (*height - kLeftOutOfHeight);
        const double wf = m_designWidth / *width;
        const ComPtr<IDispatch> controls = objectOf(platform::callByName(form, "Controls"));
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            // Each pass starts from the recorded geometry, not the control's present one, so
            // rounding does not add up over many resizes.
            const Geometry& g = m_controls[i];
            const ComPtr<IDispatch> control = controlOf(controls, static_cast<std::int32_t>(i));
            if (!control)
                continue;
            if (g.line) {
                putWhole(control, "y1", floorOf(g.top / hf));
                putWhole(control, "x1", floorOf(g.left / wf));
                putWhole(control, "y2", floorOf(g.height / hf));
                putWhole(control, "x2", floorOf(g.width / wf));
                continue;
            }
            putWhole(control, "Top", floorOf(g.top / hf));
            putWhole(control, "Left", floorOf(g.left / wf));
            putWhole(control, "Height", floorOf(g.height / hf));
            putWhole(control, "Width", floorOf(g.width / wf));
            // Fonts follow the width factor: size 9 with a factor of 0.8 gives 11.25, cut to 11
            // and then raised to 12.
            const double size = floorOf(g.fontSize / wf);
            putWhole(control, "FontSize", size + std::fmod(size, 2.0)); // odd goes up to even
            putWhole(control, "RightMargin", floorOf(g.rightMargin / hf));
        }
    }
    restore();
}

const platform::DispatchMap& cStretchCtrls::dispatchMap() {
    using S = cStretchCtrls;
    using R = IcStretchCtrls;
    static const platform::DispatchMap map(
        R::kName, R::kRows,
        {platform::bind<R::Init>([](S& s, const ComPtr<IDispatch>& form, const Variant& state) {
             s.Init(form, state);
         }),
         platform::bind<R::Resize>([](S& s, const ComPtr<IDispatch>& form) { s.Resize(form); })});
    return map;
}

} // namespace calivox
