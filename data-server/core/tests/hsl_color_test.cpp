// Hue, saturation and luminosity of the colour editor against hand-worked values: the sector
// edges, the luminosity scale, greys and the cases of tied channels.
#include <data-server/core/hsl_color.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace ostra {
namespace {

struct ToColorCase {
    HslColor hsl;
    std::uint32_t color; // 0x00BBGGRR
};

TEST(HslColor, SectorEdgesAndLuminosityGiveTheWorkedColours) {
    const ToColorCase cases[] = {
        {{0, 241, 120}, 0x0000FF},   // red
        {{39, 241, 120}, 0x00F8FF},  // last step of the red sector: green 248
        {{40, 241, 120}, 0x00FFFF},  // yellow
        {{80, 241, 120}, 0x00FF00},  // green
        {{120, 241, 120}, 0xFFFF00}, // cyan
        {{160, 241, 120}, 0xFF0000}, // blue
        {{200, 241, 120}, 0xFF00FF}, // magenta
        {{239, 241, 120}, 0x0600FF}, // blue falls to 6 at the end of the circle
        {{0, 0, 120}, 0x7F7F7F},     // no saturation: grey 127
        {{0, 241, 0}, 0x000000},     // no luminosity: black
        {{0, 241, 60}, 0x00007F},    // half way down: 60 * 255 / 120
        {{0, 241, 241}, 0xFFFFFF},   // full luminosity: white
        {{0, 241, 180}, 0x7E7EFF},   // half way up: 0 + 255 * 60 / 121 = 126
        {{300, 500, 999}, 0xFFFFFF}, // out of range: limited to 239 / 241 / 241
    };
    for (const ToColorCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.hsl.hue << "/" << c.hsl.saturation << "/" << c.hsl.luminosity);
        EXPECT_EQ(ColorFromHsl(c.hsl), c.color);
    }
}

struct ToHslCase {
    std::uint32_t color;
    HslColor previous;
    HslColor hsl;
};

TEST(HslColor, ColoursGiveTheWorkedHueSaturationAndLuminosity) {
    const HslColor previous{77, 33, 99};
    const ToHslCase cases[] = {
        {0x0000FF, previous, {0, 241, 120}},   // red
        {0x00FFFF, previous, {40, 241, 120}},  // yellow: red and green tie, green's case wins
        {0x00FF00, previous, {80, 241, 120}},  // green
        {0xFFFF00, previous, {120, 241, 120}}, // cyan: blue's case wins over green's
        {0xFF0000, previous, {160, 241, 120}}, // blue
        {0xFF00FF, previous, {200, 241, 120}}, // magenta: red's case wins over blue's
        {0x3F00FF, previous, {231, 241, 120}}, // red maximum, blue above green: -9 + 240
        {0xFFFFFF, previous, {77, 0, 240}},    // white keeps the previous hue
        {0x7F7F7F, previous, {77, 0, 120}},    // grey keeps the previous hue
        {0x808080, previous, {77, 1, 121}},    // saturation -1 at first: the second formula
        {0x000000, previous, {77, 33, 0}},     // black keeps hue and saturation
    };
    for (const ToHslCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.color);
        const HslColor hsl = HslFromColor(c.color, c.previous);
        EXPECT_EQ(hsl.hue, c.hsl.hue);
        EXPECT_EQ(hsl.saturation, c.hsl.saturation);
        EXPECT_EQ(hsl.luminosity, c.hsl.luminosity);
    }
}

TEST(HslColor, EveryColourOfThePureCircleComesBackToItsHue) {
    for (std::int32_t hue = 0; hue <= kHslMaxHue; ++hue) {
        SCOPED_TRACE(hue);
        const HslColor back = HslFromColor(ColorFromHsl({hue, 241, 120}), {});
        EXPECT_NEAR(back.hue, hue, 1);
        EXPECT_EQ(back.saturation, 241);
        EXPECT_EQ(back.luminosity, 120);
    }
}

} // namespace
} // namespace ostra
