// The splash window's rules.
#include <user-interface/shell/splash.h>

namespace kyr710 {

// Two decisions from plain values: the option to hide the splash wins over the system kind, and a
// scanning head wins over the correlation unit.
Splash SplashOf(bool dontShow, bool isKyr, bool isFcs) {
    if (dontShow)
        return Splash::None;
    if (isKyr)
        return Splash::Reveal;
    return isFcs ? Splash::Correlation : Splash::None;
}

PixelPoint SplashPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    constexpr int kWideScreen = 1600;
    constexpr int kLeftOnAWideScreen = 500;
    // Exactly 1600 still centres: a 600-wide window gets (1600 - 600) / 2 = 500.
    const int left =
        screenWidth > kWideScreen ? kLeftOnAWideScreen : (screenWidth - windowWidth) / 2;
    return {left, (screenHeight - windowHeight) / 2};
}

} // namespace kyr710
