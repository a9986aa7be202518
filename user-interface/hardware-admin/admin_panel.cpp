// The shared machinery of the administration panels.
#include <user-interface/hardware-admin/admin_panel.h>

#include <user-interface/shell/tools.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>

namespace kyr710 {

void AdminPanelModel::Act(const char* what, const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::DispatchException& error) {
        m_shared.tools.BeepIfEnabled();
        m_shared.tools.TraceText(std::string(what) + ": " + error.description());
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
    const double low = std::min(end1, end2);
    const double high = std::max(end1, end2);
    if (std::isnan(value))
        return low;
    return std::clamp(value, low, high);
}

} // namespace kyr710
