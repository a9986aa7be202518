// The maximum composite, compiled once per instruction set by Highway; each body leaves the
// samples after its last whole vector to a plain loop.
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

void MaximumInto8Vector(std::uint8_t* accumulated, const std::uint8_t* line, std::size_t count) {
    MaximumOf(accumulated, line, count);
}

void MaximumInto16Vector(std::uint16_t* accumulated, const std::uint16_t* line, std::size_t count) {
    MaximumOf(accumulated, line, count);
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
HWY_EXPORT(CompositeTargetVector);

void MaximumInto(std::uint8_t* accumulated, const std::uint8_t* line, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaximumInto8Vector)(accumulated, line, count);
}

void MaximumInto(std::uint16_t* accumulated, const std::uint16_t* line, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaximumInto16Vector)(accumulated, line, count);
}

std::int64_t CompiledCompositeTargets() {
    return HWY_TARGETS;
}

std::int64_t DispatchedCompositeTarget() {
    return HWY_DYNAMIC_DISPATCH(CompositeTargetVector)();
}

} // namespace ostra
#endif // HWY_ONCE
