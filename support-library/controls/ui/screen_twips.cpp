// The primary screen in twips.
#include <support-library/controls/ui/screen_twips.h>

#include <support-library/controls/stretch_ctrls.h>

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace calivox {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Returns the height first, then the width. A twip is 1/1440 of an inch, so 1040 available pixels
// at 96 logical dots per inch give 1040 * 1440 / 96 = 15600. Each axis is converted with its own
// density.
std::pair<std::int32_t, std::int32_t> screenInTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {7290, 9690}; // the design screen
    const QSize size = screen->availableSize();
    return {static_cast<std::int32_t>(
                std::lround(size.height() * kTwipsPerInch / screen->logicalDotsPerInchY())),
            static_cast<std::int32_t>(
                std::lround(size.width() * kTwipsPerInch / screen->logicalDotsPerInchX()))};
}

} // namespace

void useScreenInTwips() {
    cStretchCtrls::SetScreenSize(&screenInTwips);
}

} // namespace calivox
