// The phase method's sums, compiled once per instruction set by Highway: the samples widened to
// 32-bit lanes and converted, then added and multiplied lane by lane as the plain loop does, so
// that each sum equals the plain one exactly; the samples after the last whole vector plainly.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each further target, so the path must
// follow this file when it moves.
#define HWY_TARGET_INCLUDE "data-server/image-operations/renderers/phase_sums_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/image-operations/renderers/phase_sums.h>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The sums are added to, not set, so the caller zeroes them before the first plane; the four
// arrays must not overlap.
template <class T>
HWY_INLINE void SumsOf(const T* HWY_RESTRICT line, std::size_t count, float c, float s,
                       float* HWY_RESTRICT sum, float* HWY_RESTRICT sumCos,
                       float* HWY_RESTRICT sumSin) {
    // A 16-bit sample 0xF123 counts as 0x0123 = 291; for bytes the mask changes nothing.
    constexpr std::uint32_t kMask = sizeof(T) == 2 ? 0x0FFF : 0xFF;
    const hn::ScalableTag<float> df;
    const hn::RebindToSigned<decltype(df)> di;
    // As many lanes as `df` but of the narrow type, so that with 8 float lanes a load reads 8
    // samples, not a full register.
    const hn::Rebind<T, decltype(df)> dt;
    const std::size_t lanes = hn::Lanes(df);
    const auto vc = hn::Set(df, c);
    const auto vs = hn::Set(df, s);
    const auto mask = hn::Set(di, static_cast<std::int32_t>(kMask));
    std::size_t x = 0;
    // With 8 lanes and count 19 this takes samples 0 .. 15 and the plain loop 16 .. 18; a count
    // below 8 goes wholly to the plain loop.
    for (; x + lanes <= count; x += lanes) {
        const auto v = hn::ConvertTo(df, hn::And(hn::PromoteTo(di, hn::LoadU(dt, line + x)), mask));
        hn::StoreU(hn::Add(hn::LoadU(df, sum + x), v), df, sum + x);
        // Mul and Add stay separate: a fused MulAdd rounds once instead of twice and could change
        // the last bit.
        hn::StoreU(hn::Add(hn::LoadU(df, sumCos + x), hn::Mul(v, vc)), df, sumCos + x);
        hn::StoreU(hn::Add(hn::LoadU(df, sumSin + x), hn::Mul(v, vs)), df, sumSin + x);
    }
    for (; x < count; ++x) {
        const auto v = static_cast<float>(line[x] & kMask);
        sum[x] += v;
        sumCos[x] += v * c;
        sumSin[x] += v * s;
    }
}

void AddPhaseSums8Vector(const std::uint8_t* line, std::size_t count, float c, float s, float* sum,
                         float* sumCos, float* sumSin) {
    SumsOf(line, count, c, s, sum, sumCos, sumSin);
}

void AddPhaseSums16Vector(const std::uint16_t* line, std::size_t count, float c, float s,
                          float* sum, float* sumCos, float* sumSin) {
    SumsOf(line, count, c, s, sum, sumCos, sumSin);
}

// HWY_TARGET differs in each pass, so each compiled copy returns its own bit.
std::int64_t PhaseSumTargetVector() {
    return HWY_TARGET;
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace ostra {

// The export tables go by function name, which is why the 8-bit and 16-bit versions are not
// overloads.
HWY_EXPORT(AddPhaseSums8Vector);
HWY_EXPORT(AddPhaseSums16Vector);
HWY_EXPORT(PhaseSumTargetVector);

void AddPhaseSums(const std::uint8_t* line, std::size_t count, float c, float s, float* sum,
                  float* sumCos, float* sumSin) {
    HWY_DYNAMIC_DISPATCH(AddPhaseSums8Vector)(line, count, c, s, sum, sumCos, sumSin);
}

void AddPhaseSums(const std::uint16_t* line, std::size_t count, float c, float s, float* sum,
                  float* sumCos, float* sumSin) {
    HWY_DYNAMIC_DISPATCH(AddPhaseSums16Vector)(line, count, c, s, sum, sumCos, sumSin);
}

std::int64_t CompiledPhaseSumTargets() {
    return HWY_TARGETS;
}

std::int64_t DispatchedPhaseSumTarget() {
    // Goes through the same dispatch as the sums, so it names the target they run on.
    return HWY_DYNAMIC_DISPATCH(PhaseSumTargetVector)();
}

} // namespace ostra
#endif // HWY_ONCE
