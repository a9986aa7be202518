// The colour fields: natural sizes, the cells of both tables and the preview cell, what a click
// hits, and finding a colour's cell.
#include <data-server/panels/controls/color_field_layout.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

// Select is 5 x 5 cells: 5 * 10 + 4 gaps + 2 * 2 margin = 58. Profile is 3 x 8: 36 wide and 8 * 10
// + 7 + 4 = 91 high. The preview takes the place of 2 x 2 cells, which leaves 25 - 4 = 21 and 24 -
// 4 = 20 colours.
TEST(ColorFields, NaturalSizes) {
    EXPECT_EQ(ColorFieldNaturalSize(ColorFieldKind::Select), (ControlSize{58, 58}));
    EXPECT_EQ(ColorFieldNaturalSize(ColorFieldKind::Profile), (ControlSize{36, 91}));
    EXPECT_EQ(ColorFieldColors(ColorFieldKind::Select).size(), 21u);
    EXPECT_EQ(ColorFieldColors(ColorFieldKind::Profile).size(), 20u);
}

TEST(ColorFields, CellsOfBothTablesAtTheNaturalSize) {
    struct Case {
        std::string name;
        ColorFieldKind kind;
        int index;
        ControlRect cell;
    };
    // Inside the 2-pixel margin both grids have 10 x 10 cells one pixel apart.
    for (const Case& c : {
             // Index -1 is the preview, two cells and their gap wide: 10 + 1 + 10 = 21. Grid
             // column or row k starts at 2 + 11 * k, and colour indices run row by row around the
             // preview, so Select has indices 0 to 5 beside it and starts the third row with 6.
             Case{"select preview", ColorFieldKind::Select, -1, {2, 2, 23, 23}},
             Case{"select green, right of the preview", ColorFieldKind::Select, 0, {24, 2, 34, 12}},
             Case{"select red 128, end of the second row",
                  ColorFieldKind::Select,
                  5,
                  {46, 13, 56, 23}},
             Case{"select blue, first below the preview",
                  ColorFieldKind::Select,
                  6,
                  {2, 24, 12, 34}},
             Case{"select black, last", ColorFieldKind::Select, 20, {46, 46, 56, 56}},
             Case{"profile preview", ColorFieldKind::Profile, -1, {2, 2, 23, 23}},
             Case{"profile blue 192, beside the preview",
                  ColorFieldKind::Profile,
                  1,
                  {24, 13, 34, 23}},
             Case{"profile green, third row", ColorFieldKind::Profile, 2, {2, 24, 12, 34}},
             Case{"profile black, last", ColorFieldKind::Profile, 19, {24, 79, 34, 89}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorFieldCellRect(c.kind, c.index, ColorFieldNaturalSize(c.kind)), c.cell);
    }
}

// The width inside the margins is 104; less 4 gaps that leaves 100, or 20 per cell. The last
// column starts at 2 + 4 * 21 = 86, while the height is natural and the rows stay as they were.
TEST(ColorFields, LargerFieldStretchesTheCellsInsideTheMargin) {
    // 108 x 58: cells 20 pixels wide, the last column ending at the margin.
    EXPECT_EQ(ColorFieldCellRect(ColorFieldKind::Select, 20, {108, 58}),
              (ControlRect{86, 46, 106, 56}));
}

TEST(ColorFields, ClicksHitColourCellsOnlyNotThePreviewOrTheGaps) {
    const ControlSize size = ColorFieldNaturalSize(ColorFieldKind::Select);
    EXPECT_EQ(ColorFieldHit(ColorFieldKind::Select, {28, 6}, size), 0);
    EXPECT_EQ(ColorFieldHit(ColorFieldKind::Select, {50, 50}, size), 20);
    EXPECT_EQ(ColorFieldHit(ColorFieldKind::Select, {10, 10}, size), -1); // preview
    // Right edges are exclusive: cell 0 covers x from 24 to 33 and the next cell starts at 35, so
    // x = 34 belongs to neither.
    EXPECT_EQ(ColorFieldHit(ColorFieldKind::Select, {34, 6}, size), -1);  // gap
    EXPECT_EQ(ColorFieldHit(ColorFieldKind::Select, {1, 40}, size), -1);  // margin
}

TEST(ColorFields, ColourFindsItsCell) {
    EXPECT_EQ(ColorFieldIndexOf(ColorFieldKind::Select, 0x000000), 20);
    // One initial index serves both tables, so this colour has to stand at the same position in
    // each.
    EXPECT_EQ(ColorFieldIndexOf(ColorFieldKind::Select, 0x0000FF), kColorFieldInitialIndex);
    EXPECT_EQ(ColorFieldIndexOf(ColorFieldKind::Profile, 0x0000FF), kColorFieldInitialIndex);
    // A colour missing from the table gives -1, the same index that ColorFieldCellRect takes for
    // the preview.
    EXPECT_EQ(ColorFieldIndexOf(ColorFieldKind::Select, 0x123456), -1);
}

} // namespace
} // namespace ostra
