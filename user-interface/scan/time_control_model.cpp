// The time-series form's rules.
#include <user-interface/scan/time_control_model.h>

#include <platform/base/vb.h>

namespace kyr710::time_series {
namespace {

// Maps plain values to what the time-series form shows or may do, keeping no state between calls,
// so the caller has to apply each result. Unknown conditions and scan states give an empty
// optional, while unknown unit factors and indices fall back to a default unit. The start decision
// likewise comes back as a plan or a refusal text.
constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kBlack = 0x00000000;
constexpr Colour kGreen = 0x0000FF00;
constexpr Colour kDarkGrey = 0x00404040;
// The status line's colours as RGB, turned into the forms' BGR order.
constexpr Colour FromRgb(Colour rgb) {
    // Swaps the outer bytes and keeps green: 0xFFC080 becomes 0x0080C0FF. The named colours above
    // read the same in both orders, so they skip this step.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

constexpr const char* kContinueRefusedT = "Continue Average not allowed!";
constexpr const char* kContinueRefusedB = "Continues Average not allowed!";

} // namespace

double GetTimeUnitFactor(double seconds) {
    // The bounds belong to the larger unit: 0.5 s gives 0.001 (500 slider units), 0.6 s gives 1,
    // and 60 s gives 60 (one unit).
    if (seconds < 0.6)
        return 0.001;
    if (seconds < 60)
        return 1;
    return 60;
}

int GetTimeUnitIndex(double factor) {
    // Exact comparison works for factors from GetTimeUnitFactor or UnitFactorOfIndex, which return
    // the same literals. A computed factor that is off by a rounding error ends as index 0.
    if (factor == 0.001)
        return 2;
    if (factor == 1)
        return 1;
    return 0;
}

double UnitFactorOfIndex(int index) {
    switch (index) {
    case 0:
        return 60;
    case 2:
        return 0.001;
    default:
        return 1;
    }
}

std::int32_t NumberOfCyclesLimit(bool lineScan) {
    return lineScan ? 100000 : 10000;
}

// Start and end conditions number their cases differently: 3 is the trigger here but no condition
// in EndControlsOf, where 1 is. The two functions are therefore not interchangeable.
std::optional<ConditionControls> StartControlsOf(std::int32_t startCondition) {
    switch (startCondition) {
    case static_cast<std::int32_t>(StartCondition::User):
        return ConditionControls{false, false};
    case static_cast<std::int32_t>(StartCondition::Trigger):
        return ConditionControls{false, true};
    case static_cast<std::int32_t>(StartCondition::Time):
        return ConditionControls{true, false};
    default:
        return std::nullopt;
    }
}

std::optional<ConditionControls> EndControlsOf(std::int32_t stopCondition) {
    switch (stopCondition) {
    case static_cast<std::int32_t>(StopCondition::User):
        return ConditionControls{false, false};
    case static_cast<std::int32_t>(StopCondition::Trigger):
        return ConditionControls{false, true};
    case static_cast<std::int32_t>(StopCondition::Time):
        return ConditionControls{true, false};
    default:
        return std::nullopt;
    }
}

std::optional<ScanStateLook> ScanStateLookOf(std::int32_t state, double seconds) {
    switch (state) {
    case static_cast<std::int32_t>(ScanState::Ready):
        // The empty text colour leaves the previous state's colour in place, which has no effect
        // on an empty text.
        return ScanStateLook{"", kButtonFace, std::nullopt};
    case static_cast<std::int32_t>(ScanState::Scanning):
        return ScanStateLook{"Scanning", kWhite, kBlack};
    case static_cast<std::int32_t>(ScanState::Bleaching):
        return ScanStateLook{"Bleaching", kGreen, kBlack};
    case static_cast<std::int32_t>(ScanState::WaitingForTrigger):
        return ScanStateLook{"Waiting for Trigger", FromRgb(0xFFC080), kBlack};
    case static_cast<std::int32_t>(ScanState::WaitingForStartTime):
        return ScanStateLook{"Waiting for Start Time", FromRgb(0xFFFF80), kBlack};
    case static_cast<std::int32_t>(ScanState::Pause):
        return ScanStateLook{"Pause", FromRgb(0xFF8080), kBlack};
    case static_cast<std::int32_t>(ScanState::WaitInterval): {
        // Whole seconds from one second on, tenths below it.
        const std::string wait = platform::vb::Format(seconds, seconds >= 1 ? "0" : "0.0");
        return ScanStateLook{"Wait Interval: " + wait + " sec", kDarkGrey, kWhite};
    }
    default:
        return std::nullopt;
    }
}

BleachButtons BleachButtonsOf(const BleachFacts& facts) {
    BleachButtons buttons;
    // Track, region and the absence of the laser module are needed together; "Start B" also needs
    // the track to bleach after a scan number.
    if (facts.bleachTrack && facts.validBleachRoi && !facts.veltanLaserModule) {
        buttons.bleachEnabled = true;
        buttons.startBEnabled = facts.afterScanNumber;
        return buttons;
    }
    // Without a track or region the buttons stay visible but disabled.
    buttons.hidden = facts.veltanLaserModule;
    return buttons;
}

SeriesStart PlanSeriesStart(const SeriesStartFacts& facts) {
    SeriesStart start;
    // "Start B" leaves the bleach track alone while no bleach region is defined.
    start.usesBleachTrack = facts.bleachTrack && (!facts.withBleach || facts.validBleachRoi);
    if (!start.usesBleachTrack)
        return start;
    // Reached only when the track takes part, so "Start B" without a region is not refused even at
    // 0.
    if (facts.bleachSamplingNumber == 0) {
        start.usesBleachTrack = false;
        start.refusal = facts.withBleach ? kContinueRefusedB : kContinueRefusedT;
        return start;
    }
    // "Start T" with a track gives usesBleachTrack true and this false, so the caller switches the
    // track's bleach parameters off instead of leaving an earlier setting.
    start.useBleachParameters = facts.withBleach;
    return start;
}

std::string MarkerDescription(std::string_view typed) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < typed.size(); ++at) {
        // A byte that does not continue a character starts one.
        const bool starts = (static_cast<unsigned char>(typed[at]) & 0xC0) != 0x80;
        // The count is compared before it grows, so the cut falls at the first byte of character
        // 31: 31 two-byte letters are cut at byte 60.
        if (starts && characters++ == kMarkerTextLength)
            return std::string(typed.substr(0, at));
    }
    return std::string(typed);
}

} // namespace kyr710::time_series
