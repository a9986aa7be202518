// The vector projectors' slots: the placement and the walk of rows as the plain kernels do them,
// the per-pixel work in the vector kernels.
#include <data-server/graphics/volume/surface/surface_projector_x86.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/volume/surface/projector_kernels.h>
#include <data-server/graphics/volume/surface/projector_vector.h>
#include <data-server/recording/plane_line_access.h>

#include <cstring>

namespace ostra {

namespace {

// The lines of the plane and the columns from x0 to read; false (the access released) when the
// lines cannot be had or x0 lies outside them.
const TableWord* planeColumns(CPlaneLineAccess& access, int x0, int plane, int stack, int channel,
                              const CSurfaceProjector::Working& w, int& count) {
    // On success the access stays held, because the returned pointer is read through until the
    // columns are transposed; the caller has to release it afterwards. The count is written on
    // success only.
    const TableWord* lines = access.GetPlaneLines(channel, stack, plane, false);
    // The test for a negative x0 comes before the cast, which would turn it into a huge column
    // number. As x0 = W is refused too, a block that gets through has at least one column.
    if (lines == nullptr || x0 < 0 || std::uint32_t(x0) >= w.W) {
        access.Release();
        return nullptr;
    }
    // The last block of a row is cut to the columns left. With W = 100 and blocks of 32, x0 = 64
    // gives 32 columns and x0 = 96 gives 4.
    count = std::uint32_t(x0) + CSurfaceProjector::kColumnBlock >= w.W
                ? int(w.W) - x0
                : CSurfaceProjector::kColumnBlock;
    return lines;
}

} // namespace

// PlaceLine turns the end points of the two lines into a row, a column and the weights in p. It
// returns false when both lines project onto one row; p is then left unused and no pixel changes.
void CSurfaceProjectorX86::CompositeLine8(int x0, int x1, int y0, int y1, int z0, int z1,
                                          const std::uint8_t* a, const std::uint8_t* b, int length,
                                          std::uint8_t marker) {
    const int pa[3] = {x0, y0, z0}, pb[3] = {x1, y1, z1};
    surface_kernels::LinePlacement p;
    if (surface_kernels::PlaceLine(Work().shearRows, pa, pb, p))
        projector_vector::CompositeLine8(Work(), p, a, b, length, marker);
}

// Here the marker is the hit slice itself, so 16-bit samples need no folding by MergeHits
// afterwards.
void CSurfaceProjectorX86::CompositeLine16(int x0, int x1, int y0, int y1, int z0, int z1,
                                           const std::uint16_t* a, const std::uint16_t* b,
                                           int length, std::uint16_t marker) {
    const int pa[3] = {x0, y0, z0}, pb[3] = {x1, y1, z1};
    surface_kernels::LinePlacement p;
    if (surface_kernels::PlaceLine(Work().shearRows, pa, pb, p))
        projector_vector::CompositeLine16(Work(), p, a, b, length, marker);
}

bool CSurfaceProjectorX86::ReadColumns8(std::uint8_t* buffer, CPlaneLineAccess& access, int x0,
                                        int plane, int stack, int channel) {
    int count = 0;
    const TableWord* lines = planeColumns(access, x0, plane, stack, channel, Work(), count);
    if (lines == nullptr)
        return false;
    // The transposition has to finish before the release, since the lines belong to the access.
    projector_vector::TransposeColumns8(buffer, lines, x0, count, int(Work().H), Work().stride);
    access.Release();
    return true;
}

bool CSurfaceProjectorX86::ReadColumns16(std::uint16_t* buffer, CPlaneLineAccess& access, int x0,
                                         int plane, int stack, int channel) {
    int count = 0;
    const TableWord* lines = planeColumns(access, x0, plane, stack, channel, Work(), count);
    if (lines == nullptr)
        return false;
    projector_vector::TransposeColumns16(buffer, lines, x0, count, int(Work().H), Work().stride);
    access.Release();
    return true;
}

// Turns the 8-bit markers of a group of slices into slice numbers: with base 250, marker 3 becomes
// slice 253. A slice folded earlier is kept, and the markers stay set so that later slices go on
// skipping those pixels.
void CSurfaceProjectorX86::MergeHits(int base) {
    projector_vector::MergeHits(Work(), base);
}

bool CSurfaceProjectorX86::ComputeDepth8(double a, double b, double c, int n,
                                         CProgressThread* progress) {
    // DepthRows walks the rows and hands each one to the lambda, with the part of the depth that
    // is constant along the row in rowBase. It returns false when progress asks for a stop,
    // leaving the later rows uncomputed.
    return surface_kernels::DepthRows(Work(), a, b, c, n, progress, [&](int v, double rowBase) {
        projector_vector::DepthRow8(Work(), v, a, rowBase, c);
    });
}

bool CSurfaceProjectorX86::ComputeDepth16(double a, double b, double c, int n,
                                          CProgressThread* progress) {
    return surface_kernels::DepthRows(Work(), a, b, c, n, progress, [&](int v, double rowBase) {
        projector_vector::DepthRow16(Work(), v, a, rowBase, c);
    });
}

void CSurfaceProjectorX86::ComputeEdgeFlags(std::uint8_t* flags, const float* depth, int w, int h) {
    if (w < 4 || h < 4) {
        CSurfaceProjector::ComputeEdgeFlags(flags, depth, w, h);
        return;
    }
    // Row 0 has no row above it and is background throughout, so the loop starts at row 1.
    std::memset(flags, surface_flags::kBackground, std::size_t(w));
    for (int y = 1; y < h; ++y) {
        surface_kernels::EdgeFlagsRow(flags, depth, w, h, y);
        // The vertical pass for row y runs after that row's horizontal pass, so rows 0 to y have
        // all been through the latter by then. An image of h = 6 gets it for y = 4 and 5.
        if (y >= 4)
            projector_vector::EdgeFlagsColumns(flags, depth, w, y);
    }
}

// The count n is in 32-bit words, not bytes, and p has to be aligned for them.
std::uint32_t CSurfaceProjectorX86::Fill(void* p, std::uint32_t value, std::size_t n) {
    projector_vector::Fill(static_cast<std::uint32_t*>(p), value, n);
    return value;
}

// Differs from the X86 class in the kernel alone; the 16-bit sampling is inherited.
void CSurfaceProjectorMmx::CompositeLine8(int x0, int x1, int y0, int y1, int z0, int z1,
                                          const std::uint8_t* a, const std::uint8_t* b, int length,
                                          std::uint8_t marker) {
    const int pa[3] = {x0, y0, z0}, pb[3] = {x1, y1, z1};
    surface_kernels::LinePlacement p;
    if (surface_kernels::PlaceLine(Work().shearRows, pa, pb, p))
        projector_vector::CompositeLine8Pairs(Work(), p, a, b, length, marker);
}

bool CSurfaceProjectorMmx::ReadColumns8(std::uint8_t* buffer, CPlaneLineAccess& access, int x0,
                                        int plane, int stack, int channel) {
    int count = 0;
    const TableWord* lines = planeColumns(access, x0, plane, stack, channel, Work(), count);
    if (lines == nullptr)
        return false;
    // The 8 x 8 kernel is given full blocks only; the shortened block at the right edge goes to
    // the general one.
    if (count < kColumnBlock)
        projector_vector::TransposeColumns8(buffer, lines, x0, count, int(Work().H), Work().stride);
    else
        projector_vector::TransposeColumns8By8(buffer, lines, x0, count, int(Work().H),
                                               Work().stride);
    access.Release();
    return true;
}

} // namespace ostra
