// The pinhole control's rules.
#include <user-interface/configuration/ch_pinhole_model.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_positioner_object_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kyr710 {
namespace {

using kyr7vba::IMavikPinholes;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraTrack;

// The system whose pinholes only the reflection filter may change.
constexpr const char* kReflectionLockSystem = "KYR760";
// Compared as a whole with the channel's Filter1, so the spelling and the case must match exactly.
constexpr const char* kReflectionFilter = "Reflection Mode";
constexpr const char* kRefusalCaption = "Pinhole diameter";

// The general number format: as many decimals as the value has.
std::string NumberText(double value) {
    return platform::vb::CStr(value);
}

} // namespace

// Both objects are stored before Update runs, because Update reads only the members. A null track
// or channel is accepted and hides the controls.
void ChPinholeModel::Init(const Object& track, const Object& channel) {
    m_track = track;
    m_channel = channel;
    Update();
}

// Select changes the current pinhole of the proxy held in the shell state, although this method is
// const. The two diameters are read from that selection, so they must come after it. Nothing is
// cached: each caller gets the limits as they are now.
std::optional<ChPinholeModel::Range> ChPinholeModel::PinholeRange() const {
    const std::string pinhole = Call<IOstraDetectionChannel::Pinhole>(m_channel);
    const Object& pinholes = m_state.proxy(HardwareProxy::Pinholes);
    if (pinhole.empty() || !Call<IMavikPinholes::Select>(pinholes, pinhole))
        return std::nullopt;
    return Range{Call<IMavikPinholes::MinDiameter>(pinholes),
                 Call<IMavikPinholes::MaxDiameter>(pinholes)};
}

void ChPinholeModel::Update() {
    try {
        if (!m_track || !m_channel) {
            ShowPinholeControls(false);
            return;
        }
        // Ratio and bleach tracks have no pinhole setting here.
        if (Call<IOstraTrack::IsRatioTrack>(m_track) || Call<IOstraTrack::IsBleachTrack>(m_track)) {
            ShowPinholeControls(false);
            return;
        }
        // Cleared before the proxy is asked, so an automation error in PinholeRange cannot leave
        // the previous channel's answer standing.
        m_pinholeKnown = false;
        if (const std::optional<Range> range = PinholeRange()) {
            m_pinholeKnown = true;
            // Both limits must be set before ClampedToSlider, which reads them. Should the proxy
            // report 50 to 40, the minimum becomes 40, so the slider never gets an inverted range.
            m_view.sliderMax = range->max;
            m_view.sliderMin = std::min(range->min, range->max);
            m_view.sliderValue =
                ClampedToSlider(Call<IOstraDetectionChannel::PinholeDiameter>(m_channel));
            // Shows the clamped value: with a range of 10 to 100, a stored 120 appears as 100.
            // Update writes nothing, so the channel keeps its 120.
            m_view.editText = NumberText(m_view.sliderValue);
            ShowPinholeControls(true);
        } else {
            ShowPinholeControls(false);
        }
        // Has to run before the filter check below, because it ends in ShowPinholeControls, which
        // enables the edit field and the slider again.
        CalculateAiryAndZResolution();
        if (m_view.visible && m_state.kyr7Info &&
            Call<kyr7vba::IKyr7Info::SystemVersion>(m_state.kyr7Info) == kReflectionLockSystem) {
            const bool reflection =
                Call<IOstraDetectionChannel::Filter1>(m_channel) == kReflectionFilter;
            m_view.editEnabled = reflection;
            m_view.sliderEnabled = reflection;
        }
    } catch (const platform::DispatchException&) {
    }
}

void ChPinholeModel::CalculateAiryAndZResolution() {
    if (!m_track || !m_channel)
        return;
    try {
        if (m_pinholeKnown) {
            // The channel computes both values for the given track. An airy value of 1.234 shows
            // as "1.23 Airy Units", the slice with one decimal. If the first call fails, both the
            // slice text and the visibility stay as they were.
            const double airy =
                Call<IOstraDetectionChannel::CalculateAiryUnits>(m_channel, m_track);
            m_view.airyText = platform::vb::Format(airy, "0.00") + " Airy Units";
            const double slice =
                Call<IOstraDetectionChannel::CalculateZResolution>(m_channel, m_track);
            m_view.sliceText = platform::vb::Format(slice, "0.0") + " \u00b5m";
        }
        ShowPinholeControls(m_pinholeKnown);
    } catch (const platform::DispatchException&) {
    }
}

// Sets every enable flag together with the visibility, so any narrower restriction has to be
// applied after this call.
void ChPinholeModel::ShowPinholeControls(bool visible) {
    m_view.visible = visible;
    m_view.editEnabled = visible;
    m_view.sliderEnabled = visible;
    m_view.buttonsEnabled = visible;
}

// std::clamp is undefined when its lower limit exceeds the upper one; the inner std::max rules
// that out. With limits 0 and 10, a value of 12 becomes 10.
double ChPinholeModel::ClampedToSlider(double value) const {
    return std::clamp(value, m_view.sliderMin, std::max(m_view.sliderMin, m_view.sliderMax));
}

// Checks nothing itself: callers test or clamp the diameter and make sure that m_channel is set.
void ChPinholeModel::WriteDiameter(double diameter) {
    Put<IOstraDetectionChannel::PinholeDiameter>(m_channel, diameter);
}

void ChPinholeModel::SliderTracking(double value) {
    m_view.sliderValue = ClampedToSlider(value);
    m_view.editText = NumberText(m_view.sliderValue);
}

void ChPinholeModel::SliderReleased(double value) {
    if (!m_channel)
        return;
    try {
        m_view.sliderValue = ClampedToSlider(value);
        WriteDiameter(m_view.sliderValue);
        m_view.editText = NumberText(m_view.sliderValue);
    } catch (const platform::DispatchException&) {
    }
}

// " 22.5 " gives 22.5 and "1e2" gives 100. "12,5" gives nothing, because parsing stops at the
// comma whatever the user's locale, and so does "+5", since from_chars takes no leading plus sign.
std::optional<double> ChPinholeModel::DiameterOfText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // from_chars also accepts "inf" and "nan", hence the separate test for a finite value.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string ChPinholeModel::RangeText(double min, double max) {
    return "Enter a value from " + NumberText(min) + " to " + NumberText(max) + " \u00b5m.";
}

bool ChPinholeModel::EditCommitted(const std::string& text) {
    if (!m_channel)
        return true;
    try {
        const std::optional<Range> range = PinholeRange();
        const std::optional<double> diameter = DiameterOfText(text);
        // The missing diameter is tested first, which keeps the comparisons from dereferencing an
        // empty optional. The limits themselves are allowed: for 10 to 100, both 10 and 100 pass
        // and 100.5 is refused.
        if (range && (!diameter || *diameter < range->min || *diameter > range->max)) {
            // The stored diameter is put back before the box is requested, so the refused text is
            // already gone from the view by then.
            m_view.editText = NumberText(Call<IOstraDetectionChannel::PinholeDiameter>(m_channel));
            m_tools.ShowInfoMessage(kRefusalCaption, RangeText(range->min, range->max));
            return false;
        }
        if (!diameter) {
            // Without a known pinhole there is no range; a text that is no number is still
            // no diameter.
            m_view.editText = NumberText(Call<IOstraDetectionChannel::PinholeDiameter>(m_channel));
            return false;
        }
        // The write comes first: if it throws, slider and text are not moved to a value the
        // channel did not take.
        WriteDiameter(*diameter);
        m_view.sliderValue = ClampedToSlider(*diameter);
        m_view.editText = NumberText(*diameter);
        return true;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

void ChPinholeModel::OneAiry() {
    if (!m_track || !m_channel)
        return;
    try {
        double diameter = Call<kyr7vba::IKyr7Tools::CalcPinholeDiameterFromAiry>(
            m_state.kyr7Tools, m_track, m_channel, 1.0);
        // Zero and non-finite results count as no answer and leave channel and view untouched. The
        // test must precede the clamping, which would turn 0 into the smallest diameter.
        if (diameter == 0 || !std::isfinite(diameter))
            return;
        if (const std::optional<Range> range = PinholeRange())
            diameter = std::clamp(diameter, range->min, std::max(range->min, range->max));
        // The second clamp uses the slider limits of the last Update, and its result is what gets
        // written, so channel, slider and text agree. When no range can be read, these limits are
        // the only ones applied.
        m_view.sliderValue = ClampedToSlider(diameter);
        WriteDiameter(m_view.sliderValue);
        m_view.editText = NumberText(m_view.sliderValue);
    } catch (const platform::DispatchException&) {
    }
}

void ChPinholeModel::Maximum() {
    if (!m_channel)
        return;
    try {
        const std::optional<Range> range = PinholeRange();
        if (!range)
            return;
        // Writes the maximum just read from the proxy rather than the slider's limit, which dates
        // from the last Update.
        WriteDiameter(range->max);
        m_view.sliderValue = ClampedToSlider(range->max);
        m_view.editText = NumberText(range->max);
    } catch (const platform::DispatchException&) {
    }
}

} // namespace kyr710
