// The information block's own texts: the scan mode words, the stack size and position forms by
// scan type, and the printed rows chosen by the print options.
#include <data-server/views/print_info_texts.h>
#include <data-server/views/scan_information.h>
#include <data-server/views/tests/scan_information_fixture.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

TEST(PrintInfoTexts, TheScanModeFollowsTheWordTheSpecialModeAndTheTimeSeries) {
    struct Case {
        const char* mode;
        const char* special;
        bool timeSeries;
        const char* text;
    };
    const Case cases[] = {
        {"Point", "", true, "Point , time series"},
        {"Point", "", false, "Point"},
        {"ReadBack", "", false, "Line"},
        {"ZScan", "ZScanner", false, "z - Scan with scanner"},
        {"ZScan", "FocusStep", false, "z-Scan"},
        {"ZScan", "OnTheFly", true, "z-Scan , time series"},
        {"MeanOfRoi", "", false, "Mean of ROIs"},
        {"Spiral", "", true, ""}, // nothing to follow with the time series
    };
    for (const Case& c : cases) {
        ScanInformationSource s;
        s.scanMode = c.mode;
        s.zScanMethod = c.special;
        s.timeSeries = c.timeSeries;
        EXPECT_EQ(FormatInfoScanMode(s).value_or("<none>"), c.text) << c.mode << " " << c.special;
    }
}

// The Z extent depends on the scan type. For kinds 1 and 8 the lines run along z, so 40 lines x 2
// um give 80.0 whatever the plane count. For kind 0 it is the distance between the first and last
// plane, (5 - 1) x 2 um = 8.0, and with a single plane, as in the kind 3 case, Z is left out.
// Kinds 2 and 7 show one bare number.
TEST(PrintInfoTexts, StackSizeAndPositionTakeTheAxesOfTheScanType) {
    struct Case {
        std::int32_t kind;
        std::int32_t planes;
        bool source;
        const char* stack;
        const char* position;
    };
    // 100 x 40 samples of 0.5 um by 0.25 um, planes 2 um apart, origin (10, 20, 30) um; a
    // source of 200 x 80 of 0.1 um by 0.2 um; a scan field of 300 x 150.
    const Case cases[] = {
        {1, 5, false, "X: 50.0 µm\nZ: 80.0 µm", "X: 10.0 µm\nZ: 30.0 µm"},
        {8, 1, false, "X: 50.0 µm\nZ: 80.0 µm", "X: 10.0 µm\nZ: 30.0 µm"},
        {2, 1, false, "50.0 µm", "10.0 µm"},
        {7, 3, false, "50.0 µm", "10.0 µm"},
        {6, 1, true, "X: 20.0 µm\nY: 16.0 µm", "X: 10.0 µm\nY: 20.0 µm"},
        {6, 1, false, "X: 150.0 µm\nY: 37.5 µm", "X: 10.0 µm\nY: 20.0 µm"},
        {0, 5, false, "X: 50.0 µm\nY: 10.0 µm\nZ: 8.0 µm", "X: 10.0 µm\nY: 20.0 µm\nZ: 30.0 µm"},
        {3, 1, false, "X: 50.0 µm\nY: 10.0 µm", "X: 10.0 µm\nY: 20.0 µm"},
    };
    for (const Case& c : cases) {
        ScanInformationSource s;
        s.scanKind = c.kind;
        s.samples = 100;
        s.lines = 40;
        s.planes = c.planes;
        s.voxelX = 0.5e-6;
        s.voxelY = 0.25e-6;
        s.voxelZ = 2e-6;
        s.originX = 10e-6;
        s.originY = 20e-6;
        s.originZ = 30e-6;
        // The source's shape is filled in for every case, so this flag alone decides for kind 6:
        // with a source 200 x 0.1 um = 20.0, without one the scan field times the image's own
        // voxel, 300 x 0.5 um = 150.0.
        s.hasSource = c.source;
        s.sourceSamples = 200;
        s.sourceLines = 80;
        s.sourceVoxelX = 0.1e-6;
        s.sourceVoxelY = 0.2e-6;
        s.frameWidth = 300;
        s.frameHeight = 150;
        EXPECT_EQ(FormatInfoStackSize(s), c.stack) << "kind " << c.kind;
        EXPECT_EQ(FormatInfoPosition(s), c.position) << "kind " << c.kind;
    }
}

TEST(PrintInfoTexts, PrintedRowsFollowThePrintOptionsNotTheBars) {
    ScanInformationSource s;
    s.scanMode = "Stack";
    s.scanKind = 1;
    s.samples = 10;
    s.lines = 20;
    s.planes = 3;
    s.voxelX = s.voxelY = s.voxelZ = 1e-6;
    test_support::ScanRowOptions options;
    // This switches the bar's rows only; the printed rows are a separate set, so the two choices
    // overlap in row 1 alone.
    options.Only({1, 2, 17});
    // Row 3 is switched on before row 1 to show that the printed order comes from the row numbers.
    options.printed[3] = true;
    options.printed[1] = true;
    bool complete = false;
    const std::vector<ShownScanRow> printed = ShownScanInformation(options, s, &complete, true);
    EXPECT_TRUE(complete);
    ASSERT_EQ(printed.size(), 2U);
    EXPECT_EQ(printed[0].label, "Scan Mode  :");
    EXPECT_EQ(printed[0].value, "Stack");
    EXPECT_EQ(printed[1].label, "Stack Size :");
    // 20 lines x 1 um. The bar's form for kind 1 multiplies the planes instead and would give 3.0
    // here.
    EXPECT_EQ(printed[1].value, "X: 10.0 µm\nZ: 20.0 µm") << "the printed form: lines along z";
    // Without the last argument the bar's options count, and no completeness flag is asked for.
    // The user row is counted although the source has no user.
    EXPECT_EQ(ShownScanInformation(options, s, nullptr).size(), 3U) << "the bar's own rows";
}

} // namespace
} // namespace ostra
