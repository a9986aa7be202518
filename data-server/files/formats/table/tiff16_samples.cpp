// Scaling of 16-bit TIFF samples onto the 12-bit scale, specialised for every shift and stride
// so that the loop is a load, a constant shift, a mask and a store per sample.
#include <data-server/files/formats/table/tiff16_samples.h>

#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

namespace ostra {
namespace {

constexpr unsigned kTwelveBitMask = 0x0FFF;

inline unsigned LoadLittleEndian16(const std::uint8_t* at) {
    std::uint16_t value;
    std::memcpy(&value, at, sizeof value);
    if constexpr (std::endian::native == std::endian::big)
        value = static_cast<std::uint16_t>((value >> 8) | (value << 8));
    return value;
}

template <int Shift, std::size_t Step>
std::uint16_t Scale(const std::uint8_t* from, std::size_t count, std::byte* to) {
    unsigned any = 0;
    for (std::size_t x = 0; x < count; ++x) {
        const unsigned value = LoadLittleEndian16(from + 2 * Step * x);
        any |= value;
        const unsigned scaled = Shift >= 0 ? value >> Shift : value << -Shift;
        const auto stored = static_cast<std::uint16_t>(scaled & kTwelveBitMask);
        std::memcpy(to + 2 * x, &stored, sizeof stored);
    }
    return static_cast<std::uint16_t>(any);
}

using ScaleFunction = std::uint16_t (*)(const std::uint8_t*, std::size_t, std::byte*);

template <std::size_t Step, int... Offsets>
constexpr auto ScalesOf(std::integer_sequence<int, Offsets...>) {
    return std::array<ScaleFunction, sizeof...(Offsets)>{
        &Scale<kTiff16MinShift + Offsets, Step>...};
}

constexpr auto kShifts = std::make_integer_sequence<int, kTiff16MaxShift - kTiff16MinShift + 1>{};
constexpr auto kPlanarScales = ScalesOf<1>(kShifts);
constexpr auto kChunkyScales = ScalesOf<3>(kShifts);

} // namespace

std::uint16_t ScaleTiff16Samples(const std::uint8_t* from, std::size_t step, std::size_t count,
                                 int shift, std::byte* to) {
    assert(shift >= kTiff16MinShift && shift <= kTiff16MaxShift && "shift out of range");
    assert((step == 1 || step == 3) && "a row holds one or three channels");
    const auto index = static_cast<std::size_t>(shift - kTiff16MinShift);
    return (step == 3 ? kChunkyScales : kPlanarScales)[index](from, count, to);
}

} // namespace ostra
