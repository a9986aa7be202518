// The surface projector's vector kernels, compiled once per instruction set by Highway. The
// sampling works on 32-bit lanes (a sample times a 14-bit weight needs 22 bits) and skips a
// vector of pixels that have all crossed; markers, hits and previous values are loaded, blended
// and stored whole. Columns are transposed in blocks of 16 x 16 bytes or 8 x 8 words, four or
// three rounds of interleaving the block's rows pairwise. Depths are computed in double lanes in
// the plain kernel's order, and the vertical pass of the edge flags a vector of columns at a
// time. What is left after the last whole vector or block goes through the
// plain code.
#undef HWY_TARGET_INCLUDE
// Highway's foreach_target.h includes the file named here again for each instruction set, so the
// macro has to name this very file and be set before that include.
#define HWY_TARGET_INCLUDE "data-server/graphics/volume/surface/projector_vector.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/graphics/volume/surface/projector_vector.h>

#include <cstring>

// From here to HWY_AFTER_NAMESPACE the code is compiled with one target's instructions enabled, in
// a namespace of that target's own, so the versions don't clash at link time.
HWY_BEFORE_NAMESPACE();
namespace ostra::projector_vector::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Pairs: two vectors of pixels a pass (the MMX class's form), each skipped when all its pixels
// have crossed.
template <bool Pairs, class T, class Marker>
void CompositeVector(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                     const T* HWY_RESTRICT a, const T* HWY_RESTRICT b, int length, Marker* markers,
                     Marker marker, T* hits, T* previous) {
    // A row off the image leaves the buffers untouched; the offset computed below is only
    // meaningful for rows 0 ... Q - 1.
    if (p.row < 0 || p.row >= w.Q)
        return;
    int j0 = 0, j1 = 0;
    // Column -3, length 10 and width 5 give j0 = 3 and j1 = 8, so samples 3 ... 7 fill pixels 0
    // ... 4.
    surface_kernels::PixelRange(p.column, length, w.P, j0, j1);
    const std::size_t at = std::size_t(p.row) * std::size_t(w.P) + std::size_t(p.column);
    // The pointers are shifted by the column so that one j indexes the samples and the pixels
    // alike; they may be read only from j0 to j1 - 1.
    Marker* m = markers + at;
    T* h = hits + at;
    T* q = previous + at;
    const hn::ScalableTag<std::int32_t> d32;
    // The narrow tags have as many lanes as d32, so one load brings exactly the pixels of one
    // 32-bit vector.
    const hn::Rebind<T, decltype(d32)> ds;
    const hn::Rebind<Marker, decltype(d32)> dm;
    const int lanes = static_cast<int>(hn::Lanes(d32));
    const auto a0 = hn::Set(d32, std::int32_t(p.a0)), a1 = hn::Set(d32, std::int32_t(p.a1));
    const auto b0 = hn::Set(d32, std::int32_t(p.b0)), b1 = hn::Set(d32, std::int32_t(p.b1));
    const auto threshold = hn::Set(d32, w.threshold);
    const auto mark = hn::Set(d32, std::int32_t(marker));
    const auto most = hn::Set(d32, 4095);
    const auto sample = [&](const T* s) HWY_ATTR {
        auto v = hn::PromoteTo(d32, hn::LoadU(ds, s));
        // The limit comes before the weighting, as in ClampedSampleAt: four products of 4095 with
        // 14-bit weights stay below 2^31, where unlimited 16-bit samples could overflow the signed
        // lanes.
        if constexpr (sizeof(T) == 2)
            v = hn::Min(v, most);
        return v;
    };
    // A pass of one vector of pixels, or two (each skipped when all its pixels have crossed).
    const int pass = (Pairs ? 2 : 1) * lanes;
    int j = j0;
    // The load at j + 1 reads up to sample j + lanes, which is at most j1 and so at most length -
    // 1: no sample past the end of a line is touched.
    while (j + lanes <= j1) {
        // When two vectors no longer fit, the pass shrinks to one. With 8 lanes, j0 = 0 and j1 =
        // 30, the paired form covers 0 ... 15, then 16 ... 23, and the plain code takes 24 ... 29.
        const int end = j + (j + pass <= j1 ? pass : lanes);
        for (; j < end; j += lanes) {
            const auto crossed = hn::PromoteTo(d32, hn::LoadU(dm, m + j));
            const auto open = hn::Eq(crossed, hn::Zero(d32));
            // A marker other than 0 closes its pixel for good, so a vector with no open pixel
            // needs no sampling.
            if (hn::AllFalse(d32, open))
                continue;
            const auto sum =
                hn::Add(hn::Add(hn::Mul(sample(a + j), a0), hn::Mul(sample(a + j + 1), a1)),
                        hn::Add(hn::Mul(sample(b + j), b0), hn::Mul(sample(b + j + 1), b1)));
            const auto value = hn::ShiftRight<14>(sum);
            // The comparison is strict: at threshold 100 a value of 100 still counts as before the
            // surface and 101 is the crossing.
            const auto above = hn::Gt(value, threshold);
            const auto hit = hn::And(open, above);
            // AndNot negates its first operand, so this is open and not above. Crossed pixels are
            // in neither mask and keep their marker, hit and previous value.
            const auto before = hn::AndNot(above, open);
            // The old marker is blended back in, because the store writes every lane, closed
            // pixels included. The hit and previous values below are kept in the same way, so
            // nothing else may write these pixels meanwhile.
            hn::StoreU(hn::DemoteTo(dm, hn::IfThenElse(hit, mark, crossed)), dm, m + j);
            hn::StoreU(hn::DemoteTo(ds, hn::IfThenElse(hit, value,
                                                       hn::PromoteTo(d32, hn::LoadU(ds, h + j)))),
                       ds, h + j);
            hn::StoreU(hn::DemoteTo(ds, hn::IfThenElse(before, value,
                                                       hn::PromoteTo(d32, hn::LoadU(ds, q + j)))),
                       ds, q + j);
        }
    }
    // Takes the pixels after the last whole vector, or the full range when it is shorter than one
    // vector.
    surface_kernels::CompositeRange(w.threshold, p, a, b, m, marker, h, q, j, j1);
}

// Marks crossings in the byte markers only; hitSlices learns of them when MergeHits folds them in.
void CompositeLine8Impl(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                        const std::uint8_t* a, const std::uint8_t* b, int length,
                        std::uint8_t marker) {
    CompositeVector<false>(w, p, a, b, length, w.hitMarkers.data(), marker, w.hit8.data(),
                           w.previous8.data());
}

void CompositeLine8PairsImpl(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                             const std::uint8_t* a, const std::uint8_t* b, int length,
                             std::uint8_t marker) {
    CompositeVector<true>(w, p, a, b, length, w.hitMarkers.data(), marker, w.hit8.data(),
                          w.previous8.data());
}

// The marker is stored directly in hitSlices, so it has to be the slice number itself, and 0 would
// leave the pixel open.
void CompositeLine16Impl(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                         const std::uint16_t* a, const std::uint16_t* b, int length,
                         std::uint16_t marker) {
    CompositeVector<false>(w, p, a, b, length, w.hitSlices.data(), marker, w.hit16.data(),
                           w.previous16.data());
}

// A block of N x N samples (rows of RowBytes: N = 16 bytes or 8 words in 128 bits, or 8 bytes in
// 64) from lines y ... y + N - 1 at columns x ... x + N - 1 into buffer rows x ... (k stride + y).
template <int RowBytes, class T>
HWY_INLINE void TransposeBlock(T* HWY_RESTRICT buffer, const TableWord* lines, int x, int y,
                               int stride) {
#if HWY_TARGET == HWY_SCALAR
    (void)buffer;
    (void)lines;
    (void)x;
    (void)y;
    (void)stride;
#else
    // 16 bytes make N = 16 for byte samples and 8 for words; 8 bytes make N = 8 for byte samples.
    constexpr int N = RowBytes / int(sizeof(T));
    const hn::FixedTag<T, N> d;
    using V = hn::Vec<decltype(d)>;
    V r[N];
    for (int i = 0; i < N; ++i)
        r[i] = hn::LoadU(d, reinterpret_cast<const T*>(lines[y + i]) + x);
    for (int round = 0; round < (N == 16 ? 4 : 3); ++round) {
        // A round can't work in place: its first step fills t[1], while r[1] is still needed by
        // the next step.
        V t[N];
        for (int k = 0; k < N / 2; ++k) {
            t[2 * k] = hn::InterleaveLower(d, r[k], r[k + N / 2]);
            t[2 * k + 1] = hn::InterleaveUpper(d, r[k], r[k + N / 2]);
        }
        for (int i = 0; i < N; ++i)
            r[i] = t[i];
    }
    // Vector j now holds column j of the block. The caller has already moved `buffer` to the
    // block's first row, so only j, not the column's number in the image, is multiplied by the
    // stride.
    for (int j = 0; j < N; ++j)
        hn::StoreU(r[j], d, buffer + std::size_t(j) * std::size_t(stride) + std::size_t(y));
#endif
}

template <int RowBytes, class T>
void TransposeVector(T* HWY_RESTRICT buffer, const TableWord* lines, int x0, int count, int H,
                     int stride) {
    // Stays 0 when no block is used, and the plain code then transposes all H lines.
    int y = 0;
#if HWY_TARGET != HWY_SCALAR
    constexpr int N = RowBytes / int(sizeof(T));
    if (count % N == 0)
        for (; y + N <= H; y += N)
            for (int k = 0; k < count; k += N)
                TransposeBlock<RowBytes>(buffer + std::size_t(k) * std::size_t(stride), lines,
                                         x0 + k, y, stride);
#endif
    surface_kernels::TransposeRange(buffer, lines, x0, count, y, H, stride);
}

void TransposeColumns8Impl(std::uint8_t* buffer, const TableWord* lines, int x0, int count, int H,
                           int stride) {
    TransposeVector<16>(buffer, lines, x0, count, H, stride);
}

// With N = 8 a count of 8 or 24 takes the block path too, where the 16-byte form would fall back
// to the plain code.
void TransposeColumns8By8Impl(std::uint8_t* buffer, const TableWord* lines, int x0, int count,
                              int H, int stride) {
    TransposeVector<8>(buffer, lines, x0, count, H, stride);
}

void TransposeColumns16Impl(std::uint16_t* buffer, const TableWord* lines, int x0, int count, int H,
                            int stride) {
    TransposeVector<16>(buffer, lines, x0, count, H, stride);
}

// Turns markers into slice numbers as base + marker: base 510 and marker 7 give 517. A pixel that
// already has a slice keeps it, so the earlier crossing wins over later folds. The markers are
// only read; clearing them is left to the caller.
void MergeHitsImpl(CSurfaceProjector::Working& w, int base) {
    const hn::ScalableTag<std::uint16_t> d16;
    const hn::Rebind<std::uint8_t, decltype(d16)> d8;
    // hitSlices sets the count, so hitMarkers must hold at least as many elements.
    const std::size_t n = w.hitSlices.size();
    const std::size_t lanes = hn::Lanes(d16);
    std::uint16_t* slices = w.hitSlices.data();
    const std::uint8_t* markers = w.hitMarkers.data();
    const auto offset = hn::Set(d16, static_cast<std::uint16_t>(base));
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes) {
        const auto s = hn::LoadU(d16, slices + i);
        const auto m = hn::PromoteTo(d16, hn::LoadU(d8, markers + i));
        // Reads as marker not 0 and slice still 0, since AndNot negates its first operand.
        const auto fold = hn::AndNot(hn::Eq(m, hn::Zero(d16)), hn::Eq(s, hn::Zero(d16)));
        hn::StoreU(hn::IfThenElse(fold, hn::Add(offset, m), s), d16, slices + i);
    }
    for (; i < n; ++i)
        if (slices[i] == 0 && markers[i] != 0)
            slices[i] = static_cast<std::uint16_t>(base + markers[i]);
}

template <class T>
void DepthVector(CSurfaceProjector::Working& w, const T* HWY_RESTRICT hit,
                 const T* HWY_RESTRICT previous, int v, double a, double rowBase, double c) {
    // Without double lanes on the target u stays 0 and DepthRange computes the entire row.
    int u = 0;
#if HWY_HAVE_FLOAT64
    // The double vector sets the lane count; the other tags follow it, so each load brings one
    // element per double lane.
    const hn::ScalableTag<double> d64;
    const hn::Rebind<std::int32_t, decltype(d64)> d32;
    const hn::Rebind<float, decltype(d64)> df;
    const hn::Rebind<T, decltype(d64)> ds;
    const hn::Rebind<std::uint16_t, decltype(d64)> d16;
    const int lanes = static_cast<int>(hn::Lanes(d64));
    const std::size_t row = std::size_t(v) * std::size_t(w.P);
    const auto av = hn::Set(d64, a), base = hn::Set(d64, rowBase), cv = hn::Set(d64, c);
    const auto none = hn::Set(df, CSurfaceProjector::kNoSurface);
    const float* R = w.reciprocal;
    const float* Dt = w.difference.data();
    for (; u + lanes <= w.P; u += lanes) {
        const std::size_t i = row + std::size_t(u);
        const auto h = hn::PromoteTo(d32, hn::LoadU(d16, w.hitSlices.data() + i));
        const auto up = hn::PromoteTo(d32, hn::LoadU(ds, hit + i));
        const auto down = hn::PromoteTo(d32, hn::LoadU(ds, previous + i));
        // The gathers run for every lane, also where there is no crossing, so R and Dt are read at
        // those pixels' hit and previous values too; the plain loop skips them. The product is
        // formed in float before widening, as there.
        const auto fraction =
            hn::Mul(hn::GatherIndex(df, R, hn::Sub(up, down)), hn::GatherIndex(df, Dt, down));
        const auto column = hn::Iota(d64, double(u));
        // Same operations in the same order as CrossingDepth. A fused multiply-add would round
        // once instead of twice and could change the last bit.
        const auto depth =
            hn::Add(hn::Add(hn::Mul(av, column), base),
                    hn::Mul(cv, hn::Add(hn::PromoteTo(d64, h), hn::PromoteTo(d64, fraction))));
        // Slice 0 means never crossed: whatever the gathers gave for that lane is replaced by
        // kNoSurface.
        const auto result = hn::IfThenElse(hn::RebindMask(df, hn::Eq(h, hn::Zero(d32))), none,
                                           hn::DemoteTo(df, depth));
        hn::StoreU(result, df, w.depth.data() + i);
    }
#endif
    surface_kernels::DepthRange(w, hit, previous, v, u, a, rowBase, c);
}

// Reads its slices from hitSlices, so the row's byte markers count only once MergeHits has folded
// them in.
void DepthRow8Impl(CSurfaceProjector::Working& w, int v, double a, double rowBase, double c) {
    DepthVector(w, w.hit8.data(), w.previous8.data(), v, a, rowBase, c);
}

void DepthRow16Impl(CSurfaceProjector::Working& w, int v, double a, double rowBase, double c) {
    DepthVector(w, w.hit16.data(), w.previous16.data(), v, a, rowBase, c);
}

// The vertical pass of the edge flags over rows y - 3 ... y, a vector of columns at a time.
void EdgeFlagsColumnsImpl(std::uint8_t* HWY_RESTRICT F, const float* HWY_RESTRICT D, int w, int y) {
    const hn::ScalableTag<float> df;
    const hn::RebindToSigned<decltype(df)> di;
    const hn::Rebind<std::uint8_t, decltype(di)> d8;
    const int lanes = static_cast<int>(hn::Lanes(df));
    const std::size_t W = std::size_t(w);
    // The window is four rows, so y must be at least 3. Only the two middle rows, y - 2 and y - 1,
    // receive flags.
    const float* r0 = D + std::size_t(y - 3) * W;
    const float* r1 = D + std::size_t(y - 2) * W;
    const float* r2 = D + std::size_t(y - 1) * W;
    const float* r3 = D + std::size_t(y) * W;
    std::uint8_t* f1 = F + std::size_t(y - 2) * W;
    std::uint8_t* f2 = F + std::size_t(y - 1) * W;
    const auto none = hn::Set(df, CSurfaceProjector::kNoSurface);
    const auto spikeLimit = hn::Set(df, -8.0f), five = hn::Set(df, 5.0f);
    const auto minusFive = hn::Set(df, -5.0f), three = hn::Set(df, 3.0f);
    const auto zero = hn::Zero(di);
    int x = 0;
    for (; x + lanes <= w; x += lanes) {
        const auto a = hn::LoadU(df, r0 + x), b = hn::LoadU(df, r1 + x);
        const auto c = hn::LoadU(df, r2 + x), e = hn::LoadU(df, r3 + x);
        // A hole in row y - 1 flags the pixel above it, even if that is a hole as well; a hole in
        // row y - 2 alone flags the pixel below it. The depth tests apply only where both middle
        // rows have a surface.
        const auto holeBelow = hn::Eq(c, none);
        const auto holeAbove = hn::AndNot(holeBelow, hn::Eq(b, none));
        const auto rest = hn::Not(hn::Or(holeBelow, hn::Eq(b, none)));
        const auto d1 = hn::Sub(b, a), d2 = hn::Sub(c, b), d3 = hn::Sub(e, c);
        // The depth turns back sharply at row y - 2: depths 10, 14, 11 give steps 4 and -3, whose
        // product -12 is below -8. That pixel is flagged towards both neighbours.
        const auto spike = hn::And(rest, hn::Lt(hn::Mul(d1, d2), spikeLimit));
        // A step must exceed 5 and three times the sum of the steps around it. Steps 1, 7, 1
        // qualify (7 > 6), while an even slope of 6, 6, 6 doesn't (6 < 36). Falling steps are
        // tested with the signs mirrored.
        const auto s = hn::Mul(three, hn::Add(d1, d3));
        const auto step = hn::And(rest, hn::Or(hn::And(hn::Gt(d2, five), hn::Gt(d2, s)),
                                               hn::And(hn::Lt(d2, minusFive), hn::Lt(d2, s))));
        // Float and integer lanes are equally wide, so the comparison's mask can select flag bits
        // directly.
        const auto mask = [&](auto m, int bits) HWY_ATTR {
            return hn::IfThenElseZero(hn::RebindMask(di, m), hn::Set(di, bits));
        };
        const auto upper =
            hn::Or(hn::Or(mask(holeBelow, surface_flags::kNextRow),
                          mask(spike, surface_flags::kPreviousRow | surface_flags::kNextRow)),
                   mask(step, surface_flags::kNextRow));
        const auto lower = hn::Or(mask(holeAbove, surface_flags::kPreviousRow),
                                  mask(step, surface_flags::kPreviousRow));
        // Saves loading and storing the flags where the window has no edge.
        if (hn::AllTrue(di, hn::Eq(hn::Or(upper, lower), zero)))
            continue;
        // The bits are added to those already there: the horizontal pass writes to the same image,
        // and row y - 1 of this call is row y - 2 of the call for the next y.
        hn::StoreU(hn::DemoteTo(d8, hn::Or(hn::PromoteTo(di, hn::LoadU(d8, f1 + x)), upper)), d8,
                   f1 + x);
        hn::StoreU(hn::DemoteTo(d8, hn::Or(hn::PromoteTo(di, hn::LoadU(d8, f2 + x)), lower)), d8,
                   f2 + x);
    }
    // Finishes the columns from x on, all of them if the image is narrower than a vector.
    surface_kernels::EdgeFlagsColumns(F, D, w, y, x);
}

void FillImpl(std::uint32_t* HWY_RESTRICT p, std::uint32_t value, std::size_t n) {
    const hn::ScalableTag<std::uint32_t> d;
    const std::size_t lanes = hn::Lanes(d);
    const auto v = hn::Set(d, value);
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes)
        hn::StoreU(v, d, p + i);
    for (; i < n; ++i)
        p[i] = value;
}

// HWY_TARGET has a different value in each compilation of this code, so calling it through the
// dispatch tells which version was picked.
std::int64_t TargetImpl() {
    return HWY_TARGET;
}

} // namespace ostra::projector_vector::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra::projector_vector {

// Each export builds a table of one kernel's versions, one per target. This part is compiled once,
// after all of them exist, and a new kernel needs both an export here and a wrapper below.
HWY_EXPORT(CompositeLine8Impl);
HWY_EXPORT(CompositeLine8PairsImpl);
HWY_EXPORT(CompositeLine16Impl);
HWY_EXPORT(TransposeColumns8Impl);
HWY_EXPORT(TransposeColumns8By8Impl);
HWY_EXPORT(TransposeColumns16Impl);
HWY_EXPORT(MergeHitsImpl);
HWY_EXPORT(DepthRow8Impl);
HWY_EXPORT(DepthRow16Impl);
HWY_EXPORT(EdgeFlagsColumnsImpl);
HWY_EXPORT(FillImpl);
HWY_EXPORT(TargetImpl);

// This and the following wrappers pick the version for the running processor from the exported
// table on each call and pass their arguments on unchanged.
void CompositeLine8(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                    const std::uint8_t* a, const std::uint8_t* b, int length, std::uint8_t marker) {
    HWY_DYNAMIC_DISPATCH(CompositeLine8Impl)(w, p, a, b, length, marker);
}
void CompositeLine8Pairs(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                         const std::uint8_t* a, const std::uint8_t* b, int length,
                         std::uint8_t marker) {
    HWY_DYNAMIC_DISPATCH(CompositeLine8PairsImpl)(w, p, a, b, length, marker);
}
void CompositeLine16(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                     const std::uint16_t* a, const std::uint16_t* b, int length,
                     std::uint16_t marker) {
    HWY_DYNAMIC_DISPATCH(CompositeLine16Impl)(w, p, a, b, length, marker);
}
void TransposeColumns8(std::uint8_t* buffer, const TableWord* lines, int x0, int count, int H,
                       int stride) {
    HWY_DYNAMIC_DISPATCH(TransposeColumns8Impl)(buffer, lines, x0, count, H, stride);
}
void TransposeColumns8By8(std::uint8_t* buffer, const TableWord* lines, int x0, int count, int H,
                          int stride) {
    HWY_DYNAMIC_DISPATCH(TransposeColumns8By8Impl)(buffer, lines, x0, count, H, stride);
}
void TransposeColumns16(std::uint16_t* buffer, const TableWord* lines, int x0, int count, int H,
                        int stride) {
    HWY_DYNAMIC_DISPATCH(TransposeColumns16Impl)(buffer, lines, x0, count, H, stride);
}
void MergeHits(CSurfaceProjector::Working& w, int base) {
    HWY_DYNAMIC_DISPATCH(MergeHitsImpl)(w, base);
}
void DepthRow8(CSurfaceProjector::Working& w, int v, double a, double rowBase, double c) {
    HWY_DYNAMIC_DISPATCH(DepthRow8Impl)(w, v, a, rowBase, c);
}
void DepthRow16(CSurfaceProjector::Working& w, int v, double a, double rowBase, double c) {
    HWY_DYNAMIC_DISPATCH(DepthRow16Impl)(w, v, a, rowBase, c);
}
void EdgeFlagsColumns(std::uint8_t* flags, const float* depth, int w, int y) {
    HWY_DYNAMIC_DISPATCH(EdgeFlagsColumnsImpl)(flags, depth, w, y);
}
void Fill(std::uint32_t* p, std::uint32_t value, std::size_t n) {
    HWY_DYNAMIC_DISPATCH(FillImpl)(p, value, n);
}
// A constant of the build, with one bit per target compiled in, whatever the processor.
std::int64_t CompiledTargets() {
    return HWY_TARGETS;
}
// The dispatch yields a function pointer, which is then called; the result is a single target's
// bit.
std::int64_t DispatchedTarget() {
    return HWY_DYNAMIC_DISPATCH(TargetImpl)();
}

} // namespace ostra::projector_vector
#endif
