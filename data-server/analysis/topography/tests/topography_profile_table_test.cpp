// The profile table's columns: titles, decimals by pixel size, distances by the table's step.
#include <data-server/analysis/topography/topography_profile_table.h>

#include <data-server/analysis/table_renderer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// Fills tables from hand-made profiles and compares the exported text or single cells, so number
// formatting and step-based distances are checked together. The helper cuts the text at each CR LF
// and drops what follows the last one, so a row counts only if its line is terminated. Three
// heights therefore give four lines, the titles first.
std::vector<std::string> ProfileTableLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(ProfileTable, ColumnsShowDistanceAndHeightWithTheDecimalsOfThePixelSize) {
    struct Case {
        double dx;
        const char* secondRow; // distance 1.5 µm, height 2.26 µm
    } const cases[] = {
        {2e-6, "1.5\t2.3"},
        {0.5e-6, "1.50\t2.26"},
        {0.05e-6, "1.500\t2.260"},
    };
    for (const Case& c : cases) {
        TopographyProfile profile;
        profile.heights = {-0.1e-6, 2.26e-6, 4e-6};
        profile.step = 1.5e-6;
        profile.heightTop = 25.5e-6;
        profile.decimals = ProfileTableDecimals(c.dx);
        CTableRenderer table;
        ASSERT_TRUE(AddProfileTableColumns(table, profile, true));
        std::string text;
        ASSERT_TRUE(table.ExportText(text));
        const auto lines = ProfileTableLines(text);
        ASSERT_EQ(lines.size(), 4u) << c.dx;
        EXPECT_EQ(lines[0], "Distance  (\xC2\xB5m)\tz  (\xC2\xB5m)") << c.dx;
        EXPECT_EQ(lines[2], c.secondRow) << c.dx;
    }
}

TEST(ProfileTable, AZeroStepGivesEveryRowTheDistanceZero) {
    TopographyProfile profile;
    profile.heights = {1e-6, 2e-6, 3e-6};
    // Both ends are (7, 7), so the step is 0 / 3 = 0 and row x step stays 0 for each row.
    profile.step = ProfileTableStep(7, 7, 7, 7, 1e-6, 1e-6, profile.heights.size());
    profile.decimals = 2;
    profile.heightTop = 25.5e-6;
    CTableRenderer table;
    ASSERT_TRUE(AddProfileTableColumns(table, profile, true));
    for (std::int32_t row = 0; row < 3; ++row)
        EXPECT_EQ(table.CellText(0, row), "0.00") << row;
}

} // namespace
} // namespace ostra
