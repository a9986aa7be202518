// Scaling of 16-bit TIFF samples onto the 12-bit scale, specialised for every shift and stride
// so that the loop is a load, a constant shift, a mask and a store per sample, in vector
// registers where the machine has them.
#include <data-server/files/formats/table/tiff16_samples.h>

#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

namespace ostra {
namespace {

constexpr unsigned kTwelveBitMask = 0x0FFF;

// Samples are handled in chunks of this many: copied into local arrays first, so that the
// compiler sees no overlap between file bytes and target and turns the loop into vector code.
constexpr std::size_t kChunk = 16;

template <int Shift>
std::uint16_t ScaleOne(std::uint16_t fileValue) {
    std::uint16_t value = fileValue;
    if constexpr (std::endian::native == std::endian::big)
        value = static_cast<std::uint16_t>((value >> 8) | (value << 8));
    const unsigned scaled = Shift >= 0 ? unsigned{value} >> Shift : unsigned{value} << -Shift;
    return static_cast<std::uint16_t>(scaled & kTwelveBitMask);
}

template <int Shift, std::size_t Step>
std::uint16_t Scale(const std::uint8_t* from, std::size_t count, std::byte* to) {
    // A chunk reads up to its last sample and no further: past it a chunky row may end.
    constexpr std::size_t kChunkValues = (kChunk - 1) * Step + 1;
    std::uint16_t any = 0;
    std::size_t x = 0;
    for (; x + kChunk <= count; x += kChunk) {
        std::array<std::uint16_t, kChunkValues> in;
        std::array<std::uint16_t, kChunk> out;
        std::memcpy(in.data(), from + 2 * Step * x, sizeof in);
        for (std::size_t j = 0; j < kChunk; ++j) {
            any |= in[Step * j];
            out[j] = ScaleOne<Shift>(in[Step * j]);
        }
        std::memcpy(to + 2 * x, out.data(), sizeof out);
    }
    for (; x < count; ++x) {
        std::uint16_t value;
        std::memcpy(&value, from + 2 * Step * x, sizeof value);
        any |= value;
        const std::uint16_t stored = ScaleOne<Shift>(value);
        std::memcpy(to + 2 * x, &stored, sizeof stored);
    }
    if constexpr (std::endian::native == std::endian::big)
        any = static_cast<std::uint16_t>((any >> 8) | (any << 8));
    return any;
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
