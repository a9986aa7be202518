// Which window a reused document keeps or switches to for each kind of scan, and that the
// window-free manager follows the same rules.
#include <data-server/recording/window_ensure_rules.h>
#include <data-server/recording/windowless_window_manager.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using E = EnsuredWindow;

// Pins down the choice of window type as a table of requests, current types and image properties,
// then drives CWindowlessWindowManager through a few of the same transitions. The pattern is that
// a current window which suits the request stays, and an unsuitable one gives way to a fixed
// default for that request.
TEST(WindowEnsureRules, FittingWindowsAreKeptAndOthersSwitched) {
    struct Case {
        EnsuredWindow which;
        std::int32_t current;
        bool severalChannels;
        bool volume;
        std::int32_t expected;
    };
    // The image rows show how the two flags matter: type 9 stays with several channels but yields
    // to 2 for a volume, while type 10 does the reverse.
    const Case cases[] = {
        {E::LineScanTime, 3, false, false, 3},
        {E::LineScanTime, 6, false, false, 6},
        {E::LineScanTime, 20, false, false, 20},
        {E::LineScanTime, 21, false, false, 21},
        {E::LineScanTime, 2, false, false, 3},
        {E::LineScanTime, 7, false, false, 3},
        {E::LineScan, 20, false, false, 20},
        {E::LineScan, 21, false, false, 21},
        {E::LineScan, 3, false, false, 21},
        {E::LineScanXy, 20, false, false, 21},
        {E::LineScanXy, 21, false, false, 21},
        {E::Image, 2, false, false, 2},
        {E::Image, 9, true, false, 9},
        {E::Image, 9, false, true, 2},
        {E::Image, 10, false, true, 10},
        {E::Image, 10, true, false, 2},
        {E::Image, 7, true, true, 2},
        {E::Image, 0, false, false, 2},
        {E::SelectLine, 2, false, false, 23},
        {E::SelectRange, 23, false, false, 24},
        {E::ScanMeanOfRoi, 17, false, false, 18},
        {E::LineScanOnly, 21, false, false, 20},
        {E::LineScanOnly, 20, false, false, 20},
    };
    // The table goes through one loop, so the message names the request and the starting type of a
    // failing row.
    for (const Case& c : cases)
        EXPECT_EQ(EnsuredWindowType(c.which, c.current, c.severalChannels, c.volume), c.expected)
            << "ensure " << static_cast<int>(c.which) << " from " << c.current;
}

TEST(WindowEnsureRules, TheWindowlessManagerKeepsAFittingWindow) {
    CWindowlessWindowManager windows;
    // The steps depend on each other, as each starts from the window the last one left: 10 fits a
    // volume and stays, several channels force 2, and a time line scan moves 2 to 3.
    ASSERT_TRUE(windows.SwitchToWindowType(10, true, false));
    EXPECT_TRUE(windows.EnsureImageWindow(false, true));
    EXPECT_EQ(windows.GetCurrentWindowType(), 10);
    EXPECT_TRUE(windows.EnsureImageWindow(true, false));
    EXPECT_EQ(windows.GetCurrentWindowType(), 2);
    EXPECT_TRUE(windows.EnsureLineScanTimeWindow());
    EXPECT_EQ(windows.GetCurrentWindowType(), 3);
}

} // namespace
} // namespace ostra
