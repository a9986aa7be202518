// The surface projector's kernels in the widest vector instructions the processor has (chosen at
// run time, Highway): sampling a line pair into the first crossings, transposed columns, folding
// markers, depth from crossings, the vertical pass of the edge flags and filling. Each gives, bit
// for bit, what the plain kernel of its slot gives (projector_kernels.cpp); the vector classes
// (surface_projector_x86.h) put them in their slots.
#pragma once

#include <data-server/graphics/volume/surface/projector_kernels.h>
#include <data-server/graphics/volume/surface/surface_projector.h>

#include <data-server/recording/image_memory_pool.h>

#include <cstddef>
#include <cstdint>

namespace ostra::projector_vector {

// The pixels of the row the placement names that lie in the image (PixelRange): the first
// crossings of 8-bit samples into the markers, or of 12-bit ones (each taken as at most 4095)
// straight into the hit slices.
void CompositeLine8(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                    const std::uint8_t* a, const std::uint8_t* b, int length, std::uint8_t marker);
// The same two vectors of pixels a pass (the MMX class's form).
void CompositeLine8Pairs(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                         const std::uint8_t* a, const std::uint8_t* b, int length,
                         std::uint8_t marker);
void CompositeLine16(CSurfaceProjector::Working& w, const surface_kernels::LinePlacement& p,
                     const std::uint16_t* a, const std::uint16_t* b, int length,
                     std::uint16_t marker);
// `count` columns from x0 of H lines transposed into buffer[k stride + y].
void TransposeColumns8(std::uint8_t* buffer, const TableWord* lines, int x0, int count, int H,
                       int stride);
// The same in blocks of 8 x 8 bytes (the MMX class's form).
void TransposeColumns8By8(std::uint8_t* buffer, const TableWord* lines, int x0, int count, int H,
                          int stride);
void TransposeColumns16(std::uint16_t* buffer, const TableWord* lines, int x0, int count, int H,
                        int stride);
void MergeHits(CSurfaceProjector::Working& w, int base);
// The depths of row v (ComputeDepth8 / 16) from the row's base a v + l.
void DepthRow8(CSurfaceProjector::Working& w, int v, double a, double rowBase, double c);
void DepthRow16(CSurfaceProjector::Working& w, int v, double a, double rowBase, double c);
// The vertical pass of the edge flags over rows y - 3 ... y (surface_kernels::EdgeFlagsColumns).
void EdgeFlagsColumns(std::uint8_t* flags, const float* depth, int w, int y);
void Fill(std::uint32_t* p, std::uint32_t value, std::size_t n);

// The HWY_* bits the kernels were built for, and the target their dispatch picks now.
std::int64_t CompiledTargets();
std::int64_t DispatchedTarget();

} // namespace ostra::projector_vector
