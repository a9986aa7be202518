// The masked line copies: the vector bodies, compiled once per instruction set by Highway and
// chosen at run time, and the plain bodies that finish each line.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/image-operations/kernels/masked_copy.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/image-operations/kernels/masked_copy.h>

#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Whole vectors whose mask bits start at a byte (a vector of at least eight lanes), then the
// plain body from the first sample left. The mask bits of a vector are the next Lanes / 8 bytes,
// least significant bit first, as LoadMaskBits reads them.
template <class T, class Rest>
HWY_INLINE void MaskedCopyLanes(T* destination, const T* source, const std::uint8_t* mask,
                                std::size_t count, Rest rest) {
    const hn::ScalableTag<T> d;
    const std::size_t n = hn::Lanes(d);
    std::size_t i = 0;
    if (n >= 8) {
        for (; i + n <= count; i += n) {
            const auto m = hn::LoadMaskBits(d, mask + i / 8);
            hn::StoreU(hn::IfThenElse(m, hn::LoadU(d, source + i), hn::LoadU(d, destination + i)),
                       d, destination + i);
        }
    }
    rest(destination + i, source + i, mask + i / 8, count - i);
}

void MaskedCopy8Vector(std::uint8_t* destination, const std::uint8_t* source,
                       const std::uint8_t* mask, std::size_t count) {
    MaskedCopyLanes(destination, source, mask, count, scalar::MaskedCopy8);
}
void MaskedCopy16Vector(std::uint16_t* destination, const std::uint16_t* source,
                        const std::uint8_t* mask, std::size_t count) {
    MaskedCopyLanes(destination, source, mask, count, scalar::MaskedCopy16);
}
void MaskedCopy32Vector(std::uint32_t* destination, const std::uint32_t* source,
                        const std::uint8_t* mask, std::size_t count) {
    MaskedCopyLanes(destination, source, mask, count, scalar::MaskedCopy32);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

HWY_EXPORT(MaskedCopy8Vector);
HWY_EXPORT(MaskedCopy16Vector);
HWY_EXPORT(MaskedCopy32Vector);

namespace scalar {

namespace {

// Sample by sample; `mask` starts at the bit of the first sample (a byte boundary). Samples
// through memcpy: a line of wider samples may start at any byte.
template <class T>
void MaskedCopyBits(T* destination, const T* source, const std::uint8_t* mask, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if ((mask[i / 8] >> (i % 8)) & 1u)
            std::memcpy(destination + i, source + i, sizeof(T));
}

} // namespace

void MaskedCopy8(std::uint8_t* destination, const std::uint8_t* source, const std::uint8_t* mask,
                 std::size_t count) {
    MaskedCopyBits(destination, source, mask, count);
}
void MaskedCopy16(std::uint16_t* destination, const std::uint16_t* source, const std::uint8_t* mask,
                  std::size_t count) {
    MaskedCopyBits(destination, source, mask, count);
}
void MaskedCopy32(std::uint32_t* destination, const std::uint32_t* source, const std::uint8_t* mask,
                  std::size_t count) {
    MaskedCopyBits(destination, source, mask, count);
}

} // namespace scalar

void MaskedCopy8(std::uint8_t* destination, const std::uint8_t* source, const std::uint8_t* mask,
                 std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaskedCopy8Vector)(destination, source, mask, count);
}
void MaskedCopy16(std::uint16_t* destination, const std::uint16_t* source, const std::uint8_t* mask,
                  std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaskedCopy16Vector)(destination, source, mask, count);
}
void MaskedCopy32(std::uint32_t* destination, const std::uint32_t* source, const std::uint8_t* mask,
                  std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaskedCopy32Vector)(destination, source, mask, count);
}

} // namespace ostra
#endif // HWY_ONCE
