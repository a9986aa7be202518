// The histogram table's text: an intensity column in steps of the bar's step beside one
// frequency column per channel, titled with the channel's name, every line ended by CR LF.
#include <data-server/analysis/histogram_table.h>

#include <data-server/analysis/table_renderer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

TEST(HistogramTable, TwoChannelsInStepsOfSixteenExportTheirFrequenciesByIntensity) {
    std::vector<HistogramTableChannel> channels(2);
    channels[0] = {std::vector<std::int32_t>(256, 0), "Ch1"};
    channels[1] = {std::vector<std::int32_t>(256, 0), "Ch2"};
    channels[0].bins[0] = 7;
    channels[0].bins[255] = 123456;
    channels[1].bins[1] = 42;
    CTableRenderer table;
    ASSERT_TRUE(AddHistogramColumns(table, channels, 16, true));
    EXPECT_EQ(table.GetColumnCount(), 3);
    std::string text;
    ASSERT_TRUE(table.ExportText(text));

    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 257u) << "the titles and a line per bin";
    EXPECT_EQ(lines[0], "Intensity \tAbsolute Frequency Ch1 \tAbsolute Frequency Ch2 ");
    EXPECT_EQ(lines[1], "0\t7\t0");
    EXPECT_EQ(lines[2], "16\t0\t42");
    EXPECT_EQ(lines[3], "32\t0\t0");
    EXPECT_EQ(lines[256], "4080\t123456\t0");
}

TEST(HistogramTable, WithoutChannelsOnlyTheIntensityTitleIsLeft) {
    CTableRenderer table;
    ASSERT_TRUE(AddHistogramColumns(table, {}, 1, true));
    std::string text;
    ASSERT_TRUE(table.ExportText(text));
    EXPECT_EQ(text, "Intensity \r\n");
}

} // namespace
} // namespace ostra
