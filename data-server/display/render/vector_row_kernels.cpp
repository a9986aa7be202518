// The vector row converters, compiled once per target by Highway and chosen at run time. Each
// loop handles whole vectors and leaves the last pixels to the plain loop, so no byte beyond a
// row is read or written.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/display/render/vector_row_kernels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/vector_row_kernels_p.h>

#include <algorithm>
#include <cstring>
#include <utility>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Pixels as 32-bit lanes. The loads and stores copy bytes (no typed access in C++), so a row
// at any byte address is fine.
std::uint32_t* asWords(std::uint8_t* bytes) {
    return reinterpret_cast<std::uint32_t*>(bytes);
}
const std::uint32_t* asWords(const std::uint8_t* bytes) {
    return reinterpret_cast<const std::uint32_t*>(bytes);
}

void WordRgbToPixelsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                           const std::uint16_t* source, std::int64_t count, bool reversed) {
    const hn::ScalableTag<std::uint16_t> d16;
    const hn::RebindToSigned<decltype(d16)> di16;
    const hn::Rebind<std::uint8_t, decltype(d16)> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d16));
    const auto full = hn::Set(d16, 4095);
    const auto toByte = [&](auto v) {
        if (reversed)
            v = hn::Reverse(d16, v);
        return hn::DemoteTo(d8, hn::BitCast(di16, hn::ShiftRight<4>(hn::Min(v, full))));
    };
    std::int64_t i = 0;
    for (; i + n <= count; i += n) {
        const std::uint16_t* in = reversed ? source - 3 * (i + n) : source + 3 * i;
        hn::Vec<decltype(d16)> b, g, r;
        hn::LoadInterleaved3(d16, in, b, g, r);
        std::uint8_t* out = destination + i * bytesPerPixel;
        if (bytesPerPixel == 3) {
            hn::StoreInterleaved3(toByte(b), toByte(g), toByte(r), d8, out);
        } else {
            hn::Vec<decltype(d8)> ob, og, orr, fourth;
            hn::LoadInterleaved4(d8, out, ob, og, orr, fourth);
            hn::StoreInterleaved4(toByte(b), toByte(g), toByte(r), fourth, d8, out);
        }
    }
    scalar::WordRgbToPixels(destination + i * bytesPerPixel, bytesPerPixel,
                            reversed ? source - 3 * i : source + 3 * i, count - i, reversed);
}

void GreyToPixelsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint32_t* source, std::int64_t count, bool reversed) {
    const hn::ScalableTag<std::uint32_t> d32;
    const hn::RebindToSigned<decltype(d32)> di32;
    const hn::Rebind<std::uint8_t, decltype(d32)> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d32));
    std::int64_t i = 0;
    for (; i + n <= count; i += n) {
        auto v = hn::LoadU(d32, reversed ? source - (i + n) : source + i);
        if (reversed)
            v = hn::Reverse(d32, v);
        v = hn::Min(v, hn::Set(d32, 255));
        std::uint8_t* out = destination + i * bytesPerPixel;
        if (bytesPerPixel == 3) {
            const auto grey = hn::DemoteTo(d8, hn::BitCast(di32, v));
            hn::StoreInterleaved3(grey, grey, grey, d8, out);
        } else {
            const auto old = hn::LoadU(d32, asWords(out));
            const auto pixel = hn::Or(hn::And(old, hn::Set(d32, 0xFF000000u)),
                                      hn::Mul(v, hn::Set(d32, 0x010101u)));
            hn::StoreU(pixel, d32, asWords(out));
        }
    }
    scalar::IntensityToPixels(destination + i * bytesPerPixel, bytesPerPixel,
                              reversed ? source - i : source + i, nullptr, count - i, reversed);
}

void ReversePixelsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                         const std::uint8_t* source, std::int64_t count) {
    std::int64_t i = 0;
    if (bytesPerPixel == 4) {
        const hn::ScalableTag<std::uint32_t> d32;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d32));
        for (; i + n <= count; i += n) {
            const auto v = hn::LoadU(d32, asWords(source + 4 * (count - i - n)));
            hn::StoreU(hn::Reverse(d32, v), d32, asWords(destination + 4 * i));
        }
    } else {
        const hn::ScalableTag<std::uint16_t> d16;
        const hn::RebindToSigned<decltype(d16)> di16;
        const hn::Rebind<std::uint8_t, decltype(d16)> d8;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d16));
        const auto reverse = [&](auto v) {
            return hn::DemoteTo(d8, hn::BitCast(di16, hn::Reverse(d16, hn::PromoteTo(d16, v))));
        };
        for (; i + n <= count; i += n) {
            hn::Vec<decltype(d8)> b, g, r;
            hn::LoadInterleaved3(d8, source + 3 * (count - i - n), b, g, r);
            hn::StoreInterleaved3(reverse(b), reverse(g), reverse(r), d8, destination + 3 * i);
        }
    }
    scalar::ReversePixels(destination + i * bytesPerPixel, bytesPerPixel, source, count - i);
}

void CopyBytesIntoComponentVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                                  const std::uint8_t* samples, std::int64_t count) {
    // The vector reads and writes reach into the pixel after the block (the component byte may
    // be the last of its pixel), so a block runs only while a further pixel follows it.
    std::int64_t i = 0;
    if (bytesPerPixel == 4) {
        const hn::ScalableTag<std::uint32_t> d32;
        const hn::Rebind<std::uint8_t, decltype(d32)> d8;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d32));
        for (; i + n < count; i += n) {
            std::uint32_t* out = asWords(destination + 4 * i);
            const auto old = hn::LoadU(d32, out);
            const auto s = hn::PromoteTo(d32, hn::LoadU(d8, samples + i));
            hn::StoreU(hn::Or(hn::And(old, hn::Set(d32, ~0xFFu)), s), d32, out);
        }
    } else {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2
        // 32 samples fill every third byte of 96 in three 32-byte parts. A byte shuffle stays
        // within its 16-byte half, so each half shuffles its own window of samples, starting
        // at sample kFrom[half] (the first whose byte lies in that half).
        const hn::FixedTag<std::uint8_t, 32> dw;
        const hn::FixedTag<std::uint8_t, 16> dh;
        static constexpr std::int64_t kFrom[6] = {0, 6, 11, 16, 22, 27};
        alignas(32) static constexpr std::uint8_t kPlace[3][32] = {
            {0,    0x80, 0x80, 1,    0x80, 0x80, 2,    0x80, 0x80, 3,    0x80,
             0x80, 4,    0x80, 0x80, 5,    0x80, 0x80, 0,    0x80, 0x80, 1,
             0x80, 0x80, 2,    0x80, 0x80, 3,    0x80, 0x80, 4,    0x80},
            {0x80, 0,    0x80, 0x80, 1,    0x80, 0x80, 2,    0x80, 0x80, 3,
             0x80, 0x80, 4,    0x80, 0x80, 0,    0x80, 0x80, 1,    0x80, 0x80,
             2,    0x80, 0x80, 3,    0x80, 0x80, 4,    0x80, 0x80, 5},
            {0x80, 0x80, 0,    0x80, 0x80, 1,    0x80, 0x80, 2,    0x80, 0x80,
             3,    0x80, 0x80, 4,    0x80, 0x80, 0,    0x80, 0x80, 1,    0x80,
             0x80, 2,    0x80, 0x80, 3,    0x80, 0x80, 4,    0x80, 0x80}};
        using W = hn::Vec<decltype(dw)>;
        W place[3], kept[3];
        for (int part = 0; part < 3; ++part) {
            place[part] = hn::Load(dw, kPlace[part]);
            kept[part] = hn::VecFromMask(dw, hn::Eq(place[part], hn::Set(dw, 0x80)));
        }
        // The last window reads 16 samples from sample 27.
        for (; i + 43 <= count; i += 32) {
            std::uint8_t* out = destination + 3 * i;
#pragma GCC unroll 3
            for (int part = 0; part < 3; ++part) {
                const auto window =
                    hn::Combine(dw, hn::LoadU(dh, samples + i + kFrom[2 * part + 1]),
                                hn::LoadU(dh, samples + i + kFrom[2 * part]));
                const auto old = hn::LoadU(dw, out + 32 * part);
                const auto placed = hn::TableLookupBytesOr0(window, place[part]);
                hn::StoreU(hn::Or(hn::And(old, kept[part]), placed), dw, out + 32 * part);
            }
        }
#endif
#if HWY_TARGET != HWY_SCALAR
        // 16 samples fill every third byte of 48: three shuffles of the samples into place,
        // each merged with the bytes kept. Byte j of part k takes sample (16 k + j) / 3 where
        // 16 k + j is a multiple of 3; 0x80 shuffles in 0.
        const hn::FixedTag<std::uint8_t, 16> d8;
        alignas(16) static constexpr std::uint8_t kSpread[3][16] = {
            {0, 0x80, 0x80, 1, 0x80, 0x80, 2, 0x80, 0x80, 3, 0x80, 0x80, 4, 0x80, 0x80, 5},
            {0x80, 0x80, 6, 0x80, 0x80, 7, 0x80, 0x80, 8, 0x80, 0x80, 9, 0x80, 0x80, 10, 0x80},
            {0x80, 11, 0x80, 0x80, 12, 0x80, 0x80, 13, 0x80, 0x80, 14, 0x80, 0x80, 15, 0x80, 0x80}};
        using V = hn::Vec<decltype(d8)>;
        V spread[3], keep[3];
        for (int part = 0; part < 3; ++part) {
            spread[part] = hn::Load(d8, kSpread[part]);
            keep[part] = hn::VecFromMask(d8, hn::Eq(spread[part], hn::Set(d8, 0x80)));
        }
        for (; i + 16 < count; i += 16) {
            const auto s = hn::LoadU(d8, samples + i);
            std::uint8_t* out = destination + 3 * i;
#pragma GCC unroll 3
            for (int part = 0; part < 3; ++part) {
                const auto old = hn::LoadU(d8, out + 16 * part);
                const auto placed = hn::TableLookupBytesOr0(s, spread[part]);
                hn::StoreU(hn::Or(hn::And(old, keep[part]), placed), d8, out + 16 * part);
            }
        }
#endif
    }
    scalar::CopyBytesIntoComponent(destination + i * bytesPerPixel, bytesPerPixel, samples + i,
                                   count - i);
}

void CopyMaskedBytesVector(std::uint8_t* destination, const std::uint8_t* source,
                           const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count) {
    const hn::ScalableTag<std::uint8_t> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    const std::int32_t shift = firstBit & 7;
    std::int64_t head = 0;
    if (shift != 0) {
        head = std::min<std::int64_t>(8 - shift, count);
        scalar::CopyMaskedBytes(destination, source, mask, shift, head);
        ++mask;
    }
    std::int64_t i = head;
    if (n % 8 == 0) {
        for (; i + n <= count; i += n) {
            const auto take = hn::LoadMaskBits(d8, mask + (i - head) / 8);
            const auto v =
                hn::IfThenElse(take, hn::LoadU(d8, source + i), hn::LoadU(d8, destination + i));
            hn::StoreU(v, d8, destination + i);
        }
    }
    if (i < count)
        scalar::CopyMaskedBytes(destination + i, source + i, mask + (i - head) / 8, 0, count - i);
}

// Table indices of the pixels i .. i + lanes - 1 (counted in source order).
#if HWY_TARGET != HWY_SCALAR
template <class D>
hn::Vec<D> mixIndices(D d32, const MixKernel& k, const std::uint8_t* first,
                      const std::uint8_t* second, std::int64_t i) {
    const hn::Rebind<std::uint16_t, D> d16;
    const hn::Rebind<std::uint8_t, D> d8;
    if (!k.half) {
        if (k.sampleBytes == 1)
            return hn::PromoteTo(d32, hn::LoadU(d8, first + i));
        const auto* words = reinterpret_cast<const std::uint16_t*>(first + 2 * i);
        return hn::And(hn::PromoteTo(d32, hn::LoadU(d16, words)), hn::Set(d32, 0x0FFFu));
    }
    if (k.sampleBytes == 1) {
        // Each 16-bit lane holds the pair of bytes 2x, 2x + 1.
        const auto pairSum = [&](const std::uint8_t* row) {
            const auto v = hn::LoadU(d16, reinterpret_cast<const std::uint16_t*>(row + 2 * i));
            return hn::Add(hn::And(v, hn::Set(d16, 0xFF)), hn::ShiftRight<8>(v));
        };
        return hn::ShiftRight<2>(hn::PromoteTo(d32, hn::Add(pairSum(first), pairSum(second))));
    }
    // Each 32-bit lane holds the pair of words 2x, 2x + 1; each keeps its low 12 bits.
    const auto pairSum = [&](const std::uint8_t* row) {
        const auto v = hn::LoadU(d32, reinterpret_cast<const std::uint32_t*>(row + 4 * i));
        return hn::Add(hn::And(v, hn::Set(d32, 0x0FFFu)),
                       hn::And(hn::ShiftRight<16>(v), hn::Set(d32, 0x0FFFu)));
    };
    return hn::ShiftRight<2>(hn::Add(pairSum(first), pairSum(second)));
}
#endif

// 4-byte pixels: the entries are gathered as 32-bit words and stored, or added byte by byte
// with saturation (the fourth byte kept). 3-byte pixels take the plain loop.
void MixColoursVector(const MixKernel& k, std::uint8_t* destination, const std::uint8_t* first,
                      const std::uint8_t* second, const std::uint8_t* table, std::int64_t count) {
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR // one lane gains nothing over the plain loop
    if (k.bytesPerPixel == 4) {
        const hn::ScalableTag<std::uint32_t> d32;
        const hn::RebindToSigned<decltype(d32)> di32;
        const hn::Repartition<std::uint8_t, decltype(d32)> d8;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d32));
        const auto* entries = reinterpret_cast<const std::int32_t*>(table);
        for (; i + n <= count; i += n) {
            auto index = mixIndices(d32, k, first, second, k.reversed ? count - i - n : i);
            if (k.reversed)
                index = hn::Reverse(d32, index);
            const auto colours =
                hn::BitCast(d32, hn::GatherIndex(di32, entries, hn::BitCast(di32, index)));
            std::uint32_t* out = asWords(destination + 4 * i);
            if (!k.add) {
                hn::StoreU(colours, d32, out);
                continue;
            }
            const auto bgr = hn::And(colours, hn::Set(d32, 0x00FFFFFFu));
            const auto sum =
                hn::SaturatedAdd(hn::BitCast(d8, hn::LoadU(d32, out)), hn::BitCast(d8, bgr));
            hn::StoreU(hn::BitCast(d32, sum), d32, out);
        }
    }
#endif
    const std::int64_t sourceSkip = k.reversed ? 0 : (k.half ? 2 : 1) * i * k.sampleBytes;
    scalar::MixColours(k, destination + i * k.bytesPerPixel, first + sourceSkip,
                       second == nullptr ? nullptr : second + sourceSkip, table, count - i);
}

#if HWY_TARGET != HWY_SCALAR
// The lanes of a byte register in reverse order.
template <class D>
HWY_INLINE hn::Vec<D> reverseBytes(D d8, hn::Vec<D> v) {
    const hn::Repartition<std::uint16_t, D> d16;
    const auto words = hn::Reverse(d16, hn::BitCast(d16, v));
    return hn::BitCast(d8, hn::Or(hn::ShiftLeft<8>(words), hn::ShiftRight<8>(words)));
}

// A sample's bits 4 .. 7, each spread over its byte: they choose among the 16 slices of 16
// entries. The shifts are of 16-bit lanes; what they carry into the next byte lies below its
// sign bit, which alone is spread (some targets blend by every bit of the mask).
template <class D>
struct SliceBits {
    hn::Vec<hn::RebindToSigned<D>> bit[4];
    HWY_INLINE SliceBits(D d8, hn::Vec<D> x) {
        const hn::RebindToSigned<D> di8;
        const hn::Repartition<std::uint16_t, D> d16;
        const auto wide = hn::BitCast(d16, x);
        bit[0] = hn::BroadcastSignBit(hn::BitCast(di8, hn::ShiftLeft<3>(wide)));
        bit[1] = hn::BroadcastSignBit(hn::BitCast(di8, hn::ShiftLeft<2>(wide)));
        bit[2] = hn::BroadcastSignBit(hn::BitCast(di8, hn::ShiftLeft<1>(wide)));
        bit[3] = hn::BroadcastSignBit(hn::BitCast(di8, x));
    }
};

// Entries First .. First + Count - 1 of a 256-byte plane for samples whose low four bits are
// `low`: each slice of 16 is one in-register byte shuffle, and the slices are narrowed down
// pairwise by the sample's bits 4, 5, 6 and 7.
template <int First, int Count, class D>
HWY_INLINE hn::Vec<hn::RebindToSigned<D>> lookUpSlices(D d8, const std::uint8_t* plane,
                                                       hn::Vec<D> low, const SliceBits<D>& bits) {
    const hn::RebindToSigned<D> di8;
    if constexpr (Count == 1) {
        return hn::BitCast(di8, hn::TableLookupBytes(hn::LoadDup128(d8, plane + 16 * First), low));
    } else {
        constexpr int kLevel = Count == 2 ? 0 : Count == 4 ? 1 : Count == 8 ? 2 : 3;
        const auto lower = lookUpSlices<First, Count / 2>(d8, plane, low, bits);
        const auto upper = lookUpSlices<First + Count / 2, Count / 2>(d8, plane, low, bits);
        return hn::IfNegativeThenElse(bits.bit[kLevel], upper, lower);
    }
}

// The planes named by the bits of `Planes` of the entries of the samples x, looked up with
// byte shuffles over 16-entry slices, which beats gathering 32-bit entries.
template <unsigned Planes, class D>
HWY_INLINE void lookUpPlanes(D d8, const ColourTablePlanes& table, hn::Vec<D> x,
                             hn::Vec<D>* bytes) {
#if HWY_TARGET == HWY_AVX3_DL
    // Two 128-entry two-table byte permutes, the sample's bit 7 choosing between them.
    const __mmask64 upperHalf = _mm512_movepi8_mask(x.raw);
#pragma GCC unroll 4
    for (int p = 0; p < 4; ++p) {
        if (((Planes >> p) & 1) == 0)
            continue;
        const std::uint8_t* plane = table.plane[p];
        const __m512i lower = _mm512_permutex2var_epi8(_mm512_load_si512(plane), x.raw,
                                                       _mm512_load_si512(plane + 64));
        const __m512i upper = _mm512_permutex2var_epi8(_mm512_load_si512(plane + 128), x.raw,
                                                       _mm512_load_si512(plane + 192));
        bytes[p] = hn::Vec<D>{_mm512_mask_blend_epi8(upperHalf, lower, upper)};
    }
#else
    const auto low = hn::And(x, hn::Set(d8, 0x0F));
    const SliceBits<D> bits(d8, x);
#pragma GCC unroll 4
    for (int p = 0; p < 4; ++p)
        if ((Planes >> p) & 1)
            bytes[p] = hn::BitCast(d8, lookUpSlices<0, 16>(d8, table.plane[p], low, bits));
#endif
}

// Looks up the colour planes (blue, green, red) that vary, through the lookUpPlanes made
// for exactly that set.
template <class D, unsigned... Sets>
HWY_INLINE void lookUpColourPlanes(D d8, const ColourTablePlanes& table, hn::Vec<D> x,
                                   hn::Vec<D>* bytes, std::integer_sequence<unsigned, Sets...>) {
    const unsigned varying = table.varyingPlanes & 7u;
    ((varying == Sets ? lookUpPlanes<Sets>(d8, table, x, bytes) : void()), ...);
}

// Blue, green and red (and with `fourth` the fourth byte) of the entries of the samples x.
// A plane that holds one value throughout is that value; only the others are looked up.
template <class D>
HWY_INLINE void entryBytes(D d8, const ColourTablePlanes& table, hn::Vec<D> x, bool fourth,
                           hn::Vec<D>* bytes) {
    lookUpColourPlanes(d8, table, x, bytes, std::make_integer_sequence<unsigned, 8>());
    if (fourth && (table.varyingPlanes & 8u) != 0)
        lookUpPlanes<8>(d8, table, x, bytes);
    for (int p = 0; p < (fourth ? 4 : 3); ++p)
        if (((table.varyingPlanes >> p) & 1u) == 0)
            bytes[p] = hn::Set(d8, table.plane[p][0]);
}
#endif

#if HWY_TARGET != HWY_SCALAR
// The blue, green and red columns of a 256-entry colour table as planes.
template <class D>
HWY_INLINE void splitColourColumns(D d8, const std::uint8_t* table, ColourTablePlanes& planes) {
    const auto n = hn::Lanes(d8);
    for (std::size_t e = 0; e < 256; e += n) {
        hn::Vec<D> column[4];
        hn::LoadInterleaved4(d8, table + 4 * e, column[0], column[1], column[2], column[3]);
        for (int p = 0; p < 3; ++p)
            hn::Store(column[p], d8, planes.plane[p] + e);
    }
}
#endif

// Samples through a 256-byte table into one colour byte of each pixel: a block of samples is
// looked up in registers, then the bytes are placed as CopyBytesIntoComponent places them.
void LookupBytesIntoComponentVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                                    const std::uint8_t* samples, const std::uint8_t* table,
                                    std::int64_t count) {
#if HWY_TARGET == HWY_SCALAR // one lane gains nothing over the plain loop
    scalar::LookupBytesIntoComponent(destination, bytesPerPixel, samples, table, count);
#else
    const hn::ScalableTag<std::uint8_t> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    constexpr std::int64_t kBlock = 512; // a multiple of every target's lanes
    ColourTablePlanes planes;
    std::memcpy(planes.plane[0], table, 256);
    alignas(64) std::uint8_t looked[kBlock];
    for (std::int64_t done = 0; done < count; done += kBlock) {
        const std::int64_t block = std::min(kBlock, count - done);
        std::int64_t i = 0;
        for (; i + n <= block; i += n) {
            hn::Vec<decltype(d8)> bytes[4];
            lookUpPlanes<1>(d8, planes, hn::LoadU(d8, samples + done + i), bytes);
            hn::Store(bytes[0], d8, looked + i);
        }
        for (; i < block; ++i)
            looked[i] = table[samples[done + i]];
        CopyBytesIntoComponentVector(destination + done * bytesPerPixel, bytesPerPixel, looked,
                                     block);
    }
#endif
}

// Pixels whose blue, green and red each go through their column of a 256-entry table: the
// table is split into planes once per row, then each colour byte is looked up in registers.
// The source may be the destination (not mirrored): each block is read before it is written.
void MapPixelComponentsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                              const std::uint8_t* source, const std::uint8_t* table,
                              std::int64_t count, bool reversed) {
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR // one lane gains nothing over the plain loop
    const hn::ScalableTag<std::uint8_t> d8;
    using V = hn::Vec<decltype(d8)>;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    if (count >= n) {
        ColourTablePlanes planes;
        splitColourColumns(d8, table, planes);
        for (; i + n <= count; i += n) {
            const std::uint8_t* in = source + bytesPerPixel * (reversed ? count - i - n : i);
            std::uint8_t* out = destination + bytesPerPixel * i;
            V pixel[4];
            if (bytesPerPixel == 4)
                hn::LoadInterleaved4(d8, in, pixel[0], pixel[1], pixel[2], pixel[3]);
            else
                hn::LoadInterleaved3(d8, in, pixel[0], pixel[1], pixel[2]);
            if (reversed)
                for (int p = 0; p < bytesPerPixel; ++p)
                    pixel[p] = reverseBytes(d8, pixel[p]);
            V mapped[4];
            lookUpPlanes<1>(d8, planes, pixel[0], mapped);
            lookUpPlanes<2>(d8, planes, pixel[1], mapped);
            lookUpPlanes<4>(d8, planes, pixel[2], mapped);
            if (bytesPerPixel == 4)
                hn::StoreInterleaved4(mapped[0], mapped[1], mapped[2], pixel[3], d8, out);
            else
                hn::StoreInterleaved3(mapped[0], mapped[1], mapped[2], d8, out);
        }
    }
#endif
    scalar::MapPixelComponents(destination + bytesPerPixel * i, bytesPerPixel,
                               reversed ? source : source + bytesPerPixel * i, table, count - i,
                               reversed);
}

// Intensity sums through a colour table: the sums are clipped to 255 and narrowed to bytes a
// register at a time, then blue, green and red are looked up in registers from the table's
// columns, split into planes once per row. The fourth byte of 4-byte pixels is kept.
void IntensityThroughTableVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                                 const std::uint32_t* source, const std::uint8_t* table,
                                 std::int64_t count, bool reversed) {
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR // one lane gains nothing over the plain loop
    const hn::ScalableTag<std::uint8_t> d8;
    const hn::ScalableTag<std::uint32_t> d32;
    const hn::RebindToSigned<decltype(d32)> di32;
    const hn::Rebind<std::uint8_t, decltype(d32)> dq8;
    using V = hn::Vec<decltype(d8)>;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    const auto n32 = static_cast<std::int64_t>(hn::Lanes(d32));
    const std::uint32_t* first = reversed ? source - count : source;
    if (count >= n) {
        ColourTablePlanes planes;
        splitColourColumns(d8, table, planes);
        alignas(64) std::uint8_t index[hn::MaxLanes(d8)];
        for (; i + n <= count; i += n) {
            for (std::int64_t j = 0; j < n; j += n32) {
                auto v = reversed ? hn::Reverse(d32, hn::LoadU(d32, first + count - i - j - n32))
                                  : hn::LoadU(d32, first + i + j);
                v = hn::Min(v, hn::Set(d32, 255));
                hn::StoreU(hn::DemoteTo(dq8, hn::BitCast(di32, v)), dq8, index + j);
            }
            V mapped[4];
            lookUpPlanes<7>(d8, planes, hn::Load(d8, index), mapped);
            std::uint8_t* out = destination + bytesPerPixel * i;
            if (bytesPerPixel == 4) {
                V old[4];
                hn::LoadInterleaved4(d8, out, old[0], old[1], old[2], old[3]);
                hn::StoreInterleaved4(mapped[0], mapped[1], mapped[2], old[3], d8, out);
            } else {
                hn::StoreInterleaved3(mapped[0], mapped[1], mapped[2], d8, out);
            }
        }
    }
#endif
    scalar::IntensityToPixels(destination + bytesPerPixel * i, bytesPerPixel,
                              reversed ? source - i : source + i, table, count - i, reversed);
}

#if HWY_TARGET != HWY_SCALAR
// The means of the 2 x 2 blocks of pixels px .. px + lanes - 1, truncated as the plain loop
// truncates them: pair sums in 16-bit lanes, narrowed to bytes half a register at a time.
template <class D>
HWY_INLINE hn::Vec<D> blockMeans(D d8, const std::uint8_t* first, const std::uint8_t* second,
                                 std::int64_t px) {
    const hn::Half<D> dh8;
    const hn::Repartition<std::uint16_t, D> d16; // as many lanes as dh8
    const hn::RebindToSigned<decltype(d16)> di16;
    const auto meansFrom = [&](std::int64_t at) {
        const auto pairSum = [&](const std::uint8_t* row) {
            const auto v = hn::LoadU(d16, reinterpret_cast<const std::uint16_t*>(row + 2 * at));
            return hn::Add(hn::And(v, hn::Set(d16, 0xFF)), hn::ShiftRight<8>(v));
        };
        const auto mean = hn::ShiftRight<2>(hn::Add(pairSum(first), pairSum(second)));
        return hn::DemoteTo(dh8, hn::BitCast(di16, mean));
    };
    const auto h = static_cast<std::int64_t>(hn::Lanes(dh8));
    return hn::Combine(d8, meansFrom(px + h), meansFrom(px));
}
#endif

// All channels of a row at once: blue, green, red and fourth byte of each pixel stay in
// registers from the first channel's entry to the last channel's saturated sum, and are
// stored once.
void MixByteChannelsVector(const ByteMixShape& shape, std::uint8_t* destination,
                           const ByteChannelRow* channels, std::size_t channelCount,
                           std::int64_t count) {
    if (channelCount == 0)
        return;
    const bool reversed = shape.reversed;
    const std::int32_t bpp = shape.bytesPerPixel;
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR // one lane gains nothing over the plain loop
    const hn::ScalableTag<std::uint8_t> d8;
    using V = hn::Vec<decltype(d8)>;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    for (; i + n <= count; i += n) {
        const std::int64_t from = reversed ? count - i - n : i;
        const auto samplesOf = [&](const ByteChannelRow& c) {
            const V x = shape.half ? blockMeans(d8, c.samples, c.secondSamples, from)
                                   : hn::LoadU(d8, c.samples + from);
            return reversed ? reverseBytes(d8, x) : x;
        };
        V bgra[4];
        entryBytes(d8, *channels[0].planes, samplesOf(channels[0]), bpp == 4, bgra);
        for (std::size_t c = 1; c < channelCount; ++c) {
            V bgr[3];
            entryBytes(d8, *channels[c].planes, samplesOf(channels[c]), false, bgr);
            for (int p = 0; p < 3; ++p)
                bgra[p] = hn::SaturatedAdd(bgra[p], bgr[p]);
        }
        std::uint8_t* out = destination + bpp * i;
        if (bpp == 4)
            hn::StoreInterleaved4(bgra[0], bgra[1], bgra[2], bgra[3], d8, out);
        else
            hn::StoreInterleaved3(bgra[0], bgra[1], bgra[2], d8, out);
    }
#endif
    const std::int64_t skip = reversed ? 0 : (shape.half ? 2 : 1) * i;
    for (std::size_t c = 0; c < channelCount; ++c) {
        const ByteChannelRow& row = channels[c];
        scalar::MixColours({c > 0, 1, bpp, shape.half, reversed}, destination + bpp * i,
                           row.samples + skip,
                           row.secondSamples == nullptr ? nullptr : row.secondSamples + skip,
                           row.table, count - i);
    }
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

HWY_EXPORT(WordRgbToPixelsVector);
HWY_EXPORT(GreyToPixelsVector);
HWY_EXPORT(ReversePixelsVector);
HWY_EXPORT(CopyBytesIntoComponentVector);
HWY_EXPORT(CopyMaskedBytesVector);
HWY_EXPORT(MixColoursVector);
HWY_EXPORT(MixByteChannelsVector);
HWY_EXPORT(LookupBytesIntoComponentVector);
HWY_EXPORT(MapPixelComponentsVector);
HWY_EXPORT(IntensityThroughTableVector);

namespace vector {

void WordRgbToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                     const std::uint16_t* source, std::int64_t count, bool reversed) {
    HWY_DYNAMIC_DISPATCH(WordRgbToPixelsVector)
    (destination, bytesPerPixel, source, count, reversed);
}
void GreyToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                  const std::uint32_t* source, std::int64_t count, bool reversed) {
    HWY_DYNAMIC_DISPATCH(GreyToPixelsVector)(destination, bytesPerPixel, source, count, reversed);
}
void ReversePixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                   const std::uint8_t* source, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(ReversePixelsVector)(destination, bytesPerPixel, source, count);
}
void CopyBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                            const std::uint8_t* samples, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(CopyBytesIntoComponentVector)(destination, bytesPerPixel, samples, count);
}
void CopyMaskedBytes(std::uint8_t* destination, const std::uint8_t* source,
                     const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(CopyMaskedBytesVector)(destination, source, mask, firstBit, count);
}

void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(MixColoursVector)(kernel, destination, firstRow, secondRow, table, count);
}

void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     const ByteChannelRow* channels, std::size_t channelCount, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(MixByteChannelsVector)(shape, destination, channels, channelCount, count);
}

void LookupBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                              const std::uint8_t* samples, const std::uint8_t* table,
                              std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(LookupBytesIntoComponentVector)
    (destination, bytesPerPixel, samples, table, count);
}

void MapPixelComponents(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint8_t* source, const std::uint8_t* table, std::int64_t count,
                        bool reversed) {
    HWY_DYNAMIC_DISPATCH(MapPixelComponentsVector)
    (destination, bytesPerPixel, source, table, count, reversed);
}

void IntensityThroughTable(std::uint8_t* destination, std::int32_t bytesPerPixel,
                           const std::uint32_t* source, const std::uint8_t* table,
                           std::int64_t count, bool reversed) {
    HWY_DYNAMIC_DISPATCH(IntensityThroughTableVector)
    (destination, bytesPerPixel, source, table, count, reversed);
}

} // namespace vector
} // namespace ostra
#endif
