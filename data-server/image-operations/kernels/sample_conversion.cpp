// The line conversions between sample types: the vector loops, compiled once per instruction set
// by Highway and chosen at run time, and the plain loops that finish each line.
#undef HWY_TARGET_INCLUDE
// Names this same file, because foreach_target.h includes it again for each instruction set; a
// wrong path here would leave those passes without the loops.
#define HWY_TARGET_INCLUDE "data-server/image-operations/kernels/sample_conversion.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/image-operations/kernels/sample_conversion.h>

#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cstring>

// Callers get a function pointer from FindLineConversion and run it on whole lines. The table
// behind it holds small wrappers rather than the vector loops themselves, and a wrapper picks the
// instruction set on each call, so a target forced later also affects pointers already handed out.
// A vector loop covers full blocks and passes the rest to the scalar functions, so both must give
// the same values. ForceKernelTarget and RunnableTargetsOf share the forced target, which the
// latter must put back after asking Highway what the processor supports.
HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Each pass compiles its own copy with its own constant, so calling it through the dispatch tells
// which copy was chosen.
std::int64_t ConversionTargetVector() {
    return HWY_TARGET;
}

// Lines start at any byte (channels of different widths share a block after a resize): the
// loads and stores are unaligned byte copies.
void TwelveToEightVector(std::byte* destination, const std::byte* source, std::size_t samples) {
    const hn::ScalableTag<std::uint16_t> d16;
    const hn::RebindToSigned<decltype(d16)> di16;
    // As many lanes as d16 at half the width, so one index i counts samples on both sides.
    const hn::Rebind<std::uint8_t, decltype(d16)> d8;
    const std::size_t n = hn::Lanes(d16);
    auto* out = reinterpret_cast<std::uint8_t*>(destination);
    const auto* in = reinterpret_cast<const std::uint16_t*>(source);
    std::size_t i = 0;
    // Only full blocks are taken, so no load or store passes the end of the line; a line shorter
    // than n goes entirely to the plain loop.
    for (; i + n <= samples; i += n) {
        // Shifted right by 4 a word is at most 4095, which the signed saturating demotion
        // takes to 255 like the plain loop.
        const auto words = hn::ShiftRight<4>(hn::LoadU(d16, in + i));
        hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di16, words)), d8, out + i);
    }
    // Source offsets are in bytes, two per sample. With 8 lanes and 21 samples, the loop stops at
    // i = 16 and the last 5 are read from byte 32 and written from byte 16.
    scalar::ConvertTwelveToEight(destination + i, source + 2 * i, samples - i);
}

void EightToTwelveVector(std::byte* destination, const std::byte* source, std::size_t samples) {
    const hn::ScalableTag<std::uint16_t> d16;
    const hn::Rebind<std::uint8_t, decltype(d16)> d8;
    const std::size_t n = hn::Lanes(d16);
    auto* out = reinterpret_cast<std::uint16_t*>(destination);
    const auto* in = reinterpret_cast<const std::uint8_t*>(source);
    std::size_t i = 0;
    // The promotion fills the upper byte with zeros, so the largest result is 255 x 16 = 4080 and
    // the shift loses no bits.
    for (; i + n <= samples; i += n)
        hn::StoreU(hn::ShiftLeft<4>(hn::PromoteTo(d16, hn::LoadU(d8, in + i))), d16, out + i);
    scalar::ConvertEightToTwelve(destination + 2 * i, source + i, samples - i);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <data-server/image-operations/kernels/kernel_vector_targets.h>

#include <hwy/targets.h>

namespace ostra {

// The exports build the per-target function tables, so they belong in the HWY_ONCE part, after
// every target's copy has been declared.
HWY_EXPORT(ConversionTargetVector);
HWY_EXPORT(TwelveToEightVector);
HWY_EXPORT(EightToTwelveVector);

namespace scalar {

void ConvertTwelveToEight(std::byte* destination, const std::byte* source, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i) {
        std::uint16_t word;
        // Copied rather than read through a pointer, since the word may start at an odd address.
        std::memcpy(&word, source + 2 * i, sizeof word);
        // 2748 gives 171; 4660, above 12 bits, gives 291 and is held at 255 instead of wrapping to
        // 35.
        destination[i] = static_cast<std::byte>(std::min<unsigned>(word >> 4, 255));
    }
}

void ConvertEightToTwelve(std::byte* destination, const std::byte* source, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i) {
        const auto word = static_cast<std::uint16_t>(std::to_integer<unsigned>(source[i]) * 16);
        std::memcpy(destination + 2 * i, &word, sizeof word);
    }
}

} // namespace scalar

namespace {

void CopyBytes(std::byte* destination, const std::byte* source, std::size_t bytes) {
    std::memcpy(destination, source, bytes);
}
void CopyEight(std::byte* destination, const std::byte* source, std::size_t samples) {
    CopyBytes(destination, source, samples);
}
// Words are copied as they are, so a value above 4095 is not limited here.
void CopyWords(std::byte* destination, const std::byte* source, std::size_t samples) {
    CopyBytes(destination, source, 2 * samples);
}
void CopyFloats(std::byte* destination, const std::byte* source, std::size_t samples) {
    CopyBytes(destination, source, 4 * samples);
}
void TwelveToEight(std::byte* destination, const std::byte* source, std::size_t samples) {
    HWY_DYNAMIC_DISPATCH(TwelveToEightVector)(destination, source, samples);
}
void EightToTwelve(std::byte* destination, const std::byte* source, std::size_t samples) {
    HWY_DYNAMIC_DISPATCH(EightToTwelveVector)(destination, source, samples);
}

struct ConversionRow {
    std::int32_t source;
    std::int32_t destination;
    LineConversion convert;
};

// A pair absent from the table has no conversion. Each pair appears once, so the order of rows
// does not matter.
constexpr ConversionRow kConversions[] = {
    {SampleType::k8Bit, SampleType::k8Bit, CopyEight},
    {SampleType::k12Bit, SampleType::k12Bit, CopyWords},
    {SampleType::k12Bit, SampleType::k8Bit, TwelveToEight},
    {SampleType::k8Bit, SampleType::k12Bit, EightToTwelve},
    {SampleType::kFloat, SampleType::kFloat, CopyFloats},
};

// The target forced by ForceKernelTarget, 0 for none.
std::int64_t& ForcedTarget() {
    static std::int64_t forced = 0;
    return forced;
}

} // namespace

LineConversion FindLineConversion(std::int32_t sourceType, std::int32_t destinationType) {
    for (const ConversionRow& row : kConversions)
        if (row.source == sourceType && row.destination == destinationType)
            return row.convert;
    return nullptr;
}

std::vector<std::int64_t> RunnableKernelTargets() {
    return RunnableTargetsOf(HWY_TARGETS);
}

// The forced mask is lifted first, as SupportedTargets would otherwise report it instead of the
// processor's own set, and then put back, so a forced target survives the call.
std::vector<std::int64_t> RunnableTargetsOf(std::int64_t compiled) {
    hwy::SetSupportedTargetsForTest(0);
    const std::int64_t supported = hwy::SupportedTargets();
    hwy::SetSupportedTargetsForTest(ForcedTarget());
    std::vector<std::int64_t> targets;
    // Takes the lowest set bit and clears it each time: 20 (binary 10100) gives 4, then 16.
    for (std::int64_t bits = compiled & supported; bits != 0; bits &= bits - 1)
        targets.push_back(bits & -bits);
    return targets;
}

void ForceKernelTarget(std::int64_t target) {
    // Remembered here as well as in Highway so that RunnableTargetsOf can restore it.
    ForcedTarget() = target;
    hwy::SetSupportedTargetsForTest(target);
}

std::int64_t DispatchedKernelTarget() {
    return HWY_DYNAMIC_DISPATCH(ConversionTargetVector)();
}

const char* KernelTargetName(std::int64_t target) {
    return hwy::TargetName(target);
}

} // namespace ostra
#endif // HWY_ONCE
