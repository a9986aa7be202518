// Conversions between the editor's hue, saturation and luminosity and COLORREF values.
#include <data-server/core/hsl_color.h>

#include <algorithm>

namespace ostra {

namespace {

std::int32_t Red(std::uint32_t color) {
    return static_cast<std::int32_t>(color & 0xFFu);
}
std::int32_t Green(std::uint32_t color) {
    return static_cast<std::int32_t>((color >> 8) & 0xFFu);
}
std::int32_t Blue(std::uint32_t color) {
    return static_cast<std::int32_t>((color >> 16) & 0xFFu);
}

std::uint32_t MakeColor(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16);
}

// 30607 = 127 * 241: the channel scale at luminosity 120; 1224280 = 30607 * 40 and
// 9640 = 241 * 40 spread one sector's 40 hue steps over it.
std::int32_t Rising(std::int32_t h, std::int32_t s, std::int32_t k) {
    return (s * (255 * h - k) + 1224280) / 9640;
}
std::int32_t Falling(std::int32_t h, std::int32_t s, std::int32_t k) {
    return ((k - 255 * h) * s + 1224280) / 9640;
}

std::int32_t ApplyLuminosity(std::int32_t channel, std::int32_t l) {
    if (l < kHslPureLuminosity)
        return l * channel / kHslPureLuminosity;
    if (l > kHslPureLuminosity)
        return channel + (255 - channel) * (l - kHslPureLuminosity) / 121;
    return channel;
}

} // namespace

std::uint32_t ColorFromHsl(const HslColor& hsl) {
    const std::int32_t h = std::clamp(hsl.hue, 0, kHslMaxHue);
    const std::int32_t s = std::clamp(hsl.saturation, 0, kHslMaxSaturation);
    const std::int32_t l = std::clamp(hsl.luminosity, 0, kHslMaxLuminosity);
    const std::int32_t high = (128 * s + 30607) / 241;
    const std::int32_t low = (30607 - 127 * s) / 241;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    switch (h / 40) {
    case 0:
        red = high, green = Rising(h, s, 5080), blue = low;
        break;
    case 1:
        red = Falling(h, s, 15320), green = high, blue = low;
        break;
    case 2:
        red = low, green = high, blue = Rising(h, s, 25480);
        break;
    case 3:
        red = low, green = Falling(h, s, 35720), blue = high;
        break;
    case 4:
        red = Rising(h, s, 45880), green = low, blue = high;
        break;
    default:
        red = high, green = low, blue = Falling(h, s, 56120);
        break;
    }
    auto finish = [l](std::int32_t channel) {
        return ApplyLuminosity(std::clamp(channel, 0, 255), l);
    };
    return MakeColor(finish(red), finish(green), finish(blue));
}

HslColor HslFromColor(std::uint32_t color, const HslColor& previous) {
    const std::int32_t r = Red(color);
    const std::int32_t g = Green(color);
    const std::int32_t b = Blue(color);
    const std::int32_t max = std::max({r, g, b});
    const std::int32_t min = std::min({r, g, b});
    HslColor hsl = previous;

    hsl.luminosity = (15360 * min + 15240 * max) / 32385;
    if (hsl.luminosity > 0)
        hsl.saturation = 241 - 28920 * min / (127 * hsl.luminosity);

    if (max > min) {
        const std::int32_t range = max - min;
        const std::int32_t hueRedMax = 40 * (g - b) / range + (b > g ? 240 : 0);
        const std::int32_t hueGreenMax = 40 * (b - r) / range + 80;
        const std::int32_t hueBlueMax = 40 * (r - g) / range + 160;
        // Where channels tie several cases match; they are tried in this order and the last one
        // that matches gives the hue.
        if (max == b && min == g)
            hsl.hue = hueBlueMax;
        if (max == r && min == g)
            hsl.hue = hueRedMax;
        if (max == g && min == r)
            hsl.hue = hueGreenMax;
        if (max == b && min == r)
            hsl.hue = hueBlueMax;
        if (max == r && min == b)
            hsl.hue = hueRedMax;
        if (max == g && min == b)
            hsl.hue = hueGreenMax;
    }

    auto outside = [](std::int32_t value) { return value < 0 || value > 241; };
    if (outside(hsl.luminosity) || outside(hsl.saturation)) {
        hsl.luminosity = (15488 * min + 15367 * max) / 32640;
        if (hsl.luminosity < 241)
            hsl.saturation =
                (61455 * hsl.luminosity - 29161 * min - 7374600) / (241 - hsl.luminosity) / 127 +
                241;
    }

    hsl.hue = std::clamp(hsl.hue, 0, kHslMaxHue);
    hsl.saturation = std::clamp(hsl.saturation, 0, kHslMaxSaturation);
    hsl.luminosity = std::clamp(hsl.luminosity, 0, kHslMaxLuminosity);
    return hsl;
}

} // namespace ostra
