// The vector row converters, compiled once per target by Highway and chosen at run time. Each
// loop handles whole vectors and leaves the last pixels to the plain loop, so no byte beyond a
// row is read or written.
#undef HWY_TARGET_INCLUDE
// Converts rows of samples, clipped words, intensity sums or finished pixels into rows of 3- or
// 4-byte pixels in blue, green, red order. A caller enters through the wrappers in namespace
// vector at the end, which dispatch to the kernel built for the running machine; the kernel
// advances i over whole vectors and hands pixels i to count to a scalar function. No state is kept
// between calls. A mirrored row has two conventions: WordRgbToPixels, GreyToPixels and
// IntensityThroughTable take a source pointer just past the last sample, while the other kernels
// that mirror take the start of the row.
#define HWY_TARGET_INCLUDE "data-server/display/render/vector_row_kernels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/vector_byte_lookup_p.h>
#include <data-server/display/render/vector_row_kernels_p.h>

#include <algorithm>
#include <cstring>
#include <utility>

// Code up to HWY_AFTER_NAMESPACE is compiled with the instruction set of the current target
// switched on. A kernel moved outside this pair would lose those instructions.
HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// HWY_TARGET has a different value in each compilation pass, so the copy that dispatch picks
// reports the target really in use.
std::int64_t RowKernelTargetVector() {
    return HWY_TARGET;
}

// Pixels as 32-bit lanes. The loads and stores copy bytes (no typed access in C++), so a row
// at any byte address is fine.
std::uint32_t* asWords(std::uint8_t* bytes) {
    // The result is only for handing to hn::LoadU and hn::StoreU; reading through it directly
    // would need 4-byte alignment, which rows of 3-byte pixels or component offsets do not give.
    return reinterpret_cast<std::uint32_t*>(bytes);
}
const std::uint32_t* asWords(const std::uint8_t* bytes) {
    return reinterpret_cast<const std::uint32_t*>(bytes);
}

// The source holds three 16-bit words per pixel. When reversed, source points just past the last
// triple, so the first pixel written comes from source - 3.
void WordRgbToPixelsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                           const std::uint16_t* source, std::int64_t count, bool reversed) {
    const hn::ScalableTag<std::uint16_t> d16;
    const hn::RebindToSigned<decltype(d16)> di16;
    // Rebind keeps the number of lanes and changes their width, so one register of n words narrows
    // to n bytes and one step yields n pixels.
    const hn::Rebind<std::uint8_t, decltype(d16)> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d16));
    // Words are clipped to 12 bits before the shift: 4095 gives 255, 2048 gives 128, and 5000
    // gives 255 as well. Without the clip 5000 >> 4 would be 312, beyond a byte.
    const auto full = hn::Set(d16, 4095);
    const auto toByte = [&](auto v) {
        if (reversed)
            v = hn::Reverse(d16, v);
        // DemoteTo to bytes takes signed lanes, hence the cast; after the shift the values are at
        // most 255, so the sign bit is clear and nothing saturates.
        return hn::DemoteTo(d8, hn::BitCast(di16, hn::ShiftRight<4>(hn::Min(v, full))));
    };
    std::int64_t i = 0;
    for (; i + n <= count; i += n) {
        // With n = 8 and i = 8 a mirrored step reads triples source - 48 to source - 25 in rising
        // order, and toByte then turns the lanes round so that the triple nearest source comes
        // first.
        const std::uint16_t* in = reversed ? source - 3 * (i + n) : source + 3 * i;
        hn::Vec<decltype(d16)> b, g, r;
        hn::LoadInterleaved3(d16, in, b, g, r);
        std::uint8_t* out = destination + i * bytesPerPixel;
        if (bytesPerPixel == 3) {
            hn::StoreInterleaved3(toByte(b), toByte(g), toByte(r), d8, out);
        } else {
            // The destination is read first because StoreInterleaved4 writes whole pixels; the old
            // fourth byte is put back unchanged.
            hn::Vec<decltype(d8)> ob, og, orr, fourth;
            hn::LoadInterleaved4(d8, out, ob, og, orr, fourth);
            hn::StoreInterleaved4(toByte(b), toByte(g), toByte(r), fourth, d8, out);
        }
    }
    // The mirrored source pointer moves down by the triples already used, so the plain loop sees
    // the same past-the-end convention for the pixels that are left.
    scalar::WordRgbToPixels(destination + i * bytesPerPixel, bytesPerPixel,
                            reversed ? source - 3 * i : source + 3 * i, count - i, reversed);
}

// How far ahead of its stores a converter that reads its destination asks for it: a row of
// pixels is read and written in one pass, and the reads would otherwise wait on memory.
constexpr std::int64_t kPrefetchAhead = 2048;

// Each plane pointer is the start of its row, mirrored or not; a mirrored row is read from count
// downwards. The flag opaque matters only in the 4-byte vector path and in the plain loop it is
// passed on to.
void WordPlanesToPixelsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                              const std::uint16_t* const (&planes)[3], std::int64_t count,
                              bool reversed, bool opaque) {
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<std::uint16_t> d16;
    const hn::RebindToSigned<decltype(d16)> di16;
    const hn::Rebind<std::uint8_t, decltype(d16)> d8;
    const hn::Half<decltype(d16)> dh16;
    const hn::Repartition<std::uint32_t, decltype(d16)> d32; // half as many lanes as d16
    const auto n = static_cast<std::int64_t>(hn::Lanes(d16));
    // A register of n words becomes two registers of h = n / 2 pixels, so each 4-byte step makes
    // two stores.
    const auto h = static_cast<std::int64_t>(hn::Lanes(d32));
    const auto full = hn::Set(d16, 4095);
    // Yields the n levels of plane c in output order, each 0 to 255 but still in a 16-bit lane, so
    // that two of them can be packed into one word without a further widening.
    const auto levelsOf = [&](std::int64_t from, int c) {
        auto v = hn::LoadU(d16, planes[c] + from);
        if (reversed)
            v = hn::Reverse(d16, v);
        return hn::ShiftRight<4>(hn::Min(v, full));
    };
    for (; i + n <= count; i += n) {
        // With count = 20 and n = 8 a mirrored row reads samples 12 to 19, then 4 to 11, and
        // leaves samples 0 to 3 for the plain loop.
        const std::int64_t from = reversed ? count - i - n : i;
        std::uint8_t* out = destination + i * bytesPerPixel;
        if (bytesPerPixel == 3) {
            hn::Vec<decltype(d8)> level[3];
            for (int c = 0; c < 3; ++c)
                level[c] = hn::DemoteTo(d8, hn::BitCast(di16, levelsOf(from, c)));
            // Whole 3-byte pixels are overwritten, so the destination need not be read and opaque
            // has no effect here.
            hn::StoreInterleaved3(level[0], level[1], level[2], d8, out);
            continue;
        }
        // Blue and green as the low word of each pixel, red as its high one; the fourth byte
        // is kept from the destination, or 0xFF.
        const auto low = hn::Or(levelsOf(from, 0), hn::ShiftLeft<8>(levelsOf(from, 1)));
        const auto red = levelsOf(from, 2);
        const auto fourth = hn::Set(d32, 0xFF000000u);
        // Only the path that keeps the fourth byte reads the destination, so only it asks ahead.
        // Near the end of a row the address may lie past it, which is harmless because a prefetch
        // does not fault.
        if (!opaque)
            __builtin_prefetch(out + kPrefetchAhead, 1);
        // Joins half a register of words with its reds: 0x3412 and red 0x56 give 0x00563412, which
        // lies in memory as 12 34 56 and then the fourth byte. The conditional also keeps the
        // destination from being loaded when opaque is set.
        const auto place = [&](std::uint8_t* at, auto lowHalf, auto redHalf) {
            std::uint32_t* pixels = asWords(at);
            const auto pixel =
                hn::Or(hn::PromoteTo(d32, lowHalf), hn::ShiftLeft<16>(hn::PromoteTo(d32, redHalf)));
            hn::StoreU(hn::Or(pixel, opaque ? fourth : hn::And(hn::LoadU(d32, pixels), fourth)),
                       d32, pixels);
        };
        place(out, hn::LowerHalf(dh16, low), hn::LowerHalf(dh16, red));
        // The upper half holds pixels i + h onwards, which start 4 * h bytes further on.
        place(out + 4 * h, hn::UpperHalf(dh16, low), hn::UpperHalf(dh16, red));
    }
#endif
    // After mirrored blocks have consumed the row from its end, the samples left are the first
    // ones, so the plane pointers stay at the start; an unmirrored row goes on at sample i.
    const std::int64_t rest = count - i;
    const std::int64_t first = reversed ? 0 : i;
    const std::uint16_t* const tail[3] = {planes[0] + first, planes[1] + first, planes[2] + first};
    scalar::WordPlanesToPixels(destination + i * bytesPerPixel, bytesPerPixel, tail, rest, reversed,
                               opaque);
}

// The source holds one 32-bit intensity per pixel, and the same byte goes into blue, green and
// red. When reversed, source points just past the last intensity.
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
        // The clip has to come before both paths. An intensity of 300 would carry into the next
        // colour in the multiplication below, and one with bit 31 set would turn negative in the
        // signed cast and narrow to 0 instead of 255.
        v = hn::Min(v, hn::Set(d32, 255));
        std::uint8_t* out = destination + i * bytesPerPixel;
        if (bytesPerPixel == 3) {
            const auto grey = hn::DemoteTo(d8, hn::BitCast(di32, v));
            hn::StoreInterleaved3(grey, grey, grey, d8, out);
        } else {
            // Multiplying by 0x010101 copies the byte into three places: 0x80 becomes 0x808080.
            // The largest product, from 255, is 0xFFFFFF, so it cannot reach the fourth byte taken
            // from the old pixel.
            const auto old = hn::LoadU(d32, asWords(out));
            const auto pixel = hn::Or(hn::And(old, hn::Set(d32, 0xFF000000u)),
                                      hn::Mul(v, hn::Set(d32, 0x010101u)));
            hn::StoreU(pixel, d32, asWords(out));
        }
    }
    // The null table asks for the intensities themselves; IntensityThroughTableVector ends in the
    // same plain function with its table.
    scalar::IntensityToPixels(destination + i * bytesPerPixel, bytesPerPixel,
                              reversed ? source - i : source + i, nullptr, count - i, reversed);
}

// Source and destination must not be the same row: the first block written would overwrite pixels
// at the start that later blocks still have to read.
void ReversePixelsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                         const std::uint8_t* source, std::int64_t count) {
    std::int64_t i = 0;
    if (bytesPerPixel == 4) {
        const hn::ScalableTag<std::uint32_t> d32;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d32));
        for (; i + n <= count; i += n) {
            // Whole pixels are reversed as 32-bit lanes, so the bytes inside a pixel keep their
            // order and the fourth byte travels with its pixel.
            const auto v = hn::LoadU(d32, asWords(source + 4 * (count - i - n)));
            hn::StoreU(hn::Reverse(d32, v), d32, asWords(destination + 4 * i));
        }
    } else {
        const hn::ScalableTag<std::uint16_t> d16;
        const hn::RebindToSigned<decltype(d16)> di16;
        const hn::Rebind<std::uint8_t, decltype(d16)> d8;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d16));
        // Three-byte pixels are split into colours and each colour is reversed on its own. The
        // bytes are widened to 16-bit lanes for the reversal and then narrowed again, which loses
        // nothing.
        const auto reverse = [&](auto v) {
            return hn::DemoteTo(d8, hn::BitCast(di16, hn::Reverse(d16, hn::PromoteTo(d16, v))));
        };
        for (; i + n <= count; i += n) {
            hn::Vec<decltype(d8)> b, g, r;
            hn::LoadInterleaved3(d8, source + 3 * (count - i - n), b, g, r);
            hn::StoreInterleaved3(reverse(b), reverse(g), reverse(r), d8, destination + 3 * i);
        }
    }
    // The source needs no offset, since the pixels left are its first count - i. With count = 10
    // and n = 4 the blocks start at pixels 6 and 2, and the plain loop puts pixels 1 and 0 at
    // destination pixels 8 and 9.
    scalar::ReversePixels(destination + i * bytesPerPixel, bytesPerPixel, source, count - i);
}

// The destination points at the chosen component byte of the first pixel, not necessarily at the
// pixel's start; the bytes between two component bytes are read and written back unchanged.
void CopyBytesIntoComponentVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                                  const std::uint8_t* samples, std::int64_t count) {
    // The vector reads and writes reach into the pixel after the block (the component byte may
    // be the last of its pixel), so a block runs only while a further pixel follows it.
    std::int64_t i = 0;
    if (bytesPerPixel == 4) {
        const hn::ScalableTag<std::uint32_t> d32;
        const hn::Rebind<std::uint8_t, decltype(d32)> d8;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d32));
        // The comparison is strict on purpose. For component 2 a 32-bit lane covers bytes 2 and 3
        // of its pixel and bytes 0 and 1 of the next, so after the last pixel of the row it would
        // reach 2 bytes too far.
        for (; i + n < count; i += n) {
            std::uint32_t* out = asWords(destination + 4 * i);
            const auto old = hn::LoadU(d32, out);
            const auto s = hn::PromoteTo(d32, hn::LoadU(d8, samples + i));
            // The component byte is the lowest byte of the lane, whichever component it is,
            // because the lane starts at that byte. The other three bytes come from the old
            // contents.
            hn::StoreU(hn::Or(hn::And(old, hn::Set(d32, ~0xFFu)), s), d32, out);
        }
    } else {
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX2
        // 32 samples fill every third byte of 96 in three 32-byte parts. A byte shuffle stays
        // within its 16-byte half, so each half shuffles its own window of samples, starting
        // at sample kFrom[half] (the first whose byte lies in that half).
        const hn::FixedTag<std::uint8_t, 32> dw;
        const hn::FixedTag<std::uint8_t, 16> dh;
        // Half h begins at byte 16 * h, so its first sample is 16 * h / 3 rounded up. Half 1
        // begins at byte 16; sample 6 goes to byte 18, which is why the second half of the first
        // kPlace row has its 0 at offset 2.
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
            // An entry of 0x80 marks a byte that is not the component. The mask is 0xFF there and
            // 0 elsewhere, exactly the reverse of where the shuffle can put a sample, so AND and
            // OR are enough to merge.
            kept[part] = hn::VecFromMask(dw, hn::Eq(place[part], hn::Set(dw, 0x80)));
        }
        // The last window reads 16 samples from sample 27.
        for (; i + 43 <= count; i += 32) {
            // The loop bound leaves at least 11 pixels after these 32, so the bytes written beyond
            // the last component byte still belong to the row. What is left goes on to the
            // 16-sample loop.
            std::uint8_t* out = destination + 3 * i;
#pragma GCC unroll 3
            for (int part = 0; part < 3; ++part) {
                // Combine takes the upper half first, so the window for the odd entry of kFrom
                // comes before the one for the even entry; swapping them would place the samples
                // in the wrong half.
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
        // Byte 18, for example, is byte 2 of part 1 and takes sample 18 / 3 = 6. The three rows
        // together use each of the samples 0 to 15 once.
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
        // As with 4-byte pixels, a block of 16 runs only when a 17th pixel exists. With count = 16
        // the loop does not run, and the pixels go to the plain loop.
        for (; i + 16 < count; i += 16) {
            const auto s = hn::LoadU(d8, samples + i);
            std::uint8_t* out = destination + 3 * i;
#pragma GCC unroll 3
            for (int part = 0; part < 3; ++part) {
                // The three parts cover separate 16-byte stretches, so the read of one part does
                // not depend on the store of another.
                const auto old = hn::LoadU(d8, out + 16 * part);
                const auto placed = hn::TableLookupBytesOr0(s, spread[part]);
                hn::StoreU(hn::Or(hn::And(old, keep[part]), placed), d8, out + 16 * part);
            }
        }
#endif
    }
    // When count is above 0 at least one pixel is left for this call, since the vector loops stop
    // short of the last one.
    scalar::CopyBytesIntoComponent(destination + i * bytesPerPixel, bytesPerPixel, samples + i,
                                   count - i);
}

// Takes one row of bytes per colour. The destination starts at a pixel's first byte, so the
// vectors end on pixel boundaries and the loops may run right up to count.
void ComponentRowsToPixelsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                                 const std::uint8_t* blue, const std::uint8_t* green,
                                 const std::uint8_t* red, std::int64_t count) {
    std::int64_t i = 0;
    if (bytesPerPixel == 4) {
        // Each pixel a 32-bit lane: the three bytes put together, the fourth kept.
        const hn::ScalableTag<std::uint32_t> d32;
        const hn::Rebind<std::uint8_t, decltype(d32)> d8;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d32));
        const auto fourth = hn::Set(d32, 0xFF000000u);
        for (; i + n <= count; i += n) {
            std::uint32_t* out = asWords(destination + 4 * i);
            const auto b = hn::PromoteTo(d32, hn::LoadU(d8, blue + i));
            const auto g = hn::ShiftLeft<8>(hn::PromoteTo(d32, hn::LoadU(d8, green + i)));
            const auto r = hn::ShiftLeft<16>(hn::PromoteTo(d32, hn::LoadU(d8, red + i)));
            // The old pixel gives only its top byte. Blue 1, green 2 and red 3 over a pixel with
            // fourth byte 0x7F give 0x7F030201.
            const auto kept = hn::And(hn::LoadU(d32, out), fourth);
            hn::StoreU(hn::Or(hn::Or(kept, b), hn::Or(g, r)), d32, out);
        }
    } else {
        const hn::ScalableTag<std::uint8_t> d8;
        const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
        // Three-byte pixels have nothing to keep, so the rows are interleaved by the store alone,
        // n pixels at a time.
        for (; i + n <= count; i += n)
            hn::StoreInterleaved3(hn::LoadU(d8, blue + i), hn::LoadU(d8, green + i),
                                  hn::LoadU(d8, red + i), d8, destination + 3 * i);
    }
    scalar::ComponentRowsToPixels(destination + i * bytesPerPixel, bytesPerPixel, blue + i,
                                  green + i, red + i, count - i);
}

// 4-byte pixels only, each a 32-bit lane of the three bytes and 0xFF, stored without reading
// what was there.
void ComponentRowsToOpaquePixelsVector(std::uint8_t* destination, const std::uint8_t* blue,
                                       const std::uint8_t* green, const std::uint8_t* red,
                                       std::int64_t count) {
    const hn::ScalableTag<std::uint32_t> d32;
    const hn::Rebind<std::uint8_t, decltype(d32)> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d32));
    // The constant stands where ComponentRowsToPixelsVector has the old fourth byte, which is what
    // spares this kernel the load of the destination.
    const auto fourth = hn::Set(d32, 0xFF000000u);
    std::int64_t i = 0;
    for (; i + n <= count; i += n) {
        const auto b = hn::PromoteTo(d32, hn::LoadU(d8, blue + i));
        const auto g = hn::ShiftLeft<8>(hn::PromoteTo(d32, hn::LoadU(d8, green + i)));
        const auto r = hn::ShiftLeft<16>(hn::PromoteTo(d32, hn::LoadU(d8, red + i)));
        hn::StoreU(hn::Or(hn::Or(fourth, b), hn::Or(g, r)), d32, asWords(destination + 4 * i));
    }
    scalar::ComponentRowsToOpaquePixels(destination + i * 4, blue + i, green + i, red + i,
                                        count - i);
}

// Bit j of the mask decides byte j: set takes the source, clear keeps the destination. Bits are
// counted from the lowest of each mask byte.
void CopyMaskedBytesVector(std::uint8_t* destination, const std::uint8_t* source,
                           const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count) {
    const hn::ScalableTag<std::uint8_t> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    // Only the low three bits of firstBit are used, so mask must already point at the byte that
    // holds the first bit.
    const std::int32_t shift = firstBit & 7;
    std::int64_t head = 0;
    if (shift != 0) {
        // The plain loop runs up to the next whole mask byte. For firstBit 5 it handles 3 bytes,
        // or fewer when count is smaller, and the vector loop then starts at bit 0 of the
        // following mask byte.
        head = std::min<std::int64_t>(8 - shift, count);
        scalar::CopyMaskedBytes(destination, source, mask, shift, head);
        ++mask;
    }
    std::int64_t i = head;
    // A target whose register has fewer than 8 lanes would need mask bits from the middle of a
    // byte, which the pointer below cannot express; there the plain loop takes the rest.
    if (n % 8 == 0) {
        for (; i + n <= count; i += n) {
            // Since i - head grows by multiples of 8, the division is exact and each register
            // starts at bit 0 of a mask byte.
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
    // Both tags have as many lanes as d32, so whichever width the samples have, one call gives one
    // index per 32-bit pixel lane.
    const hn::Rebind<std::uint16_t, D> d16;
    const hn::Rebind<std::uint8_t, D> d8;
    // The second row is read only for half-size output, so it may be null otherwise.
    if (!k.half) {
        if (k.sampleBytes == 1)
            return hn::PromoteTo(d32, hn::LoadU(d8, first + i));
        const auto* words = reinterpret_cast<const std::uint16_t*>(first + 2 * i);
        // Masking to 12 bits keeps the index within 0 to 4095 even when the upper four bits of a
        // sample are set; they are dropped, not clipped, so 0x1005 gives index 5.
        return hn::And(hn::PromoteTo(d32, hn::LoadU(d16, words)), hn::Set(d32, 0x0FFFu));
    }
    if (k.sampleBytes == 1) {
        // Each 16-bit lane holds the pair of bytes 2x, 2x + 1.
        const auto pairSum = [&](const std::uint8_t* row) {
            // Four bytes sum to at most 1020, well within 16 bits. The mean is truncated: 10 and
            // 11 above 12 and 14 sum to 47 and give index 11.
            const auto v = hn::LoadU(d16, reinterpret_cast<const std::uint16_t*>(row + 2 * i));
            return hn::Add(hn::And(v, hn::Set(d16, 0xFF)), hn::ShiftRight<8>(v));
        };
        return hn::ShiftRight<2>(hn::PromoteTo(d32, hn::Add(pairSum(first), pairSum(second))));
    }
    // Each 32-bit lane holds the pair of words 2x, 2x + 1; each keeps its low 12 bits.
    const auto pairSum = [&](const std::uint8_t* row) {
        // Four 12-bit values sum to at most 16380, and the shift brings that back to at most 4095,
        // so the mean is as good an index as a single sample.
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
        // GatherIndex counts in lanes, so index 3 fetches the four bytes at table + 12, one whole
        // table entry.
        const auto* entries = reinterpret_cast<const std::int32_t*>(table);
        for (; i + n <= count; i += n) {
            // The index block is loaded in source order and then turned round, so the half-size
            // means are formed before the mirroring and each block of samples stays paired
            // correctly.
            auto index = mixIndices(d32, k, first, second, k.reversed ? count - i - n : i);
            if (k.reversed)
                index = hn::Reverse(d32, index);
            const auto colours =
                hn::BitCast(d32, hn::GatherIndex(di32, entries, hn::BitCast(di32, index)));
            std::uint32_t* out = asWords(destination + 4 * i);
            if (!k.add) {
                // Storing replaces the whole pixel, so its fourth byte comes from the table entry;
                // only the adding branch keeps the old one.
                hn::StoreU(colours, d32, out);
                continue;
            }
            // Clearing the entry's fourth byte makes the saturated addition add 0 there. The
            // colours stop at 255 each: 200 + 100 gives 255 and does not carry into its neighbour.
            const auto bgr = hn::And(colours, hn::Set(d32, 0x00FFFFFFu));
            const auto sum =
                hn::SaturatedAdd(hn::BitCast(d8, hn::LoadU(d32, out)), hn::BitCast(d8, bgr));
            hn::StoreU(hn::BitCast(d32, sum), d32, out);
        }
    }
#endif
    // An unmirrored row skips the samples already used, in bytes: 8 half-size pixels of 2-byte
    // samples skip 2 * 8 * 2 = 32. A mirrored one was consumed from its end, so its remaining
    // samples begin at the start.
    const std::int64_t sourceSkip = k.reversed ? 0 : (k.half ? 2 : 1) * i * k.sampleBytes;
    scalar::MixColours(k, destination + i * k.bytesPerPixel, first + sourceSkip,
                       second == nullptr ? nullptr : second + sourceSkip, table, count - i);
}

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
    // Looking up into a small buffer lets CopyBytesIntoComponentVector do the placing, and the
    // buffer stays a fixed size however long the row is.
    constexpr std::int64_t kBlock = 512; // a multiple of every target's lanes
    ColourTablePlanes planes;
    // The lookup loads its plane with aligned loads, while the caller's table may lie anywhere, so
    // the table is copied. Only the first plane is filled and used.
    std::memcpy(planes.plane[0], table, 256);
    alignas(64) std::uint8_t looked[kBlock];
    for (std::int64_t done = 0; done < count; done += kBlock) {
        // The last block may be shorter: count = 1200 gives blocks of 512, 512 and 176.
        const std::int64_t block = std::min(kBlock, count - done);
        std::int64_t i = 0;
        for (; i + n <= block; i += n) {
            const auto x = hn::LoadU(d8, samples + done + i);
            hn::Store(ByteLookup(d8, x).Of(planes.plane[0]), d8, looked + i);
        }
        // Finishes a block that is not a multiple of n; a full block of 512 leaves nothing here.
        for (; i < block; ++i)
            looked[i] = table[samples[done + i]];
        // Each block is treated as a row of its own, so the last pixels of every block, not just
        // of the row, are placed by the plain loop.
        CopyBytesIntoComponentVector(destination + done * bytesPerPixel, bytesPerPixel, looked,
                                     block);
    }
#endif
}

// Grey pixels from 8-bit samples (through a 256-byte table, looked up in registers), stored
// interleaved with a fourth byte of 0.
void GreyBytesToPixelsVector(std::uint8_t* destination, std::int32_t bytesPerPixel,
                             const std::uint8_t* samples, const std::uint8_t* table,
                             std::int64_t count) {
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR // one lane gains nothing over the plain loop
    const hn::ScalableTag<std::uint8_t> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    // A row shorter than one register would not use the plane, so the copy of the table is skipped
    // for it.
    if (count >= n) {
        alignas(64) std::uint8_t plane[256];
        // With a null table the plane stays unset, and the same test in the loop keeps it from
        // being read; the samples themselves are then the grey values.
        if (table != nullptr)
            std::memcpy(plane, table, sizeof plane);
        const auto zero = hn::Zero(d8);
        for (; i + n <= count; i += n) {
            auto v = hn::LoadU(d8, samples + i);
            if (table != nullptr)
                v = ByteLookup(d8, v).Of(plane);
            std::uint8_t* out = destination + bytesPerPixel * i;
            // The fourth byte is set to 0 rather than kept, so the destination is not read in
            // either layout.
            if (bytesPerPixel == 4)
                hn::StoreInterleaved4(v, v, v, zero, d8, out);
            else
                hn::StoreInterleaved3(v, v, v, d8, out);
        }
    }
#endif
    scalar::GreyBytesToPixels(destination + bytesPerPixel * i, bytesPerPixel, samples + i, table,
                              count - i);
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
    // Splitting reads all 256 table entries, which is worth doing only when at least one whole
    // register of pixels follows.
    if (count >= n) {
        ColourTablePlanes planes;
        splitColourColumns(d8, table, planes);
        for (; i + n <= count; i += n) {
            const std::uint8_t* in = source + bytesPerPixel * (reversed ? count - i - n : i);
            std::uint8_t* out = destination + bytesPerPixel * i;
            // The fourth element is loaded and used only for 4-byte pixels. It is copied from the
            // source without a lookup, and in a mirrored row it is reversed along with the colours
            // so that it stays with its pixel.
            V pixel[4];
            if (bytesPerPixel == 4)
                hn::LoadInterleaved4(d8, in, pixel[0], pixel[1], pixel[2], pixel[3]);
            else
                hn::LoadInterleaved3(d8, in, pixel[0], pixel[1], pixel[2]);
            if (reversed)
                for (int p = 0; p < bytesPerPixel; ++p)
                    pixel[p] = reverseBytes(d8, pixel[p]);
            V mapped[3];
            // The three colours have different sample values, so each needs a ByteLookup of its
            // own, unlike the single one shared in IntensityThroughTableVector.
            for (int p = 0; p < 3; ++p)
                mapped[p] = ByteLookup(d8, pixel[p]).Of(planes.plane[p]);
            if (bytesPerPixel == 4)
                hn::StoreInterleaved4(mapped[0], mapped[1], mapped[2], pixel[3], d8, out);
            else
                hn::StoreInterleaved3(mapped[0], mapped[1], mapped[2], d8, out);
        }
    }
#endif
    // A mirrored row passes the source unchanged, because the pixels left are its first count - i
    // ones.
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
    // Mirrored callers pass the pointer past the last sum; stepping back by count gives the row's
    // start, from which both directions are then addressed.
    const std::uint32_t* first = reversed ? source - count : source;
    if (count >= n) {
        ColourTablePlanes planes;
        splitColourColumns(d8, table, planes);
        alignas(64) std::uint8_t index[hn::MaxLanes(d8)];
        for (; i + n <= count; i += n) {
            // One register of n byte indices is built from four registers of 32-bit sums, so n
            // sums are narrowed before the lookup.
            for (std::int64_t j = 0; j < n; j += n32) {
                // With count = 40, n = 32 and n32 = 8, the first mirrored load takes sums 32 to
                // 39, the next 24 to 31, and so on; sums 0 to 7 are left for the plain loop.
                auto v = reversed ? hn::Reverse(d32, hn::LoadU(d32, first + count - i - j - n32))
                                  : hn::LoadU(d32, first + i + j);
                // A sum of 700 uses table entry 255. The clip also keeps sums with bit 31 set from
                // turning negative in the signed cast before narrowing.
                v = hn::Min(v, hn::Set(d32, 255));
                hn::StoreU(hn::DemoteTo(dq8, hn::BitCast(di32, v)), dq8, index + j);
            }
            // The same indices serve all three colours, so the work that depends only on them is
            // done once and each plane costs just its own lookup.
            const ByteLookup lookup(d8, hn::Load(d8, index));
            V mapped[3];
            for (int p = 0; p < 3; ++p)
                mapped[p] = lookup.Of(planes.plane[p]);
            std::uint8_t* out = destination + bytesPerPixel * i;
            if (bytesPerPixel == 4) {
                V old[4];
                // Only the fourth bytes of the old pixels are used; the three colours read along
                // with them are replaced.
                hn::LoadInterleaved4(d8, out, old[0], old[1], old[2], old[3]);
                hn::StoreInterleaved4(mapped[0], mapped[1], mapped[2], old[3], d8, out);
            } else {
                hn::StoreInterleaved3(mapped[0], mapped[1], mapped[2], d8, out);
            }
        }
    }
#endif
    // For a mirrored row the past-the-end pointer moves down by i, as in GreyToPixelsVector, so
    // the plain loop keeps the same convention.
    scalar::IntensityToPixels(destination + bytesPerPixel * i, bytesPerPixel,
                              reversed ? source - i : source + i, table, count - i, reversed);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

// Each export builds the table of per-target copies that HWY_DYNAMIC_DISPATCH below looks in. A
// new kernel needs its export here, outside the per-target namespace, before its wrapper can call
// it.
HWY_EXPORT(WordRgbToPixelsVector);
HWY_EXPORT(WordPlanesToPixelsVector);
HWY_EXPORT(GreyToPixelsVector);
HWY_EXPORT(ReversePixelsVector);
HWY_EXPORT(GreyBytesToPixelsVector);
HWY_EXPORT(CopyBytesIntoComponentVector);
HWY_EXPORT(ComponentRowsToPixelsVector);
HWY_EXPORT(ComponentRowsToOpaquePixelsVector);
HWY_EXPORT(CopyMaskedBytesVector);
HWY_EXPORT(MixColoursVector);
HWY_EXPORT(RowKernelTargetVector);
HWY_EXPORT(LookupBytesIntoComponentVector);
HWY_EXPORT(MapPixelComponentsVector);
HWY_EXPORT(IntensityThroughTableVector);

namespace vector {

// A bit mask with one bit per target compiled in, whereas RowKernelTarget gives the single bit of
// the one that dispatch chooses on this machine.
std::int64_t RowKernelTargets() {
    return HWY_TARGETS;
}

std::int64_t RowKernelTarget() {
    return HWY_DYNAMIC_DISPATCH(RowKernelTargetVector)();
}

void WordRgbToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                     const std::uint16_t* source, std::int64_t count, bool reversed) {
    HWY_DYNAMIC_DISPATCH(WordRgbToPixelsVector)
    (destination, bytesPerPixel, source, count, reversed);
}
void WordPlanesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint16_t* const (&planes)[3], std::int64_t count, bool reversed,
                        bool opaque) {
    HWY_DYNAMIC_DISPATCH(WordPlanesToPixelsVector)
    (destination, bytesPerPixel, planes, count, reversed, opaque);
}
void GreyToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                  const std::uint32_t* source, std::int64_t count, bool reversed) {
    HWY_DYNAMIC_DISPATCH(GreyToPixelsVector)(destination, bytesPerPixel, source, count, reversed);
}
void ReversePixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                   const std::uint8_t* source, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(ReversePixelsVector)(destination, bytesPerPixel, source, count);
}
void GreyBytesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                       const std::uint8_t* samples, const std::uint8_t* table, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(GreyBytesToPixelsVector)
    (destination, bytesPerPixel, samples, table, count);
}
void CopyBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                            const std::uint8_t* samples, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(CopyBytesIntoComponentVector)(destination, bytesPerPixel, samples, count);
}
void ComponentRowsToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                           const std::uint8_t* blue, const std::uint8_t* green,
                           const std::uint8_t* red, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(ComponentRowsToPixelsVector)
    (destination, bytesPerPixel, blue, green, red, count);
}

void ComponentRowsToOpaquePixels(std::uint8_t* destination, const std::uint8_t* blue,
                                 const std::uint8_t* green, const std::uint8_t* red,
                                 std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(ComponentRowsToOpaquePixelsVector)(destination, blue, green, red, count);
}

void CopyMaskedBytes(std::uint8_t* destination, const std::uint8_t* source,
                     const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(CopyMaskedBytesVector)(destination, source, mask, firstBit, count);
}

void MixColours(const MixKernel& kernel, std::uint8_t* destination, const std::uint8_t* firstRow,
                const std::uint8_t* secondRow, const std::uint8_t* table, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(MixColoursVector)(kernel, destination, firstRow, secondRow, table, count);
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
