// The line mix of the stretched kernels, compiled once per target by Highway and chosen at run
// time: a register of 8-bit values interpolated between two lines in 16-bit lanes, then each
// colour's words added to its plane of sums, computed where the colour follows the value (a
// constant, or sixteen times the value) and looked up in byte planes where it does not; and
// the 12-bit indices between two lines of 16-bit values.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/display/render/vector_stretch_kernels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/display/render/stretch_mix_pixels.h>
#include <data-server/display/render/vector_byte_lookup_p.h>
#include <data-server/display/render/vector_row_kernels_p.h>

#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

std::int64_t StretchKernelTargetVector() {
    return HWY_TARGET;
}

#if HWY_TARGET != HWY_SCALAR

// a + floor((b - a) w / 256) of the bytes a and b, as the high half of (2 (b - a)) (128 w):
// both factors fit signed 16-bit lanes, and the high half of the product floors.
template <class D>
HWY_INLINE hn::Vec<D> bytesBetween(D d8, hn::Vec<D> a, hn::Vec<D> b,
                                   hn::Vec<hn::Repartition<std::int16_t, D>> factor) {
    const hn::Half<D> dh8;
    const hn::Repartition<std::uint16_t, D> d16;
    const hn::RebindToSigned<decltype(d16)> di16;
    const auto half = [&](auto xa, auto xb) {
        const auto wa = hn::BitCast(di16, hn::PromoteTo(d16, xa));
        const auto difference = hn::Sub(hn::BitCast(di16, hn::PromoteTo(d16, xb)), wa);
        const auto value = hn::Add(wa, hn::MulHigh(hn::Add(difference, difference), factor));
        return hn::DemoteTo(dh8, hn::And(value, hn::Set(di16, 0xFF)));
    };
    return hn::Combine(d8, half(hn::UpperHalf(dh8, a), hn::UpperHalf(dh8, b)),
                       half(hn::LowerHalf(dh8, a), hn::LowerHalf(dh8, b)));
}

template <bool LooksUp>
HWY_INLINE std::int64_t mixLines(const ColourSumPlanes& sums, const std::uint8_t* lineA,
                                 const std::uint8_t* lineB, const ByteLookupTable& table,
                                 std::uint32_t weight, std::int64_t count) {
    const hn::ScalableTag<std::uint8_t> d8;
    const hn::Half<decltype(d8)> dh8;
    const hn::Repartition<std::uint16_t, decltype(d8)> d16; // as many lanes as dh8
    const hn::Repartition<std::int16_t, decltype(d8)> di16;
    using W = hn::Vec<decltype(d16)>;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    const auto h = static_cast<std::int64_t>(hn::Lanes(d16));
    const bool own = weight == 0 || lineA == lineB;
    const auto factor = hn::Set(di16, static_cast<std::int16_t>(128 * weight));
    const auto words = [&](auto lowHalf, auto highHalf) {
        return hn::Or(hn::PromoteTo(d16, lowHalf), hn::ShiftLeft<8>(hn::PromoteTo(d16, highHalf)));
    };
    std::int64_t i = 0;
    for (; i + n <= count; i += n) {
        auto x = hn::LoadU(d8, lineA + i);
        if (!own)
            x = bytesBetween(d8, x, hn::LoadU(d8, lineB + i), factor);
        for (int c = 0; c < 3; ++c) {
            W lower, upper;
            switch (table.form[c]) {
            case SumForm::kConstant:
                if (table.constant[c] == 0)
                    continue;
                lower = upper = hn::Set(d16, table.constant[c]);
                break;
            case SumForm::kSixteenfold:
                lower = hn::ShiftLeft<4>(hn::PromoteTo(d16, hn::LowerHalf(dh8, x)));
                upper = hn::ShiftLeft<4>(hn::PromoteTo(d16, hn::UpperHalf(dh8, x)));
                break;
            case SumForm::kTable:
                if constexpr (LooksUp) {
                    const ByteLookup<decltype(d8)> lookup(d8, x);
                    const auto low = lookup.Of(table.planes.low[c]);
                    const auto high = lookup.Of(table.planes.high[c]);
                    lower = words(hn::LowerHalf(dh8, low), hn::LowerHalf(dh8, high));
                    upper = words(hn::UpperHalf(dh8, low), hn::UpperHalf(dh8, high));
                    break;
                } else {
                    continue; // a table without looked-up colours takes the other loop
                }
            }
            std::uint16_t* plane = sums.plane[c] + i;
            hn::StoreU(hn::Add(hn::LoadU(d16, plane), lower), d16, plane);
            hn::StoreU(hn::Add(hn::LoadU(d16, plane + h), upper), d16, plane + h);
        }
    }
    return i;
}

#endif // HWY_TARGET != HWY_SCALAR

void MixLinesRgb8Vector(const ColourSumPlanes& sums, const std::uint8_t* lineA,
                        const std::uint8_t* lineB, const ByteLookupTable& table,
                        std::uint32_t weight, std::int64_t count) {
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR
    bool looksUp = false;
    for (const SumForm form : table.form)
        looksUp = looksUp || form == SumForm::kTable;
    i = looksUp ? mixLines<true>(sums, lineA, lineB, table, weight, count)
                : mixLines<false>(sums, lineA, lineB, table, weight, count);
#endif
    scalar::MixLinesRgb8(sums.From(i), lineA + i, lineB + i, table.table, weight, count - i);
}

// The 12-bit table indices between two lines of 16-bit values: (a + floor((b - a) w / 256)) and
// 0xFFF in 32-bit lanes, the values read from any byte.
void InterpolateWords12Vector(std::uint16_t* indices, const std::uint8_t* lineA,
                              const std::uint8_t* lineB, std::uint32_t weight, std::int64_t count) {
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<std::uint16_t> d16;
    const hn::Half<decltype(d16)> dh16;
    const hn::Repartition<std::int32_t, decltype(d16)> di32; // half as many lanes as d16
    const hn::Rebind<std::uint16_t, decltype(di32)> dn16;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d16));
    const auto w = hn::Set(di32, static_cast<std::int32_t>(weight));
    const auto mask = hn::Set(di32, 0x0FFF);
    const auto between = [&](auto a, auto b) {
        const auto wa = hn::BitCast(di32, hn::PromoteTo(hn::RebindToUnsigned<decltype(di32)>(), a));
        const auto wb = hn::BitCast(di32, hn::PromoteTo(hn::RebindToUnsigned<decltype(di32)>(), b));
        const auto value = hn::Add(wa, hn::ShiftRight<8>(hn::Mul(hn::Sub(wb, wa), w)));
        return hn::DemoteTo(dn16, hn::And(value, mask));
    };
    for (; i + n <= count; i += n) {
        const auto a = hn::LoadU(d16, reinterpret_cast<const std::uint16_t*>(lineA + 2 * i));
        const auto b = hn::LoadU(d16, reinterpret_cast<const std::uint16_t*>(lineB + 2 * i));
        const auto lower = between(hn::LowerHalf(dh16, a), hn::LowerHalf(dh16, b));
        const auto upper = between(hn::UpperHalf(dh16, a), hn::UpperHalf(dh16, b));
        hn::StoreU(hn::Combine(d16, upper, lower), d16, indices + i);
    }
#endif
    scalar::InterpolateWords12(indices + i, lineA + 2 * i, lineB + 2 * i, weight, count - i);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

HWY_EXPORT(StretchKernelTargetVector);
HWY_EXPORT(MixLinesRgb8Vector);
HWY_EXPORT(InterpolateWords12Vector);

namespace vector {

std::int64_t StretchKernelTargets() {
    return HWY_TARGETS;
}

std::int64_t StretchKernelTarget() {
    return HWY_DYNAMIC_DISPATCH(StretchKernelTargetVector)();
}

void MixLinesRgb8(const ColourSumPlanes& sums, const std::uint8_t* lineA, const std::uint8_t* lineB,
                  const ByteLookupTable& table, std::uint32_t weight, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(MixLinesRgb8Vector)(sums, lineA, lineB, table, weight, count);
}

void InterpolateWords12(std::uint16_t* indices, const std::uint8_t* lineA,
                        const std::uint8_t* lineB, std::uint32_t weight, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(InterpolateWords12Vector)(indices, lineA, lineB, weight, count);
}

} // namespace vector
} // namespace ostra
#endif
