// The vector variant's kernels compiled once per instruction set by Highway. A span step takes as
// many pixels as there are 32-bit lanes: their two pairs of taps are loaded side by side and
// widened, the table entries gathered, and the integer arithmetic of the plain routines done lane
// by lane; the pixels after the last whole step go through the plain routines.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each instruction set it compiles, so the
// path must keep matching this file's own. Code between here and the HWY_ONCE block is therefore
// seen several times, each time with another HWY_NAMESPACE.
#define HWY_TARGET_INCLUDE "data-server/graphics/volume/shear_warp_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/graphics/volume/shear_warp_vector.h>

#include <cstring>

// Lets the functions up to HWY_AFTER_NAMESPACE use the current target's instructions. A vector
// helper placed outside the pair would be built without them.
HWY_BEFORE_NAMESPACE();
namespace ostra::shear_warp::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D32 = hn::ScalableTag<std::int32_t>;
using V32 = hn::Vec<D32>;

// The taps of pixels j .. j + lanes - 1, 12-bit ones limited to 4095, and their sample.
template <class T>
HWY_INLINE V32 Samples(D32 d, const T* HWY_RESTRICT f, const T* HWY_RESTRICT g, int j,
                       const SpanWeights& w) {
    // Has as many lanes as d, but of the sample's width, so a load reads exactly one sample per
    // pixel and no more.
    const hn::Rebind<T, D32> dt;
    // Promotion from an unsigned type fills with zeros, so a 16-bit 65535 arrives as 65535 and is
    // then limited to 4095, not taken as -1.
    const auto tap = [&](const T* p) {
        V32 v = hn::PromoteTo(d, hn::LoadU(dt, p));
        if constexpr (sizeof(T) == 2)
            v = hn::Min(v, hn::Set(d, 4095));
        return v;
    };
    // The second tap of each line is a load one sample further on. For n pixels the last whole
    // step thus reads at most sample n, just as the plain routine does, and a line must hold n + 1
    // samples. With weights that sum to 16384 the largest sum is 4095 * 16384 = 67092480, well
    // inside a signed lane.
    const V32 sum = hn::Add(
        hn::Add(hn::Mul(tap(f + j), hn::Set(d, w.w00)), hn::Mul(tap(f + j + 1), hn::Set(d, w.w01))),
        hn::Add(hn::Mul(tap(g + j), hn::Set(d, w.w10)),
                hn::Mul(tap(g + j + 1), hn::Set(d, w.w11))));
    // Drops the 14 fraction bits of the weights. Samples 100 and 200 at weights 12288 and 4096 sum
    // to 2048000, which gives 125.
    return hn::ShiftRight<14>(sum);
}

// The index counts 32-bit entries, not bytes, and is not checked, so each lane must lie within the
// table. The cast changes the lane type but not the bits.
HWY_INLINE V32 Gather(D32 d, const std::uint32_t* table, V32 index) {
    return hn::GatherIndex(d, reinterpret_cast<const std::int32_t*>(table), index);
}

// Uses an unaligned load, as a span may begin at any column of the row.
HWY_INLINE V32 LoadPixels(D32 d, const std::uint32_t* p) {
    return hn::LoadU(d, reinterpret_cast<const std::int32_t*>(p));
}

HWY_INLINE void StorePixels(D32 d, V32 v, std::uint32_t* p) {
    hn::StoreU(v, d, reinterpret_cast<std::int32_t*>(p));
}

// Logical shift of 32-bit lanes holding unsigned words.
template <int kBits>
HWY_INLINE V32 High(V32 v) {
    // The shift is done on unsigned lanes because a T of 0x8000 or a byte of 128 and more at the
    // top sets the sign bit. An arithmetic shift would turn that T into -32768 and spoil the
    // products that follow.
    const hn::RebindToUnsigned<D32> du;
    return hn::BitCast(D32(), hn::ShiftRight<kBits>(hn::BitCast(du, v)));
}

// Composites one channel, whose table already joins the colour term c and the transparency t of
// each sample. Whole steps and the plain tail must agree to the bit, or the result would depend on
// the lane count.
template <class T>
void SingleSpan(std::uint32_t* HWY_RESTRICT pixels, int n, const T* HWY_RESTRICT f,
                const T* HWY_RESTRICT g, const SpanWeights& w, const std::uint32_t* table) {
    const D32 d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const V32 low = hn::Set(d, 0xFFFF);
    int j = 0;
    for (; j + lanes <= n; j += lanes) {
        const V32 entry = Gather(d, table, Samples(d, f, g, j, w));
        const V32 pixel = LoadPixels(d, pixels + j);
        const V32 C = hn::And(pixel, low), T16 = High<16>(pixel);
        const V32 c = hn::And(entry, low), t = High<16>(entry);
        // The new sample lies in front, so what the pixel held is dimmed by t before c is added. A
        // pixel of C = 10000, T = 32768 under c = 12800, t = 16384 becomes C = 5000 + 12800 =
        // 17800 and T = 16384.
        const V32 newC = hn::Add(hn::ShiftRight<15>(hn::Mul(C, t)), c);
        // T and t reach 32768 at most in this encoding, so their product is at most 2^30 and stays
        // positive in a signed lane.
        const V32 newT = hn::ShiftRight<15>(hn::Mul(T16, t));
        StorePixels(d, hn::Or(newC, hn::ShiftLeft<16>(newT)), pixels + j);
    }
    for (; j < n; ++j)
        pixels[j] = CompositeOne(pixels[j], table[SampleAt(f, g, j, w)]);
}

// A channel's five shares of pixels j ..: with e its intensity (the sample, or its value-table
// entry) and (B, G, R, A) the bytes of its colour-table entry, B e, G e, R e, A e and e.
struct Shares {
    // The order matches the five scratch planes, so index k means the same sum here, in SharesOne
    // and in SpanScratch. Index 4, the plain intensity, later picks the reciprocal.
    V32 part[5];
};

template <class T>
HWY_INLINE Shares SharesOf(D32 d, const ChannelLines<T>& lines, int j, const SpanWeights& w) {
    const V32 s = Samples(d, lines.first, lines.second, j, w);
    // A null value table marks a channel whose samples already are intensities, which saves a
    // gather. Otherwise the sample is looked up first, and the colour table is always indexed by
    // e.
    const V32 e = lines.values ? hn::GatherIndex(d, lines.values, s) : s;
    const V32 c = Gather(d, lines.colours, e);
    const V32 byte = hn::Set(d, 0xFF);
    Shares out;
    out.part[0] = hn::Mul(hn::And(c, byte), e);
    // The shift is arithmetic, but the mask removes any copied sign bits, so green and red need no
    // unsigned shift.
    out.part[1] = hn::Mul(hn::And(hn::ShiftRight<8>(c), byte), e);
    out.part[2] = hn::Mul(hn::And(hn::ShiftRight<16>(c), byte), e);
    // No mask follows here, so the shift must be logical: an opacity of 200 would otherwise come
    // out as -56.
    out.part[3] = hn::Mul(High<24>(c), e);
    out.part[4] = e;
    return out;
}

// The plain shares of one pixel, for the pixels after the last whole step.
template <class T>
HWY_INLINE void SharesOne(std::int32_t out[5], const ChannelLines<T>& lines, int j,
                          const SpanWeights& w) {
    // Must stay in step with SharesOf, including the test for a null value table, or the last
    // pixels of a span would differ from the rest.
    const std::uint32_t s = SampleAt(lines.first, lines.second, j, w);
    const std::int32_t e = lines.values ? lines.values[s] : static_cast<std::int32_t>(s);
    const std::uint32_t c = lines.colours[e];
    out[0] = static_cast<std::int32_t>(c & 0xFF) * e;
    out[1] = static_cast<std::int32_t>((c >> 8) & 0xFF) * e;
    out[2] = static_cast<std::int32_t>((c >> 16) & 0xFF) * e;
    out[3] = static_cast<std::int32_t>(c >> 24) * e;
    out[4] = e;
}

// MergeOne lane by lane: pixels j .. take the mixed colour of the sums with the reciprocal of
// the intensity sum.
HWY_INLINE V32 MergeLanes(D32 d, V32 pixel, const V32 sums[5], const std::int32_t* reciprocal) {
    // Where all channels have intensity 0, the four weighted sums are 0 too. Whatever entry 0
    // holds, the mixed colour and a are then 0, and the pixel comes out unchanged.
    const V32 r = hn::GatherIndex(d, reciprocal, sums[4]);
    // Multiplying by a 16-bit fixed-point reciprocal stands in for a division per lane. With
    // intensities 100 and 50 and bytes 200 and 80, the sum is 24000 and the weight 150; r = 437
    // gives 24000 * 437 >> 16 = 160.
    const V32 a = hn::ShiftRight<16>(hn::Mul(sums[3], r));
    const V32 byte = hn::Set(d, 0xFF);
    const V32 half = hn::Set(d, 128);
    V32 out = hn::Zero(d);
    const V32 mixed0 = hn::ShiftRight<16>(hn::Mul(sums[0], r));
    const V32 mixed1 = hn::ShiftRight<16>(hn::Mul(sums[1], r));
    const V32 mixed2 = hn::ShiftRight<16>(hn::Mul(sums[2], r));
    const auto colour = [&](V32 mixed, V32 dByte) {
        // The signed shift matters, as mixed may be below the old byte. From 200 towards 100 at a
        // = 13 the step is (-1300 + 128) >> 8 = -5, which gives 195; upwards from 100 to 200 it is
        // 5.
        return hn::Add(dByte, hn::ShiftRight<8>(hn::Add(hn::Mul(hn::Sub(mixed, dByte), a), half)));
    };
    // The bytes are joined with Or after shifting, so each result has to stay within 0 .. 255. It
    // does while mixed and a are byte-sized, since the step never passes the mixed value.
    out = hn::Or(out, colour(mixed0, hn::And(pixel, byte)));
    out = hn::Or(out, hn::ShiftLeft<8>(colour(mixed1, hn::And(hn::ShiftRight<8>(pixel), byte))));
    out = hn::Or(out, hn::ShiftLeft<16>(colour(mixed2, hn::And(hn::ShiftRight<16>(pixel), byte))));
    const V32 T = High<24>(pixel);
    // Adding 255 rounds the loss up, so any opacity above 0 lowers a T that is not yet 0. T = 128
    // at a = 64 loses 8447 >> 8 = 32 and becomes 96; T = 1 at a = 1 reaches 0.
    const V32 newT = hn::Sub(T, hn::ShiftRight<8>(hn::Add(hn::Mul(T, a), hn::Set(d, 255))));
    return hn::Or(out, hn::ShiftLeft<24>(newT));
}

// Takes complete sums, so the caller must have added all channels first. The mixing is the same as
// in MergeLanes and the pixel step is left to MergeOne.
HWY_INLINE std::uint32_t MergePlain(std::uint32_t pixel, const std::int32_t sums[5],
                                    const std::int32_t* reciprocal) {
    const std::int32_t r = reciprocal[sums[4]];
    std::int32_t mixed[4];
    for (int k = 0; k < 4; ++k)
        mixed[k] = (sums[k] * r) >> 16;
    return MergeOne(pixel, mixed);
}

// Adds one channel to the scratch planes without touching the image. Vector steps and tail split
// the span at the same j for all five planes.
template <class T>
void Accumulate(const SpanScratch& scratch, bool first, const ChannelLines<T>& lines,
                const SpanWeights& w) {
    const D32 d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    int j = 0;
    for (; j + lanes <= scratch.n; j += lanes) {
        const Shares s = SharesOf(d, lines, j, w);
        for (int k = 0; k < 5; ++k) {
            std::int32_t* plane = scratch.plane(k) + j;
            // The first channel stores without using what the plane held, so the scratch needs no
            // clearing between spans. The accesses are unaligned because planes begin at multiples
            // of n, which need not be a multiple of the lane count.
            hn::StoreU(first ? s.part[k] : hn::Add(hn::LoadU(d, plane), s.part[k]), d, plane);
        }
    }
    for (; j < scratch.n; ++j) {
        std::int32_t part[5];
        SharesOne(part, lines, j, w);
        for (int k = 0; k < 5; ++k)
            scratch.plane(k)[j] = first ? part[k] : scratch.plane(k)[j] + part[k];
    }
}

// Joins the final channel to the stored sums in registers and merges at once, which spares writing
// the five planes back. The scratch still holds the sums without this channel afterwards.
template <class T>
void Last(std::uint32_t* HWY_RESTRICT pixels, const SpanScratch& scratch,
          const ChannelLines<T>& lines, const SpanWeights& w, const std::int32_t* reciprocal) {
    const D32 d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    int j = 0;
    for (; j + lanes <= scratch.n; j += lanes) {
        const Shares s = SharesOf(d, lines, j, w);
        V32 sums[5];
        for (int k = 0; k < 5; ++k)
            sums[k] = hn::Add(hn::LoadU(d, scratch.plane(k) + j), s.part[k]);
        StorePixels(d, MergeLanes(d, LoadPixels(d, pixels + j), sums, reciprocal), pixels + j);
    }
    for (; j < scratch.n; ++j) {
        std::int32_t part[5];
        SharesOne(part, lines, j, w);
        // Here part becomes the total over all channels, which is what MergePlain expects.
        for (int k = 0; k < 5; ++k)
            part[k] += scratch.plane(k)[j];
        pixels[j] = MergePlain(pixels[j], part, reciprocal);
    }
}

// Keeps both channels' shares in registers, so a two-channel span needs no scratch. Each channel
// has its own sample type, because an 8-bit and a 12-bit one may be mixed; the weights are common
// to both.
template <class T0, class T1>
void Two(std::uint32_t* HWY_RESTRICT pixels, int n, const ChannelLines<T0>& a,
         const ChannelLines<T1>& b, const SpanWeights& w, const std::int32_t* reciprocal) {
    const D32 d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    int j = 0;
    for (; j + lanes <= n; j += lanes) {
        const Shares sa = SharesOf(d, a, j, w), sb = SharesOf(d, b, j, w);
        V32 sums[5];
        for (int k = 0; k < 5; ++k)
            sums[k] = hn::Add(sa.part[k], sb.part[k]);
        // The pixels are read, merged and written back in one step, so spans must be laid down in
        // compositing order.
        StorePixels(d, MergeLanes(d, LoadPixels(d, pixels + j), sums, reciprocal), pixels + j);
    }
    for (; j < n; ++j) {
        std::int32_t pa[5], pb[5];
        SharesOne(pa, a, j, w);
        SharesOne(pb, b, j, w);
        for (int k = 0; k < 5; ++k)
            pa[k] += pb[k];
        pixels[j] = MergePlain(pixels[j], pa, reciprocal);
    }
}

// HWY_EXPORT takes the name of an ordinary function, so each template gets one wrapper per sample
// width from here on.
void SingleSpan8(std::uint32_t* pixels, int n, const std::uint8_t* f, const std::uint8_t* g,
                 const SpanWeights& w, const std::uint32_t* table) {
    SingleSpan(pixels, n, f, g, w, table);
}
void SingleSpan16(std::uint32_t* pixels, int n, const std::uint16_t* f, const std::uint16_t* g,
                  const SpanWeights& w, const std::uint32_t* table) {
    SingleSpan(pixels, n, f, g, w, table);
}
void Accumulate8(const SpanScratch& scratch, bool first, const ChannelLines<std::uint8_t>& lines,
                 const SpanWeights& w) {
    Accumulate(scratch, first, lines, w);
}
void Accumulate16(const SpanScratch& scratch, bool first, const ChannelLines<std::uint16_t>& lines,
                  const SpanWeights& w) {
    Accumulate(scratch, first, lines, w);
}
void Last8(std::uint32_t* pixels, const SpanScratch& scratch,
           const ChannelLines<std::uint8_t>& lines, const SpanWeights& w,
           const std::int32_t* reciprocal) {
    Last(pixels, scratch, lines, w, reciprocal);
}
void Last16(std::uint32_t* pixels, const SpanScratch& scratch,
            const ChannelLines<std::uint16_t>& lines, const SpanWeights& w,
            const std::int32_t* reciprocal) {
    Last(pixels, scratch, lines, w, reciprocal);
}

// One entry point serves all four pairs of sample widths, with the widths passed as flags and the
// lines untyped.
void TwoChannels(std::uint32_t* pixels, int n, const void* f0, const void* g0,
                 const std::int32_t* values0, const std::uint32_t* colours0, bool wide0,
                 const void* f1, const void* g1, const std::int32_t* values1,
                 const std::uint32_t* colours1, bool wide1, const SpanWeights& w,
                 const std::int32_t* reciprocal) {
    using B = std::uint8_t;
    using W = std::uint16_t;
    // Building a view just copies pointers. All four are made, but the branches below read a view
    // only when its width agrees with the flag, so samples are never fetched at the wrong width.
    const ChannelLines<B> a8{static_cast<const B*>(f0), static_cast<const B*>(g0), values0,
                             colours0};
    const ChannelLines<W> a16{static_cast<const W*>(f0), static_cast<const W*>(g0), values0,
                              colours0};
    const ChannelLines<B> b8{static_cast<const B*>(f1), static_cast<const B*>(g1), values1,
                             colours1};
    const ChannelLines<W> b16{static_cast<const W*>(f1), static_cast<const W*>(g1), values1,
                              colours1};
    if (!wide0 && !wide1)
        Two(pixels, n, a8, b8, w, reciprocal);
    else if (!wide0)
        Two(pixels, n, a8, b16, w, reciprocal);
    else if (!wide1)
        Two(pixels, n, a16, b8, w, reciprocal);
    else
        Two(pixels, n, a16, b16, w, reciprocal);
}

// Turns (C, T) pixels into coloured ones in place. Intensity has been composited alone up to here,
// so the colour table is applied once per pixel instead of once per sample.
void EndSingle(std::uint32_t* HWY_RESTRICT image, std::size_t count, const std::uint32_t* colours,
               std::uint32_t background) {
    const D32 d;
    const std::size_t lanes = hn::Lanes(d);
    const V32 byte = hn::Set(d, 0xFF);
    const V32 most = hn::Set(d, 255);
    const V32 bg[3] = {hn::Set(d, std::int32_t(background & 0xFF)),
                       hn::Set(d, std::int32_t((background >> 8) & 0xFF)),
                       hn::Set(d, std::int32_t((background >> 16) & 0xFF))};
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        const V32 pixel = LoadPixels(d, image + i);
        const V32 C = hn::And(pixel, hn::Set(d, 0xFFFF)), T = High<16>(pixel);
        // C holds 128 per intensity step, so shifting by 7 gives the table index: 17800 becomes
        // 139. The limit keeps the gather inside the 256 entries when C is 32768 or more.
        const V32 colour = Gather(d, colours, hn::Min(hn::ShiftRight<7>(C), most));
        const auto part = [&](int b, V32 c) {
            // Background and colour are simply added, so the sum may pass 255 and is limited
            // before it is shifted into place; a carry would otherwise run into the next byte. A
            // background byte of 255 at T = 16384 adds 127.
            return hn::Min(hn::Add(hn::ShiftRight<15>(hn::Mul(bg[b], T)), hn::And(c, byte)), most);
        };
        V32 out = part(0, colour);
        out = hn::Or(out, hn::ShiftLeft<8>(part(1, hn::ShiftRight<8>(colour))));
        out = hn::Or(out, hn::ShiftLeft<16>(part(2, hn::ShiftRight<16>(colour))));
        // Scales T from 0 .. 32768 to 0 .. 255: 32768 gives 255 and 16384 gives 127.
        out = hn::Or(out, hn::ShiftLeft<24>(hn::ShiftRight<15>(hn::Mul(T, most))));
        StorePixels(d, out, image + i);
    }
    // The qualified name is needed: inside this namespace EndSingle means the function above,
    // which hides the plain one for a single pixel.
    for (; i < count; ++i)
        image[i] = shear_warp::EndSingle(image[i], colours, background);
}

// The colour bytes are final already, so just T is rescaled, from 0 .. 128 to 0 .. 255: 128 gives
// 255 and 64 gives 127.
void EndMixed(std::uint32_t* HWY_RESTRICT image, std::size_t count) {
    const D32 d;
    const std::size_t lanes = hn::Lanes(d);
    const V32 colour = hn::Set(d, 0xFFFFFF);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        const V32 pixel = LoadPixels(d, image + i);
        // High keeps a T of 128, which sets the lane's sign bit, from turning negative before the
        // product.
        const V32 T = hn::ShiftRight<7>(hn::Mul(High<24>(pixel), hn::Set(d, 255)));
        StorePixels(d, hn::Or(hn::And(pixel, colour), hn::ShiftLeft<24>(T)), image + i);
    }
    for (; i < count; ++i)
        image[i] = shear_warp::EndMixed(image[i]);
}

// The lines y0 .. y0 + 7 of columns d + c .. of a stripe, transposed in 128-bit registers: each
// interleave of bytes, words and doublewords doubles the run of one column's lines, until every
// 64 bits hold one column's 8 lines.
template <class T>
HWY_INLINE void TransposeRest(T* buffer, const TableWord* lines, int d, int y0, int Y, int Yp) {
    // Handles the lines from y0 on one sample at a time: the remainder after the groups of eight,
    // or all lines in the scalar build. Sample j of line y lands at j * Yp + y, so a column's
    // lines lie together. Entries from Y up to Yp are not written.
    for (int y = y0; y < Y; ++y) {
        const T* line = reinterpret_cast<const T*>(lines[y]) + d;
        for (int j = 0; j < 32; ++j)
            buffer[static_cast<std::ptrdiff_t>(j) * Yp + y] = line[j];
    }
}

#if HWY_TARGET == HWY_SCALAR
// The scalar target has vectors of a single lane, so the 128-bit interleaves cannot be used and
// the plain loop does the whole stripe.
void Transpose8(std::uint8_t* buffer, const TableWord* lines, int d, int Y, int Yp) {
    TransposeRest(buffer, lines, d, 0, Y, Yp);
}
void Transpose16(std::uint16_t* buffer, const TableWord* lines, int d, int Y, int Yp) {
    TransposeRest(buffer, lines, d, 0, Y, Yp);
}
#else
void Transpose8(std::uint8_t* HWY_RESTRICT buffer, const TableWord* lines, int d, int Y, int Yp) {
    // The registers are fixed at 128 bits even where the target has wider ones. Interleaves work
    // within 128-bit blocks, so wider vectors would leave the columns in another order than the
    // stores below assume.
    const hn::Full128<std::uint8_t> d8;
    const hn::Full128<std::uint16_t> d16;
    const hn::Full128<std::uint32_t> d32;
    int y0 = 0;
    for (; y0 + 8 <= Y; y0 += 8) {
        // A register holds 16 byte samples, so two rounds cover the 32 columns.
        for (int c = 0; c < 32; c += 16) {
            hn::Vec<decltype(d8)> r[8];
            for (int i = 0; i < 8; ++i)
                r[i] = hn::LoadU(d8, reinterpret_cast<const std::uint8_t*>(lines[y0 + i]) + d + c);
            // Bytes: pairs of lines per column.
            const auto p01l = hn::BitCast(d16, hn::InterleaveLower(d8, r[0], r[1]));
            const auto p01u = hn::BitCast(d16, hn::InterleaveUpper(d8, r[0], r[1]));
            const auto p23l = hn::BitCast(d16, hn::InterleaveLower(d8, r[2], r[3]));
            const auto p23u = hn::BitCast(d16, hn::InterleaveUpper(d8, r[2], r[3]));
            const auto p45l = hn::BitCast(d16, hn::InterleaveLower(d8, r[4], r[5]));
            const auto p45u = hn::BitCast(d16, hn::InterleaveUpper(d8, r[4], r[5]));
            const auto p67l = hn::BitCast(d16, hn::InterleaveLower(d8, r[6], r[7]));
            const auto p67u = hn::BitCast(d16, hn::InterleaveUpper(d8, r[6], r[7]));
            // Words: four lines per column; columns 0-3, 4-7, 8-11, 12-15.
            const hn::Vec<decltype(d32)> q0123[4] = {
                hn::BitCast(d32, hn::InterleaveLower(d16, p01l, p23l)),
                hn::BitCast(d32, hn::InterleaveUpper(d16, p01l, p23l)),
                hn::BitCast(d32, hn::InterleaveLower(d16, p01u, p23u)),
                hn::BitCast(d32, hn::InterleaveUpper(d16, p01u, p23u))};
            const hn::Vec<decltype(d32)> q4567[4] = {
                hn::BitCast(d32, hn::InterleaveLower(d16, p45l, p67l)),
                hn::BitCast(d32, hn::InterleaveUpper(d16, p45l, p67l)),
                hn::BitCast(d32, hn::InterleaveLower(d16, p45u, p67u)),
                hn::BitCast(d32, hn::InterleaveUpper(d16, p45u, p67u))};
            // Doublewords: all eight lines of a column in 64 bits, two columns a register.
            for (int k = 0; k < 4; ++k) {
                // Store needs an aligned address, which a place in the buffer need not have. The
                // two registers are put here first and then copied out 8 bytes at a time.
                HWY_ALIGN std::uint8_t column[32];
                hn::Store(hn::BitCast(d8, hn::InterleaveLower(d32, q0123[k], q4567[k])), d8,
                          column);
                hn::Store(hn::BitCast(d8, hn::InterleaveUpper(d32, q0123[k], q4567[k])), d8,
                          column + 16);
                // Run m of the scratch is column c + 4k + m. For c = 16, k = 2, m = 3 that is
                // column 27, written to 27 * Yp + y0.
                for (int m = 0; m < 4; ++m)
                    std::memcpy(buffer + static_cast<std::ptrdiff_t>(c + 4 * k + m) * Yp + y0,
                                column + 8 * m, 8);
            }
        }
    }
    TransposeRest(buffer, lines, d, y0, Y, Yp);
}

void Transpose16(std::uint16_t* HWY_RESTRICT buffer, const TableWord* lines, int d, int Y, int Yp) {
    const hn::Full128<std::uint16_t> d16;
    const hn::Full128<std::uint32_t> d32;
    const hn::Full128<std::uint64_t> d64;
    int y0 = 0;
    for (; y0 + 8 <= Y; y0 += 8) {
        // Eight 16-bit samples fill a register, so four rounds cover the 32 columns. Each round
        // turns an 8 by 8 block in three interleave stages.
        for (int c = 0; c < 32; c += 8) {
            hn::Vec<decltype(d16)> r[8];
            for (int i = 0; i < 8; ++i)
                r[i] =
                    hn::LoadU(d16, reinterpret_cast<const std::uint16_t*>(lines[y0 + i]) + d + c);
            hn::Vec<decltype(d32)> p[8];
            for (int i = 0; i < 4; ++i) {
                p[2 * i] = hn::BitCast(d32, hn::InterleaveLower(d16, r[2 * i], r[2 * i + 1]));
                p[2 * i + 1] = hn::BitCast(d32, hn::InterleaveUpper(d16, r[2 * i], r[2 * i + 1]));
            }
            // p[0]: lines 0-1 of columns 0-3, p[1]: of columns 4-7, p[2], p[3]: lines 2-3, ...
            hn::Vec<decltype(d64)> q[8];
            for (int h = 0; h < 2; ++h) {
                q[4 * h + 0] = hn::BitCast(d64, hn::InterleaveLower(d32, p[h], p[2 + h]));
                q[4 * h + 1] = hn::BitCast(d64, hn::InterleaveUpper(d32, p[h], p[2 + h]));
                q[4 * h + 2] = hn::BitCast(d64, hn::InterleaveLower(d32, p[4 + h], p[6 + h]));
                q[4 * h + 3] = hn::BitCast(d64, hn::InterleaveUpper(d32, p[4 + h], p[6 + h]));
            }
            // q[4h + 0]: lines 0-3 of columns 4h, 4h + 1; q[4h + 2]: lines 4-7 of the same.
            for (int h = 0; h < 2; ++h)
                for (int half = 0; half < 2; ++half) {
                    const auto top = q[4 * h + half], bottom = q[4 * h + 2 + half];
                    const int column = c + 4 * h + 2 * half;
                    // After the last interleave one register is one column's eight lines, so it is
                    // stored directly. The store is unaligned because Yp and y0 set the address.
                    hn::StoreU(hn::BitCast(d16, hn::InterleaveLower(d64, top, bottom)), d16,
                               buffer + static_cast<std::ptrdiff_t>(column) * Yp + y0);
                    hn::StoreU(hn::BitCast(d16, hn::InterleaveUpper(d64, top, bottom)), d16,
                               buffer + static_cast<std::ptrdiff_t>(column + 1) * Yp + y0);
                }
        }
    }
    TransposeRest(buffer, lines, d, y0, Y, Yp);
}
#endif

// Compiled once per target like the kernels, so calling it through the dispatcher tells which
// version the kernels run in.
std::int64_t ShearWarpTargetVector() {
    return HWY_TARGET;
}

} // namespace ostra::shear_warp::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace ostra::shear_warp {

// Each export builds a table with the function's address for every compiled target. It belongs in
// the HWY_ONCE part, after all passes, so that the tables are defined once and all versions are
// known.
HWY_EXPORT(SingleSpan8);
HWY_EXPORT(SingleSpan16);
HWY_EXPORT(Accumulate8);
HWY_EXPORT(Accumulate16);
HWY_EXPORT(Last8);
HWY_EXPORT(Last16);
HWY_EXPORT(TwoChannels);
HWY_EXPORT(EndSingle);
HWY_EXPORT(EndMixed);
HWY_EXPORT(Transpose8);
HWY_EXPORT(Transpose16);
HWY_EXPORT(ShearWarpTargetVector);

// The dispatch picks the best compiled version that the running processor supports. The two
// overloads differ in sample type, so the caller's pointers choose the kernel.
void SingleSpanVector(std::uint32_t* pixels, int n, const std::uint8_t* f, const std::uint8_t* g,
                      const SpanWeights& w, const std::uint32_t* table) {
    HWY_DYNAMIC_DISPATCH(SingleSpan8)(pixels, n, f, g, w, table);
}
void SingleSpanVector(std::uint32_t* pixels, int n, const std::uint16_t* f, const std::uint16_t* g,
                      const SpanWeights& w, const std::uint32_t* table) {
    HWY_DYNAMIC_DISPATCH(SingleSpan16)(pixels, n, f, g, w, table);
}
// With first set, the planes are overwritten, so the call for the first channel must precede the
// others of the same span.
void AccumulateSpanVector(const SpanScratch& scratch, bool first,
                          const ChannelLines<std::uint8_t>& lines, const SpanWeights& w) {
    HWY_DYNAMIC_DISPATCH(Accumulate8)(scratch, first, lines, w);
}
void AccumulateSpanVector(const SpanScratch& scratch, bool first,
                          const ChannelLines<std::uint16_t>& lines, const SpanWeights& w) {
    HWY_DYNAMIC_DISPATCH(Accumulate16)(scratch, first, lines, w);
}
// Call it once per span, after the other channels have been accumulated into the same scratch with
// the same n.
void LastSpanVector(std::uint32_t* pixels, const SpanScratch& scratch,
                    const ChannelLines<std::uint8_t>& lines, const SpanWeights& w,
                    const std::int32_t* reciprocal) {
    HWY_DYNAMIC_DISPATCH(Last8)(pixels, scratch, lines, w, reciprocal);
}
void LastSpanVector(std::uint32_t* pixels, const SpanScratch& scratch,
                    const ChannelLines<std::uint16_t>& lines, const SpanWeights& w,
                    const std::int32_t* reciprocal) {
    HWY_DYNAMIC_DISPATCH(Last16)(pixels, scratch, lines, w, reciprocal);
}
// The line pointers must already include the offset of the span's first sample, in bytes, as their
// type is not known here.
void TwoChannelSpanVector(std::uint32_t* pixels, int n, const void* f0, const void* g0,
                          const std::int32_t* values0, const std::uint32_t* colours0, bool wide0,
                          const void* f1, const void* g1, const std::int32_t* values1,
                          const std::uint32_t* colours1, bool wide1, const SpanWeights& w,
                          const std::int32_t* reciprocal) {
    HWY_DYNAMIC_DISPATCH(TwoChannels)
    (pixels, n, f0, g0, values0, colours0, wide0, f1, g1, values1, colours1, wide1, w, reciprocal);
}
void EndSingleVector(std::uint32_t* image, std::size_t pixels, const std::uint32_t* colours,
                     std::uint32_t background) {
    HWY_DYNAMIC_DISPATCH(EndSingle)(image, pixels, colours, background);
}
// For images of several channels; a one-channel image has another pixel layout and must go to
// EndSingleVector.
void EndMixedVector(std::uint32_t* image, std::size_t pixels) {
    HWY_DYNAMIC_DISPATCH(EndMixed)(image, pixels);
}
// Each of the Y lines must hold 32 samples from d on, and the buffer 32 columns spaced Yp apart,
// with Yp at least Y so that columns do not overlap.
void TransposeStripe8(std::uint8_t* buffer, const TableWord* lines, int d, int Y, int Yp) {
    HWY_DYNAMIC_DISPATCH(Transpose8)(buffer, lines, d, Y, Yp);
}
void TransposeStripe16(std::uint16_t* buffer, const TableWord* lines, int d, int Y, int Yp) {
    HWY_DYNAMIC_DISPATCH(Transpose16)(buffer, lines, d, Y, Yp);
}
// A set of bits, one for each target compiled in, whereas the function below returns the single
// bit of the target in use.
std::int64_t CompiledShearWarpTargets() {
    return HWY_TARGETS;
}
std::int64_t DispatchedShearWarpTarget() {
    return HWY_DYNAMIC_DISPATCH(ShearWarpTargetVector)();
}

} // namespace ostra::shear_warp
#endif // HWY_ONCE
