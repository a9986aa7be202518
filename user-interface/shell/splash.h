// The splash window's rules without the window: which splash the switchboard shows while it
// starts (none when the user's option says so), and where the window stands on the screen. The
// window (ui/logo.h) and the switchboard run the sequence.
#pragma once

#include <cstdint>

namespace kyr710 {

enum class Splash : std::uint8_t {
    None,
    // A system with a scanning head: the picture revealed tile by tile over the first one.
    Reveal,
    // A system with only the correlation unit: its picture, shown a while.
    Correlation,
};
// `dontShow` is the option StartupDontShowLogo.
Splash SplashOf(bool dontShow, bool isKyr, bool isFcs);

// The splash sequence's times in milliseconds and the reveal's tile in pixels.
struct SplashTimes {
    int messageRuns = 1500; // passes of the event loop after the window shows
    int beforeRevealMs = 3000;
    int revealTile = 5;
    int revealPaceMs = 2000;
    int revealBudgetMs = 4000;
    int afterRevealMs = 4000;
    int correlationMs = 2000;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};
// The window's top-left corner on a screen, all in pixels: 500 from the left on a screen wider
// than 1600, else centred; always centred on the height. It never comes from a stored position.
PixelPoint SplashPosition(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

} // namespace kyr710
