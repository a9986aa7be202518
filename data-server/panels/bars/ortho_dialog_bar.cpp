// The orthogonal-sections bar's axes and distance.
#include <data-server/panels/bars/ortho_dialog_bar.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {
constexpr std::array<BarButtonSpec, 3> kOrthoButtons{{
    {350, 0, "Select", 0, ButtonStyle::kToggle, ButtonState::kEnabled},
    {351, 0, "Dist.", 0, ButtonStyle::kToggle, ButtonState::kEnabled},
    {352, 0, "Mark", 0, ButtonStyle::kPush, 0},
}};
} // namespace

COrthoDialogBar::COrthoDialogBar() {
    AddStrip(kOrthoButtons);
}

void COrthoDialogBar::SetRange(Axis& axis, std::int32_t first, std::int32_t last) {
    axis.minimum = first + 1;
    axis.maximum = last + 1;
    axis.value = std::clamp(axis.value, axis.minimum, std::max(axis.minimum, axis.maximum));
    NotifyChanged();
}

void COrthoDialogBar::SetValue(Axis& axis, std::int32_t index) {
    axis.value = std::clamp(index + 1, axis.minimum, std::max(axis.minimum, axis.maximum));
    NotifyChanged();
}

void COrthoDialogBar::SetDistance(double micrometres) {
    if (!(micrometres < m_distance || micrometres > m_distance))
        return;
    m_distance = micrometres;
    ++m_distanceRedraws;
    NotifyChanged();
}

} // namespace ostra
