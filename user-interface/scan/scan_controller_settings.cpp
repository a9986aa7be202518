// The scan controller's brightness-and-contrast and read-back settings, by member name.
#include <user-interface/scan/scan_controller_settings.h>

#include <user-interface/shell/late_call.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>

namespace kyr710 {
namespace {

using mavik::IScanController;
using V = platform::Variant;

// Automation's Boolean true is the 16-bit value -1, not 1.
constexpr std::int16_t kTrue = -1;

// The member's answer as a number; one that is not is a run-time error.
double Number(const V& answer, const char* member) {
    // A failed conversion is raised as the same exception type that a failed call throws, so
    // callers handle both in one place.
    const auto value = answer.toR8();
    if (!value.ok())
        throw platform::DispatchException(platform::DISP_E_TYPEMISMATCH,
                                          std::string(member) + " answered no number");
    return *value;
}

// The numbers of a row are the minimum, maximum, small step, resolution and large step, in that
// order. The rows are initialised by position, so a reordered field in ReadBackSlider would
// silently mix them up.
constexpr ReadBackSlider kReadBack[] = {
    {"AmplitudeX", "Amplitude X :", &IScanController::GetScannerReadBackFactorX,
     &IScanController::SetScannerReadBackFactorX, 1.2, 1.6, 0.05, 0.01, 0.1},
    {"AmplitudeY", "Amplitude Y :", &IScanController::GetScannerReadBackFactorY,
     &IScanController::SetScannerReadBackFactorY, 1.2, 1.6, 0.05, 0.01, 0.1},
    {"OffsetX", "Offset X :", &IScanController::GetScannerReadBackOffsetX,
     &IScanController::SetScannerReadBackOffsetX, -150, 150, 5, 1, 10},
    {"OffsetY", "Offset Y :", &IScanController::GetScannerReadBackOffsetY,
     &IScanController::SetScannerReadBackOffsetY, -150, 150, 5, 1, 10},
};

} // namespace

// An empty tree, a failing call and an answer that is no object all end as null, so a caller has
// one case to test and no exception to catch from the lookup.
Object ScanControllerOf(const Object& hardwareObjects) {
    if (!hardwareObjects)
        return nullptr;
    try {
        return CallByName(hardwareObjects, mavik::IHardware::pScanController.name)
            .toDispatch()
            .valueOr(nullptr);
    } catch (const platform::DispatchException&) {
        return nullptr;
    }
}

// Radio 2 gives channel 3 and radio 4 gives the code for all channels; any other number, not just
// -1, falls back to channel 1.
std::int32_t AutoBcChannelCode(int radio) {
    if (radio >= 0 && radio <= 3)
        return radio + 1;
    return radio == 4 ? kAllChannels : 1;
}

// A code other than 10 is passed on as a single channel without a range check, so the caller must
// keep it within 1 to 4.
std::vector<std::int32_t> AutoBcChannels(std::int32_t code) {
    if (code == kAllChannels)
        return {1, 2, 3, 4};
    return {code};
}

// The member's name serves both the call and the error text of Number, so a wrong answer can be
// traced to its member.
double AutoBcSettings::Threshold(std::int32_t channel) const {
    const auto& row = IScanController::GetAutoBcThresholdHigh;
    return Number(CallByName(m_scanController, row.name, channel), row.name);
}

double AutoBcSettings::Gain(std::int32_t channel) const {
    const auto& row = IScanController::GetPmtGainProzent;
    return Number(CallByName(m_scanController, row.name, channel), row.name);
}

bool AutoBcSettings::OnlyHighVoltage() const {
    const auto& row = IScanController::GetOnlyHVAutoBc;
    // Any non-zero answer counts as on, which covers the automation value -1 as well as 1.
    return Number(CallByName(m_scanController, row.name), row.name) != 0;
}

// Channels are written one by one. If a call throws, the earlier channels keep the new value and
// the later ones the old.
void AutoBcSettings::SetThreshold(double percent, std::int32_t code) const {
    for (const std::int32_t channel : AutoBcChannels(code))
        (void)CallByName(m_scanController, IScanController::SetAutoBcThresholdHigh.name, percent,
                         channel);
}

// Expands the code and writes in the same way as SetThreshold, with the same partial result if a
// call throws.
void AutoBcSettings::SetGain(double percent, std::int32_t code) const {
    for (const std::int32_t channel : AutoBcChannels(code))
        (void)CallByName(m_scanController, IScanController::SetPmtGainProzent.name, percent,
                         channel);
}

// The flag goes out as a 16-bit -1 or 0, so both branches must have the same integer type.
void AutoBcSettings::SetOnlyHighVoltage(bool on) const {
    (void)CallByName(m_scanController, IScanController::SetOnlyHVAutoBc.name,
                     on ? kTrue : std::int16_t{0});
}

// The span refers to a table with static lifetime, so callers may keep it and the pointers in it.
std::span<const ReadBackSlider> ReadBackSliders() {
    return kReadBack;
}

// The slider's row names the member to read, so this one function serves amplitudes and offsets
// alike.
double ReadBackValue(const Object& scanController, const ReadBackSlider& slider) {
    return Number(CallByName(scanController, slider.getter->name), slider.getter->name);
}

// The value is sent as given: the slider's minimum and maximum are not applied here.
void SetReadBackValue(const Object& scanController, const ReadBackSlider& slider, double value) {
    (void)CallByName(scanController, slider.setter->name, value);
}

} // namespace kyr710
