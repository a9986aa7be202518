// The zoom bar's buttons, step, field and layout.
#include <data-server/panels/bars/zoom_dialog_bar.h>

#include <data-server/panels/bars/slider_scroll_codes.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace ostra {

namespace {

using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kToggle;

// Holds the zoom as a power-of-two step and derives the field's text and the slider position from
// it. Slider moves enter through OnVScroll, which stores the step with SetZoomStep and then posts
// the command. The Auto button's check state decides in UpdateAutoState which manual controls are
// enabled. CalcLayout stacks title, strip, slider and field from top to bottom.
constexpr std::array<BarButtonSpec, 6> kZoomButtons{{
    {ZoomBarButton::kAuto, 2009, "Auto", 6002, kToggle, kEnabled},
    {ZoomBarButton::kResize, 2008, "Resize", 6003, kPush, kEnabled},
    {ZoomBarButton::kZoomIn, 2025, "in", 6101, kPush, kEnabled},
    {ZoomBarButton::kZoomOut, 2026, "out", 6100, kPush, kEnabled},
    {ZoomBarButton::kOneToOne, 2072, "1 : 1 ", 6096, kPush, kEnabled},
    {ZoomBarButton::kMouse, 2048, "Mouse", 6093, kToggle, kEnabled},
}};

constexpr int kZoomMargin = 4;

ControlRect ZoomCentred(int width, int top, ControlSize size) {
    return ControlRect::FromSize({(width - size.width) / 2, top}, size);
}

} // namespace

// Step -2 gives 1 << 2 and "1/4"; step 3 gives "8". The limit of 30 keeps the shifted value inside
// a 32-bit int.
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

bool CZoomDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

void CZoomDialogBar::SetZoomStep(std::int32_t step) {
    m_step = std::clamp(step, kMinimumStep, kMaximumStep);
    m_text = ZoomStepText(m_step);
    // Notifies even when the step is unchanged; the window's Create depends on that.
    NotifyChanged();
}

void CZoomDialogBar::OnVScroll(std::int32_t code, std::int32_t position) {
    // Position 0 becomes step -4 (1/16) and position 10 step 6 (64). The step is stored before the
    // command is posted, so a handler already reads the new one.
    SetZoomStep(position - kSliderOffset);
    if (code != SliderScrollCode::kEndScroll)
        PostCommand(ZoomBarButton::kSlider);
}

void CZoomDialogBar::MoveSlider(std::int32_t position) {
    // With Auto on, the move is dropped: neither step nor command.
    if (m_sliderEnabled)
        OnVScroll(SliderScrollCode::kThumbTrack, position);
}

int CZoomDialogBar::SetAuto(bool on) {
    const int done = SetCheck(ZoomBarButton::kAuto, on);
    // Runs whatever SetCheck returned, so the enabled states follow the button's actual check
    // state.
    UpdateAutoState();
    return done;
}

void CZoomDialogBar::OnBarCommand(std::int32_t id) {
    if (id == ZoomBarButton::kAuto)
        UpdateAutoState();
}

void CZoomDialogBar::UpdateAutoState() {
    const bool manual = IsAuto() == 0;
    m_sliderEnabled = manual;
    // Auto is not in this list, as disabling it would leave the user no way back to manual zoom.
    for (std::int32_t id : {ZoomBarButton::kZoomIn, ZoomBarButton::kZoomOut,
                            ZoomBarButton::kOneToOne, ZoomBarButton::kMouse})
        (void)EnableButton(id, manual);
    NotifyChanged();
}

ControlSize CZoomDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ControlSize title = MeasuredTitleSize();
    const ControlSize strip = MeasuredStripSize(0);
    // Title and strip are both given this common width, while slider and field keep their own and
    // are centred.
    const int w = std::max({strip.width, title.width, m_sizes.field.width, m_sizes.slider.width});
    const int width = std::max(minWidth, w + 2 * kZoomMargin);
    const ControlRect titleRect = ZoomCentred(width, kZoomMargin, {w, title.height});
    const ControlRect stripRect =
        ZoomCentred(width, titleRect.bottom + kZoomMargin, {w, strip.height});
    ControlRect slider = ZoomCentred(width, stripRect.bottom + kZoomMargin, m_sizes.slider);
    ControlRect field = ZoomCentred(width, slider.bottom + kZoomMargin, m_sizes.field);
    // Spare height goes to the slider: the field moves to the bottom edge and the slider stretches
    // down to it. With minHeight 300 and a field 20 high, the field starts at 276 and the slider
    // ends at 272. Content taller than minHeight is not squeezed; the returned size is then
    // larger.
    if (field.bottom + kZoomMargin < minHeight) {
        field = ZoomCentred(width, minHeight - kZoomMargin - m_sizes.field.height, m_sizes.field);
        slider.bottom = field.top - kZoomMargin;
    }
    m_controls = {slider, field};
    const ControlSize size{width, field.bottom + kZoomMargin};
    StoreLayout({size, titleRect, {stripRect}});
    return size;
}

} // namespace ostra
