// One-choice popup grids: the palette's size, item places filled row by row, and hits.
#include <data-server/panels/controls/grid_popup_layout.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Pins sizes, item rectangles and point lookups to one geometry, a 5-pixel frame around cells 4
// pixels apart: five 50-wide columns need 5 + 5 x 50 + 4 x 4 + 5 = 276.
TEST(GridPopup, PaletteOfTwentyColoursMeasures276By142) {
    const GridPopupLayout palette{20, {50, 30}, 4, 5};
    EXPECT_EQ(palette.ClientSize(), (ControlSize{276, 142}));
    EXPECT_EQ(palette.ItemRect(0), (ControlRect{5, 5, 55, 35}));
    EXPECT_EQ(palette.ItemRect(4), (ControlRect{221, 5, 271, 35}));
    EXPECT_EQ(palette.ItemRect(19), (ControlRect{221, 107, 271, 137}));
}

TEST(GridPopup, FewerItemsThanColumnsUseOnlyTheirColumns) {
    const GridPopupLayout widths{6, {50, 20}, 4, 1};
    EXPECT_EQ(widths.ClientSize(), (ControlSize{60, 150}));
    EXPECT_EQ(widths.ItemRect(5), (ControlRect{5, 125, 55, 145}));
    const GridPopupLayout two{2, {50, 30}, 4, 5};
    EXPECT_EQ(two.ClientSize(), (ControlSize{114, 40}));
}

TEST(GridPopup, PointsHitItemsNotGapsOrFrame) {
    const GridPopupLayout palette{20, {50, 30}, 4, 5};
    EXPECT_EQ(palette.ItemAt({5, 5}), 0);
    // Columns start every 54 pixels and rows every 34, so this is column 1 of row 1: 1 x 5 + 1 =
    // 6.
    EXPECT_EQ(palette.ItemAt({60, 40}), 6);
    // Item 0 ends at x = 55 and item 1 starts at 59.
    EXPECT_EQ(palette.ItemAt({57, 10}), -1);
    EXPECT_EQ(palette.ItemAt({0, 0}), -1);
}

} // namespace
} // namespace ostra
