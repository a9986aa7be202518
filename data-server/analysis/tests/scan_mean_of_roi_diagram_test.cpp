// The scan mean-of-regions charts and table from a data container of two float channels, ten
// time points and three planes, the means of the enabled elements 0, 2 and 3 of four regions.
#include <data-server/analysis/scan_mean_of_roi_diagram.h>

#include <data-server/analysis/table_renderer.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

constexpr int kTimes = 10, kPlanes = 3, kChannels = 2;

// With fewer than ten planes and ten time points, each channel, plane and time has its own value,
// so a curve read from the wrong place cannot match by chance. The values are small whole numbers,
// exact in float, which allows comparing with ==.
float Mean(int c, int z, int t) {
    return float(100 * c + 10 * z + t);
}

class ScanMeanOfRoiCharts : public ::testing::Test {
protected:
    void SetUp() override {
        const std::int32_t types[kChannels] = {SampleType::kFloat, SampleType::kFloat};
        // One line of one sample per plane: each plane holds a single mean per channel and time
        // point.
        ASSERT_TRUE(m_data->Allocate(kChannels, kTimes, kPlanes, 1, 1, types,
                                     AllocationKind::kCommitted, nullptr));
        for (int c = 0; c < kChannels; ++c)
            for (int t = 0; t < kTimes; ++t)
                for (int z = 0; z < kPlanes; ++z) {
                    const float v = Mean(c, z, t);
                    ASSERT_TRUE(m_data->WriteLine(c, t, z, 0, 1, SampleType::kFloat, &v));
                }
        // Element 1 is disabled and has no plane, so elements 0, 2 and 3 are in planes 0, 1 and 2.
        // An element's index is therefore not its plane index.
        m_doc.rois = {
            true, {true, false, true, true}, true, std::vector<bool>{true, true, true, true}};
        m_doc.channelColours = {0x00FF00, 0x0000FF};
        m_doc.channelNames = {"Ch1", "Ch2"};
        for (int t = 0; t < kTimes; ++t)
            m_doc.times.push_back(0.5 * t);
    }
    // GoogleTest runs this even when an assertion in SetUp fails, so the container made by the
    // member initialiser is released in that case too.
    void TearDown() override { m_data->Release(); }
    std::vector<double> Curve(const CDiagramWithText& d, std::size_t i) const {
        std::vector<double> v;
        for (std::int32_t t = 0; t < d.YData[i]->Count; ++t)
            v.push_back(d.GetYData(std::int32_t(i))->GetValue(t));
        return v;
    }
    static std::vector<double> Expected(int c, int z) {
        std::vector<double> v;
        for (int t = 0; t < kTimes; ++t)
            v.push_back(Mean(c, z, t));
        return v;
    }

    CImageContainer* m_data = new CImageContainer;
    ScanMeanOfRoiData m_doc;
};

TEST_F(ScanMeanOfRoiCharts, EachRegionsMeansComeFromItsPlane) {
    m_doc.arrangement = ScanMeanOfRoiArrangement::PerChannel;
    CDiagramWithText d;
    ASSERT_TRUE(BuildScanMeanOfRoiDiagram(d, m_doc, 1, m_data, std::nullopt, true));
    ASSERT_EQ(d.YData.size(), 3u) << "the three enabled regions of channel 2";
    EXPECT_EQ(Curve(d, 0), Expected(1, 0));
    EXPECT_EQ(Curve(d, 1), Expected(1, 1)) << "element 2 is in plane 1";
    EXPECT_EQ(Curve(d, 2), Expected(1, 2));
    EXPECT_STREQ(d.YAxis->Title.GetString(), "Intensity Ch2");
    // The axis goes to 256 although the largest mean drawn is 129 (channel 1, plane 2, time 9), so
    // it is not fitted to the data.
    EXPECT_EQ(d.YAxis->DisplayMax, 256);

    // Per region: pane 1 is the second available region, element 2, "ROI 3".
    m_doc.arrangement = ScanMeanOfRoiArrangement::PerRegion;
    // The same diagram is built again, and the count of two shows that the three earlier curves
    // are replaced, not added to.
    ASSERT_TRUE(BuildScanMeanOfRoiDiagram(d, m_doc, 1, m_data, std::nullopt, true));
    ASSERT_EQ(d.YData.size(), 2u);
    EXPECT_EQ(Curve(d, 0), Expected(0, 1));
    EXPECT_EQ(Curve(d, 1), Expected(1, 1));
    EXPECT_STREQ(d.YAxis->Title.GetString(), "Intensity ROI 3");

    // An unchecked region is not drawn, the others keep their planes; a black channel neither.
    m_doc.arrangement = ScanMeanOfRoiArrangement::AllInOne;
    // This list only hides element 2; the planes still follow the enabled elements. Element 3
    // therefore stays in plane 2, and the second curve is Expected(0, 2).
    m_doc.rois.used = std::vector<bool>{true, true, false, true};
    m_doc.channelColours[1] = 0;
    ASSERT_TRUE(BuildScanMeanOfRoiDiagram(d, m_doc, 0, m_data, std::nullopt, true));
    ASSERT_EQ(d.YData.size(), 2u);
    EXPECT_EQ(Curve(d, 1), Expected(0, 2));
    EXPECT_EQ(ScanMeanOfRoiLegend(m_doc, 0).size(), 2u) << "ROI 1 and ROI 4";
}

TEST_F(ScanMeanOfRoiCharts, TheTimeRangeWindowShowsTheNewestPoints) {
    m_doc.abscissa = {ScanAbscissa::TimeRange, 2.0, 2};
    CDiagramWithText d;
    // The newest time is 0.5 * 9 = 4.5, so a range of 2.0 starts at 2.5, even though the window
    // passed in begins at 0.
    ASSERT_TRUE(BuildScanMeanOfRoiDiagram(d, m_doc, 0, m_data, ScanOldWindow{{0, 4.5}, 4.5}, true));
    EXPECT_EQ(d.XAxis->FullMin, 2.5);
    EXPECT_EQ(d.XAxis->FullMax, 4.5);
}

TEST_F(ScanMeanOfRoiCharts, TableColumnsNameTheirRegionAndChannel) {
    m_doc.arrangement = ScanMeanOfRoiArrangement::PerChannel;
    CTableRenderer table;
    ASSERT_TRUE(AddScanMeanOfRoiColumns(table, m_doc, m_data, true));
    // One time column, then three regions for each of the two channels, makes seven.
    ASSERT_EQ(table.GetColumnCount(), 1 + 2 * 3);
    std::string text;
    ASSERT_TRUE(table.ExportText(text));
    const std::string header = text.substr(0, text.find("\r\n"));
    EXPECT_NE(header.find("Intensity Ch1 ROI 3"), std::string::npos) << header;
    // The time 0.5 belongs to time point 1, where channel 1 and plane 0 have the mean 100 + 0 + 1
    // = 101. The tabs and the line break around the texts keep them from matching inside a longer
    // number.
    EXPECT_NE(text.find("\r\n0.500\t"), std::string::npos) << "the time with 3 decimals";
    EXPECT_NE(text.find("\t101.0\t"), std::string::npos) << "a mean with 1 decimal";
}

} // namespace
} // namespace ostra
