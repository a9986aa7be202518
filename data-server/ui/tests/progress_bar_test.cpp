// The progress bar drawn into a control's rectangle: frame, ring and the done part for fractions
// across and beyond the range.
#include <data-server/ui/extended_dialog.h>
#include <data-server/ui/progress_bar.h>

#include "toolkit_fixture.h"

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/render.h>

#include <cmath>
#include <limits>

namespace ostra {
namespace {

using namespace platform;

// Draws one bar after another into the same control's rectangle and reads single pixels from a
// rendered picture of the dialog. The expected width of the done part is worked out in the table,
// and the pixels on both sides of its edge are checked.
class ProgressBar : public testing::ToolkitTest {};

TEST_F(ProgressBar, TheDonePartGrowsWithTheFractionInsideFrameAndRing) {
    constexpr unsigned kPlace = 60;
    DialogTemplate t;
    t.cx = 120;
    t.cy = 40;
    t.items = {{kButtonClass, "", int(kPlace), 10, 10, 80, 12, WS_CHILD | BS_OWNERDRAW, 0, {}}};
    registerDialogTemplate(7310, t);
    const QRect place = dialogUnitsToPixels(t.items[0]);
    // One pixel of frame and one of ring on each side leave the area that the done part can fill.
    const QRect inside = place.adjusted(2, 2, -2, -2);
    const int w = inside.width();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb face = GetSysColor(SysColor::BtnFace).rgb();

    struct Case {
        double fraction;
        int doneWidth;
    };
    // A fraction of 1e-9 already shows one pixel, int(0.0...) + 1, while 1e-10 counts as nothing.
    // Above 1 the bar is simply full; negative fractions and NaN leave it empty.
    const Case cases[] = {
        {0.0, 0}, {1e-10, 0}, {1e-9, 1}, {0.5, int(0.5 * (w - 1)) + 1},
        {1.0, w}, {1.5, w},   {-0.5, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    CExtendedDialog dialog(7310, nullptr);
    ASSERT_TRUE(dialog.ensureCreated());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        ASSERT_TRUE(dialog.DrawProgressBar(kPlace, Qt::red, c.fraction));
        const QImage image = renderWidget(dialog);
        const int y = inside.center().y();
        EXPECT_EQ(image.pixel(place.x(), place.y()), GetSysColor(SysColor::BtnShadow).rgb());
        EXPECT_EQ(image.pixel(place.x() + 1, y), face) << "the ring";
        EXPECT_EQ(image.pixel(rectRight(inside), y), face) << "the ring";
        if (c.doneWidth > 0) {
            EXPECT_EQ(image.pixel(inside.x() + c.doneWidth - 1, y), red);
        }
        // A full bar has no empty pixel inside; the ring check above covers its right edge.
        if (c.doneWidth < w) {
            EXPECT_EQ(image.pixel(inside.x() + c.doneWidth, y), face);
        }
    }
    EXPECT_FALSE(dialog.DrawProgressBar(kPlace + 1, Qt::red, 0.5)) << "no such control";
}

} // namespace
} // namespace ostra
