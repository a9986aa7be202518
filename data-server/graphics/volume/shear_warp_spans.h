// The per-pixel integer work of the shear-warp spans, one template per role instantiated per
// sample width: the bilinear sample of two voxel lines with 14-bit weights, the compositing of one
// channel through its (c, t) table, the intensity-weighted accumulation of several channels and
// their merge into the row, and the end conversion of the intermediate image.
//
// Intermediate pixels. One channel: C in the low 16 bits (128 per intensity step, 0 .. 32640),
// T in the high 16 (0x8000 fully transparent). Several channels: bytes blue, green, red of the
// accumulated colour and T in byte 3 (128 fully transparent). After the end conversion both are
// blue, green, red and T in 0 .. 255 (255: the background shows fully).
//
// 12-bit samples above 4095 are taken as 4095 before any table.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ostra::shear_warp {

struct SpanWeights {
    std::int32_t w00, w01, w10, w11; // first line j, j + 1; second line j, j + 1
};

template <class T>
inline std::int32_t Tap(T v) {
    if constexpr (sizeof(T) == 2)
        return std::min<std::int32_t>(v, 4095);
    else
        return v;
}

template <class T>
inline std::uint32_t SampleAt(const T* f, const T* g, int j, const SpanWeights& w) {
    return static_cast<std::uint32_t>(Tap(f[j]) * w.w00 + Tap(f[j + 1]) * w.w01 +
                                      Tap(g[j]) * w.w10 + Tap(g[j + 1]) * w.w11) >>
           14;
}

// The (c, t) entry of a sample of display intensity e whose opacity byte is f.
inline std::uint32_t CompositingEntry(std::uint32_t e, std::uint32_t f) {
    return (e * f / 2) | (0x8000u - 128u * f) << 16;
}

// One sample laid over the pixel, the new sample in front.
inline std::uint32_t CompositeOne(std::uint32_t pixel, std::uint32_t entry) {
    const std::uint32_t C = pixel & 0xFFFF, T = pixel >> 16;
    const std::uint32_t c = entry & 0xFFFF, t = entry >> 16;
    return (((C * t) >> 15) + c) | ((T * t) >> 15) << 16;
}

// One channel: n pixels from column 0 of `pixels`.
template <class T>
void CompositeSingleSpan(std::uint32_t* pixels, const T* f, const T* g, const SpanWeights& w, int n,
                         const std::uint32_t* table) {
    for (int j = 0; j < n; ++j)
        pixels[j] = CompositeOne(pixels[j], table[SampleAt(f, g, j, w)]);
}

// The span scratch of several channels: five planes of n int32, the sums of blue e, green e,
// red e, opacity e and of e.
struct SpanScratch {
    std::int32_t* values;
    int n;
    std::int32_t* plane(int k) const { return values + static_cast<std::ptrdiff_t>(k) * n; }
};

// One channel's weighted entry of a raw sample value v: with e = values[v] its display intensity
// and (B, G, R, A) the bytes of colours[e], the five sums B e, G e, R e, A e and e.
inline void WeightedEntry(std::int32_t out[5], std::uint32_t v, const std::uint8_t* values,
                          const std::uint32_t* colours) {
    const std::int32_t e = values[v];
    const std::uint32_t c = colours[e];
    out[0] = static_cast<std::int32_t>(c & 0xFF) * e;
    out[1] = static_cast<std::int32_t>((c >> 8) & 0xFF) * e;
    out[2] = static_cast<std::int32_t>((c >> 16) & 0xFF) * e;
    out[3] = static_cast<std::int32_t>(c >> 24) * e;
    out[4] = e;
}

// One channel's share of each pixel, its weighted entries (five per raw value, WeightedEntry)
// stored (the first channel) or added.
template <class T, bool First>
void AccumulateChannelSpan(const SpanScratch& scratch, const T* f, const T* g, const SpanWeights& w,
                           const std::int32_t* weighted) {
    std::int32_t* sums[5] = {scratch.plane(0), scratch.plane(1), scratch.plane(2), scratch.plane(3),
                             scratch.plane(4)};
    for (int j = 0; j < scratch.n; ++j) {
        const std::int32_t* part = weighted + 5 * SampleAt(f, g, j, w);
        for (int k = 0; k < 5; ++k)
            sums[k][j] = First ? part[k] : sums[k][j] + part[k];
    }
}

// The mixed colour and opacity of one pixel's channels laid over it: each colour byte moves by
// (mixed - d) a / 256 rounded to the nearest, T falls by T a / 256 rounded up. A byte moved by the
// floor of that step would stop short of the mixed colour by up to 256 / a at every slice, so a
// volume of low opacity would settle far below its colour (200 at a = 13 at 181); rounded, it
// settles within 128 / a on either side.
inline std::uint32_t MergeOne(std::uint32_t pixel, const std::int32_t mixed[4]) {
    const std::int32_t a = mixed[3];
    std::uint32_t out = 0;
    for (int b = 0; b < 3; ++b) {
        const std::int32_t d = static_cast<std::int32_t>((pixel >> (8 * b)) & 0xFF);
        // The arithmetic shift rounds a negative step down as a positive one.
        out |= static_cast<std::uint32_t>(d + (((mixed[b] - d) * a + 128) >> 8)) << (8 * b);
    }
    const std::int32_t T = static_cast<std::int32_t>(pixel >> 24);
    return out | static_cast<std::uint32_t>(T - ((T * a + 255) >> 8)) << 24;
}

// The last channel's share added and each pixel merged at once.
template <class T>
void AccumulateLastAndMerge(std::uint32_t* pixels, const SpanScratch& scratch, const T* f,
                            const T* g, const SpanWeights& w, const std::int32_t* weighted,
                            const std::int32_t* reciprocal) {
    for (int j = 0; j < scratch.n; ++j) {
        const std::int32_t* part = weighted + 5 * SampleAt(f, g, j, w);
        const std::int32_t r = reciprocal[scratch.plane(4)[j] + part[4]];
        std::int32_t mixed[4];
        for (int k = 0; k < 4; ++k)
            mixed[k] = ((scratch.plane(k)[j] + part[k]) * r) >> 16;
        pixels[j] = MergeOne(pixels[j], mixed);
    }
}

// Two channels in one pass: both shares summed and each pixel merged, with no scratch.
template <class T0, class T1>
void TwoChannelSpan(std::uint32_t* pixels, int n, const T0* f0, const T0* g0, const T1* f1,
                    const T1* g1, const SpanWeights& w, const std::int32_t* weighted0,
                    const std::int32_t* weighted1, const std::int32_t* reciprocal) {
    for (int j = 0; j < n; ++j) {
        const std::int32_t* a = weighted0 + 5 * SampleAt(f0, g0, j, w);
        const std::int32_t* b = weighted1 + 5 * SampleAt(f1, g1, j, w);
        const std::int32_t r = reciprocal[a[4] + b[4]];
        std::int32_t mixed[4];
        for (int k = 0; k < 4; ++k)
            mixed[k] = ((a[k] + b[k]) * r) >> 16;
        pixels[j] = MergeOne(pixels[j], mixed);
    }
}

// The end conversion of one channel's pixel: its intensity coloured by the colour table, the
// background (blue in the low byte, as the pixels) showing through in proportion to T.
inline std::uint32_t EndSingle(std::uint32_t pixel, const std::uint32_t* colours,
                               std::uint32_t background) {
    const std::uint32_t C = pixel & 0xFFFF, T = pixel >> 16;
    const std::uint32_t colour = colours[std::min<std::uint32_t>(C >> 7, 255)];
    std::uint32_t out = 0;
    for (int b = 0; b < 3; ++b) {
        const std::uint32_t bg = (background >> (8 * b)) & 0xFF;
        const std::uint32_t value = ((bg * T) >> 15) + ((colour >> (8 * b)) & 0xFF);
        out |= std::min<std::uint32_t>(value, 255) << (8 * b);
    }
    return out | ((T * 255) >> 15) << 24;
}

inline std::uint32_t EndMixed(std::uint32_t pixel) {
    return (pixel & 0xFFFFFF) | (((pixel >> 24) * 255) >> 7) << 24;
}

// A colour word 0x00BBGGRR (red in the low byte) in the pixels' byte order (blue in the low byte).
inline std::uint32_t PixelOrder(std::uint32_t colour) {
    return ((colour >> 16) & 0xFF) | (colour & 0xFF00) | ((colour & 0xFF) << 16);
}

} // namespace ostra::shear_warp
