// The measuring strip's buttons, tool modes and arrangement, and the marker table's texts and
// widths.
#include <data-server/analysis/topography/topography_measure_strip.h>

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace ostra {
namespace {

namespace C = ProfileStripCommand;

// Checks the strip and the marker table as plain calculations, without a window. The strip tests
// go from the button table through the overlay mode of each command to the arrangement in a pane;
// the table tests go from texts through column widths to cell positions. Sizes of buttons and
// texts come in through functions, here 24-pixel squares and one unit per byte, so the expected
// pixels can be worked out by hand.
TEST(ProfileStrip, EveryDrawingToolButtonHasAnOverlayModeAndZoomAndMarkerHaveNone) {
    const auto buttons = ProfileStripButtons();
    ASSERT_EQ(buttons.size(), 15u);
    std::set<std::int32_t> commands;
    std::set<std::int32_t> modes;
    for (const ProfileStripButton& b : buttons) {
        // Insert reports false for a value already in the set, so a command used by two buttons
        // fails here.
        EXPECT_TRUE(commands.insert(b.command).second) << b.command;
        if (b.kind != StripButtonKind::Radio)
            continue;
        const OverlayToolMode m = OverlayModeForCommand(b.command, true);
        if (b.command == C::kZoom || b.command == C::kMarker)
            EXPECT_EQ(m.mode, 0) << b.command;
        else
            EXPECT_TRUE(m.mode != 0 && modes.insert(m.mode).second) << b.command << " " << m.mode;
    }
    // The nine radio buttons other than zoom and marker each bring a different mode of their own.
    EXPECT_EQ(modes.size(), 9u);
    EXPECT_EQ(buttons[0].command, C::kZoom) << "zoom first, checked at the start";
}

TEST(ProfileStrip, ToolCommandsSetTheOverlayDrawingMode) {
    // With measure off the mode is 0 whatever is checked, and nothing checked also gives 0.
    // Command 1016 leaves cancel unset, but only while measuring.
    struct Case {
        std::optional<std::int32_t> checked;
        bool measure;
        std::int32_t mode;
        bool cancel;
    } const cases[] = {
        {1016, true, 1, false}, {1017, true, 11, true}, {1018, true, 10, true},
        {1019, true, 2, true},  {1020, true, 3, true},  {1021, true, 9, true},
        {1022, true, 4, true},  {1023, true, 5, true},  {1024, true, 8, true},
        {1356, true, 0, true},  {1354, true, 0, true},  {std::nullopt, true, 0, true},
        {1017, false, 0, true}, {1016, false, 0, true},
    };
    for (const Case& c : cases) {
        const OverlayToolMode m = OverlayModeForCommand(c.checked, c.measure);
        EXPECT_EQ(m.mode, c.mode) << c.checked.value_or(-1) << " measure " << c.measure;
        EXPECT_EQ(m.cancel, c.cancel) << c.checked.value_or(-1) << " measure " << c.measure;
    }
}

TEST(ProfileStrip, StoredColourSelectsItsSwatch) {
    EXPECT_EQ(ProfileStripSwatches().size(), 20u);
    // The stored number 255 is 0x0000FF and must match a swatch exactly; a colour outside the
    // palette gives no index instead of the nearest one.
    EXPECT_EQ(SwatchIndexOf(255), 5);
    EXPECT_EQ(SwatchIndexOf(0x000000), 19);
    EXPECT_EQ(SwatchIndexOf(0x00FFFF), 0);
    EXPECT_FALSE(SwatchIndexOf(0x123456));
}

// Buttons 24 px square, no padding.
StripSize SquareButtons(std::int32_t rows, std::int32_t columns) {
    // The width comes first, then the height: 5 rows of 3 columns give 72 x 120.
    return {columns * 24, rows * 24};
}

TEST(ProfileStrip, ArrangementFollowsThePaneHeight) {
    // The heights 183 and 184, and 388 and 389, lie on either side of the two changes of
    // arrangement. Each arrangement has room for all 15 buttons; 8 x 2 leaves one place empty.
    struct Case {
        std::int32_t height, rows, columns;
    } const cases[] = {{150, 5, 3}, {183, 5, 3},  {184, 8, 2}, {300, 8, 2},
                       {388, 8, 2}, {389, 15, 1}, {400, 15, 1}};
    for (const Case& c : cases) {
        const StripLayout l = ArrangeProfileStrip(SquareButtons, 600, c.height, 200);
        EXPECT_EQ(l.rows, c.rows) << c.height;
        EXPECT_EQ(l.columns, c.columns) << c.height;
        EXPECT_EQ(l.right, 600) << "right edge at the pane's: " << c.height;
        // The strip is 4 pixels wider than its buttons: three columns take 72 + 4 = 76, so it runs
        // from 524 to 600.
        EXPECT_EQ(l.right - l.left, c.columns * 24 + 4) << c.height;
        EXPECT_EQ(l.top, -2);
        // The strip is at least as tall as the pane. At height 150, 5 rows need 122 and the pane's
        // 150 is used; at 184, 8 rows need 194 and reach below the pane.
        EXPECT_EQ(l.bottom, std::max(c.height, c.rows * 24 + 2)) << c.height;
    }
}

TEST(ProfileStrip, ANarrowPanePlacesTheStripAtTheDiagramsMinimumWidth) {
    // 3 columns are 72 wide: 200 + 74 does not fit into 250.
    const StripLayout narrow = ArrangeProfileStrip(SquareButtons, 250, 150, 200);
    // The left edge lies 2 pixels before the diagram's minimum width of 200, and 198 + 76 = 274 is
    // the right edge.
    EXPECT_EQ(narrow.left, 198);
    EXPECT_EQ(narrow.right, 274) << "reaches beyond the pane and is clipped";
    // At 274 the strip just fits, and both ways of placing it give the same edges.
    const StripLayout exact = ArrangeProfileStrip(SquareButtons, 274, 150, 200);
    EXPECT_EQ(exact.left, 198);
    EXPECT_EQ(exact.right, 274);
}

TEST(MarkerTable, TextsOfBothMarkersAndTheirDifference) {
    // The difference is the second marker less the first: 3.0 - 1.234 = 1.766, shown as 1.77, and
    // 2.5 - 5 = -2.5 for z. The escaped bytes are the micro sign in UTF-8.
    const MarkerTableTexts t = MakeMarkerTableTexts(1.234e-6, 3.0e-6, 5e-6, 2.5e-6);
    EXPECT_EQ(t.cells[0][0], "");
    EXPECT_EQ(t.cells[0][3], "Difference");
    EXPECT_EQ(t.cells[1][0], "Distance");
    EXPECT_EQ(t.cells[1][1], "1.23 \xC2\xB5m");
    EXPECT_EQ(t.cells[1][3], "1.77 \xC2\xB5m");
    EXPECT_EQ(t.cells[2][0], "z");
    EXPECT_EQ(t.cells[2][3], "-2.50 \xC2\xB5m");
    // Equal markers keep the unit and two decimals, and the zero has no minus sign.
    const MarkerTableTexts same = MakeMarkerTableTexts(4e-6, 4e-6, 1e-6, 1e-6);
    EXPECT_EQ(same.cells[1][3], "0.00 \xC2\xB5m");
    EXPECT_EQ(same.cells[2][3], "0.00 \xC2\xB5m");
}

TEST(MarkerTable, ColumnsAreTheirWidestTextPlusTwentyFillingTheWidth) {
    const MarkerTableTexts t = MakeMarkerTableTexts(1e-6, 12.5e-6, 0, 0);
    // One unit per character.
    const auto widest =
        MarkerTableWidestTexts(t, [](const std::string& s) { return std::int32_t(s.size()); });
    EXPECT_EQ(widest, (std::array<std::int32_t, 4>{8, 8, 9, 10}))
        << "Distance, Marker 1, '12.50 µm' (µm is two bytes), Difference";

    const std::array<std::int32_t, 4> base{30, 40, 40, 50};
    // With 20 added to each column the table needs 50 + 60 + 60 + 70 = 240, more than the 100 on
    // offer, and the columns are not shrunk to fit.
    EXPECT_EQ(MarkerTableColumnWidths(base, 100), (std::array<std::int32_t, 4>{50, 60, 60, 70}))
        << "too narrow: no spare width";
    // The spare 303 - 240 = 63 divides into four parts of 15 with 3 left over. The last column
    // takes 15 + 3, so the sum meets the width exactly.
    const auto filled = MarkerTableColumnWidths(base, 303);
    EXPECT_EQ(filled, (std::array<std::int32_t, 4>{65, 75, 75, 88}))
        << "spare 63: 15 to each of the first three, the rest to the last";
    EXPECT_EQ(std::accumulate(filled.begin(), filled.end(), 0), 303);
}

TEST(MarkerTable, CellsSitOnePixelApartBelowAndBesideEachOther) {
    // One pixel of line stands before each column and row, so column n starts after the widths to
    // its left plus n + 1 pixels.
    const MarkerTableLayout l = LayOutMarkerTable(10, 100, {50, 60, 70, 80}, 13);
    EXPECT_EQ(l.cells[0][0], (MarkerCellRect{11, 101, 50, 13}));
    EXPECT_EQ(l.cells[0][1].left, 10 + 50 + 2);
    EXPECT_EQ(l.cells[0][2].left, 10 + 50 + 60 + 3);
    // Row 2, column 3 starts at 10 + 180 + 4 = 194 across and 100 + 26 + 3 = 129 down.
    EXPECT_EQ(l.cells[2][3], (MarkerCellRect{10 + 50 + 60 + 70 + 4, 100 + 2 * 13 + 3, 80, 13}));
    EXPECT_EQ(l.cells[1][2].top, 100 + 13 + 2);
    // Four columns need five lines and three rows need four, counting the outer frame.
    EXPECT_EQ(l.right, 10 + 260 + 5);
    EXPECT_EQ(l.bottom, 100 + 3 * 13 + 4);
    EXPECT_EQ(l.cells[2][3].left + l.cells[2][3].width + 1, l.right) << "the frame closes the row";
}

} // namespace
} // namespace ostra
