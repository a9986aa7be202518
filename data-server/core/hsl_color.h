// Hue, saturation and luminosity of the channel-colour editor, converted to and from COLORREF
// values (0x00BBGGRR) in integer arithmetic with truncating division.
#pragma once

#include <cstdint>

namespace ostra {

// Hue 0 to 239 (six sectors of 40: red, yellow, green, cyan, blue, magenta), saturation 0 to 241,
// luminosity 0 to 241 with 120 as the pure colour.
struct HslColor {
    std::int32_t hue = 0;
    std::int32_t saturation = 0;
    std::int32_t luminosity = 0;

    friend bool operator==(const HslColor&, const HslColor&) = default;
};

inline constexpr std::int32_t kHslMaxHue = 239;
inline constexpr std::int32_t kHslMaxSaturation = 241;
inline constexpr std::int32_t kHslMaxLuminosity = 241;
inline constexpr std::int32_t kHslPureLuminosity = 120;

std::uint32_t ColorFromHsl(const HslColor& hsl);
// `previous` supplies what the colour cannot say: a grey keeps the previous hue, and black the
// previous saturation.
HslColor HslFromColor(std::uint32_t color, const HslColor& previous);

} // namespace ostra
