// The surface projector's plain kernels: sampling a sheared slice into the first crossings,
// transposed columns, folding markers, depth from crossings, edge flags, the warp of a depth
// image and filling. They are the reference of the vector kernels.
#include <data-server/graphics/volume/surface/projector_kernels.h>
#include <data-server/graphics/volume/surface/surface_projector.h>

#include <data-server/core/worker_thread.h>
#include <data-server/recording/plane_line_access.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace ostra {

namespace surface_kernels {

// Projects pairs of voxel lines onto a sheared picture, keeps markers and samples of the first
// crossings, and turns them into a depth image whose edges are flagged before it is warped. The
// CompositeLine methods place a pair with PlaceLine and write into the arrays of m_work, which the
// ComputeDepth methods read afterwards. Eight-bit lines leave byte markers that MergeHits folds
// into the 16-bit ones. WarpDepth needs the flags of its source image, as ComputeEdgeFlags writes
// them. It reports each row through RowDone, where false means stop and a missing progress object
// means go on.
bool RowDone(CProgressThread* progress) {
    if (progress == nullptr)
        return true;
    progress->Advance(1);
    return !progress->WaitForStopRequest(0);
}

// Finds the picture row that a pair of lines starting at voxels a and b contributes to, the first
// column and the four sample weights. Only the first whole row at or after the smaller v is tried,
// so a pair fills at most one row; false means that no whole row lies between the two. The eight
// numbers in rows are two affine rows, four for u and four for v.
bool PlaceLine(const double rows[8], const int a[3], const int b[3], LinePlacement& out) {
    const auto u = [&](const int p[3]) {
        return SnapToPixel(rows[0] * p[0] + rows[1] * p[1] + rows[2] * p[2] + rows[3]);
    };
    const auto v = [&](const int p[3]) {
        return SnapToPixel(rows[4] * p[0] + rows[5] * p[1] + rows[6] * p[2] + rows[7]);
    };
    const double uA = u(a), vA = v(a), uB = u(b), vB = v(b);
    // Equal v would make the divisions below divide by zero.
    if (!(vA != vB) || !std::isfinite(uA) || !std::isfinite(uB))
        return false;
    double row = 0, uRow = 0;
    std::uint32_t wA = 0;
    if (vA < vB) {
        row = std::ceil(vA);
        if (row > vB)
            return false;
        uRow = uA + (row - vA) * (uB - uA) / (vB - vA);
        // The share of line a, in 1/65536: vA = 2.25 and vB = 3.25 give row 3 and wA = 16384, a
        // quarter, because the row lies nearer to b.
        wA = static_cast<std::uint32_t>(std::trunc((vB - row) / (vB - vA) * 65536.0));
    } else {
        row = std::ceil(vB);
        if (row > vA)
            return false;
        uRow = uB + (row - vB) * (uA - uB) / (vA - vB);
        // Here b has the smaller v. Its share is the truncated one and a gets the remainder, so
        // exchanging the two lines gives each the same weight as in the other branch.
        wA = 65536u - static_cast<std::uint32_t>(std::trunc((vA - row) / (vA - vB) * 65536.0));
    }
    const double column = std::ceil(uRow);
    // Keeps the conversions to int below within range.
    if (!(std::fabs(row) < 1e9 && std::fabs(column) < 1e9))
        return false;
    // The column is rounded up, so wx lies between 0 and 65536: uRow = 10.25 gives column 11 and
    // wx = 16384, while a whole uRow gives the full 65536.
    const auto wx = static_cast<std::uint32_t>(std::trunc((uRow - column + 1.0) * 65536.0));
    // Halving keeps the products within 32 bits: 32768 * 32768 is 2^30, whereas 65536 * 65536
    // would wrap to 0. The four weights thus add up to at most 16384; wx = wA = 16384 gives 1024,
    // 3072, 3072 and 9216.
    const std::uint32_t hx = wx >> 1, hx1 = (65536u - wx) >> 1;
    const std::uint32_t hy = wA >> 1, hy1 = (65536u - wA) >> 1;
    out.row = static_cast<int>(row);
    out.column = static_cast<int>(column);
    out.a0 = hx * hy >> 16;
    out.a1 = hx1 * hy >> 16;
    out.b0 = hx * hy1 >> 16;
    out.b1 = hx1 * hy1 >> 16;
    return true;
}

} // namespace surface_kernels

using surface_kernels::LinePlacement;

namespace {

// Entry i + 4096 = 1 / i for i = -4096 ... 4095, entry 4096 (i = 0) = 0.
const std::array<float, 8192>& reciprocals() {
    // Built on the first call; the language makes the initialisation of a local static happen once
    // even when several threads arrive together.
    static const std::array<float, 8192> table = [] {
        std::array<float, 8192> t{};
        for (int i = -4096; i < 4096; ++i)
            t[std::size_t(i + 4096)] = i == 0 ? 0.0f : 1.0f / float(i);
        return t;
    }();
    return table;
}

// Shared body of both CompositeLine methods. Marker and sample types are separate parameters
// because 8-bit samples go with byte markers and 16-bit samples with 16-bit ones.
template <class T, class Marker>
void compositeLine(const CSurfaceProjector::Working& w, const LinePlacement& p, const T* a,
                   const T* b, int length, Marker* markers, Marker marker, T* hit, T* previous) {
    if (p.row < 0 || p.row >= w.Q)
        return;
    int j0 = 0, j1 = 0;
    surface_kernels::PixelRange(p.column, length, w.P, j0, j1);
    // The base uses the column before clipping, so j0 and j1 count along the line and not from the
    // picture's left edge.
    const std::size_t at = std::size_t(p.row) * std::size_t(w.P) + std::size_t(p.column);
    surface_kernels::CompositeRange(w.threshold, p, a, b, markers + at, marker, hit + at,
                                    previous + at, j0, j1);
}

// Word i holds bytes (i, 0 ... 7) of an 8 x 8 block (byte j at bits 8 j); afterwards word j holds
// bytes (0 ... 7, j): the off-diagonal halves of the 2 x 2, 4 x 4 and 8 x 8 blocks swapped.
void transpose8x8(std::uint64_t r[8]) {
    for (int i = 0; i < 8; i += 2) {
        // Exchange by XOR: t is the difference between the odd bytes of one word and the even
        // bytes of the next, and applying it to both swaps them. For i = 0 this trades byte (0, 1)
        // with byte (1, 0).
        const std::uint64_t t = ((r[i] >> 8) ^ r[i + 1]) & 0x00FF00FF00FF00FFull;
        r[i + 1] ^= t;
        r[i] ^= t << 8;
    }
    // These are the words whose partner lies two further on; 2, 3, 6 and 7 are the partners.
    for (const int i : {0, 1, 4, 5}) {
        const std::uint64_t t = ((r[i] >> 16) ^ r[i + 2]) & 0x0000FFFF0000FFFFull;
        r[i + 2] ^= t;
        r[i] ^= t << 16;
    }
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t t = ((r[i] >> 32) ^ r[i + 4]) & 0x00000000FFFFFFFFull;
        r[i + 4] ^= t;
        r[i] ^= t << 32;
    }
}

// Copies a stripe of columns starting at x0 so that each column becomes contiguous: sample (x0 +
// k, y) lands in buffer[k * stride + y]. Gives false without touching the buffer when the plane's
// lines are missing or x0 is outside the picture. The access is released on every way out.
template <class T>
bool readColumns(T* buffer, CPlaneLineAccess& access, int x0, int plane, int stack, int channel,
                 const CSurfaceProjector::Working& w) {
    const TableWord* lines = access.GetPlaneLines(channel, stack, plane, false);
    if (lines == nullptr || x0 < 0 || std::uint32_t(x0) >= w.W) {
        access.Release();
        return false;
    }
    // The last stripe is cut at the right edge, so fewer columns of the buffer may be written than
    // a full block has.
    const int count = std::uint32_t(x0) + CSurfaceProjector::kColumnBlock >= w.W
                          ? int(w.W) - x0
                          : CSurfaceProjector::kColumnBlock;
    // Eight lines at a time, so that each column gets eight neighbouring samples a step; whole
    // blocks of 8 x 8 bytes are transposed in 64-bit words.
    const std::size_t stride = std::size_t(w.stride);
    std::uint32_t y = 0;
    // transpose8x8 expects byte j at bits 8 j, which a plain memory copy gives on little-endian
    // machines only.
    if constexpr (sizeof(T) == 1 && std::endian::native == std::endian::little) {
        // A narrower stripe goes to the next loop, since loads of eight bytes could run past the
        // end of its lines.
        if (count == CSurfaceProjector::kColumnBlock)
            for (; y + 8 <= w.H; y += 8) {
                // The lines two steps on are fetched meanwhile: each is a cache miss of its own.
                for (std::uint32_t i = y + 16; i < y + 24 && i < w.H; ++i)
                    __builtin_prefetch(reinterpret_cast<const T*>(lines[i]) + x0);
                for (int k = 0; k < count; k += 8) {
                    std::uint64_t r[8];
                    for (int i = 0; i < 8; ++i)
                        std::memcpy(
                            &r[i], reinterpret_cast<const T*>(lines[y + std::uint32_t(i)]) + x0 + k,
                            8);
                    transpose8x8(r);
                    for (int j = 0; j < 8; ++j)
                        std::memcpy(buffer + std::size_t(k + j) * stride + y, &r[j], 8);
                }
            }
    }
    for (; y + 8 <= w.H; y += 8) {
        const T* line[8];
        for (int i = 0; i < 8; ++i)
            line[i] = reinterpret_cast<const T*>(lines[y + std::uint32_t(i)]) + x0;
        for (int k = 0; k < count; ++k) {
            T* out = buffer + std::size_t(k) * stride + y;
            for (int i = 0; i < 8; ++i)
                out[i] = line[i][k];
        }
    }
    surface_kernels::TransposeRange(buffer, lines, x0, count, int(y), int(w.H), w.stride);
    access.Release();
    return true;
}

template <class T>
bool computeDepth(CSurfaceProjector::Working& w, const T* hit, const T* previous, double a,
                  double b, double c, int n, CProgressThread* progress) {
    return surface_kernels::DepthRows(w, a, b, c, n, progress, [&](int v, double rowBase) {
        surface_kernels::DepthRange(w, hit, previous, v, 0, a, rowBase, c);
    });
}

} // namespace

// Points at the entry for 0, so it may be indexed directly with a signed difference from -4096 to
// 4095; that covers any two samples of 0 to 4095. Index 0 yields 0, not infinity.
const float* CSurfaceProjector::ReciprocalTable() {
    return reciprocals().data() + 4096;
}

// Prepares the lookups for samples 0 to 4095: difference[i] is threshold - i, negative above the
// threshold. m_work.threshold, which compositing reads, is not set here.
void CSurfaceProjector::InitTables(int threshold) {
    m_work.reciprocal = ReciprocalTable();
    m_work.difference.resize(4096);
    for (int i = 0; i < 4096; ++i)
        m_work.difference[std::size_t(i)] = float(threshold - i);
}

void CSurfaceProjector::CompositeLine8(int x0, int x1, int y0, int y1, int z0, int z1,
                                       const std::uint8_t* a, const std::uint8_t* b, int length,
                                       std::uint8_t marker) {
    // pa must stay with a and pb with b, because PlaceLine's a and b weights are applied to the
    // lines in that order.
    const int pa[3] = {x0, y0, z0}, pb[3] = {x1, y1, z1};
    LinePlacement p;
    if (!surface_kernels::PlaceLine(m_work.shearRows, pa, pb, p))
        return;
    compositeLine(m_work, p, a, b, length, m_work.hitMarkers.data(), marker, m_work.hit8.data(),
                  m_work.previous8.data());
}

void CSurfaceProjector::CompositeLine16(int x0, int x1, int y0, int y1, int z0, int z1,
                                        const std::uint16_t* a, const std::uint16_t* b, int length,
                                        std::uint16_t marker) {
    const int pa[3] = {x0, y0, z0}, pb[3] = {x1, y1, z1};
    LinePlacement p;
    if (!surface_kernels::PlaceLine(m_work.shearRows, pa, pb, p))
        return;
    // The 16-bit markers go straight into hitSlices, so these lines need no MergeHits.
    compositeLine(m_work, p, a, b, length, m_work.hitSlices.data(), marker, m_work.hit16.data(),
                  m_work.previous16.data());
}

bool CSurfaceProjector::ReadColumns8(std::uint8_t* buffer, CPlaneLineAccess& access, int x0,
                                     int plane, int stack, int channel) {
    return readColumns(buffer, access, x0, plane, stack, channel, m_work);
}

bool CSurfaceProjector::ReadColumns16(std::uint16_t* buffer, CPlaneLineAccess& access, int x0,
                                      int plane, int stack, int channel) {
    return readColumns(buffer, access, x0, plane, stack, channel, m_work);
}

// Folds byte markers into the 16-bit ones: base 200 and marker 5 give 205. A pixel that already
// has a 16-bit marker keeps it, so the earlier entry wins. hitMarkers is left as it was, and 0
// means no crossing in both arrays.
void CSurfaceProjector::MergeHits(int base) {
    const std::size_t n = m_work.hitSlices.size();
    for (std::size_t i = 0; i < n; ++i)
        if (m_work.hitSlices[i] == 0 && m_work.hitMarkers[i] != 0)
            m_work.hitSlices[i] = static_cast<std::uint16_t>(base + m_work.hitMarkers[i]);
}

bool CSurfaceProjector::ComputeDepth8(double a, double b, double c, int n,
                                      CProgressThread* progress) {
    return computeDepth(m_work, m_work.hit8.data(), m_work.previous8.data(), a, b, c, n, progress);
}

bool CSurfaceProjector::ComputeDepth16(double a, double b, double c, int n,
                                       CProgressThread* progress) {
    return computeDepth(m_work, m_work.hit16.data(), m_work.previous16.data(), a, b, c, n,
                        progress);
}

namespace surface_kernels {

// Writes row y's flags from the horizontal neighbours and adds the border flags of the second and
// last rows. Each pixel is assigned before anything is ORed into it, so F needs no clearing
// beforehand.
void EdgeFlagsRow(std::uint8_t* F, const float* D, int w, int h, int y) {
    using namespace surface_flags;
    const std::size_t W = std::size_t(w);
    const auto f = [&](int x, int row) -> std::uint8_t& { return F[std::size_t(row) * W + x]; };
    const auto d = [&](int x, int row) { return D[std::size_t(row) * W + x]; };
    if (y == h - 1) {
        for (int x = 0; x < w; ++x)
            f(x, h - 2) |= kNextRow;
        std::memset(&f(0, h - 1), kBackground, W);
    } else {
        // The horizontal pass of row y.
        f(0, y) = kBackground | kNextColumn;
        f(1, y) = kPreviousColumn;
        if (IsNoSurface(d(1, y))) {
            f(1, y) = 0x1f;
            f(2, y) = kPreviousColumn;
        } else {
            f(2, y) = 0;
        }
        for (int x = 2; x <= w - 2; ++x) {
            if (IsNoSurface(d(x, y))) {
                f(x - 1, y) |= kNextColumn;
                // All low five bits are set on a pixel without surface. The right neighbour is
                // assigned here because the continue skips the line that would reset it.
                f(x, y) = 0x1f;
                f(x + 1, y) = kPreviousColumn;
                continue;
            }
            f(x + 1, y) = 0;
            const float d1 = d(x - 1, y) - d(x - 2, y);
            const float d2 = d(x, y) - d(x - 1, y);
            const float d3 = d(x + 1, y) - d(x, y);
            // A slope that reverses sharply marks a spike: steps of +4 and -3 multiply to -12, so
            // pixel x - 1 is cut off on both sides.
            if (d1 * d2 < -8.0f)
                f(x - 1, y) |= kPreviousColumn | kNextColumn;
            // A jump counts as an edge only if it also exceeds three times the sum of the steps
            // beside it. Depths 10, 11, 21, 22 give 10 > 6, an edge; the even slope 10, 16, 22, 28
            // gives 6 against 36, none.
            if ((d2 > 5.0f && d2 > 3.0f * (d1 + d3)) || (d2 < -5.0f && d2 < 3.0f * (d1 + d3))) {
                f(x - 1, y) |= kNextColumn;
                f(x, y) |= kPreviousColumn;
            }
        }
        f(w - 1, y) = kBackground | kPreviousColumn;
    }
    // Comes after the horizontal pass, whose assignments would wipe the flag out.
    if (y == 1)
        for (int x = 0; x < w; ++x)
            f(x, 1) |= kPreviousRow;
}

// The same tests down the columns, for the step between rows y - 2 and y - 1, from column x0 on.
// It needs depth rows y - 3 to y and ORs into two rows whose horizontal flags must already be
// written.
void EdgeFlagsColumns(std::uint8_t* F, const float* D, int w, int y, int x0) {
    using namespace surface_flags;
    const std::size_t W = std::size_t(w);
    const auto f = [&](int x, int row) -> std::uint8_t& { return F[std::size_t(row) * W + x]; };
    const auto d = [&](int x, int row) { return D[std::size_t(row) * W + x]; };
    for (int x = x0; x < w; ++x) {
        if (IsNoSurface(d(x, y - 1))) {
            f(x, y - 2) |= kNextRow;
            continue;
        }
        if (IsNoSurface(d(x, y - 2))) {
            f(x, y - 1) |= kPreviousRow;
            continue;
        }
        const float d1 = d(x, y - 2) - d(x, y - 3);
        const float d2 = d(x, y - 1) - d(x, y - 2);
        const float d3 = d(x, y) - d(x, y - 1);
        if (d1 * d2 < -8.0f)
            f(x, y - 2) |= kPreviousRow | kNextRow;
        if ((d2 > 5.0f && d2 > 3.0f * (d1 + d3)) || (d2 < -5.0f && d2 < 3.0f * (d1 + d3))) {
            f(x, y - 2) |= kNextRow;
            f(x, y - 1) |= kPreviousRow;
        }
    }
}

} // namespace surface_kernels

void CSurfaceProjector::ComputeEdgeFlags(std::uint8_t* F, const float* D, int w, int h) {
    // The row pass touches columns 0 to 2 and the tests span four depths, so smaller images become
    // background throughout.
    if (w < 4 || h < 4) {
        std::memset(F, surface_flags::kBackground, std::size_t(w) * std::size_t(h));
        return;
    }
    std::memset(F, surface_flags::kBackground, std::size_t(w));
    for (int y = 1; y < h; ++y) {
        surface_kernels::EdgeFlagsRow(F, D, w, h, y);
        // At y = 4 the column tests reach back to row 1; row 0 stays pure background.
        if (y >= 4)
            surface_kernels::EdgeFlagsColumns(F, D, w, y, 0);
    }
}

void CSurfaceProjector::WarpDepth(float* out, int W2, int H2, double a, double b,
                                  const float* source, const std::uint8_t* flags, int Ps, int Qs,
                                  double uc, double vc, double f, double g, double theta,
                                  CProgressThread* progress) {
    using namespace surface_flags;
    // M leads from an output pixel back to a position in the source, so every output pixel is
    // visited exactly once.
    CMatrix3D M;
    M.Translate(uc, vc, 0.0);
    M.Scale(1.0 / f, 1.0 / g, 1.0);
    M.RotateRadians(-theta, 0.0, 0.0, 1.0);
    M.TranslateLocal(-a, -b, 0.0);
    const auto fixed = [](double x) { return static_cast<std::int64_t>(std::trunc(x * 65536.0)); };
    // Positions advance in 1/65536 of a source pixel. Each line's start is computed afresh, so
    // truncating the step adds up only along one line: less than 1000/65536, about 0.015 pixel,
    // after 1000 columns.
    const std::int64_t du = fixed(M.GetElement(0, 0)), dv = fixed(M.GetElement(1, 0));
    // Excluding the last column and row keeps x + 1 and y + 1 readable: Ps = 100 allows x up to
    // 98.
    const std::int64_t uLimit = std::int64_t(Ps - 1) * 65536, vLimit = std::int64_t(Qs - 1) * 65536;
    const std::size_t pitch = std::size_t(Ps);
    const auto D = [&](int x, int y) { return source[std::size_t(y) * pitch + std::size_t(x)]; };
    const auto F = [&](int x, int y) { return flags[std::size_t(y) * pitch + std::size_t(x)]; };
    for (int Y = 0; Y < H2; ++Y) {
        std::int64_t u = fixed(M.TransformX(0.0, Y, 0.0));
        std::int64_t v = fixed(M.TransformY(0.0, Y, 0.0));
        float* row = out + std::size_t(Y) * std::size_t(W2);
        for (int X = 0; X < W2; ++X, u += du, v += dv) {
            if (u < 0 || u >= uLimit || v < 0 || v >= vLimit) {
                row[X] = kNoSurface;
                continue;
            }
            const int x = int(u >> 16), y = int(v >> 16);
            const int fx = int(u & 0xffff), fy = int(v & 0xffff);
            const float fxf = float(fx) * (1.0f / 65536.0f), fyf = float(fy) * (1.0f / 65536.0f);
            const float q0 = D(x, y), q1 = D(x + 1, y), r0 = D(x, y + 1), r1 = D(x + 1, y + 1);
            // Each of the four sides of the cell is checked from both of its ends, since an edge
            // may be flagged at one end only. Blending across an edge would invent depths between
            // two surfaces.
            const bool intact = (F(x, y) & (kNextRow | kNextColumn)) == 0 &&
                                (F(x + 1, y) & (kNextRow | kPreviousColumn)) == 0 &&
                                (F(x, y + 1) & (kPreviousRow | kNextColumn)) == 0 &&
                                (F(x + 1, y + 1) & (kPreviousRow | kPreviousColumn)) == 0;
            if (intact) {
                const float top = q0 + (q1 - q0) * fxf;
                const float bottom = r0 + (r1 - r0) * fxf;
                row[X] = top + (bottom - top) * fyf;
                continue;
            }
            // The nearest corner, ties to the left and the top.
            const bool left = fx <= 32768, top = fy <= 32768;
            const int cx = left ? x : x + 1, cy = top ? y : y + 1;
            float depth = D(cx, cy);
            // The slope is taken from the neighbour on the far side of the corner, away from the
            // cell; at the image border there is none and the corner's depth is used as it is.
            const bool inside = (left ? cx >= 1 : cx + 1 < Ps) && (top ? cy >= 1 : cy + 1 < Qs);
            if (surface_kernels::IsNoSurface(depth) || !inside) {
                row[X] = depth;
                continue;
            }
            const float corner = depth;
            // The surface is continued from its own side of the edge: corner 20 with left
            // neighbour 18 and fxf = 0.25 gives 20.5. On the right the offset is negative: corner
            // 30, next 33 and fxf = 0.75 give 29.25. A flagged neighbour adds nothing.
            if (left) {
                if ((F(cx - 1, cy) & kNextColumn) == 0)
                    depth += (corner - D(cx - 1, cy)) * fxf;
            } else if ((F(cx + 1, cy) & kPreviousColumn) == 0) {
                depth += (D(cx + 1, cy) - corner) * (fxf - 1.0f);
            }
            if (top) {
                if ((F(cx, cy - 1) & kNextRow) == 0)
                    depth += (corner - D(cx, cy - 1)) * fyf;
            } else if ((F(cx, cy + 1) & kPreviousRow) == 0) {
                depth += (D(cx, cy + 1) - corner) * (fyf - 1.0f);
            }
            row[X] = depth;
        }
        // After a stop the remaining rows of out are left unwritten.
        if (!surface_kernels::RowDone(progress))
            return;
    }
}

// n counts 32-bit words, not bytes.
std::uint32_t CSurfaceProjector::Fill(void* p, std::uint32_t value, std::size_t n) {
    auto* words = static_cast<std::uint32_t*>(p);
    for (std::size_t i = 0; i < n; ++i)
        words[i] = value;
    return value;
}

} // namespace ostra
