// The tilt correction's row loops, compiled once per instruction set by Highway. The doubles are
// computed as the plain loops compute them, product then sum (no fused multiply-add), so that the
// results are equal; the samples after the last whole vector go through the plain loops.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/analysis/topography/topography_tilt_rows_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/analysis/topography/topography_tilt_rows.h>

#include <algorithm>
#include <cmath>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void AccumulateFitRowVector(const std::uint8_t* HWY_RESTRICT z, std::size_t n, std::uint32_t y,
                            const FitColumns& c, std::uint64_t& rowCount, std::uint64_t& rowSum) {
    const hn::ScalableTag<std::uint32_t> du;
    const hn::Rebind<std::uint8_t, decltype(du)> d8;
    const std::size_t lanes = hn::Lanes(du);
    const auto zero = hn::Zero(du);
    const auto one = hn::Set(du, 1u);
    const auto line = hn::Set(du, y);
    auto count = hn::Zero(du);
    auto sum = hn::Zero(du);
    std::size_t x = 0;
    for (; x + lanes <= n; x += lanes) {
        const auto v = hn::PromoteTo(du, hn::LoadU(d8, z + x));
        const auto used = hn::Ne(v, zero);
        const auto counted = hn::IfThenElseZero(used, one);
        count = hn::Add(count, counted);
        sum = hn::Add(sum, v);
        hn::StoreU(hn::Add(hn::LoadU(du, c.count + x), counted), du, c.count + x);
        hn::StoreU(hn::Add(hn::LoadU(du, c.height + x), v), du, c.height + x);
        hn::StoreU(hn::Add(hn::LoadU(du, c.line + x), hn::IfThenElseZero(used, line)), du,
                   c.line + x);
    }
    rowCount += hn::GetLane(hn::SumOfLanes(du, count));
    rowSum += hn::GetLane(hn::SumOfLanes(du, sum));
    AccumulateFitRowPlain(z, n, y, c, rowCount, rowSum, x);
}

void FoldResidualSpreadVector(const std::uint8_t* HWY_RESTRICT z, std::size_t n, double ax,
                              double base, double& lo, double& hi) {
    const hn::ScalableTag<double> df;
    const hn::Rebind<std::int32_t, decltype(df)> di;
    const hn::Rebind<std::uint8_t, decltype(df)> d8;
    const std::size_t lanes = hn::Lanes(df);
    const auto vax = hn::Set(df, ax);
    const auto vbase = hn::Set(df, base);
    const auto zero = hn::Zero(df);
    auto vlo = hn::Set(df, lo);
    auto vhi = hn::Set(df, hi);
    std::size_t x = 0;
    for (; x + lanes <= n; x += lanes) {
        const auto v = hn::PromoteTo(df, hn::PromoteTo(di, hn::LoadU(d8, z + x)));
        const auto r = hn::Sub(v, hn::Add(hn::Mul(vax, hn::Iota(df, double(x))), vbase));
        const auto used = hn::Ne(v, zero);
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
        const auto kept = hn::And(hn::Ne(v, zero), hn::Ge(level, one));
        const auto clipped = hn::IfThenElseZero(kept, hn::Min(hn::Trunc(level), top));
        hn::StoreU(hn::DemoteTo(d8, hn::DemoteTo(di, clipped)), d8, out + x);
    }
    WriteCorrectedRowPlain(z, n, ax, base, invert, out, x);
}

std::int64_t TiltRowTargetVector() {
    return HWY_TARGET;
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace ostra {

HWY_EXPORT(AccumulateFitRowVector);
HWY_EXPORT(FoldResidualSpreadVector);
HWY_EXPORT(WriteCorrectedRowVector);
HWY_EXPORT(TiltRowTargetVector);

void AccumulateFitRow(const std::uint8_t* z, std::size_t n, std::uint32_t y,
                      const FitColumns& columns, std::uint64_t& rowCount, std::uint64_t& rowSum) {
    HWY_DYNAMIC_DISPATCH(AccumulateFitRowVector)(z, n, y, columns, rowCount, rowSum);
}

void FoldResidualSpread(const std::uint8_t* z, std::size_t n, double ax, double base, double& lo,
                        double& hi) {
    HWY_DYNAMIC_DISPATCH(FoldResidualSpreadVector)(z, n, ax, base, lo, hi);
}

void WriteCorrectedRow(const std::uint8_t* z, std::size_t n, double ax, double base, bool invert,
                       std::uint8_t* out) {
    HWY_DYNAMIC_DISPATCH(WriteCorrectedRowVector)(z, n, ax, base, invert, out);
}

std::int64_t CompiledTiltRowTargets() {
    return HWY_TARGETS;
}

std::int64_t DispatchedTiltRowTarget() {
    return HWY_DYNAMIC_DISPATCH(TiltRowTargetVector)();
}

} // namespace ostra
#endif // HWY_ONCE
