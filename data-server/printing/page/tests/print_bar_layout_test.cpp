// The print window's tool bar layout, its slider's scale steps and the print document.
#include <data-server/printing/page/print_bar_layout.h>
#include <data-server/printing/page/print_document.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Pins the numbers behind the print bar and the fixed answers of the print document. The layout
// tests share these four sizes (label, strip, slider, edit), and their expected rectangles follow
// from them with 4 pixels around and between the parts.
const PrintBarSizes kSizes{{30, 16}, {50, 120}, {27, 200}, {40, 20}};

TEST(PrintBarScale, SliderPositionsAreQuarterSteps) {
    // The scale is (position + 1) / 4, so position 3 gives 1.0 and 39 gives 10.0; both directions
    // are tested.
    const struct {
        double position;
        double scale;
    } cases[] = {{0, 0.25}, {3, 1.0}, {7, 2.0}, {39, 10.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PrintBarScaleOfPosition(c.position), c.scale) << c.position;
        EXPECT_DOUBLE_EQ(PrintBarPositionOfScale(c.scale), c.position) << c.scale;
    }
}

TEST(PrintBarLayoutTest, PartsStackCentredFourPixelsApart) {
    const PrintBarLayout layout = CalcPrintBarLayout(kSizes, 0, 0);
    EXPECT_EQ(layout.size.width(), 58); // widest part + 8
    EXPECT_EQ(layout.label, QRect(4, 4, 50, 16));
    EXPECT_EQ(layout.strip, QRect(4, 24, 50, 120));
    // Centred in the 50 pixels of the widest part: 4 + (50 - 27) / 2 = 15. Downwards, 24 + 120 + 4
    // = 148.
    EXPECT_EQ(layout.slider, QRect(15, 148, 27, 200));
    EXPECT_EQ(layout.edit, QRect(9, 352, 40, 20));
    EXPECT_EQ(layout.size.height(), 376);
    // A wider offer centres the parts in it.
    EXPECT_EQ(CalcPrintBarLayout(kSizes, 100, 0).strip, QRect(25, 24, 50, 120));
}

TEST(PrintBarLayoutTest, MoreHeightStretchesTheSliderAndLessKeepsTheNaturalLayout) {
    const PrintBarLayout natural = CalcPrintBarLayout(kSizes, 0, 0);
    const PrintBarLayout shorter = CalcPrintBarLayout(kSizes, 0, 200);
    EXPECT_EQ(shorter.edit, natural.edit);
    EXPECT_EQ(shorter.size, natural.size);
    EXPECT_EQ(CalcPrintBarLayout(kSizes, 0, 376).edit, natural.edit);

    const PrintBarLayout taller = CalcPrintBarLayout(kSizes, 0, 600);
    // The edit stays 4 pixels above the bottom: 600 - 4 - 20 = 576. The slider takes the whole
    // surplus of 224 pixels.
    EXPECT_EQ(taller.edit, QRect(9, 576, 40, 20));
    EXPECT_EQ(taller.slider, QRect(15, 148, 27, 424)); // down to 4 pixels above the edit
    EXPECT_EQ(taller.size, QSize(58, 600));
}

TEST(PrintDocumentTest, IsTitledPrintWithoutRootAndNeverModified) {
    const CPrintDocument document;
    EXPECT_EQ(document.GetTitle(), "Print");
    EXPECT_EQ(document.GetSessionRoot(), nullptr);
    EXPECT_FALSE(document.IsModified());
}

} // namespace
} // namespace ostra
