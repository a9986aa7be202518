// The vector SIM combination bodies, compiled once per instruction set by Highway and chosen at
// run time. The intensity adds the 16-bit lanes with saturation. The section widens them to
// 32 bits for the sums of squares (wrapping as the plain body's unsigned arithmetic does) and
// takes the root table's entry without reading it: trunc(16 x sqrt(i)) is the integer square
// root of 256 x i, which a float square root gives to within one and one comparison each way
// makes exact.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/image-operations/kernels/sim_combine_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/image-operations/kernels/sim_combine.h>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void SimIntensityVector(std::uint16_t* out, const std::uint16_t* p0, const std::uint16_t* p1,
                        const std::uint16_t* p2, std::size_t samples) {
    const hn::ScalableTag<std::uint16_t> d16;
    const std::size_t n = hn::Lanes(d16);
    const auto most = hn::Set(d16, std::uint16_t{4095});
    std::size_t i = 0;
    for (; i + n <= samples; i += n) {
        const auto sum =
            hn::SaturatedAdd(hn::SaturatedAdd(hn::LoadU(d16, p0 + i), hn::LoadU(d16, p1 + i)),
                             hn::LoadU(d16, p2 + i));
        hn::StoreU(hn::Min(sum, most), d16, out + i);
    }
    scalar::CombineSimIntensityLine(out + i, p0 + i, p1 + i, p2 + i, samples - i);
}

void SimSectionVector(std::uint16_t* out, const std::uint16_t* p0, const std::uint16_t* p1,
                      const std::uint16_t* p2, std::size_t samples, const std::uint16_t* table) {
    const hn::ScalableTag<std::uint32_t> d32;
    const hn::RebindToSigned<decltype(d32)> di32;
    const hn::Rebind<float, decltype(d32)> df;
    const hn::Rebind<std::uint16_t, decltype(d32)> d16;
    const std::size_t n = hn::Lanes(d32);
    const auto lastIndex = hn::Set(di32, 65535);
    const auto full = hn::Set(di32, 4095);
    const auto one = hn::Set(di32, 1);
    std::size_t i = 0;
    for (; i + n <= samples; i += n) {
        const auto a = hn::PromoteTo(d32, hn::LoadU(d16, p0 + i));
        const auto b = hn::PromoteTo(d32, hn::LoadU(d16, p1 + i));
        const auto c = hn::PromoteTo(d32, hn::LoadU(d16, p2 + i));
        const auto ab = a - b;
        const auto bc = b - c;
        const auto ca = c - a;
        const auto s = ab * ab + bc * bc + ca * ca;
        const auto beyond = hn::BitCast(di32, hn::ShiftRight<8>(s)) > lastIndex;
        // 256 x (s / 256): below 2^24 wherever it is used, so exact as a float.
        const auto v = hn::BitCast(di32, hn::And(s, hn::Set(d32, 0x00FFFF00u)));
        auto root = hn::ConvertTo(di32, hn::Sqrt(hn::ConvertTo(df, v)));
        const auto up = root + one;
        root = hn::IfThenElse(up * up > v, root, up);
        root = hn::IfThenElse(root * root > v, root - one, root);
        const auto result = hn::IfThenElse(beyond, full, root);
        hn::StoreU(hn::DemoteTo(d16, result), d16, out + i);
    }
    scalar::CombineSimSectionLine(out + i, p0 + i, p1 + i, p2 + i, samples - i, table);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

HWY_EXPORT(SimIntensityVector);
HWY_EXPORT(SimSectionVector);

void CombineSimIntensityLine(std::uint16_t* out, const std::uint16_t* phase0,
                             const std::uint16_t* phase1, const std::uint16_t* phase2,
                             std::size_t samples) {
    HWY_DYNAMIC_DISPATCH(SimIntensityVector)(out, phase0, phase1, phase2, samples);
}

void CombineSimSectionLine(std::uint16_t* out, const std::uint16_t* phase0,
                           const std::uint16_t* phase1, const std::uint16_t* phase2,
                           std::size_t samples, const std::uint16_t* rootTable) {
    HWY_DYNAMIC_DISPATCH(SimSectionVector)(out, phase0, phase1, phase2, samples, rootTable);
}

std::int64_t CompiledSimCombineTargets() {
    return HWY_TARGETS;
}

} // namespace ostra
#endif // HWY_ONCE
