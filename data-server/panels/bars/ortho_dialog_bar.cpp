// The orthogonal-sections bar's axes and distance.
#include <data-server/panels/bars/ortho_dialog_bar.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace ostra {

namespace {
constexpr std::array<BarButtonSpec, 3> kOrthoButtons{{
    // Select is a radio group of one: a second click keeps it down.
    {350, 2035, "Select", 0, ButtonStyle::kRadio, ButtonState::kEnabled},
    {351, 2036, "Dist.", 0, ButtonStyle::kToggle, ButtonState::kEnabled},
    {352, 2037, "Mark", 0, ButtonStyle::kPush, 0},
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

namespace ostra {

void COrthoDialogBar::OnClicked(std::int32_t id) {
    if (id == OrthoBarButton::kDistance)
        OnDistanceMode();
}

void COrthoDialogBar::OnDistanceMode() {
    (void)EnableButton(OrthoBarButton::kMark, GetCheck(OrthoBarButton::kDistance) != 0);
    NotifyChanged();
}

std::string COrthoDialogBar::DistanceText() const {
    if (IsDistanceMode() == 0)
        return {};
    char text[96];
    std::snprintf(text, sizeof text, "%s %0.*lf %s", "3D Distance:", 2, m_distance, "\u00b5m");
    return text;
}

} // namespace ostra
