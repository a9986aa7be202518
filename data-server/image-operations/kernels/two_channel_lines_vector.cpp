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

// Lanes(DF) samples from `line` on, as doubles.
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

// The formulas, each in the order of its plain operator(), on its constants in vector registers
// (which no store into a destination line can change, unlike the formula's own fields).

struct LinearLanes {
    VF offset, k1, k2;
};
HWY_INLINE LinearLanes LanesOf(DF df, const LinearFormula& f) {
    return {hn::Set(df, f.offset), hn::Set(df, f.k1), hn::Set(df, f.k2)};
}
HWY_INLINE VF Evaluate(const LinearLanes& f, VF a, VF b) {
    return f.offset + f.k1 * a + f.k2 * b;
}

struct ProductLanes {
    VF c1, c2, divisor, offset;
};
HWY_INLINE ProductLanes LanesOf(DF df, const ProductFormula& f) {
    return {hn::Set(df, f.c1), hn::Set(df, f.c2), hn::Set(df, f.divisor), hn::Set(df, f.offset)};
}
HWY_INLINE VF Evaluate(const ProductLanes& f, VF a, VF b) {
    return f.offset + (a + f.c1) * (b + f.c2) / f.divisor;
}

struct BoundsLanes {
    VF scale, offset, above, below;
};
HWY_INLINE BoundsLanes LanesOf(DF df, const QuotientBounds& q) {
    return {hn::Set(df, q.scale), hn::Set(df, q.offset), hn::Set(df, q.above),
            hn::Set(df, q.below)};
}
// The plain body's four bound cases in one: for d of 0 or above, n above d x bound and n below
// d x -bound, for d below 0 the same mirrored, are together |n| > |d| x bound (d x -bound being
// exactly -(d x bound)); the quotient is then above the bound where n and d lie on the same side
// of 0 (d of -0 counting as 0 or above, like there), else below it. A d or n that is not a
// number is beyond no bound.
HWY_INLINE VF Bounded(const BoundsLanes& q, VF n, VF d) {
    const DF df;
    const VF zero = hn::Zero(df);
    const auto beyond = hn::Abs(n) > hn::Abs(d) * hn::Set(df, kQuotientBound);
    const auto mirrored = hn::Xor(d >= zero, n > zero);
    const VF bound = hn::IfThenElse(mirrored, q.below, q.above);
    const VF r = hn::IfThenElse(beyond, bound, q.offset + q.scale * n / d);
    return hn::IfThenZeroElse(hn::And(n == zero, d == zero), r);
}

struct QuotientLanes {
    VF c1, c2;
    BoundsLanes bounds;
};
HWY_INLINE QuotientLanes LanesOf(DF df, const QuotientFormula& f) {
    return {hn::Set(df, f.c1), hn::Set(df, f.c2), LanesOf(df, f.bounds)};
}
HWY_INLINE VF Evaluate(const QuotientLanes& f, VF a, VF b) {
    const VF n = a + f.c1;
    const VF d = b + f.c2;
    return Bounded(f.bounds, n, d);
}

struct NormalisedDifferenceLanes {
    VF c1, c2, c3, c4;
    BoundsLanes bounds;
};
HWY_INLINE NormalisedDifferenceLanes LanesOf(DF df, const NormalisedDifferenceFormula& f) {
    return {hn::Set(df, f.c1), hn::Set(df, f.c2), hn::Set(df, f.c3), hn::Set(df, f.c4),
            LanesOf(df, f.bounds)};
}
HWY_INLINE VF Evaluate(const NormalisedDifferenceLanes& f, VF a, VF b) {
    const VF d = a + f.c3 * b + f.c4;
    const VF n = a - f.c1 * b + f.c2;
    return Bounded(f.bounds, n, d);
}

template <class T>
HWY_INLINE T* Samples(std::byte* line) {
    return reinterpret_cast<T*>(line);
}
template <class T>
HWY_INLINE const T* Samples(const std::byte* line) {
    return reinterpret_cast<const T*>(line);
}

template <class TD, class TA, class TB, class Formula>
void VectorLine(const Formula& formula, TwoChannelPath path, std::byte* destination,
                const std::byte* first, const std::byte* second, std::size_t samples) {
    const DF df;
    const std::size_t lanes = hn::Lanes(df);
    const auto constants = LanesOf(df, formula);
    TD* out = Samples<TD>(destination);
    const TA* a = Samples<TA>(first);
    const TB* b = Samples<TB>(second);
    std::size_t i = 0;
    // Both sources are read before the destination is written, so that a destination that is one
    // of the sources gets what the plain body gives it.
    for (; i + lanes <= samples; i += lanes)
        StoreResults(df, Evaluate(constants, LoadSamples(df, a + i), LoadSamples(df, b + i)),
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
