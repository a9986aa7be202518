// Tests of the splash rules: which splash the switchboard shows, and the window's place on wide
// and narrow screens.
#include <user-interface/shell/splash.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

TEST(SplashTest, TheOptionSkipsItAndTheInstrumentChoosesWhichOne) {
    EXPECT_EQ(SplashOf(true, true, true), Splash::None);
    EXPECT_EQ(SplashOf(false, true, false), Splash::Reveal);
    EXPECT_EQ(SplashOf(false, true, true), Splash::Reveal) << "a combined system reveals";
    EXPECT_EQ(SplashOf(false, false, true), Splash::Correlation);
    EXPECT_EQ(SplashOf(false, false, false), Splash::None);
}

TEST(SplashTest, AWideScreenPutsItFiveHundredPixelsFromTheLeftAndANarrowOneCentresIt) {
    struct Case {
        int screenWidth;
        PixelPoint place;
    };
    // A 621 x 319 pixel window on screens 1024 high.
    const Case cases[] = {
        {3200, {500, 352}},
        {1601, {500, 352}},
        {1600, {489, 352}},
        {1280, {329, 352}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashPosition(c.screenWidth, 1024, 621, 319), c.place) << c.screenWidth;
}

} // namespace
} // namespace kyr710
