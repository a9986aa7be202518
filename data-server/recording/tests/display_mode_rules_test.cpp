// Display modes: their window types both ways, the rules that refuse a mode for a document's
// data, and how a refusal is reported.
#include <data-server/recording/display_mode_rules.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <set>

namespace ostra {
namespace {

// Builds DisplayModeState values by hand and checks the code word that DisplayModeRefusal returns
// for a mode, where 0 means the mode is allowed. Image sets the counts, With changes flags on a
// copy, and the tables pair each state with a mode and its expected word. SetScanTypeFlags is
// tested through the same function, by the refusals its flags lead to. Only the last test goes
// through CanSwitchToDisplayMode and so needs a registered error box host. kUser is the high part
// of every refusal word expected here except the one for a missing document, 0x0200802D.
constexpr ErrorCodeWord kUser = 0x05000000;

TEST(DisplayModeMaps, EveryModeHasItsWindowTypeAndBack) {
    // mode -> window type, for modes 1-22.
    const std::int32_t typeOfMode[] = {2,  9,  7,  8, 10, 11, 14, 15, 16, 17, 25,
                                       22, 20, 21, 3, 4,  5,  6,  13, 19, 18, 12};
    // The 22 types in the table are all different, so the way back is unambiguous: mode 13 reads
    // index 12, gives type 20, and type 20 must give 13 again.
    for (std::int32_t mode = 1; mode <= 22; ++mode) {
        const std::int32_t type = typeOfMode[mode - 1];
        EXPECT_EQ(WindowTypeOfDisplayMode(mode), type) << "mode " << mode;
        EXPECT_EQ(DisplayModeOfWindowType(type), mode) << "type " << type;
    }
    // Both ends just outside 1-22 are tried; type 0 stands for no window, not for an error code.
    for (std::int32_t mode : {-1, 0, 23, 100})
        EXPECT_EQ(WindowTypeOfDisplayMode(mode), 0) << "mode " << mode;
    // The selection windows show the XY image; types no mode names show none.
    const std::pair<std::int32_t, std::int32_t> others[] = {{23, 1}, {24, 1}, {0, 0},
                                                            {1, 0},  {26, 0}, {-2, 0}};
    // The way back accepts more types than the way there produces: 23 and 24 give mode 1, while
    // mode 1 itself gives type 2.
    for (auto [type, mode] : others)
        EXPECT_EQ(DisplayModeOfWindowType(type), mode) << "type " << type;
}

// Fields not set here keep their defaults, which include having a document: a default state passes
// mode 1.
DisplayModeState Image(std::int32_t channels, std::int32_t timePoints, std::int32_t planes) {
    DisplayModeState s;
    s.channels = channels;
    s.timePoints = timePoints;
    s.planes = planes;
    return s;
}

// Takes the state by value, so the shared plain, stack and lineScan stay unchanged from case to
// case. The change is a plain function pointer, so the lambdas passed in cannot capture anything.
DisplayModeState With(DisplayModeState s, void (*change)(DisplayModeState&)) {
    change(s);
    return s;
}

// A state may break several rules at once, and the expected code then fixes their order. A preview
// with one plane in mode 3 must give 0x8034, although the same plane count without the preview
// flag gives 0x8036.
TEST(DisplayModeRules, TheFirstRuleThatRefusesGivesItsCode) {
    const DisplayModeState plain = Image(1, 1, 1);
    const DisplayModeState stack = Image(1, 1, 5);
    // Has a single time point and a single channel, so modes 15 and 20 are refused with 0x8037
    // even though the data is a line scan.
    const DisplayModeState lineScan = With(Image(1, 1, 1), [](auto& s) { s.lineScan = true; });
    struct Case {
        const char* what;
        DisplayModeState state;
        std::int32_t mode;
        ErrorCodeWord expected;
    };
    // Neighbouring rows often differ in one field, to show that this field decides. Mode 10 on 3
    // time points and 5 planes is refused with 0x8037 until stackTimeSeries is set; timeSeries
    // with one time point is not enough.
    const Case cases[] = {
        {"no document", With(plain, [](auto& s) { s.hasDocument = false; }), 1, 0x0200802D},
        {"plain XY", plain, 1, 0},
        {"mode 0", plain, 0, kUser | 0x803C},
        {"mode 23", plain, 23, kUser | 0x803C},
        {"line-scan modes need line scans", plain, 13, kUser | 0x8032},
        {"scan mean of ROIs needs its scan", plain, 21, kUser | 0x8032},
        {"XY of a line scan", lineScan, 1, kUser | 0x8030},
        {"3-D of a line scan", lineScan, 22, kUser | 0x8030},
        {"histogram of a line scan", lineScan, 7, 0},
        {"line-scan diagram", lineScan, 13, 0},
        {"line select without background", lineScan, 14, kUser | 0x803B},
        {"line select with background", With(lineScan, [](auto& s) { s.backgroundImage = true; }),
         14, 0},
        {"scan mean of ROIs: XY", With(plain, [](auto& s) { s.scanMeanOfRois = true; }), 1,
         kUser | 0x8031},
        {"scan mean of ROIs: its own mode", With(plain, [](auto& s) { s.scanMeanOfRois = true; }),
         21, 0},
        {"preview before stack", With(Image(1, 1, 1), [](auto& s) { s.preview = true; }), 3,
         kUser | 0x8034},
        {"preview XY", With(plain, [](auto& s) { s.preview = true; }), 1, 0},
        {"animation 2.5-D", With(stack, [](auto& s) { s.animation = true; }), 6, kUser | 0x8035},
        {"animation print preview", With(stack, [](auto& s) { s.animation = true; }), 12, 0},
        {"split of one channel", plain, 2, kUser | 0x8039},
        {"colocalisation of one channel", plain, 9, kUser | 0x8039},
        {"split of two", Image(2, 1, 1), 2, 0},
        {"sections of one plane", plain, 3, kUser | 0x8036},
        {"sections of a stack", stack, 3, 0},
        {"cut of a z-scan", With(stack, [](auto& s) { s.zScan = true; }), 4, kUser | 0x8036},
        {"topography of a time series", With(stack, [](auto& s) { s.timeSeries = true; }), 11,
         kUser | 0x8036},
        {"3-D of a z-scan time series", With(stack, [](auto& s) { s.zScanTimeSeries = true; }), 22,
         kUser | 0x8036},
        {"gallery of one image", plain, 5, kUser | 0x8038},
        {"gallery of time points", Image(1, 3, 1), 5, 0},
        {"gallery of a z-scan", With(stack, [](auto& s) { s.zScan = true; }), 5, kUser | 0x8038},
        {"2.5-D of a z-scan", With(plain, [](auto& s) { s.zScan = true; }), 6, kUser | 0x803A},
        {"2.5-D of a plane", plain, 6, 0},
        {"mean of ROIs of a stack with time points", Image(1, 3, 5), 10, kUser | 0x8037},
        {"mean of ROIs of a one-point time series",
         With(plain, [](auto& s) { s.timeSeries = true; }), 10, kUser | 0x8037},
        {"mean of ROIs of a stack time series",
         With(Image(1, 3, 5), [](auto& s) { s.stackTimeSeries = true; }), 10, 0},
        {"XT of one time point", lineScan, 15, kUser | 0x8037},
        {"mean of line of one time point", lineScan, 20, kUser | 0x8037},
        {"XT over time", With(Image(1, 4, 1), [](auto& s) { s.lineScan = true; }), 15, 0},
        {"split XT of one channel", With(Image(1, 4, 1), [](auto& s) { s.lineScan = true; }), 17,
         kUser | 0x8039},
        {"split TX of one time point", With(Image(2, 1, 1), [](auto& s) { s.lineScan = true; }), 18,
         kUser | 0x8037},
        {"split TX", With(Image(2, 4, 1), [](auto& s) { s.lineScan = true; }), 18, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayModeRefusal(c.state, c.mode), c.expected) << c.what;
}

// The rows have no flags of their own: a wrong mapping from type to flag shows up as a wrong
// refusal. Scan type 6 in mode 1, for example, must give 0x8031, the code that scanMeanOfRois
// gives above.
TEST(DisplayModeRules, ScanAndDataTypesSelectTheirRules) {
    struct Case {
        std::int32_t scanType;
        std::int32_t dataType;
        std::int32_t mode;
        ErrorCodeWord expected;
    };
    const Case cases[] = {
        {2, 0, 1, kUser | 0x8030},
        {7, 0, 1, kUser | 0x8030},
        {6, 0, 1, kUser | 0x8031},
        {1, 0, 3, kUser | 0x8036},
        {8, 0, 3, kUser | 0x8036},
        {4, 0, 6, kUser | 0x803A},
        {9, 0, 6, kUser | 0x803A},
        {3, 0, 10, 0},
        {5, 0, 10, 0},
        {0, 0, 10, kUser | 0x8037},
        {0, 2, 3, kUser | 0x8035},
        {0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        // A new state for each row keeps flags of an earlier row out. Two channels, 3 time points
        // and 5 planes meet the count rules, so row {0, 0, 3} passes and the refusals come from
        // the types.
        DisplayModeState s = Image(2, 3, 5);
        SetScanTypeFlags(s, c.scanType, c.dataType);
        EXPECT_EQ(DisplayModeRefusal(s, c.mode), c.expected)
            << "scan type " << c.scanType << ", data type " << c.dataType << ", mode " << c.mode;
    }
}

TEST(DisplayModeRules, DuringAModificationOnlyTheLiveModesRemain) {
    const std::set<std::int32_t> live = {1, 2, 5, 13, 14, 15, 16, 17, 18, 21};
    // The counts and flags are chosen so that the data itself allows the live modes; mode 2, for
    // one, needs the second channel.
    DisplayModeState image = Image(2, 3, 5);
    image.stackTimeSeries = true;
    image.modificationRunning = true;
    DisplayModeState lineScan = Image(2, 3, 1);
    lineScan.lineScan = true;
    // Without the background image mode 14 would be refused with 0x803B and could not count as
    // live.
    lineScan.backgroundImage = true;
    lineScan.modificationRunning = true;
    for (std::int32_t mode = 1; mode <= 22; ++mode) {
        // Modes 13-21 need line-scan data; the others are seen on a stack.
        const DisplayModeState& s = mode >= 13 && mode <= 21 ? lineScan : image;
        // Mode 10 would pass on this stack time series if nothing were running, so its 0x8033
        // comes from modificationRunning alone.
        const ErrorCodeWord refusal = DisplayModeRefusal(s, mode);
        if (live.count(mode))
            EXPECT_EQ(refusal, 0u) << "mode " << mode;
        else
            EXPECT_EQ(refusal, kUser | 0x8033) << "mode " << mode;
    }
}

// The third argument selects the quiet probe: the answer is the same false, but no box reaches the
// fake host.
TEST(DisplayModeRules, ProbingRefusesQuietlyAndASwitchShowsWhy) {
    testing::RegisteredFakeHost app;
    DisplayModeState lineScan;
    lineScan.lineScan = true;
    EXPECT_FALSE(CanSwitchToDisplayMode(lineScan, 1, true));
    EXPECT_TRUE(app.host.boxes().empty());
    EXPECT_FALSE(CanSwitchToDisplayMode(lineScan, 1, false));
    // Stops the test here if no box came, since the next line reads the first element.
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, "Operation is not allowed for line scans.");
    EXPECT_FALSE(CanSwitchToDisplayMode(DisplayModeState{}, 23, false));
    EXPECT_EQ(app.host.boxes().back().text, "Invalid display mode.");
    EXPECT_TRUE(CanSwitchToDisplayMode(DisplayModeState{}, 1, false));
    // Still the two boxes of the refused switches; an allowed mode reports nothing.
    EXPECT_EQ(app.host.boxes().size(), 2u);
}

} // namespace
} // namespace ostra
