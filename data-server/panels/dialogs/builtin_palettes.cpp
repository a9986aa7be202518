// The built-in palettes.
#include <data-server/panels/dialogs/builtin_palettes.h>

#include <algorithm>

namespace ostra {

namespace {

// 0, 3, 5, 8, ... (3 after an even step, 2 after an odd one), 255 from `start` + 102 on.
std::uint8_t GlowRamp(int i, int start) {
    if (i < start)
        return 0;
    // The clamp comes before the narrowing: 103 steps past the start give 258, which would be
    // stored as 2.
    return std::uint8_t(std::min(255, (5 * (i - start) + 1) / 2));
}

} // namespace

Palette8 RangeIndicatorPalette() {
    Palette8 p;
    for (int i = 0; i < 256; ++i)
        p.red[i] = p.green[i] = p.blue[i] = std::uint8_t(i);
    // The grey ramp already holds 255 in red here and 0 in red and green at entry 0, so clearing
    // or setting the other channels is enough.
    p.green[255] = 0;
    p.blue[0] = 255;
    p.blue[255] = 0;
    return p;
}

Palette8 GlowScalePalette() {
    Palette8 p;
    for (int i = 0; i < 256; ++i) {
        p.red[i] = GlowRamp(i, 0);
        p.green[i] = GlowRamp(i, 102);
        // Each channel starts where the one before it is full: entry 102 is pure red, 204 yellow,
        // and blue then climbs by 5 to exactly 255 at entry 255.
        p.blue[i] = i <= 204 ? 0 : std::uint8_t(5 * (i - 204));
    }
    return p;
}

Palette8 RainbowPalette() {
    struct Rgb {
        double r, g, b;
    };
    constexpr Rgb kControl[9] = {{0, 0, 175},   {0, 0, 255},   {0, 205, 205},
                                 {0, 230, 0},   {210, 230, 0}, {250, 240, 0},
                                 {255, 120, 0}, {255, 0, 0},   {175, 0, 0}};
    Palette8 p;
    for (int i = 0; i < 256; ++i) {
        // Nine colours make eight spans of 32 entries, so d is at most 7 and d + 1 stays inside
        // the table. Entry 16 is halfway through the first span, with blue 215; entry 255 is 31/32
        // through the last, with red 177.
        const int d = i / 32;
        const double f = i / 32.0 - d;
        const Rgb& a = kControl[d];
        const Rgb& b = kControl[d + 1];
        p.red[i] = std::uint8_t(a.r * (1 - f) + b.r * f);
        p.green[i] = std::uint8_t(a.g * (1 - f) + b.g * f);
        p.blue[i] = std::uint8_t(a.b * (1 - f) + b.b * f);
    }
    return p;
}

} // namespace ostra
