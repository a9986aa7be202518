// The shared machinery of the administration panels.
#include <user-interface/hardware-admin/admin_panel.h>

#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/hardware-admin/module1.h>
#include <user-interface/shell/tools.h>

#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>

namespace kyr710 {

// Runs hardware actions under two error policies and converts between field texts and numbers. Act
// beeps and traces a DispatchException, while ActReported puts it in an error box; both then call
// Changed() so the window redraws. Another exception type is not caught and leaves before that
// redraw. The free functions below keep no state of their own.
void AdminPanelModel::Act(const char* what, const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::DispatchException& error) {
        m_shared.tools.BeepIfEnabled();
        m_shared.tools.TraceText(std::string(what) + ": " + error.description());
    }
    Changed();
}

void AdminPanelModel::ActReported(const char* what, const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::DispatchException& error) {
        m_shared.tools.ShowErrorMessage(what, error.description());
    }
    Changed();
}

std::string FieldText(const platform::Variant& value) {
    return value.toString().valueOr(std::string());
}

std::string FieldText(double value) {
    return platform::vb::CStr(value);
}

double ClampedTo(double value, double end1, double end2) {
    // Sorting the ends first meets std::clamp's precondition that low is not above high:
    // ClampedTo(7, 5, -5) gives 5.
    const double low = std::min(end1, end2);
    const double high = std::max(end1, end2);
    // NaN compares false with both ends, so std::clamp would hand it back unchanged.
    if (std::isnan(value))
        return low;
    return std::clamp(value, low, high);
}

std::string LimitsRefusedText(double min, double max) {
    return "Give two numbers from " + platform::vb::CStr(min) + " to " + platform::vb::CStr(max) +
           ", the lower limit not above the upper one.";
}

std::optional<double> TypedNumber(const std::string& text) {
    const platform::Variant typed(text);
    if (!Module1::IsNumeric(typed))
        return std::nullopt;
    // A failed conversion becomes NaN, which the finite check below turns into "nothing" along
    // with infinities.
    const double value = typed.toR8().valueOr(NAN);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Both missing objects end in 0 before lCount is called; an exception from a call passes to the
// caller.
std::int32_t FineZDriveCount(const ShellState& state, MemberNames& names) {
    if (!state.hardwareObjects)
        return 0;
    const ClassCalls hardware(names, kHardwareClass);
    const Object fineZ = hardware.Call<mavik::IHardware::pHighResFoc>(state.hardwareObjects);
    if (!fineZ)
        return 0;
    using FineZCommon = mavik::FamilyCommonRows<mavik::kFineZIds>;
    const ClassCalls drives(names, mavik::kFineZInterface.interfaceName);
    return drives.Call<FineZCommon::lCount>(fineZ);
}

} // namespace kyr710
