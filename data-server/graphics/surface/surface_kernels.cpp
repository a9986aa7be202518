// The extraction's vector loops: the bodies compiled once per instruction set by Highway, the
// plain bodies that finish each row and stand for them in the tests.
#undef HWY_TARGET_INCLUDE
// Highway's foreach_target.h includes the file named here once per additional instruction set, so
// the path must lead back to this very file. Every pass compiles the vector bodies again under
// another HWY_NAMESPACE; the part under HWY_ONCE is compiled in a single pass, which keeps the
// plain loops and the public functions from being defined twice.
#define HWY_TARGET_INCLUDE "data-server/graphics/surface/surface_kernels.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/graphics/surface/surface_kernels.h>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void InsideFlags8Vector(const std::uint8_t* samples, std::uint8_t* flags, std::size_t count,
                        std::uint8_t threshold) {
    const hn::ScalableTag<std::uint8_t> d;
    const std::size_t n = hn::Lanes(d);
    const auto t = hn::Set(d, threshold);
    const auto one = hn::Set(d, std::uint8_t{1});
    std::size_t i = 0;
    // Only whole vectors are handled here, so nothing is read or written past count. With 32 lanes
    // and count 100, i stops at 96 and the plain loop does the last 4 samples. The comparison is
    // strict: a sample equal to the threshold gives 0.
    for (; i + n <= count; i += n)
        hn::StoreU(hn::IfThenElseZero(hn::Gt(hn::LoadU(d, samples + i), t), one), d, flags + i);
    scalar::InsideFlags8(samples + i, flags + i, count - i, threshold);
}

void InsideFlags16Vector(const std::uint16_t* samples, std::uint8_t* flags, std::size_t count,
                         std::uint16_t threshold) {
    const hn::ScalableTag<std::uint16_t> d;
    const hn::RebindToSigned<decltype(d)> signedWords;
    // A byte vector with as many lanes as the 16-bit one, so each step stores exactly n flags and
    // i advances alike in samples and flags.
    const hn::Rebind<std::uint8_t, decltype(d)> d8;
    const std::size_t n = hn::Lanes(d);
    const auto t = hn::Set(d, threshold);
    const auto one = hn::Set(d, std::uint16_t{1});
    std::size_t i = 0;
    for (; i + n <= count; i += n) {
        const auto inside = hn::IfThenElseZero(hn::Gt(hn::LoadU(d, samples + i), t), one);
        // 0 or 1 in every lane: the signed words narrow to bytes as they are.
        hn::StoreU(hn::DemoteTo(d8, hn::BitCast(signedWords, inside)), d8, flags + i);
    }
    scalar::InsideFlags16(samples + i, flags + i, count - i, threshold);
}

void CellIndicesVector(const std::uint8_t* y0z0, const std::uint8_t* y1z0, const std::uint8_t* y0z1,
                       const std::uint8_t* y1z1, std::uint8_t* indices, std::size_t count) {
    // A row with fewer than two samples has no cell, and returning here also keeps the unsigned
    // count - 1 from wrapping round at 0.
    if (count < 2)
        return;
    const hn::ScalableTag<std::uint8_t> d;
    const std::size_t n = hn::Lanes(d);
    const std::size_t cells = count - 1;
    std::size_t i = 0;
    // Each vector reads its lanes and the next one's: i + n + 1 <= count.
    for (; i + n <= cells; i += n) {
        // The byte loaded at i and the one at i + 1 are the two ends of a cell's edge along the
        // row. Every shift moves a flag to its own bit, which holds only for flags of 0 or 1: a 2
        // would set the neighbouring bit.
        auto index = hn::LoadU(d, y0z0 + i);
        index = hn::Or(index, hn::ShiftLeft<1>(hn::LoadU(d, y0z0 + i + 1)));
        index = hn::Or(index, hn::ShiftLeft<2>(hn::LoadU(d, y1z0 + i)));
        index = hn::Or(index, hn::ShiftLeft<3>(hn::LoadU(d, y1z0 + i + 1)));
        index = hn::Or(index, hn::ShiftLeft<4>(hn::LoadU(d, y0z1 + i)));
        index = hn::Or(index, hn::ShiftLeft<5>(hn::LoadU(d, y0z1 + i + 1)));
        index = hn::Or(index, hn::ShiftLeft<6>(hn::LoadU(d, y1z1 + i)));
        index = hn::Or(index, hn::ShiftLeft<7>(hn::LoadU(d, y1z1 + i + 1)));
        hn::StoreU(index, d, indices + i);
    }
    // The plain loop takes a number of samples, not of cells, hence count - i. With 16 lanes and
    // count 40 there are 39 cells; the vectors do 32 and the 8 samples left give the other 7. When
    // the vectors did every cell, one sample is left and nothing more is written.
    scalar::CellIndices(y0z0 + i, y1z0 + i, y0z1 + i, y1z1 + i, indices + i, count - i);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

// Builds the table of this function's per-target versions, from which HWY_DYNAMIC_DISPATCH picks
// at run time.
HWY_EXPORT(InsideFlags8Vector);
HWY_EXPORT(InsideFlags16Vector);
HWY_EXPORT(CellIndicesVector);

namespace scalar {

void InsideFlags8(const std::uint8_t* samples, std::uint8_t* flags, std::size_t count,
                  std::uint8_t threshold) {
    for (std::size_t i = 0; i < count; ++i)
        flags[i] = samples[i] > threshold ? 1 : 0;
}

void InsideFlags16(const std::uint16_t* samples, std::uint8_t* flags, std::size_t count,
                   std::uint16_t threshold) {
    for (std::size_t i = 0; i < count; ++i)
        flags[i] = samples[i] > threshold ? 1 : 0;
}

void CellIndices(const std::uint8_t* y0z0, const std::uint8_t* y1z0, const std::uint8_t* y0z1,
                 const std::uint8_t* y1z1, std::uint8_t* indices, std::size_t count) {
    for (std::size_t i = 0; i + 1 < count; ++i)
        indices[i] = static_cast<std::uint8_t>(y0z0[i] | y0z0[i + 1] << 1 | y1z0[i] << 2 |
                                               y1z0[i + 1] << 3 | y0z1[i] << 4 | y0z1[i + 1] << 5 |
                                               y1z1[i] << 6 | y1z1[i + 1] << 7);
}

} // namespace scalar

void InsideFlags8(const std::uint8_t* samples, std::uint8_t* flags, std::size_t count,
                  std::uint8_t threshold) {
    HWY_DYNAMIC_DISPATCH(InsideFlags8Vector)(samples, flags, count, threshold);
}

void InsideFlags16(const std::uint16_t* samples, std::uint8_t* flags, std::size_t count,
                   std::uint16_t threshold) {
    HWY_DYNAMIC_DISPATCH(InsideFlags16Vector)(samples, flags, count, threshold);
}

void CellIndices(const std::uint8_t* y0z0, const std::uint8_t* y1z0, const std::uint8_t* y0z1,
                 const std::uint8_t* y1z1, std::uint8_t* indices, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(CellIndicesVector)(y0z0, y1z0, y0z1, y1z1, indices, count);
}

namespace {
// Remembers the forced target, 0 for none, so that listing the targets can put it back.
std::int64_t& forcedTarget() {
    static std::int64_t forced = 0;
    return forced;
}
} // namespace

std::vector<std::int64_t> RunnableSurfaceKernelTargets() {
    // A forced target would hide the others from SupportedTargets, so it is lifted for the query
    // and restored right after.
    hwy::SetSupportedTargetsForTest(0);
    const std::int64_t supported = hwy::SupportedTargets();
    hwy::SetSupportedTargetsForTest(forcedTarget());
    std::vector<std::int64_t> targets;
    // bits & -bits isolates the lowest set bit and bits &= bits - 1 clears it: 20 yields 4, then
    // 16. Highway gives better targets lower bits, which makes the list run best first.
    for (std::int64_t bits = HWY_TARGETS & supported; bits != 0; bits &= bits - 1)
        targets.push_back(bits & -bits);
    return targets;
}

void ForceSurfaceKernelTarget(std::int64_t target) {
    forcedTarget() = target;
    hwy::SetSupportedTargetsForTest(target);
}

const char* SurfaceKernelTargetName(std::int64_t target) {
    return hwy::TargetName(target);
}

} // namespace ostra
#endif // HWY_ONCE
