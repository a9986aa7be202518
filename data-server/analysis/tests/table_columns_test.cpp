// The column arithmetic of the analysis tables: fitting, visible rows, the borders a pointer is
// near, and the widths after a border drag, each as a table of cases worked out by hand.
#include <data-server/analysis/table_columns.h>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace ostra {
namespace {

using Widths = std::vector<std::int32_t>;

// Each column but the last is scaled by the window's width over the natural total and truncated.
// For 10 pixels over 30 that is 3.33, so 3 and 3, and the last gets 10 - 6 = 4.
TEST(TableColumns, NaturalWidthsAreScaledToTheWindowAndTheLastTakesTheRest) {
    const struct {
        Widths natural;
        std::int32_t width;
        Widths fitted;
    } rows[] = {
        {{50, 50, 60}, 300, {93, 93, 114}}, // x 1.875: 93.75, 93.75, 112.5 truncated
        {{10, 10, 10}, 10, {3, 3, 4}},
        {{100}, 57, {57}},
        {{0, 0}, 100, {0, 100}}, // nothing to scale: factor 1, the rest to the last
        {{}, 300, {}},
        {{40, 60}, 0, {0, 0}},
    };
    for (const auto& row : rows) {
        const Widths fitted = FitColumnWidths(row.natural, row.width);
        EXPECT_EQ(fitted, row.fitted) << row.width;
        // Without columns the sum would be 0, which cannot equal that case's width of 300.
        if (!fitted.empty()) {
            EXPECT_EQ(std::accumulate(fitted.begin(), fitted.end(), 0), row.width);
        }
    }
}

// The space below the header is divided by the row height and rounded up, so 21 - 20 = 1 pixel
// already counts a row of 16. A row height of 0 gives 0 instead of a division.
TEST(TableColumns, VisibleRowsCountAPartRowAndNeverGoBelowZero) {
    const struct {
        std::int32_t height, header, row, visible;
    } rows[] = {
        {100, 20, 16, 5}, // 80 pixels: five rows, the last one cut
        {100, 20, 20, 4}, {21, 20, 16, 1},   {20, 20, 16, 0},
        {0, 20, 16, 0},   {-300, 20, 16, 0}, {100, 20, 0, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(VisibleRowCount(row.height, row.header, row.row), row.visible)
            << row.height << " " << row.header << " " << row.row;
}

// The result is the border's number from 1, or 0 for none. With borders at 50 and 52, x = 50 lies
// exactly on the first, yet the second is 2 away and wins.
TEST(TableColumns, ABorderIsTakenWithinTwoPixelsTheLaterOfTwoAndNeverTheLastEdge) {
    const Widths three{93, 93, 114}; // borders at 93 and 186, the table ends at 300
    const Widths close{50, 2, 50};   // borders at 50 and 52
    const struct {
        const Widths* widths;
        std::int32_t x;
        std::int32_t border;
    } rows[] = {
        {&three, 93, 1}, {&three, 95, 1},  {&three, 91, 1},  {&three, 96, 0},
        {&three, 90, 0}, {&three, 186, 2}, {&three, 300, 0}, {&three, 299, 0},
        {&close, 51, 2}, {&close, 50, 2},  {&close, 48, 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BorderNear(*row.widths, row.x, 2), row.border) << row.x;
}

// A move to the right is paid by all columns right of the border in equal truncated shares, the
// last paying the remainder: 20 over three is 6, 6 and 8. A move to the left gives everything to
// the next column alone, 93 + 30 = 123.
TEST(TableColumns, ADraggedBorderMovesWidthBetweenColumnsAndKeepsTheTotal) {
    const struct {
        const char* what;
        Widths before;
        std::int32_t border;
        std::int32_t x;
        Widths after;
    } rows[] = {
        {"first border 20 right", {93, 93, 114}, 1, 113, {113, 83, 104}},
        {"first border 20 right of four", {50, 50, 50, 50}, 1, 70, {70, 44, 44, 42}},
        {"last border right", {93, 93, 114}, 2, 200, {93, 107, 100}},
        {"first border 30 left", {93, 93, 114}, 1, 63, {63, 123, 114}},
        {"past its column's left edge", {93, 93, 114}, 2, 50, {93, 0, 207}},
        {"past the client's left edge", {93, 93, 114}, 1, -10, {3, 183, 114}},
        {"past the client's right edge", {93, 93, 114}, 2, 400, {93, 207, 0}},
        {"no border", {93, 93, 114}, 0, 50, {93, 93, 114}},
        {"the last edge", {93, 93, 114}, 3, 250, {93, 93, 114}},
    };
    for (const auto& row : rows) {
        Widths widths = row.before;
        ApplyBorderDrag(widths, row.border, row.x, 0, 300);
        EXPECT_EQ(widths, row.after) << row.what;
        // Compared with the sum before, not the client's width: the four columns total 200 in a
        // client of 300.
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0),
                  std::accumulate(row.before.begin(), row.before.end(), 0))
            << row.what;
    }
}

// The line has the limits of the drag itself: border 2 at x = 50 stops at 93, where its column has
// width 0, and border 1 stops 3 pixels inside the client.
TEST(TableColumns, TheDragLineStaysRightOfTheDraggedColumnAndInsideTheClient) {
    const Widths widths{93, 93, 114};
    const struct {
        std::int32_t border, x, line;
    } rows[] = {
        {1, 120, 120},
        {2, 50, 93},
        {1, -20, 3},
        {2, 500, 300},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BorderDragLineX(widths, row.border, row.x, 0, 300), row.line) << row.x;
}

} // namespace
} // namespace ostra
