// The tilt correction's row loops, compiled once per instruction set by Highway. The doubles are
// computed as the plain loops compute them, product then sum (no fused multiply-add), so that the
// results are equal; the whole-number sums and levels are exact; the samples after the last whole
// vector go through the plain loops.
#undef HWY_TARGET_INCLUDE
// Highway includes the file named here again for each further target, so the path must stay that
// of this file, and the define must come before foreach_target.h.
#define HWY_TARGET_INCLUDE "data-server/analysis/topography/topography_tilt_rows_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/analysis/topography/topography_tilt_rows.h>

#include <algorithm>
#include <cmath>

// From here to HWY_AFTER_NAMESPACE the functions are compiled with the current target's
// instructions, each target in its own namespace, so their equal names do not clash.
HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The products x z are summed in 32-bit lanes from the start of chunks of this many samples,
// short enough that no lane and no chunk's sum overflows.
constexpr std::size_t kFitChunk = 2048;

void SumFitRowVector(const std::uint8_t* HWY_RESTRICT z, std::size_t n,
                     std::uint8_t* HWY_RESTRICT columns, FitRowSums& s) {
#if HWY_TARGET == HWY_SCALAR
    // The scalar target's vectors hold one lane, so bytes cannot be regrouped into the wider lanes
    // used below.
    SumFitRowPlain(z, n, columns, s);
#else
    const hn::ScalableTag<std::uint8_t> d8;
    const hn::Repartition<std::uint16_t, decltype(d8)> du16;
    const hn::Repartition<std::int16_t, decltype(d8)> di16;
    const hn::Repartition<std::int32_t, decltype(d8)> di32;
    const hn::Repartition<std::uint64_t, decltype(d8)> du64;
    const std::size_t lanes = hn::Lanes(d8);
    const auto zero = hn::Zero(d8);
    const auto one = hn::Set(d8, 1);
    const auto low = hn::Set(du16, 0x00FF);
    // The even bytes of a vector are samples 0, 2, 4 ..., the odd ones 1, 3, 5 ...
    const auto evenStart = hn::ShiftLeft<1>(hn::Iota(di16, 0));
    // A 16-bit lane stands for every second sample, yet one byte vector further on each index
    // still grows by the full byte lane count.
    const auto step = hn::Set(di16, static_cast<std::int16_t>(lanes));
    std::size_t x = 0;
    while (x + lanes <= n) {
        const std::size_t start = x;
        // Ends the chunk on a whole vector. With 32 lanes and n = 5000 the chunks end at 2048,
        // 4096 and 4992, and the last 8 samples are left to the plain loop.
        const std::size_t end = x + std::min(n - x, kFitChunk) / lanes * lanes;
        auto count = hn::Zero(du64);
        auto height = hn::Zero(du64);
        auto xz = hn::Zero(di32);
        auto xzOdd = hn::Zero(di32);
        auto xu = hn::Zero(di32);
        auto xuOdd = hn::Zero(di32);
        // The indices restart at 0 in each chunk, which keeps them within signed 16 bits and the
        // chunk's sum of x z at no more than 255 * 2047 * 2048 / 2 = 534512640, below 2^31. The
        // chunk's start is added back after the loop.
        auto even = evenStart;
        auto odd = hn::Add(evenStart, hn::Set(di16, 1));
        for (; x < end; x += lanes) {
            const auto v = hn::LoadU(d8, z + x);
            // 1 for a sample with a height, 0 for a hole; the same bytes feed the column counts,
            // the row count and the sum of x.
            const auto used = hn::IfThenZeroElse(hn::Eq(v, zero), one);
            hn::StoreU(hn::Add(hn::LoadU(d8, columns + x), used), d8, columns + x);
            count = hn::Add(count, hn::SumsOf8(used));
            height = hn::Add(height, hn::SumsOf8(v));
            const auto vw = hn::BitCast(du16, v);
            const auto uw = hn::BitCast(du16, used);
            // The widening multiply-add may spread its products over both accumulators in any lane
            // order, so only the total of xz and xzOdd has a meaning. Masked or shifted bytes are
            // at most 255 and stay positive as signed 16-bit factors.
            xz = hn::ReorderWidenMulAccumulate(di32, hn::BitCast(di16, hn::And(vw, low)), even, xz,
                                               xzOdd);
            xz = hn::ReorderWidenMulAccumulate(di32, hn::BitCast(di16, hn::ShiftRight<8>(vw)), odd,
                                               xz, xzOdd);
            xu = hn::ReorderWidenMulAccumulate(di32, hn::BitCast(di16, hn::And(uw, low)), even, xu,
                                               xuOdd);
            xu = hn::ReorderWidenMulAccumulate(di32, hn::BitCast(di16, hn::ShiftRight<8>(uw)), odd,
                                               xu, xuOdd);
            even = hn::Add(even, step);
            odd = hn::Add(odd, step);
        }
        const std::uint64_t chunkCount = hn::GetLane(hn::SumOfLanes(du64, count));
        const std::uint64_t chunkHeight = hn::GetLane(hn::SumOfLanes(du64, height));
        // Joins the two accumulators as the multiply-add requires before the lanes are summed.
        const auto xzSum = hn::GetLane(hn::SumOfLanes(di32, hn::RearrangeToOddPlusEven(xz, xzOdd)));
        const auto xuSum = hn::GetLane(hn::SumOfLanes(di32, hn::RearrangeToOddPlusEven(xu, xuOdd)));
        s.count += chunkCount;
        s.height += chunkHeight;
        // Turns chunk-relative sums into row sums, since the sum of (start + i) z is start times
        // the sum of z plus the sum of i z. A lone height 7 at x = 2050 in the chunk from 2048
        // gives 2048 + 2 = 2050 here and 2048 * 7 + 2 * 7 = 14350 for x z.
        s.x += start * chunkCount + std::uint64_t(std::uint32_t(xuSum));
        s.xz += start * chunkHeight + std::uint64_t(std::uint32_t(xzSum));
    }
    SumFitRowPlain(z, n, columns, s, x);
#endif
}

void FoldResidualSpreadVector(const std::uint8_t* HWY_RESTRICT z, std::size_t n, double ax,
                              double base, double& lo, double& hi) {
    const hn::ScalableTag<double> df;
    const hn::Rebind<std::int32_t, decltype(df)> di;
    // The byte and 32-bit types have as many lanes as the double vector, so each load reads
    // exactly one byte per double and stays inside the row.
    const hn::Rebind<std::uint8_t, decltype(df)> d8;
    const std::size_t lanes = hn::Lanes(df);
    const auto vax = hn::Set(df, ax);
    const auto vbase = hn::Set(df, base);
    const auto zero = hn::Zero(df);
    // Starting from the caller's bounds lets one pair of bounds run over many rows.
    auto vlo = hn::Set(df, lo);
    auto vhi = hn::Set(df, hi);
    std::size_t x = 0;
    for (; x + lanes <= n; x += lanes) {
        const auto v = hn::PromoteTo(df, hn::PromoteTo(di, hn::LoadU(d8, z + x)));
        const auto r = hn::Sub(v, hn::Add(hn::Mul(vax, hn::Iota(df, double(x))), vbase));
        const auto used = hn::Ne(v, zero);
        // A hole keeps the earlier bound; its residue would otherwise count the plane itself as a
        // height.
        vlo = hn::IfThenElse(used, hn::Min(vlo, r), vlo);
        vhi = hn::IfThenElse(used, hn::Max(vhi, r), vhi);
    }
    lo = std::min(lo, hn::GetLane(hn::MinOfLanes(df, vlo)));
    hi = std::max(hi, hn::GetLane(hn::MaxOfLanes(df, vhi)));
    FoldResidualSpreadPlain(z, n, ax, base, lo, hi, x);
}

void WriteCorrectedRowVector(const std::uint8_t* HWY_RESTRICT z, std::size_t n, double ax,
                             double base, bool invert, std::uint8_t* HWY_RESTRICT out) {
    const hn::ScalableTag<double> df;
    const hn::Rebind<std::int32_t, decltype(df)> di;
    const hn::Rebind<std::uint8_t, decltype(df)> d8;
    const std::size_t lanes = hn::Lanes(df);
    const auto vax = hn::Set(df, ax);
    const auto vbase = hn::Set(df, base);
    const auto zero = hn::Zero(df);
    const auto one = hn::Set(df, 1.0);
    const auto top = hn::Set(df, 255.0);
    const auto up = hn::Set(df, 256.0);
    std::size_t x = 0;
    for (; x + lanes <= n; x += lanes) {
        const auto v = hn::PromoteTo(df, hn::PromoteTo(di, hn::LoadU(d8, z + x)));
        const auto plane = hn::Add(hn::Mul(vax, hn::Iota(df, double(x))), vbase);
        const auto level = invert ? hn::Sub(hn::Add(plane, up), v) : hn::Sub(v, plane);
        // The comparison is false for a level that is not a number, so such a sample becomes 0 as
        // in the plain loop.
        const auto kept = hn::And(hn::Ne(v, zero), hn::Ge(level, one));
        // Levels are whole and within 0 .. 255 before the two demotions, which therefore change
        // nothing. With z = 100 and a plane of 30.5, 69.5 is written as 69; inverted, 186.5 as
        // 186.
        const auto clipped = hn::IfThenElseZero(kept, hn::Min(hn::Trunc(level), top));
        hn::StoreU(hn::DemoteTo(d8, hn::DemoteTo(di, clipped)), d8, out + x);
    }
    WriteCorrectedRowPlain(z, n, ax, base, invert, out, x);
}

// Whole vectors of 16-bit levels: ceil(p) = whole + shift + (fraction > threshold), exact where
// the fraction is at least 2 from the threshold; a vector with a fraction nearer to it takes the
// plain loop. A hole's level is counted as 128, inside the bounds the caller starts from.
template <bool kInvert>
HWY_INLINE void LevelLanes(const std::uint8_t* HWY_RESTRICT z, std::size_t n, const LevelColumns& c,
                           const LevelRow& row, std::uint8_t* HWY_RESTRICT out, std::int32_t& lo,
                           std::int32_t& hi) {
    const hn::ScalableTag<std::int16_t> d16;
    const hn::Rebind<std::uint8_t, decltype(d16)> d8;
    const std::size_t lanes = hn::Lanes(d16);
    // Fractions and threshold moved by 32768 so that signed comparisons order them; the threshold
    // lies in 2 .. 65534, so threshold + 1 and threshold - 2 do not wrap.
    const auto flip = [](std::int32_t u) { return static_cast<std::int16_t>(u - 32768); };
    // A fraction above threshold + 1 surely carries into the next whole number, and one up to
    // threshold - 2 surely does not. The three values between are undecided, because both numbers
    // were rounded down.
    const auto above = hn::Set(d16, flip(row.threshold + 1));
    const auto near = hn::Set(d16, flip(row.threshold - 2));
    const auto bias = hn::Set(d16, std::int16_t(-32768));
    const auto shift = hn::Set(d16, row.shift);
    const auto zero = hn::Zero(d16);
    const auto hole = hn::Set(d16, 128);
    const auto top = hn::Set(d16, 255);
    auto vlo = hn::Set(d16, static_cast<std::int16_t>(std::clamp(lo, -32768, 32767)));
    auto vhi = hn::Set(d16, static_cast<std::int16_t>(std::clamp(hi, -32768, 32767)));
    const auto* fraction = reinterpret_cast<const std::int16_t*>(c.fraction.data());
    const std::int16_t* whole = c.whole.data();
    std::size_t x = 0;
    for (; x + lanes <= n; x += lanes) {
        // Flipping the top bit is the same move by 32768 as in flip: 0 becomes -32768 and 65535
        // becomes 32767.
        const auto f = hn::Xor(hn::LoadU(d16, fraction + x), bias);
        const auto up = hn::Gt(f, above);
        // True when some lane is above `near` but not above `above`, the undecided band.
        if (!hn::AllFalse(d16, hn::AndNot(up, hn::Gt(f, near)))) {
            // The end x + lanes and the start x limit the plain loop to this vector's samples. It
            // updates lo and hi directly, not vlo and vhi.
            WriteLevelRowPlain(z, x + lanes, c.ax, row.base, kInvert, out, lo, hi, x);
            continue;
        }
        const auto v = hn::PromoteTo(d16, hn::LoadU(d8, z + x));
        // A true mask lane is -1, so subtracting it adds the carry. For base 10.25 the shift is 11
        // and the threshold 49152: a product of 0.5 has fraction 32768 and gives 11 = ceil(10.75),
        // while 0.8 has 52428 and gives 12 = ceil(11.05).
        const auto ceiling =
            hn::Sub(hn::Add(hn::LoadU(d16, whole + x), shift), hn::VecFromMask(d16, up));
        // Column and row parts each stay near 8000 at most, so the level and its inverted form
        // remain within about 16300 and cannot wrap.
        const auto level = hn::Sub(v, ceiling);
        const auto isHole = hn::Eq(v, zero);
        const auto counted = hn::IfThenElse(isHole, hole, level);
        vlo = hn::Min(vlo, counted);
        vhi = hn::Max(vhi, counted);
        // For a plane p that is not whole, trunc(p + 256 - z) equals 255 - (z - ceil(p)) wherever
        // the level is in range: z = 100 and p = 30.5 give 255 - 69 = 186. Planes at a whole
        // number fall in the undecided band and never get here.
        const auto shown = kInvert ? hn::Sub(top, level) : level;
        // The demotion holds the levels to 0 .. 255.
        hn::StoreU(hn::DemoteTo(d8, hn::IfThenZeroElse(isHole, shown)), d8, out + x);
    }
    // lo and hi take part again because plain-loop vectors may have widened them, and because the
    // starting clamp may have cut them to 16 bits.
    lo = std::min(lo, std::int32_t(hn::GetLane(hn::MinOfLanes(d16, vlo))));
    hi = std::max(hi, std::int32_t(hn::GetLane(hn::MaxOfLanes(d16, vhi))));
    WriteLevelRowPlain(z, n, c.ax, row.base, kInvert, out, lo, hi, x);
}

void WriteLevelRowVector(const std::uint8_t* HWY_RESTRICT z, std::size_t n, const LevelColumns& c,
                         const LevelRow& row, bool invert, std::uint8_t* HWY_RESTRICT out,
                         std::int32_t& lo, std::int32_t& hi) {
    // The direction is fixed for the row, so it is chosen once here and compiled into the loop.
    if (invert)
        LevelLanes<true>(z, n, c, row, out, lo, hi);
    else
        LevelLanes<false>(z, n, c, row, out, lo, hi);
}

std::int64_t TiltRowTargetVector() {
    return HWY_TARGET;
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace ostra {

// Each export builds the table of per-target versions that HWY_DYNAMIC_DISPATCH looks up by the
// same name, so a new vector function needs its own line here.
HWY_EXPORT(SumFitRowVector);
HWY_EXPORT(FoldResidualSpreadVector);
HWY_EXPORT(WriteCorrectedRowVector);
HWY_EXPORT(WriteLevelRowVector);
HWY_EXPORT(TiltRowTargetVector);

void SumFitRow(const std::uint8_t* z, std::size_t n, std::uint8_t* columns, FitRowSums& sums) {
    HWY_DYNAMIC_DISPATCH(SumFitRowVector)(z, n, columns, sums);
}

void FoldResidualSpread(const std::uint8_t* z, std::size_t n, double ax, double base, double& lo,
                        double& hi) {
    HWY_DYNAMIC_DISPATCH(FoldResidualSpreadVector)(z, n, ax, base, lo, hi);
}

void WriteCorrectedRow(const std::uint8_t* z, std::size_t n, double ax, double base, bool invert,
                       std::uint8_t* out) {
    HWY_DYNAMIC_DISPATCH(WriteCorrectedRowVector)(z, n, ax, base, invert, out);
}

void WriteLevelRow(const std::uint8_t* z, std::size_t n, const LevelColumns& columns,
                   const LevelRow& row, bool invert, std::uint8_t* out, std::int32_t& lo,
                   std::int32_t& hi) {
    HWY_DYNAMIC_DISPATCH(WriteLevelRowVector)(z, n, columns, row, invert, out, lo, hi);
}

std::int64_t CompiledTiltRowTargets() {
    return HWY_TARGETS;
}

std::int64_t DispatchedTiltRowTarget() {
    // Going through the dispatch reports the target whose code really runs, a single bit, unlike
    // the full set above.
    return HWY_DYNAMIC_DISPATCH(TiltRowTargetVector)();
}

} // namespace ostra
#endif // HWY_ONCE
