// The table lookups of lines: the vector bodies, compiled once per instruction set by Highway and
// chosen at run time, and the plain bodies that finish each line.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/image-operations/kernels/table_lookup.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/image-operations/kernels/table_lookup.h>

#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D32 = hn::ScalableTag<std::int32_t>;

// The entries of Lanes(D32) indices: each read as the 32-bit word at twice its index (the
// entry in the low half on a little-endian machine, the padding covering the last entry).
HWY_INLINE hn::Vec<D32> Entries(D32 d, const std::uint16_t* table, hn::Vec<D32> indices) {
    const auto* words = reinterpret_cast<const std::int32_t*>(table);
    return hn::And(hn::GatherOffset(d, words, hn::ShiftLeft<1>(indices)), hn::Set(d, 0xFFFF));
}

HWY_INLINE hn::Vec<D32> Indices(D32 d, const std::uint8_t* source) {
    return hn::PromoteTo(d, hn::LoadU(hn::Rebind<std::uint8_t, D32>(), source));
}
HWY_INLINE hn::Vec<D32> Indices(D32 d, const std::uint16_t* source) {
    const auto words = hn::PromoteTo(d, hn::LoadU(hn::Rebind<std::uint16_t, D32>(), source));
    return hn::And(words, hn::Set(d, 0xFFF));
}

// Entries up to 255 for an 8-bit destination, up to 65535 for a 16-bit one: the saturating
// demotions keep them.
HWY_INLINE void Store(D32 d, hn::Vec<D32> entries, std::uint8_t* destination) {
    const hn::Rebind<std::uint8_t, D32> d8;
    (void)d;
    hn::StoreU(hn::DemoteTo(d8, entries), d8, destination);
}
HWY_INLINE void Store(D32 d, hn::Vec<D32> entries, std::uint16_t* destination) {
    const hn::Rebind<std::uint16_t, D32> d16;
    (void)d;
    hn::StoreU(hn::DemoteTo(d16, entries), d16, destination);
}

// Two vectors' worth of samples at a time: the first through a gather, the second through plain
// lookups issued while the gather is in flight (gathers alone are slower than plain loads on some
// processors, both together faster than either), then the plain body from the first sample left.
// In place, each sample is read before it is written.
template <class To, class From, class Rest>
HWY_INLINE void LookupLanes(To* destination, const From* source, const std::uint16_t* table,
                            std::size_t count, Rest rest) {
    const D32 d;
    const std::size_t n = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + 2 * n <= count; i += 2 * n) {
        const auto gathered = Entries(d, table, Indices(d, source + i));
        rest(destination + i + n, source + i + n, table, n);
        Store(d, gathered, destination + i);
    }
    rest(destination + i, source + i, table, count - i);
}

void LookupEightFromEightVector(std::uint8_t* destination, const std::uint8_t* source,
                                const std::uint16_t* table, std::size_t count) {
    LookupLanes(destination, source, table, count, scalar::LookupEightFromEight);
}
void LookupEightFromTwelveVector(std::uint8_t* destination, const std::uint16_t* source,
                                 const std::uint16_t* table, std::size_t count) {
    LookupLanes(destination, source, table, count, scalar::LookupEightFromTwelve);
}
void LookupTwelveFromEightVector(std::uint16_t* destination, const std::uint8_t* source,
                                 const std::uint16_t* table, std::size_t count) {
    LookupLanes(destination, source, table, count, scalar::LookupTwelveFromEight);
}
void LookupTwelveFromTwelveVector(std::uint16_t* destination, const std::uint16_t* source,
                                  const std::uint16_t* table, std::size_t count) {
    LookupLanes(destination, source, table, count, scalar::LookupTwelveFromTwelve);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

HWY_EXPORT(LookupEightFromEightVector);
HWY_EXPORT(LookupEightFromTwelveVector);
HWY_EXPORT(LookupTwelveFromEightVector);
HWY_EXPORT(LookupTwelveFromTwelveVector);

namespace scalar {

namespace {

// Words through memcpy: a line of 16-bit samples may start at an odd byte.
std::uint16_t WordAt(const std::uint16_t* line, std::size_t i) {
    std::uint16_t word;
    std::memcpy(&word, reinterpret_cast<const std::byte*>(line) + 2 * i, sizeof word);
    return word;
}
void PutWord(std::uint16_t* line, std::size_t i, std::uint16_t word) {
    std::memcpy(reinterpret_cast<std::byte*>(line) + 2 * i, &word, sizeof word);
}

} // namespace

void LookupEightFromEight(std::uint8_t* destination, const std::uint8_t* source,
                          const std::uint16_t* table, std::size_t count) {
#pragma GCC unroll 8
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = static_cast<std::uint8_t>(table[source[i]]);
}
void LookupEightFromTwelve(std::uint8_t* destination, const std::uint16_t* source,
                           const std::uint16_t* table, std::size_t count) {
#pragma GCC unroll 8
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = static_cast<std::uint8_t>(table[WordAt(source, i) & 0xFFFu]);
}
void LookupTwelveFromEight(std::uint16_t* destination, const std::uint8_t* source,
                           const std::uint16_t* table, std::size_t count) {
#pragma GCC unroll 8
    for (std::size_t i = 0; i < count; ++i)
        PutWord(destination, i, table[source[i]]);
}
void LookupTwelveFromTwelve(std::uint16_t* destination, const std::uint16_t* source,
                            const std::uint16_t* table, std::size_t count) {
#pragma GCC unroll 8
    for (std::size_t i = 0; i < count; ++i)
        PutWord(destination, i, table[WordAt(source, i) & 0xFFFu]);
}

} // namespace scalar

void LookupEightFromEight(std::uint8_t* destination, const std::uint8_t* source,
                          const std::uint16_t* table, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(LookupEightFromEightVector)(destination, source, table, count);
}
void LookupEightFromTwelve(std::uint8_t* destination, const std::uint16_t* source,
                           const std::uint16_t* table, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(LookupEightFromTwelveVector)(destination, source, table, count);
}
void LookupTwelveFromEight(std::uint16_t* destination, const std::uint8_t* source,
                           const std::uint16_t* table, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(LookupTwelveFromEightVector)(destination, source, table, count);
}
void LookupTwelveFromTwelve(std::uint16_t* destination, const std::uint16_t* source,
                            const std::uint16_t* table, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(LookupTwelveFromTwelveVector)(destination, source, table, count);
}

} // namespace ostra
#endif // HWY_ONCE
