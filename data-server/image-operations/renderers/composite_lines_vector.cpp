// The maximum and transparency composites, compiled once per instruction set by Highway; each
// body leaves the samples after its last whole vector to a plain loop. The transparency blend
// gathers the opacity of every sample from its table and works in 32-bit lanes.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/image-operations/renderers/composite_lines_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/image-operations/renderers/composite_lines.h>

#include <algorithm>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

template <class T>
HWY_INLINE void MaximumOf(T* HWY_RESTRICT accumulated, const T* HWY_RESTRICT line,
                          std::size_t count) {
    const hn::ScalableTag<T> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(hn::Max(hn::LoadU(d, accumulated + i), hn::LoadU(d, line + i)), d,
                   accumulated + i);
    for (; i < count; ++i)
        accumulated[i] = std::max(accumulated[i], line[i]);
}

// The blend of one sample, as the vector bodies compute it lane by lane.
template <class T>
HWY_INLINE T BlendOne(T accumulated, T sample, std::int32_t a, bool keepMaximum) {
    const std::int32_t acc = accumulated;
    const std::int32_t v = sample;
    if (keepMaximum && v > acc)
        return sample;
    if constexpr (sizeof(T) == 1)
        return static_cast<T>((acc + ((v * a) >> 7) - ((a * acc) >> 7)) & 0xFF);
    else
        return static_cast<T>((acc + (((v - acc) * a) >> 11)) & 0x0FFF);
}

template <class T>
HWY_INLINE void BlendOf(T* HWY_RESTRICT accumulated, const T* HWY_RESTRICT line,
                        const std::int32_t* HWY_RESTRICT opacity, std::size_t count,
                        bool keepMaximum) {
    const hn::ScalableTag<std::int32_t> d;
    const hn::Rebind<T, decltype(d)> dt;
    const std::size_t lanes = hn::Lanes(d);
    const auto keep = hn::Set(d, keepMaximum ? -1 : 0);
    const auto low = hn::Set(d, sizeof(T) == 1 ? 0xFF : 0x0FFF);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto v = hn::PromoteTo(d, hn::LoadU(dt, line + i));
        const auto acc = hn::PromoteTo(d, hn::LoadU(dt, accumulated + i));
        const auto a = hn::GatherIndex(d, opacity, v);
        hn::Vec<decltype(d)> blended;
        if constexpr (sizeof(T) == 1)
            blended = hn::Sub(hn::Add(acc, hn::ShiftRight<7>(hn::Mul(v, a))),
                              hn::ShiftRight<7>(hn::Mul(a, acc)));
        else
            blended = hn::Add(acc, hn::ShiftRight<11>(hn::Mul(hn::Sub(v, acc), a)));
        blended = hn::And(blended, low);
        const auto replace = hn::And(hn::Gt(v, acc), hn::MaskFromVec(keep));
        hn::StoreU(hn::DemoteTo(dt, hn::IfThenElse(replace, v, blended)), dt, accumulated + i);
    }
    for (; i < count; ++i)
        accumulated[i] = BlendOne(accumulated[i], line[i], opacity[line[i]], keepMaximum);
}

void MaximumInto8Vector(std::uint8_t* accumulated, const std::uint8_t* line, std::size_t count) {
    MaximumOf(accumulated, line, count);
}

void MaximumInto16Vector(std::uint16_t* accumulated, const std::uint16_t* line, std::size_t count) {
    MaximumOf(accumulated, line, count);
}

void BlendInto8Vector(std::uint8_t* accumulated, const std::uint8_t* line,
                      const std::int32_t* opacity, std::size_t count, bool keepMaximum) {
    BlendOf(accumulated, line, opacity, count, keepMaximum);
}

void BlendInto16Vector(std::uint16_t* accumulated, const std::uint16_t* line,
                       const std::int32_t* opacity, std::size_t count, bool keepMaximum) {
    BlendOf(accumulated, line, opacity, count, keepMaximum);
}

std::int64_t CompositeTargetVector() {
    return HWY_TARGET;
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace ostra {

HWY_EXPORT(MaximumInto8Vector);
HWY_EXPORT(MaximumInto16Vector);
HWY_EXPORT(BlendInto8Vector);
HWY_EXPORT(BlendInto16Vector);
HWY_EXPORT(CompositeTargetVector);

void MaximumInto(std::uint8_t* accumulated, const std::uint8_t* line, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaximumInto8Vector)(accumulated, line, count);
}

void MaximumInto(std::uint16_t* accumulated, const std::uint16_t* line, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaximumInto16Vector)(accumulated, line, count);
}

void BlendInto(std::uint8_t* accumulated, const std::uint8_t* line, const std::int32_t* opacity,
               std::size_t count, bool keepMaximum) {
    HWY_DYNAMIC_DISPATCH(BlendInto8Vector)(accumulated, line, opacity, count, keepMaximum);
}

void BlendInto(std::uint16_t* accumulated, const std::uint16_t* line, const std::int32_t* opacity,
               std::size_t count, bool keepMaximum) {
    HWY_DYNAMIC_DISPATCH(BlendInto16Vector)(accumulated, line, opacity, count, keepMaximum);
}

std::int64_t CompiledCompositeTargets() {
    return HWY_TARGETS;
}

std::int64_t DispatchedCompositeTarget() {
    return HWY_DYNAMIC_DISPATCH(CompositeTargetVector)();
}

} // namespace ostra
#endif // HWY_ONCE
