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
        const hn::ScalableTag<std::uint8_t> d8;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
        for (; i + n < count; i += n) {
            std::uint8_t* out = destination + 3 * i;
            hn::Vec<decltype(d8)> own, second, third;
            hn::LoadInterleaved3(d8, out, own, second, third);
            hn::StoreInterleaved3(hn::LoadU(d8, samples + i), second, third, d8, out);
        }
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

} // namespace vector
} // namespace ostra
#endif
