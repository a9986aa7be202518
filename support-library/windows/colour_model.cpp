// HLS conversions and the shade cache.
#include <support-library/windows/colour_model.h>

#include <algorithm>
#include <cmath>

namespace calivox::mWinAPI {

namespace {

struct ShadeCache {
    bool known = false;
    std::int32_t base = 0;
    std::int32_t shade = 0;
    int computed = 0;
};

thread_local ShadeCache t_shade;

// Rounded half to even: the default rounding of the floating-point unit, as bankersRound gives
// it, without a call for each of the three channels of every shade.
int channelOf(float value) {
    return static_cast<int>(std::nearbyint(static_cast<double>(value * 255.0F)));
}

} // namespace

float MaxOf3(float a, float b, float c) {
    return std::max({a, b, c});
}

float MinOf3(float a, float b, float c) {
    return std::min({a, b, c});
}

void RGBToHLS(int r, int g, int b, float& hue, float& saturation, float& luminance) {
    const float red = static_cast<float>(r) / 255.0F;
    const float green = static_cast<float>(g) / 255.0F;
    const float blue = static_cast<float>(b) / 255.0F;
    const float most = MaxOf3(red, green, blue);
    const float least = MinOf3(red, green, blue);
    luminance = (most + least) / 2.0F;
    if (most == least) {
        saturation = 0.0F;
        hue = 0.0F;
        return;
    }
    const float d = most - least;
    saturation = luminance <= 0.5F ? d / (most + least) : d / (2.0F - most - least);
    if (red == most)
        hue = (green - blue) / d;
    else if (green == most)
        hue = 2.0F + (blue - red) / d;
    else
        hue = 4.0F + (red - green) / d;
}

void HLSToRGB(float hue, float saturation, float luminance, int& r, int& g, int& b) {
    float red = luminance;
    float green = luminance;
    float blue = luminance;
    if (saturation != 0.0F) {
        const float least = luminance <= 0.5F ? luminance * (1.0F - saturation)
                                              : luminance - saturation * (1.0F - luminance);
        const float most = 2.0F * luminance - least;
        const float span = most - least;
        if (hue < 1.0F) {
            red = most;
            if (hue < 0.0F) {
                green = least;
                blue = green - hue * span;
            } else {
                blue = least;
                green = blue + hue * span;
            }
        } else if (hue < 3.0F) {
            green = most;
            if (hue < 2.0F) {
                blue = least;
                red = blue - (hue - 2.0F) * span;
            } else {
                red = least;
                blue = red + (hue - 2.0F) * span;
            }
        } else {
            blue = most;
            if (hue < 4.0F) {
                red = least;
                green = red - (hue - 4.0F) * span;
            } else {
                green = least;
                red = green + (hue - 4.0F) * span;
            }
        }
    }
    r = channelOf(red);
    g = channelOf(green);
    b = channelOf(blue);
}

std::int32_t ShadeOfColorRef(std::int32_t colorRef) {
    if (!t_shade.known || colorRef != t_shade.base) {
        t_shade.known = true;
        t_shade.base = colorRef;
        ++t_shade.computed;
        float hue = 0.0F;
        float saturation = 0.0F;
        float luminance = 0.0F;
        RGBToHLS(colorRef & 255, (colorRef / 256) & 255, (colorRef / 65536) & 255, hue, saturation,
                 luminance);
        luminance = luminance <= 0.99F ? std::min(luminance * 1.25F, 1.0F) : luminance * 0.8F;
        int r = 0;
        int g = 0;
        int b = 0;
        HLSToRGB(hue, saturation, luminance, r, g, b);
        t_shade.shade = r | (g << 8) | (b << 16);
    }
    return t_shade.shade;
}

int ShadesComputed() {
    return t_shade.computed;
}

} // namespace calivox::mWinAPI
