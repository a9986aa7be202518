// The sample values of an oblique section's span, compiled once per target by Highway and
// chosen at run time. A span is walked in runs that stay on one line of the planes; where a
// run moves at most one sample per pixel, each 16 pixels read one 16-byte piece of every line
// they need, placed by an in-register byte shuffle, and blend in vector lanes. Everything
// else takes the plain walk. The lanes compute exactly what the plain walk computes: the
// bilinear sums are integers, held exactly in doubles, and the blend between the planes is
// the same two products and sum, never contracted (the unit is built without contraction).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/display/render/vector_section_kernels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/display/render/section_row_kernels.h>
#include <data-server/display/render/vector_byte_lookup_p.h>
#include <data-server/display/render/vector_row_kernels_p.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

std::int64_t SectionKernelTargetVector() {
    return HWY_TARGET;
}

#if HWY_TARGET != HWY_SCALAR

// Pixels whose samples one 16-byte piece of a line holds, when they move at most one sample
// per pixel.
constexpr std::int64_t kPiece = 16;

// The lines a run reads: line Y (and Y + 1) of the plane and of the plane behind it.
struct RunLines {
    const std::uint8_t* line[2][2] = {}; // [plane][line Y, Y + 1]
};

// One 16-byte piece per 128-bit block of the register, block b from from[b].
template <class D>
HWY_INLINE hn::Vec<D> loadPieces(D d8, const std::uint8_t* const* from) {
    if constexpr (hn::MaxLanes(D()) <= kPiece) {
        return hn::LoadU(d8, from[0]);
    } else {
        const hn::Half<D> dh;
        constexpr std::size_t kHalfBlocks = hn::MaxLanes(decltype(dh)()) / kPiece;
        return hn::Combine(d8, loadPieces(dh, from + kHalfBlocks), loadPieces(dh, from));
    }
}

// Where the pixels of one register of a run lie: per pixel its sample relative to its block's
// first piece, and the 16-bit fractions of x and y.
template <class D>
struct RegisterPlaces {
    static constexpr std::size_t kLanes = hn::MaxLanes(D());
    static constexpr std::size_t kBlocks = kLanes / kPiece;
    alignas(64) std::uint8_t index[kLanes];
    alignas(64) std::int32_t fx[kLanes];
    alignas(64) std::int32_t fy[kLanes];
    std::int64_t base[kBlocks]; // the first sample of each block's piece
};

// The places of pixels i .. i + lanes - 1 of a run starting at x (fixed point) with y's
// fraction yf, both advancing by their steps; |stepX| is at most one sample.
template <class D>
HWY_INLINE void placePixels(D /*d8*/, std::int64_t x, std::int64_t yf, std::int64_t stepX,
                            std::int64_t stepY, std::int64_t i, RegisterPlaces<D>& places) {
    const hn::ScalableTag<std::int32_t> d32;
    const hn::Rebind<std::uint8_t, decltype(d32)> dq8;
    const auto n32 = static_cast<std::int64_t>(hn::Lanes(d32));
    for (std::size_t b = 0; b < RegisterPlaces<D>::kBlocks; ++b) {
        const std::int64_t first = i + static_cast<std::int64_t>(b) * kPiece;
        const std::int64_t xFirst = x + first * stepX;
        const std::int64_t xLast = xFirst + (kPiece - 1) * stepX;
        const std::int64_t base = std::min(xFirst, xLast) >> 16;
        places.base[b] = base;
        const auto start = hn::Set(d32, static_cast<std::int32_t>(xFirst - (base << 16)));
        const auto yStart = hn::Set(d32, static_cast<std::int32_t>(yf + first * stepY));
        for (std::int64_t s = 0; s < kPiece; s += n32) {
            const auto j = hn::Iota(d32, static_cast<std::int32_t>(s));
            const auto rx =
                hn::Add(start, hn::Mul(j, hn::Set(d32, static_cast<std::int32_t>(stepX))));
            const auto ry =
                hn::Add(yStart, hn::Mul(j, hn::Set(d32, static_cast<std::int32_t>(stepY))));
            const std::size_t at = b * kPiece + static_cast<std::size_t>(s);
            hn::StoreU(hn::DemoteTo(dq8, hn::ShiftRight<16>(rx)), dq8, places.index + at);
            hn::Store(hn::And(rx, hn::Set(d32, 0xFFFF)), d32, places.fx + at);
            hn::Store(ry, d32, places.fy + at);
        }
    }
}

// The samples at each pixel's place (and, with `next`, one sample further on) of a line.
template <class D>
HWY_INLINE hn::Vec<D> samplesOf(D d8, const std::uint8_t* line, const RegisterPlaces<D>& places,
                                std::int64_t next) {
    const std::uint8_t* from[RegisterPlaces<D>::kBlocks];
    for (std::size_t b = 0; b < RegisterPlaces<D>::kBlocks; ++b)
        from[b] = line + places.base[b] + next;
    return hn::TableLookupBytes(loadPieces(d8, from), hn::Load(d8, places.index));
}

// Nearest: s0 + (((s1 - s0) f) >> 8) equals (s0 (256 - f) + s1 f) >> 8, which stays within
// 16 bits.
template <class D>
HWY_INLINE hn::Vec<D> blendPlanes(D d8, hn::Vec<D> s0, hn::Vec<D> s1, std::uint16_t f) {
    const hn::Repartition<std::uint16_t, D> d16;
    const auto w0 = hn::Set(d16, static_cast<std::uint16_t>(256 - f));
    const auto w1 = hn::Set(d16, f);
    const auto blend = [&](auto a, auto b) {
        return hn::ShiftRight<8>(hn::Add(hn::Mul(a, w0), hn::Mul(b, w1)));
    };
    const auto a = hn::BitCast(d16, s0);
    const auto b = hn::BitCast(d16, s1);
    const auto low = hn::Set(d16, 0xFF);
    const auto even = blend(hn::And(a, low), hn::And(b, low));
    const auto odd = blend(hn::ShiftRight<8>(a), hn::ShiftRight<8>(b));
    return hn::BitCast(d8, hn::Or(even, hn::ShiftLeft<8>(odd)));
}

// Trilinear values of one register of pixels from their eight samples (planes q, lines Y and
// Y + 1, samples X and X + 1), written as bytes.
template <class D>
HWY_INLINE void trilinear(D d8, const hn::Vec<D> (&v)[2][2][2], const RegisterPlaces<D>& places,
                          double fz, std::uint8_t* out) {
    constexpr std::size_t kLanes = RegisterPlaces<D>::kLanes;
    alignas(64) std::uint8_t samples[2][2][2][kLanes];
    for (int q = 0; q < 2; ++q)
        for (int l = 0; l < 2; ++l)
            for (int s = 0; s < 2; ++s)
                hn::Store(v[q][l][s], d8, samples[q][l][s]);
    const hn::ScalableTag<std::int32_t> d32;
    const hn::Rebind<std::uint8_t, decltype(d32)> dq8;
    const hn::Half<decltype(d32)> dh32;
    const hn::Rebind<double, decltype(dh32)> df;
    const auto n32 = hn::Lanes(d32);
    const auto whole = hn::Set(d32, 65536);
    const auto scale = hn::Set(df, 1.0 / 4294967296.0);
    const auto toward = hn::Set(df, fz);
    const auto away = hn::Set(df, 1.0 - fz);
    const auto half = hn::Set(df, 0.5);
    for (std::size_t at = 0; at < kLanes; at += n32) {
        const auto fx = hn::Load(d32, places.fx + at);
        const auto fy = hn::Load(d32, places.fy + at);
        const auto gx = hn::Sub(whole, fx);
        const auto sample = [&](int q, int l, int s) {
            return hn::BitCast(d32, hn::PromoteTo(d32, hn::LoadU(dq8, samples[q][l][s] + at)));
        };
        // Along x within each line: at most 12 + 16 bits, exact in 32.
        hn::Vec<decltype(d32)> line[2][2];
        for (int q = 0; q < 2; ++q)
            for (int l = 0; l < 2; ++l)
                line[q][l] = hn::Add(hn::Mul(sample(q, l, 1), fx), hn::Mul(sample(q, l, 0), gx));
        const auto wide = [&](auto v32, bool upper) {
            return hn::PromoteTo(df, upper ? hn::UpperHalf(dh32, v32) : hn::LowerHalf(dh32, v32));
        };
        hn::Vec<decltype(dh32)> results[2];
        for (int h = 0; h < 2; ++h) {
            const bool upper = h == 1;
            const auto fyd = wide(fy, upper);
            const auto gyd = wide(hn::Sub(whole, fy), upper);
            // The bilinear sum of plane q: below 2^45, exact; scaled by a power of two.
            const auto bilinear = [&](int q) {
                const auto sum = hn::Add(hn::Mul(fyd, wide(line[q][1], upper)),
                                         hn::Mul(gyd, wide(line[q][0], upper)));
                return hn::Mul(sum, scale);
            };
            const auto value = hn::Add(hn::Mul(toward, bilinear(1)), hn::Mul(away, bilinear(0)));
            results[h] = hn::DemoteTo(dh32, hn::Add(value, half));
        }
        const auto rounded = hn::And(hn::Combine(d32, results[1], results[0]), hn::Set(d32, 0xFF));
        hn::StoreU(hn::DemoteTo(dq8, rounded), dq8, out + at);
    }
}

// The values of the first pixels of an 8-bit run of `count` pixels on `lines`, a register at a
// time while every block's pieces lie inside the lines; gives how many pixels were done.
template <class D>
HWY_INLINE std::int64_t runInRegisters(D d8, const RunLines& lines, std::int64_t samples,
                                       std::int64_t x, std::int64_t yf, std::int64_t z,
                                       std::int64_t stepX, std::int64_t stepY, bool interpolate,
                                       std::int64_t count, std::uint8_t* out) {
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    const auto f = static_cast<std::uint16_t>((z >> 8) & 0xFF);
    const double fz = static_cast<double>(z & 0xFFFF) / 65536.0;
    const std::int64_t reach = kPiece + (interpolate ? 1 : 0);
    RegisterPlaces<D> places;
    std::int64_t i = 0;
    for (; i + n <= count; i += n) {
        placePixels(d8, x, yf, stepX, stepY, i, places);
        bool inside = true;
        for (const std::int64_t base : places.base)
            inside = inside && base + reach <= samples;
        if (!inside)
            break;
        if (!interpolate) {
            const auto s0 = samplesOf(d8, lines.line[0][0], places, 0);
            const auto s1 = samplesOf(d8, lines.line[1][0], places, 0);
            hn::StoreU(blendPlanes(d8, s0, s1, f), d8, out + i);
            continue;
        }
        hn::Vec<D> v[2][2][2];
        for (int q = 0; q < 2; ++q)
            for (int l = 0; l < 2; ++l)
                for (int s = 0; s < 2; ++s)
                    v[q][l][s] = samplesOf(d8, lines.line[q][l], places, s);
        trilinear(d8, v, places, fz, out + i);
    }
    return i;
}

#endif // HWY_TARGET != HWY_SCALAR

void SectionSpanValuesVector(void* values, const SectionPlanes& planes, std::int32_t sampleType,
                             const SectionSpan& span, bool interpolate) {
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<std::uint8_t> d8;
    const bool movesSlowly = span.stepX >= -65536 && span.stepX <= 65536;
    if (sampleType != SampleType::k12Bit && movesSlowly) {
        auto* out = static_cast<std::uint8_t*>(values);
        const auto lineOf = [&](int q, std::int64_t y) -> const std::uint8_t* {
            if (planes.blocks[q] != nullptr)
                return planes.blocks[q] + y * planes.lineBytes;
            return reinterpret_cast<const std::uint8_t*>(planes.lines[q][y]);
        };
        std::int64_t i = 0;
        while (i < span.count) {
            // The run of pixels from i that stay on line Y.
            const std::int64_t y = span.y + i * span.stepY;
            const std::int64_t line = y >> 16;
            std::int64_t run = span.count - i;
            if (span.stepY > 0)
                run = std::min(run, (((line + 1) << 16) - y + span.stepY - 1) / span.stepY);
            else if (span.stepY < 0)
                run = std::min(run, (y - (line << 16)) / -span.stepY + 1);
            RunLines lines;
            for (int q = 0; q < 2; ++q) {
                lines.line[q][0] = lineOf(q, line);
                lines.line[q][1] = interpolate ? lineOf(q, line + 1) : nullptr;
            }
            const std::int64_t x = span.x + i * span.stepX;
            const std::int64_t done =
                runInRegisters(d8, lines, planes.samples, x, y - (line << 16), span.z, span.stepX,
                               span.stepY, interpolate, run, out + i);
            if (done < run) {
                SectionSpan rest = span;
                rest.first = static_cast<std::int32_t>(span.first + i + done);
                rest.count = static_cast<std::int32_t>(run - done);
                rest.x = x + done * span.stepX;
                rest.y = y + done * span.stepY;
                scalar::SectionSpanValues(out + i + done, planes, sampleType, rest, interpolate);
            }
            i += run;
        }
        return;
    }
#endif
    scalar::SectionSpanValues(values, planes, sampleType, span, interpolate);
}

// Each 8-bit value's colour table entry added to the pixels with saturation, the table's
// planes worked out by their forms.
void AddSectionBytesSaturatedVector(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                                    const std::uint8_t* values, std::int64_t count,
                                    const std::uint8_t* colourTable,
                                    const ColourTablePlanes& planes) {
    std::int64_t i = 0;
#if HWY_TARGET == HWY_SCALAR
    (void)planes;
#else
    const hn::ScalableTag<std::uint8_t> d8;
    using V = hn::Vec<decltype(d8)>;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    for (; i + n <= count; i += n) {
        const auto x = hn::LoadU(d8, values + i);
        std::uint8_t* out = pixels + bytesPerPixel * i;
        V pixel[4];
        if (bytesPerPixel == 4)
            hn::LoadInterleaved4(d8, out, pixel[0], pixel[1], pixel[2], pixel[3]);
        else
            hn::LoadInterleaved3(d8, out, pixel[0], pixel[1], pixel[2]);
        for (int p = 0; p < 3; ++p)
            pixel[p] = hn::SaturatedAdd(pixel[p], planeValues(d8, planes, p, x));
        if (bytesPerPixel == 4)
            hn::StoreInterleaved4(pixel[0], pixel[1], pixel[2], pixel[3], d8, out);
        else
            hn::StoreInterleaved3(pixel[0], pixel[1], pixel[2], d8, out);
    }
#endif
    scalar::AddSectionValuesSaturated(pixels + bytesPerPixel * i, bytesPerPixel, values + i,
                                      SampleType::k8Bit, count - i, colourTable);
}

// Each 8-bit value's lookup table entry added to the 16-bit sums: the low and high byte of each
// word looked up in their planes and joined, the sums read and written three words a pixel.
void AddSectionBytesToSumsVector(std::uint16_t* sums, const std::uint8_t* values,
                                 std::int64_t count, const std::uint16_t* lookupTable,
                                 const LookupTablePlanes& planes) {
    std::int64_t i = 0;
#if HWY_TARGET == HWY_SCALAR
    (void)planes;
#else
    const hn::ScalableTag<std::uint8_t> d8;
    const hn::Half<decltype(d8)> dh8;
    const hn::Repartition<std::uint16_t, decltype(d8)> d16; // as many lanes as dh8
    using W = hn::Vec<decltype(d16)>;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    const auto h = static_cast<std::int64_t>(hn::Lanes(d16));
    for (; i + n <= count; i += n) {
        const ByteLookup<decltype(d8)> lookup(d8, hn::LoadU(d8, values + i));
        W lower[3], upper[3];
        hn::LoadInterleaved3(d16, sums + 3 * i, lower[0], lower[1], lower[2]);
        hn::LoadInterleaved3(d16, sums + 3 * (i + h), upper[0], upper[1], upper[2]);
        for (int p = 0; p < 3; ++p) {
            const auto low = lookup.Of(planes.low[p]);
            const auto high = lookup.Of(planes.high[p]);
            const auto words = [&](auto lowHalf, auto highHalf) {
                return hn::Or(hn::PromoteTo(d16, lowHalf),
                              hn::ShiftLeft<8>(hn::PromoteTo(d16, highHalf)));
            };
            lower[p] = hn::Add(lower[p], words(hn::LowerHalf(dh8, low), hn::LowerHalf(dh8, high)));
            upper[p] = hn::Add(upper[p], words(hn::UpperHalf(dh8, low), hn::UpperHalf(dh8, high)));
        }
        hn::StoreInterleaved3(lower[0], lower[1], lower[2], d16, sums + 3 * i);
        hn::StoreInterleaved3(upper[0], upper[1], upper[2], d16, sums + 3 * (i + h));
    }
#endif
    scalar::AddSectionValues(sums + 3 * i, values + i, SampleType::k8Bit, count - i, lookupTable);
}

// Sums to levels, through the palette's planes, interleaved with a fourth byte of 0.
void FinishSectionAccumulatorVector(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                                    const std::uint16_t* sums, std::int64_t count,
                                    const ColourTablePlanes* palette) {
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<std::uint8_t> d8;
    const hn::Half<decltype(d8)> dh8;
    const hn::Repartition<std::uint16_t, decltype(d8)> d16; // as many lanes as dh8
    const hn::RebindToSigned<decltype(d16)> di16;
    using V = hn::Vec<decltype(d8)>;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    const auto h = static_cast<std::int64_t>(hn::Lanes(d16));
    const auto levelsOf = [&](const std::uint16_t* from, hn::Vec<decltype(dh8)>* level) {
        hn::Vec<decltype(d16)> c[3];
        hn::LoadInterleaved3(d16, from, c[0], c[1], c[2]);
        for (int p = 0; p < 3; ++p)
            level[p] = hn::DemoteTo(
                dh8, hn::BitCast(di16, hn::ShiftRight<4>(hn::Min(c[p], hn::Set(d16, 4095)))));
    };
    for (; i + n <= count; i += n) {
        hn::Vec<decltype(dh8)> lower[3], upper[3];
        levelsOf(sums + 3 * i, lower);
        levelsOf(sums + 3 * (i + h), upper);
        V level[3];
        for (int p = 0; p < 3; ++p) {
            level[p] = hn::Combine(d8, upper[p], lower[p]);
            if (palette != nullptr)
                level[p] = ByteLookup<decltype(d8)>(d8, level[p]).Of(palette->plane[p]);
        }
        std::uint8_t* out = pixels + bytesPerPixel * i;
        if (bytesPerPixel == 4)
            hn::StoreInterleaved4(level[0], level[1], level[2], hn::Zero(d8), d8, out);
        else
            hn::StoreInterleaved3(level[0], level[1], level[2], d8, out);
    }
#endif
    scalar::FinishSectionAccumulator(pixels + bytesPerPixel * i, bytesPerPixel, sums + 3 * i,
                                     count - i, palette);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

HWY_EXPORT(SectionKernelTargetVector);
HWY_EXPORT(SectionSpanValuesVector);
HWY_EXPORT(AddSectionBytesSaturatedVector);
HWY_EXPORT(AddSectionBytesToSumsVector);
HWY_EXPORT(FinishSectionAccumulatorVector);

namespace vector {

std::int64_t SectionKernelTargets() {
    return HWY_TARGETS;
}

std::int64_t SectionKernelTarget() {
    return HWY_DYNAMIC_DISPATCH(SectionKernelTargetVector)();
}

void SectionSpanValues(void* values, const SectionPlanes& planes, std::int32_t sampleType,
                       const SectionSpan& span, bool interpolate) {
    HWY_DYNAMIC_DISPATCH(SectionSpanValuesVector)(values, planes, sampleType, span, interpolate);
}

void AddSectionBytesSaturated(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                              const std::uint8_t* values, std::int64_t count,
                              const std::uint8_t* colourTable, const ColourTablePlanes& planes) {
    HWY_DYNAMIC_DISPATCH(AddSectionBytesSaturatedVector)
    (pixels, bytesPerPixel, values, count, colourTable, planes);
}

void AddSectionBytesToSums(std::uint16_t* sums, const std::uint8_t* values, std::int64_t count,
                           const std::uint16_t* lookupTable, const LookupTablePlanes& planes) {
    HWY_DYNAMIC_DISPATCH(AddSectionBytesToSumsVector)(sums, values, count, lookupTable, planes);
}

void FinishSectionAccumulator(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                              const std::uint16_t* sums, std::int64_t count,
                              const ColourTablePlanes* palette) {
    HWY_DYNAMIC_DISPATCH(FinishSectionAccumulatorVector)
    (pixels, bytesPerPixel, sums, count, palette);
}

} // namespace vector
} // namespace ostra
#endif
