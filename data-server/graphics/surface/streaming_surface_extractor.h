// CStreamingSurfaceExtractor: the iso-surface that is extracted slice by slice along z and
// simplified behind the advancing front, so that a large volume never needs its whole
// full-resolution surface in memory. Beside the pools of CIsoSurface it keeps:
//   - a stack of spare triangle records, filled a row ahead (capacity n + 1000), from which the
//     polygon emitters pop;
//   - a ring of slice bins, each a stock of vertex records handed out to the crossings of one
//     slice (topped up by the shortfall + 1000) and recycled once the slice is simplified;
//   - the two vertex heaps of the simplification (surface and cap vertices);
//   - the twelve scratch records of the corners of the polygon being emitted.
//
// Invariants: every stack entry names a triangle in use; every slot of a bin below its stock
// names a vertex in use, the first `handed out` of them given to crossings; the spare-triangle
// and allocated-vertex counters count the records made minus those given back (what the
// emitters took, and what the stack and the bins still hold). A failed allocation is false with
// nothing half-made.
// Per extraction: PreparePools, the rows and NewVertex per slice, SimplifySlice, FinishSurface
// (publishing the mesh and emptying the pools), ReleaseWorkBuffers. Not locked: the pools, the
// stack and the ring belong to the extraction thread; only publication takes the lock.
#pragma once

#include <data-server/graphics/surface/iso_surface.h>
#include <data-server/graphics/surface/vertex_queue.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ostra {

// The vertices of one slice: slots naming vertex records; the count is the stock, the array's
// spare word how many of them were handed out.
using SliceBin = CPageArray<PoolIndex>;

class CStreamingSurfaceExtractor : public CIsoSurface {
public:
    static constexpr int kCornerScratch = 12;
    static constexpr std::int32_t kStackMargin = 1000;
    static constexpr std::int32_t kBinMargin = 1000;

    CStreamingSurfaceExtractor();
    ~CStreamingSurfaceExtractor() override;

    // The heaps, made empty and the pools' address space reserved for the triangle budget B
    // (B vertex and 2B triangle records, nothing committed), the simplification depth, and a
    // ring of ceil((depth + spacing) / spacing) bins, at least 2 (2 for a spacing below 1e-20).
    bool PreparePools();
    // The stack's spares and the ring's stock not handed out go back to the pools.
    void ReleaseWorkBuffers();

    // At least n spare triangles on the stack.
    bool EnsureTriangleStack(std::int32_t n);
    void ReleaseTriangleStack();
    // The top spare triangle, taken off the stack (kNoRecord when it is empty).
    PoolIndex PopSpareTriangle() { return m_stackCount > 0 ? m_stack[--m_stackCount] : kNoRecord; }

    // A new ring of n empty bins, the current one the first.
    bool CreateRing(std::int32_t n);
    void ReleaseRing();
    // The first slot of the current bin not yet handed out, with at least n after it; null when
    // the stock cannot grow.
    PoolIndex* ReserveBinSlots(std::int32_t n);
    // Fresh records into the slots the bin handed out (those vertices now belong to the
    // surface); its handed-out count back to 0.
    bool RecycleBin(std::int32_t bin);
    // A vertex of the current slice at (x, y, z) with the flags, no triangle and in no heap;
    // kNoRecord when none can be had.
    PoolIndex NewVertex(float x, float y, float z, std::uint32_t flags) override;
    // The spare triangles the polygons of a row may need (10 per cell, 6 per square) first.
    bool EmitCellRow(const PoolIndex* const edges[12], const std::uint8_t* indices,
                     std::int32_t count) override;
    bool EmitCapCells(const PoolIndex* const points[8], const std::uint8_t* a,
                      const std::uint8_t* a1, const std::uint8_t* b, const std::uint8_t* b1,
                      std::int32_t count) override;
    // Makes each heap that does not exist yet; true when both exist.
    virtual bool CreateQueues();

    bool BeginExtraction() override { return PreparePools(); }
    void ResetExtraction() override { ReleaseWorkBuffers(); }

    std::int32_t GetStackCount() const { return m_stackCount; }
    std::int32_t GetStackCapacity() const { return m_stackCapacity; }
    const PoolIndex* GetStack() const { return m_stack; }
    std::int32_t GetRingSize() const { return m_ringSize; }
    std::int32_t GetCurrentBin() const { return m_currentBin; }
    void SetCurrentBin(std::int32_t bin) { m_currentBin = bin; }
    SliceBin& Bin(std::int32_t i) { return m_bins[static_cast<std::size_t>(i)]; }
    float GetSimplificationDepth() const { return m_simplificationDepth; }
    CVertexQueue* SurfaceQueue() { return m_surfaceQueue.get(); }
    CVertexQueue* CapQueue() { return m_capQueue.get(); }
    IncidenceScratch& CornerScratch(int k) { return m_cornerScratch[static_cast<std::size_t>(k)]; }

private:
    std::array<IncidenceScratch, kCornerScratch> m_cornerScratch{};
    std::int32_t m_stackCapacity = 0;
    std::int32_t m_ringSize = 0;
    float m_simplificationDepth = 0.0f;
    PoolIndex* m_stack = nullptr; // malloc'd
    std::int32_t m_stackCount = 0;
    std::unique_ptr<CVertexQueue> m_surfaceQueue;
    std::unique_ptr<CVertexQueue> m_capQueue;
    std::unique_ptr<SliceBin[]> m_bins;
    std::int32_t m_currentBin = 0;
};

using CDecimatedIsoSurface = CStreamingSurfaceExtractor;

} // namespace ostra
