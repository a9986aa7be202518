// The vector two-channel line bodies, compiled once per instruction set by Highway and chosen at
// run time. Each body widens the samples of both lines to doubles, computes the formula in the
// plain body's order (the unit is built without contraction, so every product and sum rounds as
// there), stores the results by the plain body's rule and leaves the line's rest to the plain
// body. A bound or a zero quotient that the plain body decides by a branch is a lane mask here.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/image-operations/kernels/two_channel_lines_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/image-operations/kernels/two_channel_lines.h>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

std::int64_t TwoChannelTargetVector() {
    return HWY_TARGET;
}

using DF = hn::ScalableTag<double>;
using VF = hn::Vec<DF>;

// Lanes(DF) samples of a line from sample i on, as doubles.
HWY_INLINE VF LoadSamples(DF df, const std::uint8_t* line) {
    const hn::Rebind<std::int32_t, DF> di;
    const hn::Rebind<std::uint8_t, DF> d8;
    return hn::PromoteTo(df, hn::PromoteTo(di, hn::LoadU(d8, line)));
}
HWY_INLINE VF LoadSamples(DF df, const std::uint16_t* line) {
    const hn::Rebind<std::int32_t, DF> di;
    const hn::Rebind<std::uint16_t, DF> d16;
    return hn::PromoteTo(df, hn::PromoteTo(di, hn::LoadU(d16, line)));
}
HWY_INLINE VF LoadSamples(DF df, const float* line) {
    const hn::Rebind<float, DF> d32;
    return hn::PromoteTo(df, hn::LoadU(d32, line));
}

// The integer store rule: 0 below 0.5 and for not a number, else the value no higher than the
// maximum, truncated (which gives the maximum for every value from it to the maximum + 0.5).
HWY_INLINE hn::Vec<hn::Rebind<std::int32_t, DF>> StoredIntegers(DF df, VF v, double most) {
    const hn::Rebind<std::int32_t, DF> di;
    const auto kept = v >= hn::Set(df, 0.5);
    return hn::DemoteTo(di, hn::IfThenElseZero(kept, hn::Min(v, hn::Set(df, most))));
}
HWY_INLINE void StoreResults(DF df, VF v, std::uint8_t* line) {
    const hn::Rebind<std::uint8_t, DF> d8;
    hn::StoreU(hn::DemoteTo(d8, StoredIntegers(df, v, 255.0)), d8, line);
}
HWY_INLINE void StoreResults(DF df, VF v, std::uint16_t* line) {
    const hn::Rebind<std::uint16_t, DF> d16;
    hn::StoreU(hn::DemoteTo(d16, StoredIntegers(df, v, 4095.0)), d16, line);
}
HWY_INLINE void StoreResults(DF /*df*/, VF v, float* line) {
    const hn::Rebind<float, DF> d32;
    hn::StoreU(hn::DemoteTo(d32, v), d32, line);
}

// The formulas, each in the order of its plain operator().

HWY_INLINE VF Evaluate(DF df, const LinearFormula& f, VF a, VF b) {
    return hn::Set(df, f.offset) + hn::Set(df, f.k1) * a + hn::Set(df, f.k2) * b;
}

HWY_INLINE VF Evaluate(DF df, const ProductFormula& f, VF a, VF b) {
    return hn::Set(df, f.offset) +
           (a + hn::Set(df, f.c1)) * (b + hn::Set(df, f.c2)) / hn::Set(df, f.divisor);
}

HWY_INLINE VF Bounded(DF df, const QuotientBounds& q, VF n, VF d) {
    const VF zero = hn::Zero(df);
    const VF high = d * hn::Set(df, kQuotientBound);
    const VF low = d * hn::Set(df, -kQuotientBound);
    const auto upward = d >= zero;
    // d of 0 or above: n above d x bound is above the bound; d below 0: n below it. A d that is
    // not a number is neither.
    const auto above = hn::Or(hn::And(upward, n > high), hn::AndNot(upward, n < high));
    const auto below = hn::Or(hn::And(upward, n < low), hn::AndNot(upward, n > low));
    VF r = hn::Set(df, q.offset) + hn::Set(df, q.scale) * n / d;
    r = hn::IfThenElse(below, hn::Set(df, q.below), r);
    r = hn::IfThenElse(above, hn::Set(df, q.above), r);
    return hn::IfThenZeroElse(hn::And(n == zero, d == zero), r);
}

HWY_INLINE VF Evaluate(DF df, const QuotientFormula& f, VF a, VF b) {
    const VF n = a + hn::Set(df, f.c1);
    const VF d = b + hn::Set(df, f.c2);
    return Bounded(df, f.bounds, n, d);
}

HWY_INLINE VF Evaluate(DF df, const NormalisedDifferenceFormula& f, VF a, VF b) {
    const VF d = a + hn::Set(df, f.c3) * b + hn::Set(df, f.c4);
    const VF n = a - hn::Set(df, f.c1) * b + hn::Set(df, f.c2);
    return Bounded(df, f.bounds, n, d);
}

template <class T>
HWY_INLINE T* Samples(std::byte* line) {
    return reinterpret_cast<T*>(line);
}
template <class T>
HWY_INLINE const T* Samples(const std::byte* line) {
    return reinterpret_cast<const T*>(line);
}

// The formula is a copy of the caller's: no store into the destination line can change it, so
// its constants stay in registers for the whole line.
template <class TD, class TA, class TB, class Formula>
void VectorLine(const Formula formula, TwoChannelPath path, std::byte* destination,
                const std::byte* first, const std::byte* second, std::size_t samples) {
    const DF df;
    const std::size_t lanes = hn::Lanes(df);
    TD* out = Samples<TD>(destination);
    const TA* a = Samples<TA>(first);
    const TB* b = Samples<TB>(second);
    std::size_t i = 0;
    // Both sources are read before the destination is written, so that a destination that is one
    // of the sources gets what the plain body gives it.
    for (; i + lanes <= samples; i += lanes)
        StoreResults(df, Evaluate(df, formula, LoadSamples(df, a + i), LoadSamples(df, b + i)),
                     out + i);
    scalar::ComputeTwoChannelLine(formula, path, destination + i * sizeof(TD),
                                  first + i * sizeof(TA), second + i * sizeof(TB), samples - i);
}

template <class Formula>
void VectorLineOfPath(const Formula& formula, TwoChannelPath path, std::byte* d, const std::byte* a,
                      const std::byte* b, std::size_t n) {
    using U8 = std::uint8_t;
    using U16 = std::uint16_t;
    switch (path) {
    case TwoChannelPath::kFloat:
        return VectorLine<float, float, float>(formula, path, d, a, b, n);
    case TwoChannelPath::kEightFromEightEight:
        return VectorLine<U8, U8, U8>(formula, path, d, a, b, n);
    case TwoChannelPath::kEightFromEightTwelve:
        return VectorLine<U8, U8, U16>(formula, path, d, a, b, n);
    case TwoChannelPath::kEightFromTwelveEight:
        return VectorLine<U8, U16, U8>(formula, path, d, a, b, n);
    case TwoChannelPath::kEightFromTwelveTwelve:
        return VectorLine<U8, U16, U16>(formula, path, d, a, b, n);
    case TwoChannelPath::kTwelveFromEightEight:
        return VectorLine<U16, U8, U8>(formula, path, d, a, b, n);
    case TwoChannelPath::kTwelveFromEightTwelve:
        return VectorLine<U16, U8, U16>(formula, path, d, a, b, n);
    case TwoChannelPath::kTwelveFromTwelveEight:
        return VectorLine<U16, U16, U8>(formula, path, d, a, b, n);
    case TwoChannelPath::kTwelveFromTwelveTwelve:
        return VectorLine<U16, U16, U16>(formula, path, d, a, b, n);
    }
}

void LinearLineVector(const LinearFormula& formula, TwoChannelPath path, std::byte* d,
                      const std::byte* a, const std::byte* b, std::size_t n) {
    VectorLineOfPath(formula, path, d, a, b, n);
}
void ProductLineVector(const ProductFormula& formula, TwoChannelPath path, std::byte* d,
                       const std::byte* a, const std::byte* b, std::size_t n) {
    VectorLineOfPath(formula, path, d, a, b, n);
}
void QuotientLineVector(const QuotientFormula& formula, TwoChannelPath path, std::byte* d,
                        const std::byte* a, const std::byte* b, std::size_t n) {
    VectorLineOfPath(formula, path, d, a, b, n);
}
void NormalisedDifferenceLineVector(const NormalisedDifferenceFormula& formula, TwoChannelPath path,
                                    std::byte* d, const std::byte* a, const std::byte* b,
                                    std::size_t n) {
    VectorLineOfPath(formula, path, d, a, b, n);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <data-server/image-operations/kernels/kernel_vector_targets.h>

namespace ostra {

HWY_EXPORT(TwoChannelTargetVector);
HWY_EXPORT(LinearLineVector);
HWY_EXPORT(ProductLineVector);
HWY_EXPORT(QuotientLineVector);
HWY_EXPORT(NormalisedDifferenceLineVector);

void ComputeTwoChannelLine(const LinearFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples) {
    HWY_DYNAMIC_DISPATCH(LinearLineVector)(formula, path, destination, first, second, samples);
}
void ComputeTwoChannelLine(const ProductFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples) {
    HWY_DYNAMIC_DISPATCH(ProductLineVector)(formula, path, destination, first, second, samples);
}
void ComputeTwoChannelLine(const QuotientFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples) {
    HWY_DYNAMIC_DISPATCH(QuotientLineVector)(formula, path, destination, first, second, samples);
}
void ComputeTwoChannelLine(const NormalisedDifferenceFormula& formula, TwoChannelPath path,
                           std::byte* destination, const std::byte* first, const std::byte* second,
                           std::size_t samples) {
    HWY_DYNAMIC_DISPATCH(NormalisedDifferenceLineVector)
    (formula, path, destination, first, second, samples);
}

std::vector<std::int64_t> RunnableTwoChannelTargets() {
    return RunnableTargetsOf(CompiledTwoChannelTargets());
}

std::int64_t CompiledTwoChannelTargets() {
    return HWY_TARGETS;
}

std::int64_t DispatchedTwoChannelTarget() {
    return HWY_DYNAMIC_DISPATCH(TwoChannelTargetVector)();
}

} // namespace ostra
#endif // HWY_ONCE
