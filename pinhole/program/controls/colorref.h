// Colours as the program's controls keep them: 0x00BBGGRR values (0x0000FF is red), so that the
// numbers the document and the engine pass on reach the lists unchanged.
#pragma once

#include <cstdint>

namespace irisett {

using ColorRef = std::uint32_t;

constexpr ColorRef ColorRefOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) |
           (static_cast<ColorRef>(b) << 16);
}
constexpr std::uint8_t RedOf(ColorRef c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(ColorRef c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(ColorRef c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

} // namespace irisett
