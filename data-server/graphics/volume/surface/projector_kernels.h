// The arithmetic the surface projector's kernels share with their vector forms: where a line pair
// of a slice lands on the intermediate image and with which weights, one sample of it, and the
// depth of one crossing. Every form of a kernel goes through these, so that they agree bit for
// bit.
#pragma once

#include <data-server/graphics/volume/surface/surface_projector.h>

#include <data-server/recording/image_memory_pool.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ostra::surface_kernels {

// A projected coordinate within 1e-9 of a whole pixel is that pixel: the rounding noise of the
// shear (a cosine of 90 degrees of 6e-17) moves no sample, and no edge of the image, to the next
// pixel.
inline double SnapToPixel(double x) {
    const double whole = std::round(x);
    return std::fabs(x - whole) < 1e-9 ? whole : x;
}

// The intermediate row a line pair fills, the pixel of its first sample pair and the 14-bit
// weights of samples j and j + 1 of line a (a0, a1) and line b (b0, b1).
struct LinePlacement {
    int row = 0;
    int column = 0;
    std::uint32_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
};

// `rows` holds rows 0 and 1 of the shear (u and v of a voxel); a and b are the first voxels of
// the two lines. False when no row lies between their projections.
bool PlaceLine(const double rows[8], const int a[3], const int b[3], LinePlacement& out);

// The pixels j0 ... j1 - 1 of a line of `length` samples placed at `column` that lie inside an
// intermediate image `width` pixels wide: pixel column + j for j = 0 ... length - 2.
inline void PixelRange(int column, int length, int width, int& j0, int& j1) {
    j0 = column < 0 ? -column : 0;
    j1 = length - 1;
    if (column + j1 > width)
        j1 = width - column;
    if (j1 < j0)
        j1 = j0;
}

// The sample of pixel j between the lines.
template <class T>
inline std::uint32_t SampleAt(const T* a, const T* b, int j, const LinePlacement& p) {
    return (std::uint32_t(a[j]) * p.a0 + std::uint32_t(a[j + 1]) * p.a1 +
            std::uint32_t(b[j]) * p.b0 + std::uint32_t(b[j + 1]) * p.b1) >>
           14;
}

// The same of 2-byte samples, each taken as at most 4095.
inline std::uint32_t ClampedSampleAt(const std::uint16_t* a, const std::uint16_t* b, int j,
                                     const LinePlacement& p) {
    const auto v = [](std::uint16_t s) { return std::uint32_t(s < 4095 ? s : 4095); };
    return (v(a[j]) * p.a0 + v(a[j + 1]) * p.a1 + v(b[j]) * p.b0 + v(b[j + 1]) * p.b1) >> 14;
}

// The part of every depth that does not depend on the pixel: the volume centre (uc, vc) and the
// middle slice taken away, and the two slices from a hit's slice number to the slice before it.
inline double DepthOffset(double a, double b, double c, int n, double uc, double vc) {
    return -(a * uc + b * vc + c * (n - 1) / 2.0) - 2.0 * c;
}

// The depth of a crossing at column u of the row whose a v + l is `rowBase`: the fraction of the
// step at which the samples reach the threshold is R[hit - previous] Dt[previous].
inline float CrossingDepth(double a, double u, double rowBase, double c, int hitSlice,
                           float fraction) {
    return static_cast<float>(a * u + rowBase + c * (double(hitSlice) + double(fraction)));
}

// Pixels j0 ... j1 - 1 of a placed line pair: each not crossed yet takes the marker and the
// sample where the sample rises above the threshold, else the sample as the one before.
template <class T, class Marker>
inline void CompositeRange(int threshold, const LinePlacement& p, const T* a, const T* b, Marker* m,
                           Marker marker, T* h, T* q, int j0, int j1) {
    for (int j = j0; j < j1; ++j) {
        if (m[j] != 0)
            continue;
        std::uint32_t value = 0;
        if constexpr (sizeof(T) == 2)
            value = ClampedSampleAt(a, b, j, p);
        else
            value = SampleAt(a, b, j, p);
        if (int(value) > threshold) {
            m[j] = marker;
            h[j] = T(value);
        } else {
            q[j] = T(value);
        }
    }
}

// Lines y0 ... H - 1 of `count` columns from x0 transposed into buffer[k stride + y].
template <class T>
inline void TransposeRange(T* buffer, const TableWord* lines, int x0, int count, int y0, int H,
                           int stride) {
    for (int y = y0; y < H; ++y) {
        const T* line = reinterpret_cast<const T*>(lines[y]) + x0;
        for (int k = 0; k < count; ++k)
            buffer[std::size_t(k) * std::size_t(stride) + std::size_t(y)] = line[k];
    }
}

// After a row of a kernel: `progress` (optional) advanced by one; false when it asks for a stop.
bool RowDone(CProgressThread* progress);

// The depth kernels' walk: row(v, rowBase) for every row v of the intermediate image, its base
// a v + l, the progress advanced after each; false when a stop was asked.
template <class Row>
bool DepthRows(const CSurfaceProjector::Working& w, double a, double b, double c, int n,
               CProgressThread* progress, Row row) {
    const double l = DepthOffset(a, b, c, n, w.uc, w.vc);
    for (int v = 0; v < w.Q; ++v) {
        row(v, b * v + l);
        if (!RowDone(progress))
            return false;
    }
    return true;
}

// The depths of pixels u0 ... P - 1 of row v whose base a v + l is `rowBase`.
template <class T>
inline void DepthRange(CSurfaceProjector::Working& w, const T* hit, const T* previous, int v,
                       int u0, double a, double rowBase, double c) {
    const std::size_t row = std::size_t(v) * std::size_t(w.P);
    const float* R = w.reciprocal;
    const float* Dt = w.difference.data();
    for (int u = u0; u < w.P; ++u) {
        const std::size_t i = row + std::size_t(u);
        const int h = w.hitSlices[i];
        if (h == 0) {
            w.depth[i] = CSurfaceProjector::kNoSurface;
            continue;
        }
        const int up = hit[i], down = previous[i];
        w.depth[i] = CrossingDepth(a, u, rowBase, c, h, R[up - down] * Dt[down]);
    }
}

// A depth without surface (CSurfaceProjector::kNoSurface, the most negative finite float).
inline bool IsNoSurface(float d) {
    return d == -std::numeric_limits<float>::max();
}

// The edge flags of a w x h depth image in two steps per row y = 1 ... h - 1: EdgeFlagsRow, the
// horizontal pass of the row (or the last row's marks), then, from row 4 on, EdgeFlagsColumns,
// the vertical pass over rows y - 3 ... y from column x0 on (each column on its own).
void EdgeFlagsRow(std::uint8_t* F, const float* D, int w, int h, int y);
void EdgeFlagsColumns(std::uint8_t* F, const float* D, int w, int y, int x0);

} // namespace ostra::surface_kernels
