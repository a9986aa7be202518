// The mean-of-line diagrams' axes and the table's columns built from a result.
#include <data-server/analysis/mean_of_line_diagram.h>

#include <data-server/analysis/table_renderer.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Builds small mean-of-line results by hand and checks what the diagram and table builders make of
// them, without running a job. Series supplies three time points and one curve per given row,
// named "Ch 1", "Ch 2" and so on, and is 8 bit unless a test changes that afterwards. The first
// test feeds the result to a diagram and reads the axis ranges; the second feeds it to a table and
// reads columns, decimals and titles.
MeanOfLineSeries Series(bool length, std::vector<std::vector<double>> rows) {
    MeanOfLineSeries s;
    s.times = {0.0, 0.5, 1.0};
    s.lengthMode = length;
    s.eightBit = true;
    std::int32_t c = 0;
    for (auto& row : rows)
        s.curves.push_back({c, "Ch " + std::to_string(c + 1), std::move(row), {0x7F, 0, 1}}), ++c;
    return s;
}

TEST(MeanOfLineDiagram, ValueAxisByMode) {
    struct Case {
        const char* name;
        bool length, eightBit;
        std::vector<std::vector<double>> rows;
        double min, max; // the full range before any snapping
    };
    const Case cases[] = {
        {"mean, 8 bit", false, true, {{10, 20, 30}}, 0, 256},
        {"mean, 12 bit", false, false, {{10, 20, 30}}, 0, 4096},
    };
    for (const Case& c : cases) {
        CDiagramWithText diagram;
        MeanOfLineSeries s = Series(c.length, c.rows);
        s.eightBit = c.eightBit;
        ASSERT_TRUE(BuildMeanOfLineDiagram(diagram, s, nullptr, true)) << c.name;
        ASSERT_TRUE(diagram.YAxis) << c.name;
        // Mean mode takes the range from the bit depth and not from the data: values of 10 to 30
        // still give an axis up to 256 or 4096.
        EXPECT_EQ(diagram.YAxis->DisplayMin, c.min) << c.name;
        EXPECT_EQ(diagram.YAxis->DisplayMax, c.max) << c.name;
        EXPECT_EQ(diagram.XAxis->DisplayMin, 0.0);
        EXPECT_EQ(diagram.XAxis->DisplayMax, 1.0);
    }
    // Length: snapped outward to whole ticks around the values.
    CDiagramWithText diagram;
    // The second curve has one value for three time points, and the builder must accept that. The
    // limits are compared as inequalities because the snapping may widen them beyond 0.5 and 2.5
    // µm.
    ASSERT_TRUE(
        BuildMeanOfLineDiagram(diagram, Series(true, {{1e-6, 2.5e-6}, {0.5e-6}}), nullptr, true));
    EXPECT_LE(diagram.YAxis->DisplayMin, 0.5e-6);
    EXPECT_GE(diagram.YAxis->DisplayMax, 2.5e-6);
    EXPECT_EQ(diagram.YData.size(), 2u);
    // No time points: the grid alone.
    CDiagramWithText empty;
    // An empty result still counts as success, but no value axis is created, so callers have to
    // test YAxis before they use it.
    MeanOfLineSeries none;
    ASSERT_TRUE(BuildMeanOfLineDiagram(empty, none, nullptr, true));
    EXPECT_FALSE(empty.YAxis);
}

TEST(MeanOfLineDiagram, TableColumnsAndLengthDecimals) {
    struct Case {
        const char* name;
        bool length;
        std::vector<double> row;
        std::int32_t decimals;
    };
    // Length decimals follow the largest value: 2.5 µm gives 4 - log10(2.5) = 3.6, cut to 3. All
    // zeros give 0, and means get one decimal.
    const Case cases[] = {
        {"all zero lengths", true, {0, 0, 0}, 0},
        {"2.5 µm at most", true, {1e-6, 2.5e-6, 0}, 3},
        {"means", false, {1, 2, 3}, 1},
    };
    for (const Case& c : cases) {
        CTableRenderer table;
        ASSERT_TRUE(AddMeanOfLineColumns(table, Series(c.length, {c.row}), false, true)) << c.name;
        // The time column comes first and one column per curve follows, so channel index c sits in
        // column c + 1.
        ASSERT_EQ(table.GetColumnCount(), 2) << c.name;
        EXPECT_EQ(table.GetColumnAxis(0)->LabelDecimals, 3) << c.name;
        EXPECT_EQ(table.GetColumnAxis(1)->LabelDecimals, c.decimals) << c.name;
    }
    CTableRenderer several;
    ASSERT_TRUE(AddMeanOfLineColumns(several, Series(false, {{1, 2, 3}, {4, 5, 6}}), true, true));
    EXPECT_EQ(several.GetColumnCount(), 3);
    const std::optional<std::string> title = several.GetColumnAxis(2)->GetTitleWithUnit(true);
    ASSERT_TRUE(title.has_value());
    EXPECT_NE(title->find("Intensity\nCh 2"), std::string::npos) << *title;
}

} // namespace
} // namespace ostra
