// The blocked substitutions, compiled once per instruction set by Highway. A row of the tables is
// one step of all eight chains: eight consecutive values, one or more whole vectors. The chains'
// samples lie L apart in the series, so the series is transposed into the rows first and the
// results out of them last, in square tiles of whole vectors.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pinhole/shared/block_substitution_vector.cpp"
// Rows of eight values need vectors of a fixed size.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SVE | HWY_SVE2 | HWY_SVE_256 | HWY_SVE2_128 | HWY_RVV)
#endif
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <pinhole/shared/block_substitution.h>

#include <cstddef>

HWY_BEFORE_NAMESPACE();
namespace pinhole::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

namespace {

using D = hn::CappedTag<double, BlockTables::kBlocks>;
using V = hn::Vec<D>;
constexpr std::size_t kLanes = hn::MaxLanes(D());
constexpr std::size_t kVectors = BlockTables::kBlocks / kLanes;
constexpr std::ptrdiff_t kRow = BlockTables::kBlocks;

#define KYR_EVERY_VECTOR _Pragma("GCC unroll 8")

// The newest value of a chain becomes `latest`, the one before it `previous`.
HWY_INLINE void Step(V& latest, V& previous, V next) {
    previous = latest;
    latest = next;
}

// The square tile of lanes v kLanes .. v kLanes + kLanes - 1 of rows j .. j + kLanes - 1 between
// the series (block after block) and vectors (row after row): with four lanes the transpose of
// two interleaves and two halves' concatenations, with two of one interleave, which are their own
// inverses. Any other number of lanes goes through memory one value at a time.
HWY_INLINE void TransposeTile(V* rows) {
#if HWY_TARGET != HWY_SCALAR
    const D d;
    if constexpr (kLanes == 4) {
        const V t0 = hn::InterleaveLower(d, rows[0], rows[1]);
        const V t1 = hn::InterleaveUpper(d, rows[0], rows[1]);
        const V t2 = hn::InterleaveLower(d, rows[2], rows[3]);
        const V t3 = hn::InterleaveUpper(d, rows[2], rows[3]);
        rows[0] = hn::ConcatLowerLower(d, t2, t0);
        rows[1] = hn::ConcatLowerLower(d, t3, t1);
        rows[2] = hn::ConcatUpperUpper(d, t2, t0);
        rows[3] = hn::ConcatUpperUpper(d, t3, t1);
    } else if constexpr (kLanes == 2) {
        const V t0 = hn::InterleaveLower(d, rows[0], rows[1]);
        rows[1] = hn::InterleaveUpper(d, rows[0], rows[1]);
        rows[0] = t0;
    }
#else
    (void)rows;
#endif
}
constexpr bool kTilesInRegisters = HWY_TARGET != HWY_SCALAR && (kLanes == 2 || kLanes == 4);

HWY_INLINE void LoadTile(const double* HWY_RESTRICT series, std::ptrdiff_t rows, std::ptrdiff_t j,
                         std::size_t v, V* out) {
    const D d;
    const double* first = series + static_cast<std::ptrdiff_t>(v * kLanes) * rows + j;
    if constexpr (kTilesInRegisters) {
        KYR_EVERY_VECTOR
        for (std::size_t i = 0; i < kLanes; ++i)
            out[i] = hn::LoadU(d, first + static_cast<std::ptrdiff_t>(i) * rows);
        TransposeTile(out);
    } else {
        HWY_ALIGN double cells[kLanes * kLanes];
        for (std::size_t r = 0; r < kLanes; ++r)
            for (std::size_t i = 0; i < kLanes; ++i)
                cells[r * kLanes + i] =
                    first[static_cast<std::ptrdiff_t>(i) * rows + static_cast<std::ptrdiff_t>(r)];
        for (std::size_t r = 0; r < kLanes; ++r)
            out[r] = hn::Load(d, cells + r * kLanes);
    }
}

HWY_INLINE void StoreTile(V* in, double* HWY_RESTRICT series, std::ptrdiff_t rows, std::ptrdiff_t j,
                          std::size_t v) {
    const D d;
    double* first = series + static_cast<std::ptrdiff_t>(v * kLanes) * rows + j;
    if constexpr (kTilesInRegisters) {
        TransposeTile(in);
        KYR_EVERY_VECTOR
        for (std::size_t i = 0; i < kLanes; ++i)
            hn::StoreU(in[i], d, first + static_cast<std::ptrdiff_t>(i) * rows);
    } else {
        HWY_ALIGN double cells[kLanes * kLanes];
        for (std::size_t r = 0; r < kLanes; ++r)
            hn::Store(in[r], d, cells + r * kLanes);
        for (std::size_t r = 0; r < kLanes; ++r)
            for (std::size_t i = 0; i < kLanes; ++i)
                first[static_cast<std::ptrdiff_t>(i) * rows + static_cast<std::ptrdiff_t>(r)] =
                    cells[r * kLanes + i];
    }
}

// Row j of the lanes of vector v, one value at a time (the rows after the last whole tile).
HWY_INLINE V LoadRow(const double* HWY_RESTRICT series, std::ptrdiff_t rows, std::ptrdiff_t j,
                     std::size_t v) {
    HWY_ALIGN double cells[kLanes];
    for (std::size_t i = 0; i < kLanes; ++i)
        cells[i] = series[static_cast<std::ptrdiff_t>(v * kLanes + i) * rows + j];
    return hn::Load(D(), cells);
}

HWY_INLINE void StoreRow(V row, double* HWY_RESTRICT series, std::ptrdiff_t rows, std::ptrdiff_t j,
                         std::size_t v) {
    HWY_ALIGN double cells[kLanes];
    hn::Store(row, D(), cells);
    for (std::size_t i = 0; i < kLanes; ++i)
        series[static_cast<std::ptrdiff_t>(v * kLanes + i) * rows + j] = cells[i];
}

// The last two corrected forward values of each block, which start the block after it.
void StartValues(const BlockTables& t, double* before1, double* before2) {
    const std::ptrdiff_t rows = t.length;
    before1[0] = before2[0] = 0.0;
    for (std::ptrdiff_t k = 1; k < kRow; ++k) {
        const auto corrected = [&](std::ptrdiff_t row) {
            const std::ptrdiff_t at = row * kRow + k - 1;
            return t.work[at] + before1[k - 1] * t.forward1[at] + before2[k - 1] * t.forward2[at];
        };
        before1[k] = corrected(rows - 1);
        before2[k] = corrected(rows - 2);
    }
}

// The first two backward values of each block, which end the block before it.
void EndValues(const BlockTables& t, double* after1, double* after2) {
    after1[kRow - 1] = after2[kRow - 1] = 0.0;
    for (std::ptrdiff_t k = kRow - 2; k >= 0; --k) {
        const auto corrected = [&](std::ptrdiff_t row) {
            const std::ptrdiff_t at = row * kRow + k + 1;
            return t.work[at] + after1[k + 1] * t.backward1[at] + after2[k + 1] * t.backward2[at];
        };
        after1[k] = corrected(0);
        after2[k] = corrected(1);
    }
}

// Every block from zero start values into the work table; with unit weights w y is y itself.
// The series is read a tile of rows at a time.
template <bool kUnitWeights>
HWY_INLINE void Forward(const BlockTables& t, const double* HWY_RESTRICT y1) {
    const D d;
    const double* HWY_RESTRICT c = t.c;
    const double* HWY_RESTRICT e = t.e;
    const double* HWY_RESTRICT weight = t.weight;
    double* HWY_RESTRICT work = t.work;
    const std::ptrdiff_t rows = t.length;
    V p1[kVectors], p2[kVectors];
    KYR_EVERY_VECTOR
    for (std::size_t v = 0; v < kVectors; ++v)
        p1[v] = p2[v] = hn::Zero(d);
    const auto step = [&](std::ptrdiff_t j, std::size_t v, V y) HWY_ATTR {
        const std::size_t at = v * kLanes;
        if constexpr (!kUnitWeights)
            y = hn::Mul(hn::LoadU(d, weight + j * kRow + at), y);
        const V x = hn::Sub(hn::Sub(y, hn::Mul(hn::LoadU(d, e + j * kRow + at), p2[v])),
                            hn::Mul(hn::LoadU(d, c + (j + 1) * kRow + at), p1[v]));
        hn::StoreU(x, d, work + j * kRow + at);
        Step(p1[v], p2[v], x);
    };
    const auto lanes = static_cast<std::ptrdiff_t>(kLanes);
    std::ptrdiff_t j = 0;
    for (; j + lanes <= rows; j += lanes) {
        V tile[kVectors][kLanes];
        KYR_EVERY_VECTOR
        for (std::size_t v = 0; v < kVectors; ++v)
            LoadTile(y1, rows, j, v, tile[v]);
        KYR_EVERY_VECTOR
        for (std::size_t r = 0; r < kLanes; ++r)
            KYR_EVERY_VECTOR
        for (std::size_t v = 0; v < kVectors; ++v)
            step(j + static_cast<std::ptrdiff_t>(r), v, tile[v][r]);
    }
    for (; j < rows; ++j)
        for (std::size_t v = 0; v < kVectors; ++v)
            step(j, v, LoadRow(y1, rows, j, v));
}

// Every block from zero end values, on the forward values corrected by the start values.
HWY_INLINE void Backward(const BlockTables& t, const double* before1, const double* before2) {
    const D d;
    const double* HWY_RESTRICT c = t.c;
    const double* HWY_RESTRICT e = t.e;
    const double* HWY_RESTRICT inverse = t.inverse;
    const double* HWY_RESTRICT forward1 = t.forward1;
    const double* HWY_RESTRICT forward2 = t.forward2;
    double* HWY_RESTRICT work = t.work;
    V f1[kVectors], f2[kVectors], p1[kVectors], p2[kVectors];
    KYR_EVERY_VECTOR
    for (std::size_t v = 0; v < kVectors; ++v) {
        f1[v] = hn::LoadU(d, before1 + v * kLanes);
        f2[v] = hn::LoadU(d, before2 + v * kLanes);
        p1[v] = p2[v] = hn::Zero(d);
    }
    for (std::ptrdiff_t j = t.length - 1; j >= 0; --j) {
        const double* cr = c + (j + 2) * kRow;
        const double* er = e + (j + 2) * kRow;
        const double* ir = inverse + j * kRow;
        const double* h1 = forward1 + j * kRow;
        const double* h2 = forward2 + j * kRow;
        double* cell = work + j * kRow;
        KYR_EVERY_VECTOR
        for (std::size_t v = 0; v < kVectors; ++v) {
            const std::size_t at = v * kLanes;
            const V u = hn::Mul(
                hn::Add(hn::Add(hn::LoadU(d, cell + at), hn::Mul(f1[v], hn::LoadU(d, h1 + at))),
                        hn::Mul(f2[v], hn::LoadU(d, h2 + at))),
                hn::LoadU(d, ir + at));
            const V x = hn::Sub(hn::Sub(u, hn::Mul(hn::LoadU(d, er + at), p2[v])),
                                hn::Mul(hn::LoadU(d, cr + at), p1[v]));
            hn::StoreU(x, d, cell + at);
            Step(p1[v], p2[v], x);
        }
    }
}

// The backward values corrected by the end values, into the series a tile of rows at a time.
HWY_INLINE void Correct(const BlockTables& t, const double* after1, const double* after2,
                        double* HWY_RESTRICT z1) {
    const D d;
    const double* HWY_RESTRICT backward1 = t.backward1;
    const double* HWY_RESTRICT backward2 = t.backward2;
    const double* HWY_RESTRICT work = t.work;
    const std::ptrdiff_t rows = t.length;
    V f1[kVectors], f2[kVectors];
    KYR_EVERY_VECTOR
    for (std::size_t v = 0; v < kVectors; ++v) {
        f1[v] = hn::LoadU(d, after1 + v * kLanes);
        f2[v] = hn::LoadU(d, after2 + v * kLanes);
    }
    const auto corrected = [&](std::ptrdiff_t j, std::size_t v) HWY_ATTR {
        const std::ptrdiff_t at = j * kRow + static_cast<std::ptrdiff_t>(v * kLanes);
        return hn::Add(
            hn::Add(hn::LoadU(d, work + at), hn::Mul(f1[v], hn::LoadU(d, backward1 + at))),
            hn::Mul(f2[v], hn::LoadU(d, backward2 + at)));
    };
    const auto lanes = static_cast<std::ptrdiff_t>(kLanes);
    std::ptrdiff_t j = 0;
    for (; j + lanes <= rows; j += lanes) {
        KYR_EVERY_VECTOR
        for (std::size_t v = 0; v < kVectors; ++v) {
            V tile[kLanes];
            KYR_EVERY_VECTOR
            for (std::size_t r = 0; r < kLanes; ++r)
                tile[r] = corrected(j + static_cast<std::ptrdiff_t>(r), v);
            StoreTile(tile, z1, rows, j, v);
        }
    }
    for (; j < rows; ++j)
        for (std::size_t v = 0; v < kVectors; ++v)
            StoreRow(corrected(j, v), z1, rows, j, v);
}

void Substitute(const BlockTables& t, const double* HWY_RESTRICT y1, double* HWY_RESTRICT z1) {
    if (t.unitWeights)
        Forward<true>(t, y1);
    else
        Forward<false>(t, y1);
    double start1[kRow], start2[kRow];
    StartValues(t, start1, start2);
    Backward(t, start1, start2);
    double end1[kRow], end2[kRow];
    EndValues(t, end1, end2);
    Correct(t, end1, end2, z1);
}

} // namespace

void SubstituteBlocksVector(const BlockTables& tables, const double* y1, double* z1) {
    Substitute(tables, y1, z1);
}

std::int64_t SubstitutionTargetVector() {
    return HWY_TARGET;
}

} // namespace pinhole::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pinhole {

HWY_EXPORT(SubstituteBlocksVector);
HWY_EXPORT(SubstitutionTargetVector);

void SubstituteBlocks(const BlockTables& tables, const double* y1, double* z1) {
    HWY_DYNAMIC_DISPATCH(SubstituteBlocksVector)(tables, y1, z1);
}

namespace {
// The target forced by ForceSubstitutionTarget, 0 for none.
std::int64_t& ForcedTarget() {
    static std::int64_t forced = 0;
    return forced;
}
} // namespace

std::vector<std::int64_t> RunnableSubstitutionTargets() {
    // The processor's own targets, not the forced one.
    hwy::SetSupportedTargetsForTest(0);
    const std::int64_t supported = hwy::SupportedTargets();
    hwy::SetSupportedTargetsForTest(ForcedTarget());
    std::vector<std::int64_t> targets;
    for (std::int64_t bits = HWY_TARGETS & supported; bits != 0; bits &= bits - 1)
        targets.push_back(bits & -bits);
    return targets;
}

void ForceSubstitutionTarget(std::int64_t target) {
    ForcedTarget() = target;
    hwy::SetSupportedTargetsForTest(target);
}

std::int64_t DispatchedSubstitutionTarget() {
    return HWY_DYNAMIC_DISPATCH(SubstitutionTargetVector)();
}

} // namespace pinhole
#endif // HWY_ONCE
