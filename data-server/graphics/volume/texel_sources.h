// The two kinds of sample run the texel conversions read: samples a step apart in one line, or
// one column of lines a step apart in a plane's line table. 12-bit samples are taken to at most
// 4095, so that no stored value indexes past a 4096-entry table. And the layout of the
// accumulation row that mixes several channels.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <algorithm>
#include <cstdint>

namespace ostra::texel {

inline std::uint32_t Limited(std::uint8_t v) {
    return v;
}
inline std::uint32_t Limited(std::uint16_t v) {
    return std::min<std::uint32_t>(v, 4095);
}

template <class T>
struct DirectSource {
    using Sample = T;
    const T* samples;
    int step;
    std::uint32_t operator()(int k) const {
        return Limited(samples[static_cast<std::ptrdiff_t>(k) * step]);
    }
};

template <class T>
struct LineSource {
    using Sample = T;
    const TableWord* lines;
    int column;
    int step;
    std::uint32_t operator()(int k) const {
        return Limited(
            reinterpret_cast<const T*>(lines[static_cast<std::ptrdiff_t>(k) * step])[column]);
    }
};

// The accumulation row of `count` texels: five planes of `count` int32 each, the weights W and
// then the sums C0 .. C3 of the texel's four bytes, so that each plane is walked in order.
template <class T>
struct AccumulationRow {
    T* values; // std::int32_t, const or not
    int count;
    T* weight() const { return values; }
    T* sum(int byte) const { return values + static_cast<std::ptrdiff_t>(byte + 1) * count; }
};

} // namespace ostra::texel
