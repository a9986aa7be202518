// The print window's tool bar layout and scale steps.
#include <data-server/printing/page/print_bar_layout.h>

#include <algorithm>

namespace ostra {

namespace {

constexpr int kPrintBarGap = 4;

// A part of the given size centred in a bar of width `barWidth`, its top at `top`.
QRect CentredBelow(const QSize& size, int barWidth, int top) {
    return {(barWidth - size.width()) / 2, top, size.width(), size.height()};
}

int BottomOf(const QRect& r) {
    return r.y() + r.height();
}

} // namespace

double PrintBarScaleOfPosition(double position) {
    return (position + 1) * kPrintBarMinimumScale;
}

double PrintBarPositionOfScale(double scale) {
    return scale / kPrintBarMinimumScale - 1;
}

PrintBarLayout CalcPrintBarLayout(const PrintBarSizes& sizes, int width, int height) {
    const int w = std::max(
        {sizes.strip.width(), sizes.label.width(), sizes.edit.width(), sizes.slider.width()});
    const int a = std::max(width, w + 2 * kPrintBarGap);
    PrintBarLayout layout;
    layout.label = CentredBelow({w, sizes.label.height()}, a, kPrintBarGap);
    layout.strip =
        CentredBelow({w, sizes.strip.height()}, a, BottomOf(layout.label) + kPrintBarGap);
    layout.slider = CentredBelow(sizes.slider, a, BottomOf(layout.strip) + kPrintBarGap);
    layout.edit = CentredBelow(sizes.edit, a, BottomOf(layout.slider) + kPrintBarGap);
    if (BottomOf(layout.edit) + kPrintBarGap < height) {
        layout.edit.moveTop(height - kPrintBarGap - layout.edit.height());
        layout.slider.setHeight(layout.edit.y() - kPrintBarGap - layout.slider.y());
    }
    layout.size = QSize(a, BottomOf(layout.edit) + kPrintBarGap);
    return layout;
}

} // namespace ostra
