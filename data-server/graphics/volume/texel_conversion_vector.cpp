// The 4-byte texel conversions and the mixing of several channels, compiled once per instruction
// set by Highway: a whole vector of sample values is gathered from the table in one instruction.
// Adjacent samples are loaded and widened a vector at a time; samples a step apart and line
// columns are collected lane by lane first. The samples after the last whole vector go through the
// plain loop.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/graphics/volume/texel_conversion_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/graphics/volume/texel_conversion_vector.h>
#include <data-server/graphics/volume/texel_sources.h>

#include <cstring>

// Switches the compiler to the current target's instruction set until HWY_AFTER_NAMESPACE. Vector
// code has to stay between the two, and inside HWY_NAMESPACE, whose name differs per target and
// keeps the compiled copies from clashing.
HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The plain loop of the samples from k on.
template <class Source>
HWY_INLINE void ConvertTail(std::uint8_t* d, const Source& source, const std::uint8_t* table, int k,
                            int count) {
    // k arrives as the vector loop left it, so no sample is converted twice, and nothing happens
    // when the vectors covered the whole count.
    for (; k < count; ++k)
        std::memcpy(d + 4 * static_cast<std::size_t>(k), table + 4 * source(k), 4);
}

// The texels of one vector of table indices into d (4 bytes each).
template <class D, class V>
HWY_INLINE void StoreTexels(D d32, V indices, const std::int32_t* HWY_RESTRICT entries,
                            std::uint8_t* HWY_RESTRICT d) {
#if HWY_TARGET == HWY_SCALAR
    // The scalar target's vector is a single lane and cannot be recast as four byte lanes, hence
    // the copy through an integer.
    const std::int32_t texel = hn::GetLane(hn::GatherIndex(d32, entries, indices));
    std::memcpy(d, &texel, 4);
#else
    // The gathered integers are stored as plain bytes, so each texel keeps the byte order of its
    // table entry, and d needs no alignment.
    const hn::Repartition<std::uint8_t, D> bytes;
    hn::StoreU(hn::BitCast(bytes, hn::GatherIndex(d32, entries, indices)), bytes, d);
#endif
}

// Samples collected lane by lane (a step apart, or down a column of lines).
template <class Source>
HWY_INLINE void ConvertCollected(std::uint8_t* HWY_RESTRICT d, const Source& source,
                                 const std::uint8_t* table, int count) {
    const hn::ScalableTag<std::int32_t> d32;
    // Seen as 32-bit integers, the table is indexed by the sample directly: index v covers bytes
    // 4v to 4v + 3.
    const auto* entries = reinterpret_cast<const std::int32_t*>(table);
    const int lanes = static_cast<int>(hn::Lanes(d32));
    // Sized by the compile-time upper bound, as the real lane count may be known only at run time.
    // The alignment is required by hn::Load below.
    HWY_ALIGN std::int32_t indices[hn::MaxLanes(d32)];
    int k = 0;
    // With 8 lanes and 21 samples the loop converts 0 to 15 and leaves 16 to 20 to the tail, so no
    // vector reaches past the count.
    for (; k + lanes <= count; k += lanes) {
        for (int j = 0; j < lanes; ++j)
            indices[j] = static_cast<std::int32_t>(source(k + j));
        StoreTexels(d32, hn::Load(d32, indices), entries, d + 4 * static_cast<std::size_t>(k));
    }
    ConvertTail(d, source, table, k, count);
}

// The output must not overlap the samples: both are declared restrict, and texels are stored while
// later samples are still to be read.
void Convert32From8VectorImpl(std::uint8_t* HWY_RESTRICT d, const std::uint8_t* HWY_RESTRICT s,
                              const std::uint8_t* table, int count, int step) {
    if (step != 1) {
        ConvertCollected(d, texel::DirectSource<std::uint8_t>{s, step}, table, count);
        return;
    }
    const hn::ScalableTag<std::int32_t> d32;
    // Rebind keeps the lane count, so a load takes one byte for each 32-bit lane (8 bytes for 8
    // lanes) and stays within the samples.
    const hn::Rebind<std::uint8_t, decltype(d32)> d8;
    const auto* entries = reinterpret_cast<const std::int32_t*>(table);
    const int lanes = static_cast<int>(hn::Lanes(d32));
    int k = 0;
    // Two vectors a pass, so that the second gather starts before the first one's texels are
    // stored.
    for (; k + 2 * lanes <= count; k += 2 * lanes) {
        // Promotion from unsigned bytes fills with zeros, so sample 200 becomes index 200. A byte
        // cannot exceed 255, so no limit is needed before the gather.
        const auto first = hn::PromoteTo(d32, hn::LoadU(d8, s + k));
        const auto second = hn::PromoteTo(d32, hn::LoadU(d8, s + k + lanes));
        StoreTexels(d32, first, entries, d + 4 * static_cast<std::size_t>(k));
        StoreTexels(d32, second, entries, d + 4 * static_cast<std::size_t>(k + lanes));
    }
    // Takes the one whole vector that may remain after the pairs. With 8 lanes and 29 samples, the
    // pairs cover 16, this loop 8 and the tail 5.
    for (; k + lanes <= count; k += lanes)
        StoreTexels(d32, hn::PromoteTo(d32, hn::LoadU(d8, s + k)), entries,
                    d + 4 * static_cast<std::size_t>(k));
    ConvertTail(d, texel::DirectSource<std::uint8_t>{s, 1}, table, k, count);
}

void Convert32From16VectorImpl(std::uint8_t* HWY_RESTRICT d, const std::uint16_t* HWY_RESTRICT s,
                               const std::uint8_t* table, int count, int step) {
    if (step != 1) {
        ConvertCollected(d, texel::DirectSource<std::uint16_t>{s, step}, table, count);
        return;
    }
    const hn::ScalableTag<std::int32_t> d32;
    const hn::Rebind<std::uint16_t, decltype(d32)> d16;
    const auto* entries = reinterpret_cast<const std::int32_t*>(table);
    // The table has 4096 entries, and a larger index would gather from beyond it. The samples are
    // loaded here without going through the source object, so the limit is applied by hand: 5000
    // is read as 4095.
    const auto most = hn::Set(d32, 4095);
    const int lanes = static_cast<int>(hn::Lanes(d32));
    int k = 0;
    for (; k + lanes <= count; k += lanes)
        StoreTexels(d32, hn::Min(hn::PromoteTo(d32, hn::LoadU(d16, s + k)), most), entries,
                    d + 4 * static_cast<std::size_t>(k));
    ConvertTail(d, texel::DirectSource<std::uint16_t>{s, 1}, table, k, count);
}

// Neighbouring samples of a column lie in different lines, so there is no adjacent case to load as
// a vector, whatever the step.
void Convert32From8LinesVectorImpl(std::uint8_t* HWY_RESTRICT d, const TableWord* lines,
                                   const std::uint8_t* table, int column, int count, int step) {
    ConvertCollected(d, texel::LineSource<std::uint8_t>{lines, column, step}, table, count);
}

// The accumulation of one vector of sample values v (limited) into the row from texel k: weight
// w = v >> Shift and w x each byte of the table entry, stored or added.
template <bool First, int Shift, class D, class V>
HWY_INLINE void AccumulateLanes(D d, V v, const std::int32_t* HWY_RESTRICT entries,
                                const texel::AccumulationRow<std::int32_t>& row, int k) {
    // Shift is a template argument because Highway's ShiftRight takes its distance at compile
    // time: 0 for 8-bit samples, 4 for 16-bit ones.
    const auto w = hn::ShiftRight<Shift>(v);
    const auto e = hn::GatherIndex(d, entries, v);
    const auto low = hn::Set(d, 0xFF);
    // bytes[b] matches e[b] of the plain loop on a little-endian machine, where an entry's first
    // byte is the integer's lowest. The mask is needed after the last shift too: the lanes are
    // signed, so a fourth byte of 0x80 arrives as 0xFFFFFF80 and becomes 0x80 again.
    const V bytes[4] = {hn::And(e, low), hn::And(hn::ShiftRight<8>(e), low),
                        hn::And(hn::ShiftRight<16>(e), low), hn::And(hn::ShiftRight<24>(e), low)};
    // w and the bytes are below 256: their product fits the low 16 bits of each lane, whose
    // high halves multiply to 0, so one 16-bit multiply gives it.
#if HWY_TARGET == HWY_SCALAR
    const auto times = [](V a, V b) { return hn::Mul(a, b); };
#else
    // The largest product, 255 * 255 = 65025, still fits an unsigned 16-bit lane. A wider weight
    // or byte would lose its upper bits here without notice.
    const hn::Repartition<std::uint16_t, D> d16;
    const auto times = [&](V a, V b) {
        return hn::BitCast(d, hn::Mul(hn::BitCast(d16, a), hn::BitCast(d16, b)));
    };
#endif
    // The row is accessed unaligned, as k and the start of each sum need not fall on a vector
    // boundary.
    if constexpr (First) {
        hn::StoreU(w, d, row.weight() + k);
        for (int b = 0; b < 4; ++b)
            hn::StoreU(times(w, bytes[b]), d, row.sum(b) + k);
    } else {
        hn::StoreU(hn::Add(hn::LoadU(d, row.weight() + k), w), d, row.weight() + k);
        for (int b = 0; b < 4; ++b)
            hn::StoreU(hn::Add(hn::LoadU(d, row.sum(b) + k), times(w, bytes[b])), d,
                       row.sum(b) + k);
    }
}

// The plain accumulation of the samples from k on.
template <bool First, class Source>
HWY_INLINE void AccumulateTail(const texel::AccumulationRow<std::int32_t>& row,
                               const Source& source, const std::uint8_t* table, int k, int count) {
    constexpr int kShift = sizeof(typename Source::Sample) == 2 ? 4 : 0;
    for (; k < count; ++k) {
        const std::uint32_t v = source(k);
        const auto w = static_cast<std::int32_t>(v >> kShift);
        const std::uint8_t* e = table + 4 * v;
        // For the first channel the old record is not even read, so the row may hold anything
        // beforehand, as in the vector part.
        row.weight()[k] = (First ? 0 : row.weight()[k]) + w;
        for (int b = 0; b < 4; ++b)
            row.sum(b)[k] = (First ? 0 : row.sum(b)[k]) + w * e[b];
    }
}

// Adjacent: the samples lie side by side and are loaded a vector at a time; else they are
// collected lane by lane.
template <bool First, bool Adjacent, class Source>
HWY_INLINE void Accumulate(std::int32_t* records, const Source& source, const std::uint8_t* table,
                           int count) {
    constexpr int kShift = sizeof(typename Source::Sample) == 2 ? 4 : 0;
    using T = typename Source::Sample;
    const hn::ScalableTag<std::int32_t> d32;
    // Needed for adjacent samples alone; the attribute silences the warning in the collected
    // instantiations.
    [[maybe_unused]] const hn::Rebind<T, decltype(d32)> ds;
    const auto* entries = reinterpret_cast<const std::int32_t*>(table);
    const texel::AccumulationRow<std::int32_t> row{records, count};
    const int lanes = static_cast<int>(hn::Lanes(d32));
    HWY_ALIGN std::int32_t indices[hn::MaxLanes(d32)];
    int k = 0;
    for (; k + lanes <= count; k += lanes) {
        if constexpr (Adjacent) {
            // Reads the sample array directly and so ignores the source's step. This is valid just
            // because AccumulateDirect picks Adjacent for a step of 1.
            auto v = hn::PromoteTo(d32, hn::LoadU(ds, source.samples + k));
            // Going past the source object also means limiting 16-bit samples here, before they
            // serve as table indices.
            if constexpr (sizeof(T) == 2)
                v = hn::Min(v, hn::Set(d32, 4095));
            AccumulateLanes<First, kShift>(d32, v, entries, row, k);
        } else {
            for (int j = 0; j < lanes; ++j)
                indices[j] = static_cast<std::int32_t>(source(k + j));
            AccumulateLanes<First, kShift>(d32, hn::Load(d32, indices), entries, row, k);
        }
    }
    // The tail gets the same row view and count as the vectors, so its records land in the same
    // weights and sums.
    AccumulateTail<First>(row, source, table, k, count);
}

// Turns the run-time step into a compile-time choice, which keeps the test out of the loop.
template <bool First, class T>
void AccumulateDirect(std::int32_t* records, const T* HWY_RESTRICT s, const std::uint8_t* table,
                      int count, int step) {
    if (step == 1)
        Accumulate<First, true>(records, texel::DirectSource<T>{s, 1}, table, count);
    else
        Accumulate<First, false>(records, texel::DirectSource<T>{s, step}, table, count);
}

// T cannot be deduced from untyped lines, so the callers below name it; a wrong one would change
// both how samples are read and how they are weighted.
template <bool First, class T>
void AccumulateLines(std::int32_t* records, const TableWord* lines, const std::uint8_t* table,
                     int column, int count, int step) {
    Accumulate<First, false>(records, texel::LineSource<T>{lines, column, step}, table, count);
}

// HWY_EXPORT takes the name of a plain function, so each combination of pass, sample width and
// layout gets its own non-template function around the shared templates.
void AccumulateFirstFrom8VectorImpl(std::int32_t* r, const std::uint8_t* s,
                                    const std::uint8_t* table, int count, int step) {
    AccumulateDirect<true>(r, s, table, count, step);
}
void AccumulateNextFrom8VectorImpl(std::int32_t* r, const std::uint8_t* s,
                                   const std::uint8_t* table, int count, int step) {
    AccumulateDirect<false>(r, s, table, count, step);
}
void AccumulateFirstFrom16VectorImpl(std::int32_t* r, const std::uint16_t* s,
                                     const std::uint8_t* table, int count, int step) {
    AccumulateDirect<true>(r, s, table, count, step);
}
void AccumulateNextFrom16VectorImpl(std::int32_t* r, const std::uint16_t* s,
                                    const std::uint8_t* table, int count, int step) {
    AccumulateDirect<false>(r, s, table, count, step);
}
void AccumulateFirstFrom8LinesVectorImpl(std::int32_t* r, const TableWord* lines,
                                         const std::uint8_t* table, int column, int count,
                                         int step) {
    AccumulateLines<true, std::uint8_t>(r, lines, table, column, count, step);
}
void AccumulateNextFrom8LinesVectorImpl(std::int32_t* r, const TableWord* lines,
                                        const std::uint8_t* table, int column, int count,
                                        int step) {
    AccumulateLines<false, std::uint8_t>(r, lines, table, column, count, step);
}
void AccumulateFirstFrom16LinesVectorImpl(std::int32_t* r, const TableWord* lines,
                                          const std::uint8_t* table, int column, int count,
                                          int step) {
    AccumulateLines<true, std::uint16_t>(r, lines, table, column, count, step);
}
void AccumulateNextFrom16LinesVectorImpl(std::int32_t* r, const TableWord* lines,
                                         const std::uint8_t* table, int column, int count,
                                         int step) {
    AccumulateLines<false, std::uint16_t>(r, lines, table, column, count, step);
}

// (reciprocal[W] x Ck) >> 16 in 32-bit lanes: Ck is at most 255 W, so the product stays below
// 255 x 65536.
void ResolveAccumulatedVectorImpl(std::uint8_t* HWY_RESTRICT d, const std::int32_t* records,
                                  const std::int32_t* HWY_RESTRICT reciprocal, int count) {
    const hn::ScalableTag<std::int32_t> d32;
    const texel::AccumulationRow<const std::int32_t> row{records, count};
    const int lanes = static_cast<int>(hn::Lanes(d32));
    int k = 0;
    for (; k + lanes <= count; k += lanes) {
        // Gathers one reciprocal per texel, indexed by its weight. The table must cover the
        // largest weight sum, as nothing limits the index here.
        const auto r = hn::GatherIndex(d32, reciprocal, hn::LoadU(d32, row.weight() + k));
        const auto byte = [&](int b) {
            return hn::ShiftRight<16>(hn::Mul(r, hn::LoadU(d32, row.sum(b) + k)));
        };
        // No masking is needed before the bytes are joined, since each quotient is at most 255.
        // With W = 300 and a sum of 30000, the reciprocal is 218 and the byte (218 * 30000) >> 16
        // = 99.
        const auto texel = hn::Or(hn::Or(byte(0), hn::ShiftLeft<8>(byte(1))),
                                  hn::Or(hn::ShiftLeft<16>(byte(2)), hn::ShiftLeft<24>(byte(3))));
#if HWY_TARGET == HWY_SCALAR
        const std::int32_t one = hn::GetLane(texel);
        std::memcpy(d + 4 * static_cast<std::size_t>(k), &one, 4);
#else
        const hn::Repartition<std::uint8_t, decltype(d32)> bytes;
        hn::StoreU(hn::BitCast(bytes, texel), bytes, d + 4 * static_cast<std::size_t>(k));
#endif
    }
    // The remaining texels use the same rounding down, so a texel's value does not depend on
    // whether a vector or this loop resolved it.
    for (; k < count; ++k) {
        const std::int64_t inverse = reciprocal[row.weight()[k]];
        for (int b = 0; b < 4; ++b)
            d[4 * k + b] = static_cast<std::uint8_t>((inverse * row.sum(b)[k]) >> 16);
    }
}

// HWY_TARGET differs in each compiled copy, so the returned value tells which copy was dispatched.
std::int64_t TexelTargetVector() {
    return HWY_TARGET;
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace ostra {

// Each export builds a table of one function's copies, one for every compiled target. It must
// stand outside HWY_NAMESPACE and be compiled once; a new Impl function needs its own line here
// before it can be dispatched.
HWY_EXPORT(Convert32From8VectorImpl);
HWY_EXPORT(Convert32From16VectorImpl);
HWY_EXPORT(Convert32From8LinesVectorImpl);
HWY_EXPORT(TexelTargetVector);
HWY_EXPORT(AccumulateFirstFrom8VectorImpl);
HWY_EXPORT(AccumulateNextFrom8VectorImpl);
HWY_EXPORT(AccumulateFirstFrom16VectorImpl);
HWY_EXPORT(AccumulateNextFrom16VectorImpl);
HWY_EXPORT(AccumulateFirstFrom8LinesVectorImpl);
HWY_EXPORT(AccumulateNextFrom8LinesVectorImpl);
HWY_EXPORT(AccumulateFirstFrom16LinesVectorImpl);
HWY_EXPORT(AccumulateNextFrom16LinesVectorImpl);
HWY_EXPORT(ResolveAccumulatedVectorImpl);

// The public functions choose the copy for the best instruction set the processor supports at run
// time, and callers need no Highway headers for them.
void AccumulateFirstFrom8Vector(std::int32_t* r, const std::uint8_t* s, const std::uint8_t* table,
                                int count, int step) {
    HWY_DYNAMIC_DISPATCH(AccumulateFirstFrom8VectorImpl)(r, s, table, count, step);
}
void AccumulateNextFrom8Vector(std::int32_t* r, const std::uint8_t* s, const std::uint8_t* table,
                               int count, int step) {
    HWY_DYNAMIC_DISPATCH(AccumulateNextFrom8VectorImpl)(r, s, table, count, step);
}
void AccumulateFirstFrom16Vector(std::int32_t* r, const std::uint16_t* s, const std::uint8_t* table,
                                 int count, int step) {
    HWY_DYNAMIC_DISPATCH(AccumulateFirstFrom16VectorImpl)(r, s, table, count, step);
}
void AccumulateNextFrom16Vector(std::int32_t* r, const std::uint16_t* s, const std::uint8_t* table,
                                int count, int step) {
    HWY_DYNAMIC_DISPATCH(AccumulateNextFrom16VectorImpl)(r, s, table, count, step);
}
void AccumulateFirstFrom8LinesVector(std::int32_t* r, const TableWord* lines,
                                     const std::uint8_t* table, int column, int count, int step) {
    HWY_DYNAMIC_DISPATCH(AccumulateFirstFrom8LinesVectorImpl)(r, lines, table, column, count, step);
}
void AccumulateNextFrom8LinesVector(std::int32_t* r, const TableWord* lines,
                                    const std::uint8_t* table, int column, int count, int step) {
    HWY_DYNAMIC_DISPATCH(AccumulateNextFrom8LinesVectorImpl)(r, lines, table, column, count, step);
}
void AccumulateFirstFrom16LinesVector(std::int32_t* r, const TableWord* lines,
                                      const std::uint8_t* table, int column, int count, int step) {
    HWY_DYNAMIC_DISPATCH(AccumulateFirstFrom16LinesVectorImpl)
    (r, lines, table, column, count, step);
}
void AccumulateNextFrom16LinesVector(std::int32_t* r, const TableWord* lines,
                                     const std::uint8_t* table, int column, int count, int step) {
    HWY_DYNAMIC_DISPATCH(AccumulateNextFrom16LinesVectorImpl)
    (r, lines, table, column, count, step);
}
// The null test is made before dispatch because the vector function returns nothing and gathers
// from the table at once. False leaves d untouched, as in
// CTextureBrickRenderer::ResolveAccumulated.
bool ResolveAccumulatedVector(std::uint8_t* d, const std::int32_t* records,
                              const std::int32_t* reciprocal, int count) {
    if (reciprocal == nullptr)
        return false;
    HWY_DYNAMIC_DISPATCH(ResolveAccumulatedVectorImpl)(d, records, reciprocal, count);
    return true;
}

void Convert32From8Vector(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* table,
                          int count, int step) {
    HWY_DYNAMIC_DISPATCH(Convert32From8VectorImpl)(d, s, table, count, step);
}

void Convert32From8LinesVector(std::uint8_t* d, const TableWord* lines, const std::uint8_t* table,
                               int column, int count, int step) {
    HWY_DYNAMIC_DISPATCH(Convert32From8LinesVectorImpl)(d, lines, table, column, count, step);
}

void Convert32From16Vector(std::uint8_t* d, const std::uint16_t* s, const std::uint8_t* table,
                           int count, int step) {
    HWY_DYNAMIC_DISPATCH(Convert32From16VectorImpl)(d, s, table, count, step);
}

// A bit mask of the targets built into the program, whether or not this processor can run them.
std::int64_t CompiledTexelTargets() {
    return HWY_TARGETS;
}

// One single bit, for the target in use; comparing it with the mask above shows which of the
// compiled targets was chosen.
std::int64_t DispatchedTexelTarget() {
    return HWY_DYNAMIC_DISPATCH(TexelTargetVector)();
}

} // namespace ostra
#endif // HWY_ONCE
