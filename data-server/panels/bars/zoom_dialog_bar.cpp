// The zoom bar's buttons, step and field.
#include <data-server/panels/bars/zoom_dialog_bar.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace ostra {

namespace {

using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kToggle;

constexpr std::array<BarButtonSpec, 6> kZoomButtons{{
    {1014, 2009, "Auto", 6002, kToggle, kEnabled},
    {1015, 2008, "Resize", 6003, kPush, kEnabled},
    {1146, 2025, "in", 6101, kPush, kEnabled},
    {1148, 2026, "out", 6100, kPush, kEnabled},
    {1147, 2072, "1 : 1 ", 6096, kPush, kEnabled},
    {1253, 2048, "Mouse", 6093, kToggle, kEnabled},
}};

constexpr std::int32_t kSliderOffset = 4;

} // namespace

std::string ZoomStepText(std::int32_t step) {
    char text[32];
    if (step < 0)
        std::snprintf(text, sizeof text, "1/%.0d", 1 << std::min(-step, 30));
    else
        std::snprintf(text, sizeof text, "%.0d", 1 << std::min(step, 30));
    return text;
}

CZoomDialogBar::CZoomDialogBar() {
    AddStrip(kZoomButtons);
}

void CZoomDialogBar::SetZoomStep(std::int32_t step) {
    m_step = std::clamp(step, kMinimumStep, kMaximumStep);
    m_text = ZoomStepText(m_step);
    NotifyChanged();
}

void CZoomDialogBar::MoveSlider(std::int32_t position) {
    if (!m_sliderEnabled)
        return;
    SetZoomStep(position - kSliderOffset);
    PostCommand(ZoomBarButton::kSlider);
}

int CZoomDialogBar::SetAuto(bool on) {
    const int done = SetCheck(ZoomBarButton::kAuto, on);
    UpdateAutoState();
    return done;
}

void CZoomDialogBar::UpdateAutoState() {
    const bool manual = IsAuto() == 0;
    m_sliderEnabled = manual;
    for (std::int32_t id : {ZoomBarButton::kZoomIn, ZoomBarButton::kZoomOut,
                            ZoomBarButton::kOneToOne, ZoomBarButton::kMouse})
        (void)EnableButton(id, manual);
    NotifyChanged();
}

} // namespace ostra
