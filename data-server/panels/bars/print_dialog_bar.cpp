// The print bar's buttons, enlargement and layout.
#include <data-server/panels/bars/print_dialog_bar.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace ostra {

namespace {

using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kToggle;
namespace C = PrintBarControl;

constexpr std::array<BarButtonSpec, 4> kButtons{{
    {C::kPrint, 0, "Print", 6086, kPush, kEnabled},
    {C::kSetup, 0, "Setup", 6087, kPush, kEnabled},
    {C::kInfo, 0, "Info", 6095, kToggle, kEnabled},
    {C::kArrange, 0, "Arrange", 6097, kPush, kEnabled},
}};

constexpr int kMargin = 4;

ControlRect At(int x, int y, ControlSize size) {
    return ControlRect::FromSize({x, y}, size);
}

} // namespace

CPrintDialogBar::CPrintDialogBar() {
    AddStrip(kButtons);
}

bool CPrintDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

void CPrintDialogBar::SetEnlargement(double factor) {
    m_enlargement = std::isfinite(factor)
                        ? std::clamp(factor, kMinimumEnlargement, kMaximumEnlargement)
                        : kMinimumEnlargement;
    NotifyChanged();
}

void CPrintDialogBar::EnableEnlargement(bool on) {
    m_enlargementEnabled = on;
    NotifyChanged();
}

ControlSize CPrintDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ControlSize title = MeasuredTitle();
    const ControlSize strip = MeasuredStrip(0);
    const int w = std::max({strip.width, title.width, m_sizes.field.width, m_sizes.slider.width});
    const int width = std::max(minWidth, w + 2 * kMargin);
    const int x0 = (width - w) / 2;
    const ControlRect titleRect = At(x0, kMargin, {w, title.height});
    const ControlRect stripRect = At(x0, titleRect.bottom + kMargin, {w, strip.height});
    ControlRect slider =
        At((width - m_sizes.slider.width) / 2, stripRect.bottom + kMargin, m_sizes.slider);
    ControlRect field =
        At((width - m_sizes.field.width) / 2, slider.bottom + kMargin, m_sizes.field);
    if (field.bottom + kMargin < minHeight) {
        field = At(field.left, minHeight - kMargin - m_sizes.field.height, m_sizes.field);
        slider.bottom = field.top - kMargin;
    }
    m_controls = {slider, field};
    const ControlSize size{width, field.bottom + kMargin};
    SetLayout(size, titleRect, {stripRect});
    return size;
}

} // namespace ostra
