// The vector row loops of the convolution filter, compiled once per instruction set by Highway
// and chosen at run time; each leaves the rest of its row to the plain loop. The tap sums are
// exact 32-bit integers, the normalisation is the plain loop's double product and sum (the unit
// is built without contraction) and the rounding is to nearest even like there, so both give the
// same bits.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here once more for each instruction set, so the path
// must be this file's own and has to follow when the file is moved or renamed.
#define HWY_TARGET_INCLUDE "data-server/image-operations/kernels/filter_rows_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/image-operations/kernels/filter_rows.h>

// From here to HWY_AFTER_NAMESPACE the functions are compiled for the instruction set of the
// current pass, and HWY_NAMESPACE gives each pass its own namespace so that their copies do not
// collide.
HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DI = hn::ScalableTag<std::int32_t>;
using DH = hn::Half<DI>;
using DD = hn::Rebind<double, DH>; // as many doubles as half the 32-bit lanes
using D16 = hn::Rebind<std::uint16_t, DI>;
using DH16 = hn::Rebind<std::uint16_t, DH>;

#if HWY_TARGET != HWY_SCALAR
// The limited results of Lanes(DD) values: rounded to nearest even, within 0 .. most.
HWY_INLINE hn::Vec<DH16> Limited(DD dd, hn::Vec<DD> value, hn::Vec<DD> most) {
    const DH dh;
    const DH16 d16;
    // The limits are applied while the values are still doubles, so both narrowings below receive
    // numbers that fit. With most = 4095, 2.5 becomes 2, 3.5 becomes 4, -0.7 becomes 0 and 5000.2
    // becomes 4095.
    const auto rounded = hn::Min(hn::Max(hn::Round(value), hn::Zero(dd)), most);
    return hn::DemoteTo(d16, hn::DemoteTo(dh, rounded));
}
#endif

// Where the plain loop walks the list from one sample to the next, this one turns the steps into
// fixed offsets from the output sample, so that one tap applies to a whole vector of neighbouring
// samples at once.
template <bool kSubtract>
void ConvolveRowOf(const std::uint16_t* ring, std::uint16_t* result, std::size_t m,
                   std::int32_t taps, double normalisation, double offset, const TapList& list,
                   std::int32_t most) {
#if HWY_TARGET == HWY_SCALAR
    // One lane has no halves: the plain loop is this target's body.
    if constexpr (kSubtract)
        scalar::ConvolveRowSubtract(ring, result, m, taps, normalisation, offset, list, most);
    else
        scalar::ConvolveRow(ring, result, m, taps, normalisation, offset, list, most);
#else
    const DI di;
    const DH dh;
    const DD dd;
    const D16 d16;
    const DH16 dh16;
    const std::size_t lanes = hn::Lanes(di);
    const std::size_t half = hn::Lanes(dh);
    // The list counts in bytes, these offsets in samples: a start of 4 bytes followed by a step of
    // 2 gives the offsets 2 and 3. They belong to output sample 0, and adding j moves them along
    // the row.
    const TapOffsets taps0 = OffsetsOf(list, taps, kSubtract);
    const auto norm = hn::Set(dd, normalisation);
    const auto add = hn::Set(dd, offset);
    const auto limit = hn::Set(dd, double(most));
    std::size_t j = 0;
    // Whole vectors only: with 8 lanes and m = 21 two rounds write samples 0 to 15, and the plain
    // loop below gets the last 5.
    for (; j + lanes <= m; j += lanes) {
        auto sum = hn::Zero(di);
        for (std::size_t n = 0; n < taps0.offsets.size(); ++n) {
            const std::uint16_t* at = ring + taps0.offsets[n] + j;
            // The samples are widened as unsigned, while the plain loop reads them as signed
            // 16-bit numbers. The two agree as long as a sample stays below 32768.
            const auto samples = hn::PromoteTo(di, hn::LoadU(d16, at));
            sum = hn::Add(sum, hn::Mul(samples, hn::Set(di, taps0.coefficients[n])));
        }
        // A vector holds half as many doubles as 32-bit sums, hence the two halves. Multiply and
        // add must stay two operations: a fused one rounds once instead of twice and could differ
        // from the plain loop in the last bit.
        auto low = hn::Add(hn::Mul(hn::PromoteTo(dd, hn::LowerHalf(dh, sum)), norm), add);
        auto high = hn::Add(hn::Mul(hn::PromoteTo(dd, hn::UpperHalf(dh, sum)), norm), add);
        if constexpr (kSubtract) {
            // The offset is part of the value that is taken from the centre sample. With a centre
            // of 100 and a filtered value of 130 the difference is -30, which Limited turns into
            // 0.
            const std::uint16_t* centre = ring + taps0.centre + j;
            const auto centreLow = hn::PromoteTo(dd, hn::PromoteTo(dh, hn::LoadU(dh16, centre)));
            const auto centreHigh =
                hn::PromoteTo(dd, hn::PromoteTo(dh, hn::LoadU(dh16, centre + half)));
            low = hn::Sub(centreLow, low);
            high = hn::Sub(centreHigh, high);
        }
        hn::StoreU(Limited(dd, low, limit), dh16, result + j);
        hn::StoreU(Limited(dd, high, limit), dh16, result + j + half);
    }
    if (j == m)
        return;
    // The rest of the row: the plain loop from sample j, its list's start moved there.
    TapList rest = list;
    // The list's start is a byte position and a sample has two bytes, so 16 finished samples move
    // it by 32. The other entries are coefficients and relative steps and hold for any start; that
    // is also why `ring` stays unmoved while `result` advances.
    rest[0] += static_cast<std::int32_t>(2 * j);
    if constexpr (kSubtract)
        scalar::ConvolveRowSubtract(ring, result + j, m - j, taps, normalisation, offset, rest,
                                    most);
    else
        scalar::ConvolveRow(ring, result + j, m - j, taps, normalisation, offset, rest, most);
#endif
}

void ConvolveRowVector(const std::uint16_t* ring, std::uint16_t* result, std::size_t m,
                       std::int32_t taps, double normalisation, double offset, const TapList& list,
                       std::int32_t most) {
    ConvolveRowOf<false>(ring, result, m, taps, normalisation, offset, list, most);
}

void ConvolveRowSubtractVector(const std::uint16_t* ring, std::uint16_t* result, std::size_t m,
                               std::int32_t taps, double normalisation, double offset,
                               const TapList& list, std::int32_t most) {
    ConvolveRowOf<true>(ring, result, m, taps, normalisation, offset, list, most);
}

using DU16 = hn::ScalableTag<std::uint16_t>;

// Weights 1 2 1 across and 1 2 1 down, divided by 16. Result j is centred on column j + 1, so each
// of the three input rows must have m + 2 readable samples. A flat area of 100 gives columns of
// 400, a sum of 1600 and again 100.
void Binomial3x3RowVector(std::uint16_t* result, const std::uint16_t* top,
                          const std::uint16_t* middle, const std::uint16_t* bottom, std::size_t m) {
    const DU16 d;
    const std::size_t lanes = hn::Lanes(d);
    // 16 x 4095 fits in 16 bits: every sum stays exact in the lanes.
    const auto column = [&](std::size_t j) {
        const auto mid = hn::LoadU(d, middle + j);
        return hn::Add(hn::Add(hn::LoadU(d, top + j), hn::Add(mid, mid)), hn::LoadU(d, bottom + j));
    };
    std::size_t j = 0;
    for (; j + lanes <= m; j += lanes) {
        const auto centre = column(j + 1);
        const auto sum = hn::Add(hn::Add(column(j), hn::Add(centre, centre)), column(j + 2));
        // The shift drops the remainder, as in the plain loop: a sum of 1615 gives 100, not 101.
        hn::StoreU(hn::ShiftRight<4>(sum), d, result + j);
    }
    // The four pointers move together by the finished samples; when nothing is left the count is 0
    // and the plain loop does nothing.
    scalar::Binomial3x3Row(result + j, top + j, middle + j, bottom + j, m - j);
}

// The three candidates for result k lie `stride` samples apart, so `first` must be readable up to
// index count - 1 + 2 * stride.
void Median3Vector(std::uint16_t* destination, const std::uint16_t* first, std::size_t count,
                   std::size_t stride) {
    const DU16 d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t k = 0;
    for (; k + lanes <= count; k += lanes) {
        const auto a = hn::LoadU(d, first + k);
        const auto b = hn::LoadU(d, first + k + stride);
        const auto c = hn::LoadU(d, first + k + 2 * stride);
        // The larger of the first two is capped by c, then kept from falling below the smaller of
        // the two. For 7 and 3, c = 5 gives 5, c = 9 gives 7 and c = 1 gives 3. This picks the
        // same value as the plain loop's comparisons, ties included, without a branch per lane.
        const auto median = hn::Max(hn::Min(a, b), hn::Min(hn::Max(a, b), c));
        hn::StoreU(median, d, destination + k);
    }
    scalar::Median3(destination + k, first + k, count - k, stride);
}

using DU32 = hn::ScalableTag<std::uint32_t>;

// accumulator[k] = combine(accumulator[k], sums[k]) for k = 0 .. n - width, the plain loop
// `rest` finishing the row.
template <class Combine, class Rest>
HWY_INLINE void CombineRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                               std::size_t width, Combine combine, Rest rest) {
    // Must come before the count below, which is unsigned and would wrap to a huge number for a
    // window wider than the row.
    if (width > n)
        return;
    const DU32 d;
    // The number of window positions in the row: n = 100 and width = 5 give 96 sums.
    const std::size_t count = n - width + 1;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t k = 0;
    for (; k + lanes <= count; k += lanes)
        hn::StoreU(combine(hn::LoadU(d, accumulator + k), hn::LoadU(d, sums + k)), d,
                   accumulator + k);
    // The remaining entries are already counted in sums, not in samples. With a width of 1 the
    // plain loop handles exactly count - k of them, and none when that is 0.
    rest(accumulator + k, sums + k, count - k, 1);
}

void AddRowSumsVector(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                      std::size_t width) {
    CombineRowSums(
        accumulator, sums, n, width, [](auto a, auto b) { return hn::Add(a, b); },
        scalar::AddRowSums);
}

// Unsigned lanes wrap just as the plain loop's 32-bit numbers do, so subtracting a row that was
// added before restores the accumulator exactly, in whatever order rows enter and leave.
void SubtractRowSumsVector(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                           std::size_t width) {
    CombineRowSums(
        accumulator, sums, n, width, [](auto a, auto b) { return hn::Sub(a, b); },
        scalar::SubtractRowSums);
}

void DivideBoxSumsVector(std::uint16_t* result, const std::uint32_t* accumulator, std::size_t n,
                         std::size_t width, std::size_t height) {
#if HWY_TARGET == HWY_SCALAR
    // One lane has no even and odd halves: the plain loop is this target's body.
    scalar::DivideBoxSums(result, accumulator, n, width, height);
#else
    // A zero width would divide by zero in BoxReciprocal. A height of at least 2 keeps the
    // reciprocal within 32 bits, since for a box of one sample it would be 2^32.
    if (width == 0 || height < 2 || width > n)
        return;
    const DU32 d;
    const hn::RepartitionToWide<DU32> d64;
    const hn::RebindToSigned<DU32> di;
    const hn::Rebind<std::uint16_t, DU32> d16;
    const std::size_t count = n - width + 1;
    const std::size_t lanes = hn::Lanes(d);
    // The same rounded-down reciprocal as in the plain loop; a true division here could give other
    // results for the vector part of a row than for its rest. For a 4 x 4 box it is 2^28, and a
    // sum of 1600 gives 100.
    const auto f = hn::Set(d, scalar::BoxReciprocal(width, height));
    std::size_t k = 0;
    for (; k + lanes <= count; k += lanes) {
        const auto sums = hn::LoadU(d, accumulator + k);
        // The 64-bit products of the even and of the odd lanes; the upper halves are the
        // quotients (of at most 12 bits).
        const auto even = hn::MulEven(sums, f);
        // MulEven reads only the even lanes, so the shift within each 64-bit pair first brings the
        // odd lanes into even places.
        const auto odd = hn::MulEven(hn::BitCast(d, hn::ShiftRight<32>(hn::BitCast(d64, sums))), f);
        // The quotient of an odd lane already lies in the upper half of its product, which is that
        // lane's own place. The even products are shifted down by 32, and OddEven then interleaves
        // both into the original order.
        const auto quotients =
            hn::OddEven(hn::BitCast(d, odd), hn::BitCast(d, hn::ShiftRight<32>(even)));
        // The narrowing takes signed lanes; reading the quotients as signed changes nothing,
        // because they are far below 2^31.
        hn::StoreU(hn::DemoteTo(d16, hn::BitCast(di, quotients)), d16, result + k);
    }
    // The plain loop derives its count from a row length, so the remaining sums are turned back
    // into one. With n = 103, width = 5 and 8 lanes, 96 of 99 sums are done; the length passed is
    // 3 + 5 - 1 = 7, which again holds 3 windows.
    if (k < count)
        scalar::DivideBoxSums(result + k, accumulator + k, count - k + width - 1, width, height);
#endif
}

// Each round loads as many bytes as there are 16-bit lanes, half a vector of them, and
// zero-extends each to its lane.
void WidenBytesVector(std::uint16_t* row, const std::uint8_t* bytes, std::size_t n) {
    const DU16 d;
    const hn::Rebind<std::uint8_t, DU16> d8;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes)
        hn::StoreU(hn::PromoteTo(d, hn::LoadU(d8, bytes + i)), d, row + i);
    scalar::WidenBytes(row + i, bytes + i, n - i);
}

void NarrowToBytesVector(std::uint8_t* bytes, const std::uint16_t* row, std::size_t count) {
    const DU16 d;
    const hn::RebindToSigned<DU16> di;
    const hn::Rebind<std::uint8_t, DU16> d8;
    const std::size_t lanes = hn::Lanes(d);
    // The limit has to be applied before the lanes are read as signed: a sample of 40000 would
    // otherwise count as negative and narrow to 0, where the plain loop gives 255.
    const auto most = hn::Set(d, 255);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, hn::Min(hn::LoadU(d, row + i), most))), d8,
                   bytes + i);
    scalar::NarrowToBytes(bytes + i, row + i, count - i);
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace ostra {

// Each export builds a table with one function pointer per compiled instruction set. The tables
// and the functions below must exist once only, so they stand inside HWY_ONCE, outside the
// repeated passes.
HWY_EXPORT(ConvolveRowVector);
HWY_EXPORT(ConvolveRowSubtractVector);
HWY_EXPORT(Binomial3x3RowVector);
HWY_EXPORT(Median3Vector);
HWY_EXPORT(AddRowSumsVector);
HWY_EXPORT(SubtractRowSumsVector);
HWY_EXPORT(DivideBoxSumsVector);
HWY_EXPORT(WidenBytesVector);
HWY_EXPORT(NarrowToBytesVector);

// The dispatch yields the table's entry for the best compiled instruction set that the processor
// supports; the parenthesised arguments on the following line complete the call. The other entry
// points work in the same way.
void ConvolveRow(const std::uint16_t* ring, std::uint16_t* result, std::size_t m, std::int32_t taps,
                 double normalisation, double offset, const TapList& list, std::int32_t most) {
    HWY_DYNAMIC_DISPATCH(ConvolveRowVector)
    (ring, result, m, taps, normalisation, offset, list, most);
}

void ConvolveRowSubtract(const std::uint16_t* ring, std::uint16_t* result, std::size_t m,
                         std::int32_t taps, double normalisation, double offset,
                         const TapList& list, std::int32_t most) {
    HWY_DYNAMIC_DISPATCH(ConvolveRowSubtractVector)
    (ring, result, m, taps, normalisation, offset, list, most);
}

void Binomial3x3Row(std::uint16_t* result, const std::uint16_t* top, const std::uint16_t* middle,
                    const std::uint16_t* bottom, std::size_t m) {
    HWY_DYNAMIC_DISPATCH(Binomial3x3RowVector)(result, top, middle, bottom, m);
}

void Median3(std::uint16_t* destination, const std::uint16_t* first, std::size_t count,
             std::size_t stride) {
    HWY_DYNAMIC_DISPATCH(Median3Vector)(destination, first, count, stride);
}

void AddRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                std::size_t width) {
    HWY_DYNAMIC_DISPATCH(AddRowSumsVector)(accumulator, sums, n, width);
}

void SubtractRowSums(std::uint32_t* accumulator, const std::uint32_t* sums, std::size_t n,
                     std::size_t width) {
    HWY_DYNAMIC_DISPATCH(SubtractRowSumsVector)(accumulator, sums, n, width);
}

void DivideBoxSums(std::uint16_t* result, const std::uint32_t* accumulator, std::size_t n,
                   std::size_t width, std::size_t height) {
    HWY_DYNAMIC_DISPATCH(DivideBoxSumsVector)(result, accumulator, n, width, height);
}

void WidenBytes(std::uint16_t* row, const std::uint8_t* bytes, std::size_t n) {
    HWY_DYNAMIC_DISPATCH(WidenBytesVector)(row, bytes, n);
}

void NarrowToBytes(std::uint8_t* bytes, const std::uint16_t* row, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(NarrowToBytesVector)(bytes, row, count);
}

// A bit mask of all instruction sets built into this unit, not the one chosen for the running
// processor.
std::int64_t CompiledFilterRowTargets() {
    return HWY_TARGETS;
}

} // namespace ostra
#endif // HWY_ONCE
