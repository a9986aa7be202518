// The rows of the scan-information bar: the scan mode's words, scaling, stack size and zoom by
// the image's kind, averaging, the processing history on lines of its own, the table of the
// enabled rows, and what is read of an image and its recording.
#include <data-server/views/scan_information.h>

#include <data-server/core/text_table.h>
#include <data-server/views/tests/scan_information_fixture.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using test_support::RecordedImage;
using test_support::ScanRowOptions;

std::string Value(std::int32_t row, const ScanInformationSource& s) {
    const std::optional<std::string> value = ScanInformationValue(row, s);
    EXPECT_TRUE(value) << "row " << row;
    return value.value_or("<none>");
}

// "plane" in small letters must give "Plane". An unknown word gives an empty text, but the time
// series is still appended to it, so the last case starts with a blank. The printed form of the
// scan mode leaves such a text empty.
TEST(ScanInformation, TheScanModeWordNamesItsModeWithoutRegardToCase) {
    struct Case {
        const char* word;
        const char* method;
        bool timeSeries;
        const char* shown;
    };
    const Case cases[] = {
        {"Line", "", false, "Line"},
        {"ReadBack", "", false, "Line"},
        {"plane", "", false, "Plane"},
        {"ZScan", "ZScanner", false, "z - Scan with scanner"},
        {"ZScan", "Stage", false, "z-Scan"},
        {"MeanOfRoi", "", false, "Mean of ROIs"},
        {"TV", "", false, "TV"},
        {"Spiral", "", false, ""},
        {"Stack", "", true, "Stack , time series"},
        {"Spiral", "", true, " , time series"},
    };
    for (const Case& c : cases) {
        ScanInformationSource s;
        s.scanMode = c.word;
        s.zScanMethod = c.method;
        s.timeSeries = c.timeSeries;
        EXPECT_EQ(Value(1, s), c.shown) << c.word;
    }
}

// For kind 0 the Z extent runs from the first to the last plane, (10 - 1) x 1 um = 9.0; for kinds
// 1 and 9 it is all 10 planes, 10.0. Kind 6 takes its size from the source, 100 x 0.5 um = 50.0,
// or without one from the recording's frame, 1024 x 0.2 um = 204.8. The zoom is split into X and Y
// only for kind 0, and only when the two differ.
TEST(ScanInformation, ScalingStackSizeAndZoomFollowTheImageKind) {
    struct Case {
        std::int32_t kind;
        std::int32_t planes;
        bool source;
        double zoomY;
        const char* scaling;
        const char* stack;
        const char* zoom;
    };
    // 512 x 256 samples of 0.2 um, planes 1 um apart, zoom x 2.0; a source of 100 x 50 of
    // 0.5 um; the recording's frame is 1024 x 512.
    const Case cases[] = {
        {0, 1, false, 2.0, "X: 0.20 µm\nY: 0.20 µm", "X: 102.4 µm\nY: 51.2 µm", "2.0"},
        {0, 10, false, 1.5, "X: 0.20 µm\nY: 0.20 µm\nZ: 1.00 µm",
         "X: 102.4 µm\nY: 51.2 µm\nZ: 9.0 µm", "X: 2.0\nY: 1.5"},
        {1, 10, false, 1.5, "X: 0.20 µm\nZ: 1.00 µm", "X: 102.4 µm\nZ: 10.0 µm", "2.0"},
        {9, 10, false, 1.5, "X: 0.20 µm\nZ: 1.00 µm", "X: 102.4 µm\nZ: 10.0 µm", "2.0"},
        {2, 1, false, 1.5, "0.20 µm", "102.4 µm", "2.0"},
        {7, 1, false, 2.0, "0.20 µm", "102.4 µm", "2.0"},
        {6, 1, true, 2.0, "X: 0.50 µm\nY: 0.50 µm", "X: 50.0 µm\nY: 25.0 µm", "2.0"},
        {6, 1, false, 2.0, "X: 0.20 µm\nY: 0.20 µm", "X: 204.8 µm\nY: 102.4 µm", "2.0"},
    };
    for (const Case& c : cases) {
        ScanInformationSource s;
        s.scanKind = c.kind;
        s.samples = 512;
        s.lines = 256;
        s.planes = c.planes;
        s.voxelX = s.voxelY = 0.2e-6;
        s.voxelZ = 1e-6;
        // The source's numbers below are set even when this is false, so a case without a source
        // also shows that they are ignored.
        s.hasSource = c.source;
        s.sourceSamples = 100;
        s.sourceLines = 50;
        s.sourceVoxelX = s.sourceVoxelY = 0.5e-6;
        s.frameWidth = 1024;
        s.frameHeight = 512;
        s.zoomX = 2.0;
        s.zoomY = c.zoomY;
        EXPECT_EQ(Value(2, s), c.scaling) << "kind " << c.kind << ", " << c.planes << " planes";
        EXPECT_EQ(Value(3, s), c.stack) << "kind " << c.kind << ", " << c.planes << " planes";
        EXPECT_EQ(Value(4, s), c.zoom) << "kind " << c.kind;
    }
}

// The numbers are tried in the order frame sum, frame average, line sum, line average, and later
// ones are ignored: {4, 8, 2, 2} stops at the frame sum, {1, 3, 2, 2} at the frame average. If
// none is above one, the text is "1", for negative numbers too.
TEST(ScanInformation, AveragingTakesTheFirstNumberAboveOne) {
    // The largest 32-bit value stands for endless averaging and is shown as a word; printed as a
    // number it would read 2147483647.
    constexpr std::int32_t kContinuous = 0x7FFFFFFF;
    struct Case {
        std::int32_t frameSum, frameAverage, lineSum, lineAverage;
        const char* shown;
    };
    const Case cases[] = {
        {4, 8, 2, 2, "Frame sum 4"}, {kContinuous, 1, 1, 1, "Frame sum continuous"},
        {1, 3, 2, 2, "Frame 3"},     {1, kContinuous, 1, 1, "Frame continuous"},
        {1, 1, 2, 3, "Line sum 2"},  {1, 1, 1, 3, "Line 3"},
        {1, 1, -1, -1, "1"},
    };
    for (const Case& c : cases) {
        ScanInformationSource s;
        s.frameSum = c.frameSum;
        s.frameAverage = c.frameAverage;
        s.lineSum = c.lineSum;
        s.lineAverage = c.lineAverage;
        EXPECT_EQ(Value(8, s), c.shown);
    }
}

// The history is cut at each "->". Blanks at the end of a step are dropped but those at its start
// stay, as in " second" and "  bc". Steps of a single character, "x" and "a" here, and empty ones
// leave no line, so "->->" gives an empty text.
TEST(ScanInformation, EachProcessingStepStandsOnItsOwnLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"first -> second", "first\n second"},
        {"Smooth  ->Ratio ->x", "Smooth\nRatio"},
        {"a->  bc  ", "  bc"},
        {"->->", ""},
        {"", ""},
    };
    for (const auto& [history, shown] : cases) {
        ScanInformationSource s;
        s.processing = history;
        EXPECT_EQ(Value(16, s), shown) << history;
    }
}

TEST(ScanInformation, TheTableHoldsOneRowPerEnabledOptionInTheBarsOrder) {
    ScanInformationSource s;
    s.scanMode = "Plane";
    s.user = "anna";
    s.objective = "Plan 20x/0.8";
    ScanRowOptions options;
    // Given out of order on purpose: the table must come out by row number, 1, 5, 7, 17.
    options.Only({17, 1, 7, 5});
    CTextTable table;
    ASSERT_TRUE(FillScanInformationTable(table, options, s));
    // Fatal, because the loop below reads four rows. The position row counts although its value is
    // empty: the option decides whether a row is there, not its content.
    ASSERT_EQ(table.GetRowCount(), 4);
    const std::pair<const char*, const char*> rows[] = {{"Scan Mode  :", "Plane"},
                                                        {"Objective :", "Plan 20x/0.8"},
                                                        {"Position :", ""},
                                                        {"User :", "anna"}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_STREQ(table.GetCell(r, 0), rows[r].first);
        EXPECT_STREQ(table.GetCell(r, 1), rows[r].second);
    }
    // With every option off, filling still succeeds and leaves the table without rows.
    options.Only({});
    CTextTable none;
    EXPECT_TRUE(FillScanInformationTable(none, options, s));
    EXPECT_EQ(none.GetRowCount(), 0);
}

TEST(ScanInformation, AnImageGivesItsShapeAndItsRecordingsTexts) {
    RecordedImage recorded;
    // Set after the image got its recording; row 1 below must still show the time series.
    recorded.recording->m_timeSeries = 1;
    auto* source = new CImageContainer;
    // X and Y differ so that a mix-up of the two would show in the check of sourceVoxelY.
    source->SetVoxelSize(0.5e-6, 0.4e-6, 1e-6);
    recorded.image->SetOrigin(12.34e-6, -5e-6, 0);
    const ScanInformationSource s = ReadScanInformation(recorded.image, source);
    // Released before any value is checked: what follows reads only the returned structure, not
    // the source image.
    source->Release();
    EXPECT_TRUE(s.hasImage && s.hasRecording && s.hasSource);
    EXPECT_EQ(s.samples, 512);
    EXPECT_EQ(s.lines, 256);
    EXPECT_DOUBLE_EQ(s.sourceVoxelY, 0.4e-6);
    EXPECT_EQ(Value(1, s), "Plane , time series");
    EXPECT_EQ(Value(4, s), "2.0");
    EXPECT_EQ(Value(5, s), "Plan 20x/0.8");
    EXPECT_EQ(Value(6, s), "2.50 µs") << "the pixel time of the acquisition texts";
    // 12.34 um is rounded to one decimal and the negative origin keeps its sign. The image has a
    // single plane, so no Z is shown.
    EXPECT_EQ(Value(7, s), "X: 12.3 µm\nY: -5.0 µm") << "the image's origin";
    EXPECT_EQ(Value(8, s), "Frame sum 4");
    EXPECT_EQ(Value(12, s), "Ch1 : 96 µm");
    EXPECT_EQ(Value(17, s), "anna");

    // An image without acquisition parameters still counts as an image, just without a recording;
    // no image at all gives a result with hasImage false.
    auto* bare = new CImageContainer;
    const ScanInformationSource plain = ReadScanInformation(bare, nullptr);
    bare->Release();
    EXPECT_TRUE(plain.hasImage);
    EXPECT_FALSE(plain.hasRecording);
    EXPECT_FALSE(ReadScanInformation(nullptr, nullptr).hasImage);
}

} // namespace
} // namespace ostra
