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
namespace Prn = PrintBarControl;

// Sets up the print bar's four buttons, holds the enlargement factor within its limits and stacks
// title, buttons, slider and field in one centred column. Layout works from sizes measured
// earlier, so those must be set before CalcLayout runs; its results go to m_controls and
// StoreLayout.
constexpr std::array<BarButtonSpec, 4> kPrintButtons{{
    {Prn::kPrint, 0, "Print", 6086, kPush, kEnabled},
    {Prn::kSetup, 0, "Setup", 6087, kPush, kEnabled},
    {Prn::kInfo, 0, "Info", 6095, kToggle, kEnabled},
    {Prn::kArrange, 0, "Arrange", 6097, kPush, kEnabled},
}};

constexpr int kPrintMargin = 4;

ControlRect PrintAt(int x, int y, ControlSize size) {
    return ControlRect::FromSize({x, y}, size);
}

} // namespace

CPrintDialogBar::CPrintDialogBar() {
    AddStrip(kPrintButtons);
}

bool CPrintDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

void CPrintDialogBar::SetEnlargement(double factor) {
    // NaN would pass through std::clamp unchanged, so any non-finite factor, infinity included,
    // becomes 0.25. Finite ones are only limited: 12 gives 10, while 0.3 stays 0.3.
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
    const ControlSize title = MeasuredTitleSize();
    const ControlSize strip = MeasuredStripSize(0);
    // Title and strip are stretched to this widest width; slider and field keep their own widths
    // and are centred.
    const int w = std::max({strip.width, title.width, m_sizes.field.width, m_sizes.slider.width});
    const int width = std::max(minWidth, w + 2 * kPrintMargin);
    const int x0 = (width - w) / 2;
    const ControlRect titleRect = PrintAt(x0, kPrintMargin, {w, title.height});
    const ControlRect stripRect = PrintAt(x0, titleRect.bottom + kPrintMargin, {w, strip.height});
    ControlRect slider = PrintAt((width - m_sizes.slider.width) / 2,
                                 stripRect.bottom + kPrintMargin, m_sizes.slider);
    ControlRect field =
        PrintAt((width - m_sizes.field.width) / 2, slider.bottom + kPrintMargin, m_sizes.field);
    // Spare height goes to the slider. With minHeight 300 and a field 20 high, the field moves to
    // 276 ... 296 and the slider then ends at 272, so the field must move first.
    if (field.bottom + kPrintMargin < minHeight) {
        field = PrintAt(field.left, minHeight - kPrintMargin - m_sizes.field.height, m_sizes.field);
        slider.bottom = field.top - kPrintMargin;
    }
    m_controls = {slider, field};
    const ControlSize size{width, field.bottom + kPrintMargin};
    StoreLayout({size, titleRect, {stripRect}});
    return size;
}

} // namespace ostra
