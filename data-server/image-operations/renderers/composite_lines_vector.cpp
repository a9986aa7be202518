// The maximum and transparency composites, compiled once per instruction set by Highway; each
// body leaves the samples after its last whole vector to a plain loop. The 8-bit transparency
// blend looks the opacity of every sample up in sixteen byte shuffles of sixteen entries each and
// blends in 16-bit lanes; the 12-bit one gathers the opacity and blends in 32-bit lanes.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here once for each further instruction set, so the path
// must follow when this file is moved or renamed. For the same reason the file has no include
// guard.
#define HWY_TARGET_INCLUDE "data-server/image-operations/renderers/composite_lines_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/cache_control.h>
#include <hwy/highway.h>

#include <data-server/image-operations/renderers/composite_lines.h>

#include <algorithm>

// Up to HWY_AFTER_NAMESPACE functions are compiled for the current target's instructions, in a
// namespace of that target's own. Helpers using vectors belong inside it.
HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The two lines must not overlap, as HWY_RESTRICT promises the compiler; they may start at any
// address, since loads and stores are unaligned.
template <class T>
HWY_INLINE void MaximumOf(T* HWY_RESTRICT accumulated, const T* HWY_RESTRICT line,
                          std::size_t count) {
    const hn::ScalableTag<T> d;
    const std::size_t lanes = hn::Lanes(d);
    // The index carries on from the vector loop into the plain one: 70 samples at 32 lanes are
    // done as 0 to 31, 32 to 63, then 64 to 69 singly.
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
    // Widened to 32 bits so that products and negative differences are exact before the result is
    // cut back.
    const std::int32_t acc = accumulated;
    const std::int32_t v = sample;
    if (keepMaximum && v > acc)
        return sample;
    // For 8 bits, acc = 100, v = 200, a = 64 gives 100 + 100 - 50 = 150. The two products are
    // shifted apart on purpose of the rounding: acc = 1, v = 2, a = 64 gives 1 + 1 - 0 = 2, while
    // one shift of the difference would give 1. For 12 bits, acc = 1000, v = 3000, a = 1024 gives
    // 2000. The masks wrap a result that is too large; they do not clamp it.
    if constexpr (sizeof(T) == 1)
        return static_cast<T>((acc + ((v * a) >> 7) - ((a * acc) >> 7)) & 0xFF);
    else
        return static_cast<T>((acc + (((v - acc) * a) >> 11)) & 0x0FFF);
}

// 12-bit samples: the opacity gathered from its table, the blend in 32-bit lanes; a vector whose
// samples all lie where the table is constant takes the constants instead.
HWY_INLINE void Blend16Of(std::uint16_t* HWY_RESTRICT accumulated,
                          const std::uint16_t* HWY_RESTRICT line, const BlendOpacity& table,
                          std::size_t count, bool keepMaximum) {
    const hn::ScalableTag<std::int32_t> d;
    // 16-bit samples with as many lanes as the 32-bit vectors, so one load fills one widened
    // vector.
    const hn::Rebind<std::uint16_t, decltype(d)> dt;
    const std::int32_t* HWY_RESTRICT opacity = table.entries;
    const std::size_t lanes = hn::Lanes(d);
    // keepMaximum becomes a mask of all or no lanes, which spares a branch in the loop.
    const auto keep = hn::MaskFromVec(hn::Set(d, keepMaximum ? -1 : 0));
    const auto low = hn::Set(d, 0x0FFF);
    const auto first = hn::Set(d, table.first);
    const auto last = hn::Set(d, table.last);
    // The first and last entries are read before any sample, so the table must not be empty.
    const auto before = hn::Set(d, opacity[0]);
    const auto after = hn::Set(d, opacity[table.count - 1]);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto v = hn::PromoteTo(d, hn::LoadU(dt, line + i));
        const auto acc = hn::PromoteTo(d, hn::LoadU(dt, accumulated + i));
        const auto below = hn::Lt(v, first);
        // With first = 1000 and last = 2999, a vector holding only samples such as 200 and 3500
        // takes the two constants; a single 1500 among them sends the whole vector to the gather.
        // The gather uses samples as indices unchecked, so they must lie below the table's count;
        // KeepTwelveBits ensures that for 4096 entries.
        const auto a = hn::AllTrue(d, hn::Or(below, hn::Gt(v, last)))
                           ? hn::IfThenElse(below, before, after)
                           : hn::GatherIndex(d, opacity, v);
        // The shift is arithmetic on signed lanes, so a sample darker than the accumulated value
        // rounds downwards as in BlendOne.
        const auto blended =
            hn::And(hn::Add(acc, hn::ShiftRight<11>(hn::Mul(hn::Sub(v, acc), a))), low);
        // Only a strictly greater sample replaces, the same test as in BlendOne.
        const auto replace = hn::And(hn::Gt(v, acc), keep);
        hn::StoreU(hn::DemoteTo(dt, hn::IfThenElse(replace, v, blended)), dt, accumulated + i);
    }
    for (; i < count; ++i)
        accumulated[i] = BlendOne(accumulated[i], line[i], opacity[line[i]], keepMaximum);
}

// 8-bit samples: acc + (v a >> 7) - (a acc >> 7) kept in 8 bits, worked out in 16-bit lanes for
// the even and the odd bytes of a vector apart (a single lane has no pairs: plainly there).
#if HWY_TARGET == HWY_SCALAR
HWY_INLINE void Blend8Of(std::uint8_t* HWY_RESTRICT accumulated,
                         const std::uint8_t* HWY_RESTRICT line, const BlendOpacity& table,
                         std::size_t count, bool keepMaximum) {
    // One sample at a time needs no byte blocks; the opacity comes straight from the entries.
    const std::int32_t* HWY_RESTRICT opacity = table.entries;
    for (std::size_t i = 0; i < count; ++i)
        accumulated[i] = BlendOne(accumulated[i], line[i], opacity[line[i]], keepMaximum);
}
#else
// The blend of bytes held one to a 16-bit lane.
template <class V16>
HWY_INLINE V16 BlendWords(V16 v, V16 a, V16 acc, V16 low) {
    // With bytes as factors the largest product is 255 x 255 = 65025, which still fits an unsigned
    // 16-bit lane. The subtraction may wrap, but the mask keeps just the low eight bits, which
    // wrapping leaves correct.
    return hn::And(
        hn::Sub(hn::Add(acc, hn::ShiftRight<7>(hn::Mul(v, a))), hn::ShiftRight<7>(hn::Mul(a, acc))),
        low);
}

// The opacity lookup of 256 entries as sixteen blocks of sixteen by the samples' high nibble:
// a block whose entries differ is looked up by the low nibble in a byte shuffle; neighbouring
// blocks of one value are a run, whose value needs no lookup. Runs of 0 add nothing.
template <class D>
struct OpacityLookup {
    using V = hn::Vec<D>;
    // One slot for each possible block; only the first varyingCount are filled and read.
    V tables[16];
    const BlendOpacity& table;

    OpacityLookup(D d, const BlendOpacity& prepared) : table(prepared) {
        // The sixteen bytes of a block are repeated in every 128-bit part of the vector, because
        // the byte shuffle looks up within each such part separately.
        for (std::size_t j = 0; j < table.varyingCount; ++j)
            tables[j] = hn::LoadDup128(d, table.bytes + 16 * table.varying[j]);
    }

    // Sample 0x53 has high nibble 5 and low nibble 3: if block 5 varies, its table gives entry 3,
    // which is bytes[16 x 5 + 3], the opacity of 83.
    V Of(D d, V v) const {
        const hn::RebindToSigned<D> di;
        const V low = hn::And(v, hn::Set(d, std::uint8_t{0x0F}));
        const auto high = hn::BitCast(di, hn::ShiftRight<4>(v)); // 0 .. 15
        // Starts at 0, so samples in blocks that are neither varying nor in a run get opacity 0. A
        // sample's high nibble matches at most one varying block or run, so combining by OR never
        // mixes two opacities.
        V a = hn::Zero(d);
        for (std::size_t j = 0; j < table.varyingCount; ++j)
            a = hn::Or(
                a, hn::IfThenElseZero(
                       hn::RebindMask(d, hn::Eq(high, hn::Set(di, std::int8_t(table.varying[j])))),
                       hn::TableLookupBytes(tables[j], low)));
        for (std::size_t j = 0; j < table.runCount; ++j) {
            const BlendOpacity::Run& r = table.runs[j];
            // The bounds are exclusive, so a run from block 0 compares with -1; this is why the
            // nibbles are held in signed lanes.
            const auto in = hn::And(hn::Gt(high, hn::Set(di, std::int8_t(r.first - 1))),
                                    hn::Lt(high, hn::Set(di, std::int8_t(r.last + 1))));
            a = hn::Or(a, hn::IfThenElseZero(hn::RebindMask(d, in), hn::Set(d, r.value)));
        }
        return a;
    }
};

HWY_INLINE void Blend8Of(std::uint8_t* HWY_RESTRICT accumulated,
                         const std::uint8_t* HWY_RESTRICT line, const BlendOpacity& table,
                         std::size_t count, bool keepMaximum) {
    // Used only for the samples left after the last whole vector; the vectors take their opacity
    // from the byte blocks.
    const std::int32_t* HWY_RESTRICT opacity = table.entries;
    const hn::ScalableTag<std::uint8_t> d;
    // The same vector seen as half as many 16-bit lanes, each holding two neighbouring samples.
    const hn::Repartition<std::uint16_t, decltype(d)> d16;
    using V = hn::Vec<decltype(d)>;
    const auto low16 = hn::Set(d16, std::uint16_t{0xFF});
    const std::size_t lanes = hn::Lanes(d);
    const OpacityLookup<decltype(d)> lookup(d, table);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        const V v = hn::LoadU(d, line + i);
        const V acc = hn::LoadU(d, accumulated + i);
        const V a = lookup.Of(d, v);
        // The low byte of every pair is isolated by the mask; the high byte below comes down by
        // the shift, which clears the rest by itself.
        const auto even = [&](V x) { return hn::And(hn::BitCast(d16, x), low16); };
        const auto odd = [&](V x) { return hn::ShiftRight<8>(hn::BitCast(d16, x)); };
        const auto evens = BlendWords(even(v), even(a), even(acc), low16);
        const auto odds = BlendWords(odd(v), odd(a), odd(acc), low16);
        // Both halves are already cut to eight bits, so after the shift each fills the other's
        // empty byte and the samples return to their old places.
        V blended = hn::BitCast(d, hn::Or(evens, hn::ShiftLeft<8>(odds)));
        // Compared as unsigned bytes on the original samples, after the blend, so the replacement
        // is independent of the opacity.
        if (keepMaximum)
            blended = hn::IfThenElse(hn::Gt(v, acc), v, blended);
        hn::StoreU(blended, d, accumulated + i);
    }
    for (; i < count; ++i)
        accumulated[i] = BlendOne(accumulated[i], line[i], opacity[line[i]], keepMaximum);
}
#endif

// Works in place: 0xF123 becomes 0x0123.
void KeepTwelveBitsVector(std::uint16_t* HWY_RESTRICT samples, std::size_t count) {
    const hn::ScalableTag<std::uint16_t> d;
    const std::size_t lanes = hn::Lanes(d);
    const auto bits = hn::Set(d, std::uint16_t{0x0FFF});
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(hn::And(hn::LoadU(d, samples + i), bits), d, samples + i);
    for (; i < count; ++i)
        samples[i] &= 0x0FFF;
}

// The accumulated rows lie one after another, `count` samples apart, while each source row has a
// pointer of its own. A mask of all ones leaves the samples as they are, so one body serves 8, 12
// and 16 bits.
template <class T>
HWY_INLINE void MaximumOfBlock(T* HWY_RESTRICT block, std::size_t count,
                               const T* const* HWY_RESTRICT lines, std::size_t rows, T mask) {
    const hn::ScalableTag<T> d;
    const std::size_t lanes = hn::Lanes(d);
    const auto bits = hn::Set(d, mask);
    // The lines lie a line's length apart, beyond what the processor's own prefetch follows:
    // the lines a few ahead are asked for while this one is composited.
    constexpr std::size_t kAhead = 16;
    const std::size_t bytes = count * sizeof(T);
    for (std::size_t r = 0; r < rows; ++r) {
        // The test keeps the look ahead within the array of line pointers; the last sixteen rows
        // were asked for by earlier passes.
        if (r + kAhead < rows) {
            // One request for each 64 bytes: a line of 512 16-bit samples is 1024 bytes and takes
            // sixteen.
            const auto* ahead = reinterpret_cast<const std::uint8_t*>(lines[r + kAhead]);
            for (std::size_t b = 0; b < bytes; b += 64)
                hwy::Prefetch(ahead + b);
        }
        T* HWY_RESTRICT into = block + r * count;
        const T* HWY_RESTRICT from = lines[r];
        std::size_t i = 0;
        for (; i + lanes <= count; i += lanes)
            hn::StoreU(hn::Max(hn::LoadU(d, into + i), hn::And(hn::LoadU(d, from + i), bits)), d,
                       into + i);
        for (; i < count; ++i)
            into[i] = std::max(into[i], static_cast<T>(from[i] & mask));
    }
}

// Plain functions with a name for each sample type stand in front of the templates, because the
// export below needs one function name per entry.
void MaximumIntoBlock8Vector(std::uint8_t* block, std::size_t count,
                             const std::uint8_t* const* lines, std::size_t rows) {
    MaximumOfBlock(block, count, lines, rows, std::uint8_t{0xFF});
}

void MaximumIntoBlock16Vector(std::uint16_t* block, std::size_t count,
                              const std::uint16_t* const* lines, std::size_t rows, bool twelveBit) {
    MaximumOfBlock(block, count, lines, rows,
                   static_cast<std::uint16_t>(twelveBit ? 0x0FFF : 0xFFFF));
}

void MaximumInto8Vector(std::uint8_t* accumulated, const std::uint8_t* line, std::size_t count) {
    MaximumOf(accumulated, line, count);
}

void MaximumInto16Vector(std::uint16_t* accumulated, const std::uint16_t* line, std::size_t count) {
    MaximumOf(accumulated, line, count);
}

void BlendInto8Vector(std::uint8_t* accumulated, const std::uint8_t* line,
                      const BlendOpacity& opacity, std::size_t count, bool keepMaximum) {
    Blend8Of(accumulated, line, opacity, count, keepMaximum);
}

void BlendInto16Vector(std::uint16_t* accumulated, const std::uint16_t* line,
                       const BlendOpacity& opacity, std::size_t count, bool keepMaximum) {
    Blend16Of(accumulated, line, opacity, count, keepMaximum);
}

// Yields a different constant in each compilation, so calling it through the dispatch tells which
// version was picked.
std::int64_t CompositeTargetVector() {
    return HWY_TARGET;
}

} // namespace ostra::HWY_NAMESPACE
// What follows is guarded by HWY_ONCE: the exports and public functions would otherwise be defined
// again for every instruction set.
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace ostra {

// Each export collects the versions of one function from all compiled targets into a table, from
// which HWY_DYNAMIC_DISPATCH picks at the call. A new vector function needs its line here before
// it can be dispatched.
HWY_EXPORT(MaximumInto8Vector);
HWY_EXPORT(MaximumInto16Vector);
HWY_EXPORT(KeepTwelveBitsVector);
HWY_EXPORT(MaximumIntoBlock8Vector);
HWY_EXPORT(MaximumIntoBlock16Vector);
HWY_EXPORT(BlendInto8Vector);
HWY_EXPORT(BlendInto16Vector);
HWY_EXPORT(CompositeTargetVector);

// The choice of instruction set is made once per call, so whole lines should be passed, not single
// samples.
void MaximumInto(std::uint8_t* accumulated, const std::uint8_t* line, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaximumInto8Vector)(accumulated, line, count);
}

void MaximumInto(std::uint16_t* accumulated, const std::uint16_t* line, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(MaximumInto16Vector)(accumulated, line, count);
}

void KeepTwelveBits(std::uint16_t* samples, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(KeepTwelveBitsVector)(samples, count);
}

// Covers many rows with a single dispatch, and lets the prefetch see the lines to come.
void MaximumIntoBlock(std::uint8_t* block, std::size_t count, const std::uint8_t* const* lines,
                      std::size_t rows) {
    HWY_DYNAMIC_DISPATCH(MaximumIntoBlock8Vector)(block, count, lines, rows);
}

void MaximumIntoBlock(std::uint16_t* block, std::size_t count, const std::uint16_t* const* lines,
                      std::size_t rows, bool twelveBit) {
    HWY_DYNAMIC_DISPATCH(MaximumIntoBlock16Vector)(block, count, lines, rows, twelveBit);
}

// Only a pointer into the vector is kept, so the vector must not be resized either. An empty one
// leaves the members at their defaults.
BlendOpacity::BlendOpacity(const std::vector<std::int32_t>& opacity)
    : entries(opacity.data()), count(opacity.size()) {
    if (count == 0)
        return;
    const auto n = static_cast<std::int32_t>(count);
    // Entries that are 0 up to 999, rise until 2999 and stay constant from 3000 give first = 1000
    // and last = 2999. In a wholly constant table first runs to the count and last to -1, so every
    // sample counts as lying before `first`.
    while (first < n && entries[first] == entries[0])
        ++first;
    last = n - 1;
    while (last >= 0 && entries[last] == entries[count - 1])
        --last;
    // The byte blocks serve the 8-bit blend alone; a table of any other size is left without them.
    if (count != 256)
        return;
    for (std::size_t v = 0; v < 256; ++v)
        bytes[v] = static_cast<std::uint8_t>(entries[v]);
    // If blocks 0 to 2 are 0, 3 and 4 ramp and 5 to 15 are all 127, `varying` becomes 3, 4 and
    // there is one run from 5 to 15 of value 127. Blocks of 0 are recorded nowhere, which the
    // lookup reads as opacity 0.
    for (std::uint8_t k = 0; k < 16; ++k) {
        const std::uint8_t* block = bytes + 16 * k;
        if (!std::all_of(block, block + 16, [&](std::uint8_t e) { return e == block[0]; })) {
            varying[varyingCount++] = k;
        } else if (block[0] != 0) {
            // A run grows only when it ended at the block just before and has the same value; a
            // varying block or one of 0 in between starts a new run.
            if (runCount != 0 && runs[runCount - 1].last == k - 1 &&
                runs[runCount - 1].value == block[0])
                runs[runCount - 1].last = static_cast<std::int8_t>(k);
            else
                runs[runCount++] = {static_cast<std::int8_t>(k), static_cast<std::int8_t>(k),
                                    block[0]};
        }
    }
}

// Needs a table prepared from 256 entries; with another count the byte blocks stay empty and the
// vector lookup finds opacity 0 for every sample.
void BlendInto(std::uint8_t* accumulated, const std::uint8_t* line, const BlendOpacity& opacity,
               std::size_t count, bool keepMaximum) {
    HWY_DYNAMIC_DISPATCH(BlendInto8Vector)(accumulated, line, opacity, count, keepMaximum);
}

// Needs an entry for each sample value that occurs, as the samples index the table directly.
void BlendInto(std::uint16_t* accumulated, const std::uint16_t* line, const BlendOpacity& opacity,
               std::size_t count, bool keepMaximum) {
    HWY_DYNAMIC_DISPATCH(BlendInto16Vector)(accumulated, line, opacity, count, keepMaximum);
}

// Fixed when the unit is built, whereas DispatchedCompositeTarget depends on the processor it runs
// on.
std::int64_t CompiledCompositeTargets() {
    return HWY_TARGETS;
}

std::int64_t DispatchedCompositeTarget() {
    return HWY_DYNAMIC_DISPATCH(CompositeTargetVector)();
}

} // namespace ostra
#endif // HWY_ONCE
