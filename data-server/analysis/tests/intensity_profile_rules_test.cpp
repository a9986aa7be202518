// The intensity profile display apart from its windows: the region between the bar and the
// overlay rectangle, the bar's distance limits, the style buttons, the clamped profile ends, the
// profile of a real x-t image along the line and over time, the diagram and table built from it,
// and the panes' visibility, sizes and print parts.
#include <data-server/analysis/intensity_profile_diagram.h>
#include <data-server/analysis/intensity_profile_view_rules.h>
#include <data-server/analysis/pseudo3d_view_rules.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>

#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Profile regions count lines and time points from 1 with both ends included, and the code under
// test turns them into edges from 0 by lowering the start by one. The tests follow these edges
// from the bar and the mouse through the clamped plan to the computed series, then check the
// diagram and table with hand-made series of the same type. Recordings come from the fixture,
// whose pixels follow x + 16 t, so an expected value also tells which position and time were read.
// Pane visibility, page split and sizes are plain arithmetic on rectangles, compared edge by edge
// with SameRect.
bool SameRect(const ClipRect& a, const ClipRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(IntensityProfileRegion, BarOverlayAndBackAgree) {
    const IntensityProfileRegion bar{11, 20, 3, 8};
    EXPECT_TRUE(SameRect(RegionEdges(bar), {10, 2, 20, 8}));
    // Dragged from the far corner back, and with the mouse between pixels: the same bar values.
    const struct {
        double x0, y0, x1, y1;
    } drags[] = {{10, 2, 20, 8}, {20, 8, 10, 2}, {20.9, 2.4, 10.7, 8.99}};
    // The range holds edges, so lineStart is 10 where the region above says 11. Positions are cut
    // down, not rounded: 20.9 and 8.99 give 20 and 8, while rounding would give 21 and 9. The
    // third drag runs backwards in x only, so each direction has to be ordered on its own.
    for (const auto& d : drags) {
        const IntensityProfileBarRange r = BarRangeFromKnots(d.x0, d.y0, d.x1, d.y1);
        EXPECT_EQ(r.lineStart, 10) << d.x0;
        EXPECT_EQ(r.lineEnd, 20) << d.x0;
        EXPECT_EQ(r.timeStart, 2) << d.x0;
        EXPECT_EQ(r.timeEnd, 8) << d.x0;
    }
}

TEST(IntensityProfileRules, DistanceLimitsAndStyleButtons) {
    // The maximum is a fifth of the larger count and the value an eighth of that, both cut down
    // and at least 1: 1024 gives 204, then 25. Counts of 3 and 2 would give 0, which the lower
    // bound raises to 1.
    const struct {
        std::int32_t samples, times, maximum, value;
    } cases[] = {
        {600, 50, 120, 15}, {50, 600, 120, 15}, {3, 2, 1, 1}, {0, 0, 1, 1}, {1024, 500, 204, 25}};
    for (const auto& c : cases) {
        const ProfileDistanceLimits l = ProfileDistanceLimitsFor(c.samples, c.times);
        EXPECT_EQ(l.maximum, c.maximum) << c.samples << " x " << c.times;
        EXPECT_EQ(l.value, c.value) << c.samples << " x " << c.times;
    }
    // Only the first of these buttons is translated to another command; the next two return their
    // own number, and 1077 yields 0.
    EXPECT_EQ(ReliefStyleOfButton(1074), Pseudo3dCommand::kSecondProfileMode);
    EXPECT_EQ(ReliefStyleOfButton(1075), 1075);
    EXPECT_EQ(ReliefStyleOfButton(1076), 1076);
    EXPECT_EQ(ReliefStyleOfButton(1077), 0);
}

TEST(IntensityProfilePlan, EndsStayWithinTheCountsStartsBelowThem) {
    constexpr std::int32_t W = 100, T = 50;
    // A start is held to the count less one and an end to the count, so a region past the line
    // still covers its last pixel: 150 ... 300 becomes edges 99 and 100. Reversed or too low
    // regions end up with equal edges, 8 and 8 or 0 and 0, which is what marks the plan as empty.
    const struct {
        const char* what;
        IntensityProfileRegion region;
        bool timeSlice;
        std::int32_t start, end; // the slice direction's clamped edges
        bool empty;
    } cases[] = {
        {"along the line", {11, 20, 3, 8}, true, 10, 20, false},
        {"one line at the last line", {W, W, 1, T}, true, W - 1, W, false},
        {"beyond the line", {150, 300, 1, T}, true, W - 1, W, false},
        {"over all time points", {5, 5, 1, T}, false, 0, T, false},
        {"one time point at the last", {5, 5, T, T}, false, T - 1, T, false},
        {"an empty range", {5, 5, 9, 8}, false, 8, 8, true},
        {"below the first", {-4, 0, 1, 1}, true, 0, 0, true},
    };
    for (const auto& c : cases) {
        IntensityProfileRequest r;
        r.region = c.region;
        r.timeSlice = c.timeSlice;
        r.timeSlicePoint = 7;
        r.spotSlicePosition = 500; // kept on the line
        r.samplesPerLine = W;
        r.timePoints = T;
        const IntensityProfilePlan p = PlanIntensityProfile(r);
        EXPECT_EQ(p.empty, c.empty) << c.what;
        EXPECT_EQ(c.timeSlice ? p.first : p.tfirst, c.start) << c.what;
        EXPECT_EQ(c.timeSlice ? p.last : p.tlast, c.end) << c.what;
        // The direction not sliced is pinned to one index: time point 7 becomes 6, and position
        // 500 is held to 99. In the sliced direction the path ends on the end edge itself, not on
        // the pixel before it.
        if (c.timeSlice) {
            EXPECT_EQ(p.fromT, 6) << c.what;
            EXPECT_EQ(p.toX, p.last) << c.what;
        } else {
            EXPECT_EQ(p.fromX, W - 1) << c.what;
            EXPECT_EQ(p.toT, p.tlast) << c.what;
        }
    }
}

// A recording of one line: `samples` x `times`, value x + 16 t, 0.5 s between the stacks.
class IntensityProfileImage : public platform::testing::PrivateRuntimeFolderTest {
protected:
    // Lengths are in metres, here 2 µm per pixel, and times in seconds.
    static constexpr double kVoxel = 2e-6;
    static constexpr double kInterval = 0.5;
    // GoogleTest runs this even after a failed ASSERT, so the image is released on that path too,
    // and before the base class tears down.
    void TearDown() override {
        if (m_image)
            m_image->Release();
        PrivateRuntimeFolderTest::TearDown();
    }
    // Call it once per test: m_image holds a single image, and TearDown releases only the one it
    // holds last. The checks inside are EXPECTs because ASSERT needs a function returning void.
    CImageContainer* Make(std::int32_t type, std::uint32_t samples, std::uint32_t times) {
        m_image = new CImageContainer;
        EXPECT_TRUE(m_image->Allocate(1, times, 1, 1, samples, std::span(&type, 1),
                                      AllocationKind::kCommitted, nullptr));
        m_image->SetVoxelSize(kVoxel, kVoxel, kVoxel);
        m_image->SetTimeInterval(kInterval);
        for (std::uint32_t t = 0; t < times; ++t) {
            std::vector<std::uint16_t> words(samples);
            std::vector<std::uint8_t> bytes(samples);
            // Both buffers are filled and the sample type picks one below. With 8 bits the value
            // wraps at 256, so time index 16 repeats index 0; with 12 bits the largest value, 59 +
            // 16 x 49 = 843, stays well below the wrap.
            for (std::uint32_t x = 0; x < samples; ++x) {
                words[x] = static_cast<std::uint16_t>((x + 16 * t) & 0xFFF);
                bytes[x] = static_cast<std::uint8_t>(x + 16 * t);
            }
            const void* line = type == SampleType::k8Bit ? static_cast<void*>(bytes.data())
                                                         : static_cast<void*>(words.data());
            EXPECT_TRUE(m_image->WriteLine(0, t, 0, 0, samples, type, line));
        }
        return m_image;
    }
    static IntensityProfileRequest Request(IntensityProfileRegion region, bool timeSlice,
                                           std::int32_t w, std::int32_t t) {
        IntensityProfileRequest r;
        r.region = region;
        r.timeSlice = timeSlice;
        // Time point 4 is index 3 and position 12 is index 11; being different, they would show up
        // if the two were mixed up.
        r.timeSlicePoint = 4;
        r.spotSlicePosition = 12;
        r.samplesPerLine = w;
        r.timePoints = t;
        return r;
    }
    CImageContainer* m_image = nullptr;
};

TEST_F(IntensityProfileImage, TimeSliceRunsAlongTheLineInMicrometres) {
    CImageContainer* image = Make(SampleType::k12Bit, 60, 50);
    const auto s = ComputeIntensityProfile(image, 0, Request({10, 20, 1, 50}, true, 60, 50), true);
    ASSERT_TRUE(s);
    const auto n = static_cast<double>(s->values.size());
    // Eleven pixels are spread over at least 1000 values, so a step is far smaller than a pixel.
    ASSERT_GE(n, 1000);
    // first = 9, last = 20: the step is the length over n, the axis the region's edges.
    const double step = 11 * kVoxel / n;
    EXPECT_NEAR(s->xStep, step, 1e-15);
    // The count and the step cancel out, leaving edge times voxel size: 9 x 2 µm = 18 µm here and
    // 20 x 2 µm = 40 µm for the end.
    EXPECT_NEAR(s->xMin, n * 9 * step / 11, 1e-12);
    EXPECT_NEAR(s->xMax, step * n * 20 / 11, 1e-12);
    EXPECT_EQ(s->fullScale, 4096);
    // Time point 4 (index 3): from the edge x = 9 to the edge x = 20, both taken.
    EXPECT_EQ(s->values.front(), 9 + 16 * 3);
    EXPECT_EQ(s->values.back(), 20 + 16 * 3);

    // A one-line region at the last line still gives a profile: the end edge lies outside.
    const auto last =
        ComputeIntensityProfile(image, 0, Request({60, 60, 1, 50}, true, 60, 50), true);
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->values.empty());
    EXPECT_EQ(last->values.front(), 59 + 16 * 3);
}

TEST_F(IntensityProfileImage, SpotSliceTakesEveryTimePointOfTheRegion) {
    constexpr std::uint32_t T = 50;
    CImageContainer* image = Make(SampleType::k8Bit, 60, T);
    const struct {
        const char* what;
        IntensityProfileRegion region;
        std::size_t count;
        std::int32_t firstTime;
    } cases[] = {{"all time points", {1, 60, 1, T}, T, 0},
                 {"one time point at the last", {1, 60, T, T}, 1, T - 1},
                 {"time 3 ... 8", {1, 60, 3, 8}, 6, 2}};
    for (const auto& c : cases) {
        const auto s = ComputeIntensityProfile(image, 0, Request(c.region, false, 60, T), true);
        ASSERT_TRUE(s) << c.what;
        ASSERT_EQ(s->values.size(), c.count) << c.what;
        ASSERT_EQ(s->times.size(), c.count) << c.what;
        EXPECT_DOUBLE_EQ(s->times.front(), c.firstTime * kInterval) << c.what;
        EXPECT_DOUBLE_EQ(s->xMin, c.firstTime * kInterval) << c.what;
        // The axis has to end after the last time point; with a single point it would otherwise
        // have no width.
        EXPECT_GT(s->xMax, s->times.back()) << c.what;
        // Position 12 is x = 11. From time index 16 on the sum passes 255, so the mask repeats the
        // wrap of the 8-bit recording: 11 + 256 gives 11 again.
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(s->values[i], std::int32_t((11 + 16 * (c.firstTime + i)) & 0xFF))
                << c.what << " at " << i;
        EXPECT_EQ(s->fullScale, 256) << c.what;
    }
    // A region that ends before it starts and a null image both return no series.
    EXPECT_FALSE(ComputeIntensityProfile(image, 0, Request({1, 60, 9, 8}, false, 60, T), true));
    EXPECT_FALSE(ComputeIntensityProfile(nullptr, 0, Request({1, 60, 1, T}, false, 60, T), true));
}

// Positions follow from start and step, 1.0, 1.5 and 2.0 µm, and xMax lies one step past the last.
IntensityProfileSeries DistanceSeries() {
    IntensityProfileSeries s;
    s.timeSlice = true;
    s.xStart = s.xMin = 1e-6;
    s.xStep = 0.5e-6;
    s.xMax = 2.5e-6;
    s.values = {7, 8, 9};
    s.fullScale = 256;
    return s;
}

// Here every value has its own time, and xMax is again one interval past the last.
IntensityProfileSeries TimeSeries() {
    IntensityProfileSeries s;
    s.timeSlice = false;
    s.times = {0.5, 1.0, 1.5};
    s.xMin = 0.5;
    s.xMax = 2.0;
    s.values = {100, 200, 4000};
    s.fullScale = 4096;
    return s;
}

TEST(IntensityProfileDiagram, AxesCurveAndGridOnly) {
    // One chart takes all three builds, so each has to replace the titles, ranges and curves of
    // the one before.
    CDiagramWithText chart;
    const IntensityProfileSeries distance = DistanceSeries();
    ASSERT_TRUE(BuildIntensityProfileDiagram(chart, &distance, 0x00FF80FF, true));
    EXPECT_EQ(chart.GridColor, 0xD0D0D0u);
    ASSERT_TRUE(chart.XAxis && chart.YAxis);
    EXPECT_STREQ(chart.XAxis->Title.GetString(), "Distance");
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMin, 1e-6);
    EXPECT_DOUBLE_EQ(chart.XAxis->FullMax, 2.5e-6);
    EXPECT_STREQ(chart.YAxis->Title.GetString(), "Intensity");
    // The axis ends at the full scale of the samples, not at the largest value, which is 9.
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 256);
    EXPECT_EQ(chart.XAxis->TitleFontSize, 9);
    ASSERT_EQ(chart.YData.size(), 1u);
    // Each colour byte is halved on its own: FF, 80, FF become 7F, 40, 7F. Shifting the whole
    // number would carry a bit of the top byte into the middle one and give C0 there.
    EXPECT_EQ(chart.YData[0]->Color, 0x007F407Fu) << "the channel colour halved";
    EXPECT_EQ(chart.YData[0]->SymbolKind, kSymbolNone);
    EXPECT_DOUBLE_EQ(chart.GetXValue(0, 2), 2e-6);

    const IntensityProfileSeries time = TimeSeries();
    ASSERT_TRUE(BuildIntensityProfileDiagram(chart, &time, 0xFFFFFF, true));
    EXPECT_STREQ(chart.XAxis->Title.GetString(), "Time");
    EXPECT_DOUBLE_EQ(chart.YAxis->FullMax, 4096);
    EXPECT_DOUBLE_EQ(chart.GetXValue(0, 1), 1.0);

    // A null series is a valid request: it takes the earlier curve away and still succeeds.
    ASSERT_TRUE(BuildIntensityProfileDiagram(chart, nullptr, 0xFFFFFF, true));
    EXPECT_EQ(chart.GridColor, 0xD0D0D0u);
    EXPECT_TRUE(chart.YData.empty()) << "grid only";
    EXPECT_FALSE(chart.FirstValidXData());
}

TEST(IntensityProfileTable, HeadsAndDecimalsOfBothSlices) {
    // Distances are converted from metres to micrometres with two decimals, times stay in seconds
    // with three, and intensities get one. The two escaped bytes are the UTF-8 form of the micro
    // sign.
    const struct {
        IntensityProfileSeries series;
        const char* text;
    } cases[] = {
        {DistanceSeries(), "Distance  (\xC2\xB5m)\tIntensity \r\n"
                           "1.00\t7.0\r\n1.50\t8.0\r\n2.00\t9.0\r\n"},
        {TimeSeries(), "Time  (s)\tIntensity \r\n"
                       "0.500\t100.0\r\n1.000\t200.0\r\n1.500\t4000.0\r\n"},
    };
    for (const auto& c : cases) {
        CTableRenderer table;
        ASSERT_TRUE(AddIntensityProfileColumns(table, c.series, true));
        std::string text;
        ASSERT_TRUE(table.ExportText(text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(IntensityProfilePanes, VisibilityAndPrintParts) {
    // The image takes the right 30 percent of the width, the relief the upper 70 percent of the
    // height beside it and the diagram the rest. A hidden pane gives its share away and keeps an
    // all-zero rectangle: without the image the relief is 1000 wide, without the diagram 500 high.
    const ClipRect page{0, 0, 1000, 500};
    const struct {
        bool image, timeSlice, spotSlice;
        ClipRect image_, relief, diagram;
        std::vector<IntensityProfilePrintPart> order;
    } cases[] = {
        {true,
         true,
         false,
         {700, 0, 1000, 500},
         {0, 0, 700, 350},
         {0, 350, 700, 500},
         {IntensityProfilePrintPart::kImage, IntensityProfilePrintPart::kRelief,
          IntensityProfilePrintPart::kDiagram}},
        {false,
         false,
         true,
         {},
         {0, 0, 1000, 350},
         {0, 350, 1000, 500},
         {IntensityProfilePrintPart::kRelief, IntensityProfilePrintPart::kDiagram}},
        {true,
         false,
         false,
         {700, 0, 1000, 500},
         {0, 0, 700, 500},
         {},
         {IntensityProfilePrintPart::kImage, IntensityProfilePrintPart::kRelief}},
    };
    for (const auto& c : cases) {
        const IntensityProfilePanes panes =
            IntensityProfilePaneVisibility(c.image, c.timeSlice, c.spotSlice, true);
        EXPECT_TRUE(panes.relief);
        EXPECT_EQ(panes.diagram, c.timeSlice || c.spotSlice);
        const IntensityProfilePrintRects r = IntensityProfilePrintSplit(page, panes);
        EXPECT_TRUE(SameRect(r.image, c.image_)) << c.image;
        EXPECT_TRUE(SameRect(r.relief, c.relief)) << c.image;
        EXPECT_TRUE(SameRect(r.diagram, c.diagram)) << c.image;
        std::vector<IntensityProfilePrintPart> order;
        // Part numbers count only the panes that are printed, so without the image part 0 is the
        // relief; the first number without a part ends the loop.
        for (std::int32_t i = 0; auto part = IntensityProfilePrintPartAt(i, panes); ++i)
            order.push_back(*part);
        EXPECT_EQ(order, c.order) << "the table is never printed";
    }
}

TEST(IntensityProfilePanes, WantedSize) {
    // x-t 300 x 900, relief 500 x 250, diagram 600 x 200, table 400 x 80, splitter 8.
    IntensityProfileSize s = IntensityProfileWantedSize({0, 0, 300, 900}, {0, 0, 500, 250},
                                                        {0, 0, 600, 200}, {0, 0, 400, 80}, 8);
    EXPECT_EQ(s.leftWidth, 600);
    // The left column is as wide as its widest pane, the diagram with 600, and one splitter
    // separates it from the image.
    EXPECT_EQ(s.width, 300 + 600 + 8);
    EXPECT_EQ(s.height, 900) << "raised to the x-t height";
    s = IntensityProfileWantedSize({0, 0, 300, 100}, {0, 0, 500, 250}, {0, 0, 600, 200},
                                   {0, 0, 400, 80}, 8);
    // Three stacked panes have two splitters between them, 16 in all. The sum, 546, now stands
    // because the x-t image is only 100 high.
    EXPECT_EQ(s.height, 80 + 16 + 200 + 250);
    // The width is held between 300 and 400, so 200 is raised and 500 lowered, while a given
    // height is kept as it is.
    EXPECT_TRUE(SameRect(DiagramPaneMinimum(std::nullopt), {0, 0, 300, 180}));
    EXPECT_TRUE(SameRect(DiagramPaneMinimum(ClipRect{0, 0, 200, 120}), {0, 0, 300, 120}));
    EXPECT_TRUE(SameRect(DiagramPaneMinimum(ClipRect{0, 0, 500, 120}), {0, 0, 400, 120}));
}

} // namespace
} // namespace ostra
