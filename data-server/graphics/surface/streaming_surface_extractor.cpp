// CStreamingSurfaceExtractor: the spare-triangle stack, the ring of slice bins, new vertices and
// the pools' preparation.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

namespace ostra {

// Keeps ready stocks of triangle and vertex records, so that emitting a slice takes indices from a
// stock instead of going to the pools for each one. PreparePools must come first, since it empties
// the heaps, reserves the pools and builds the ring. Each emitted row then tops up the triangle
// stack, and NewVertex draws from the bin at m_currentBin. In a bin, the slots below the spare
// word belong to the surface and those from it up to the count are still stock; releasing,
// reserving and recycling all rest on that split.
CStreamingSurfaceExtractor::CStreamingSurfaceExtractor() = default;

// Runs before the base destructor, so the pools that take the records back still exist. After
// ReleaseWorkBuffers both counts are 0 and the loops find nothing to free.
CStreamingSurfaceExtractor::~CStreamingSurfaceExtractor() {
    ReleaseTriangleStack();
    ReleaseRing();
}

bool CStreamingSurfaceExtractor::EnsureTriangleStack(std::int32_t n) {
    if (m_stackCount >= n)
        return true;
    // The stack is filled to its whole capacity, not just to n. With an empty stack n = 50 gives
    // 1050 entries; once pops leave 40, the next request for 50 adds 1010 without reallocating.
    if (m_stackCapacity < n) {
        if (n > std::numeric_limits<std::int32_t>::max() - kStackMargin)
            return false;
        const std::int32_t capacity = n + kStackMargin;
        // A failed realloc leaves the old block valid and m_stack still pointing at it, so the
        // result is tested before it replaces the member.
        void* grown = std::realloc(m_stack, static_cast<std::size_t>(capacity) * sizeof(PoolIndex));
        if (grown == nullptr)
            return false;
        m_stack = static_cast<PoolIndex*>(grown);
        m_stackCapacity = capacity;
    }
    const std::int32_t added = m_stackCapacity - m_stackCount;
    if (!AllocTriangles(m_stack + m_stackCount, added))
        return false;
    // The count moves only after the allocation succeeded. On failure a grown block is kept, but
    // its unfilled entries stay above the count, where neither a pop nor the release reads them.
    m_stackCount += added;
    m_spareTriangles += added;
    return true;
}

void CStreamingSurfaceExtractor::ReleaseTriangleStack() {
    for (std::int32_t i = 0; i < m_stackCount; ++i)
        Triangles().Free(m_stack[i]);
    m_spareTriangles -= m_stackCount;
    std::free(m_stack);
    m_stack = nullptr;
    m_stackCapacity = 0;
    m_stackCount = 0;
}

bool CStreamingSurfaceExtractor::CreateRing(std::int32_t n) {
    // The old ring goes first, so a failure here leaves a ring size of 0, for which
    // ReserveBinSlots returns null.
    ReleaseRing();
    if (n < 1)
        return false;
    m_bins.reset(new (std::nothrow) SliceBin[static_cast<std::size_t>(n)]);
    if (!m_bins)
        return false;
    m_ringSize = n;
    m_currentBin = 0;
    return true;
}

void CStreamingSurfaceExtractor::ReleaseRing() {
    for (std::int32_t b = 0; b < m_ringSize; ++b) {
        SliceBin& bin = m_bins[static_cast<std::size_t>(b)];
        // Starts at the spare word because the slots below it name vertices that the mesh may
        // still use; freeing those would break the surface.
        for (std::int32_t i = bin.GetSpare(); i < bin.GetCount(); ++i)
            Vertices().Free(bin[i]);
        m_allocatedVertices -= bin.GetCount() - bin.GetSpare();
        bin.Reset();
    }
    m_bins.reset();
    m_ringSize = 0;
    m_currentBin = 0;
}

PoolIndex* CStreamingSurfaceExtractor::ReserveBinSlots(std::int32_t n) {
    if (m_ringSize < 1 || n < 0)
        return nullptr;
    SliceBin& bin = m_bins[static_cast<std::size_t>(m_currentBin)];
    const std::int32_t inStock = bin.GetCount() - bin.GetSpare();
    if (inStock < n) {
        const std::int32_t stock = bin.GetCount();
        // Only the shortfall plus the margin is added: with 2 slots in stock and n = 5, 1003 are
        // appended and 1005 are then available.
        const std::int32_t added = n - inStock + kBinMargin;
        PoolIndex* fresh = bin.Append(added);
        if (fresh == nullptr)
            return nullptr;
        if (!AllocVertices(fresh, added)) {
            // Drops the appended slots again, so that no slot below the count is without a vertex
            // record.
            bin.Truncate(stock);
            return nullptr;
        }
    }
    return bin.Data() + bin.GetSpare();
}

bool CStreamingSurfaceExtractor::RecycleBin(std::int32_t b) {
    if (b < 0 || b >= m_ringSize)
        return false;
    SliceBin& bin = m_bins[static_cast<std::size_t>(b)];
    // Overwrites just the handed-out slots. A bin with a stock of 1200 and 300 handed out gets 300
    // fresh records and can hand out 1200 again.
    if (!AllocVertices(bin.Data(), bin.GetSpare()))
        return false;
    bin.SetSpare(0);
    return true;
}

PoolIndex CStreamingSurfaceExtractor::NewVertex(float x, float y, float z, std::uint32_t flags) {
    PoolIndex* slot = ReserveBinSlots(1);
    if (slot == nullptr)
        return kNoRecord;
    SliceBin& bin = m_bins[static_cast<std::size_t>(m_currentBin)];
    SurfaceVertex& v = Vertices()[*slot];
    v = SurfaceVertex{x, y, z, kNoRecord, -1, flags, 0.0f, 0.0f, 0.0f};
    // The slot counts as handed out only now, when its record is filled. ReserveBinSlots itself
    // does not advance the spare word, so two calls in a row return the same slot.
    bin.SetSpare(static_cast<std::int32_t>(slot - bin.Data()) + 1);
    return *slot;
}

bool CStreamingSurfaceExtractor::EmitCellRow(const PoolIndex* const edges[12],
                                             const std::uint8_t* indices, std::int32_t count) {
    // The stack is filled before the base class emits, because the emitters pop without refilling.
    // A count of 5 points spans 4 cells and asks for 40 triangles; a count of 0 asks for -10,
    // which any stack satisfies.
    return EnsureTriangleStack(10 * count - 10) && CIsoSurface::EmitCellRow(edges, indices, count);
}

bool CStreamingSurfaceExtractor::EmitCapCells(const PoolIndex* const points[8],
                                              const std::uint8_t* a, const std::uint8_t* a1,
                                              const std::uint8_t* b, const std::uint8_t* b1,
                                              std::int32_t count) {
    return EnsureTriangleStack(6 * count) && CIsoSurface::EmitCapCells(points, a, a1, b, b1, count);
}

bool CStreamingSurfaceExtractor::CreateQueues() {
    if (!m_surfaceQueue)
        m_surfaceQueue.reset(new (std::nothrow) CVertexQueue);
    if (!m_capQueue)
        m_capQueue.reset(new (std::nothrow) CVertexQueue);
    return m_surfaceQueue && m_capQueue;
}

bool CStreamingSurfaceExtractor::PreparePools() {
    if (!CreateQueues())
        return false;
    for (CVertexQueue* queue : {m_surfaceQueue.get(), m_capQueue.get()}) {
        queue->Empty();
        // The heap is told where the state word lies within a vertex record, so that it can keep a
        // vertex's position in that word.
        queue->SetPositionWords(&Vertices().records, offsetof(SurfaceVertex, state));
    }
    const std::size_t budget = static_cast<std::size_t>(std::max(MaxTriangles, 0));
    VertexPool& vertices = Vertices();
    TrianglePool& triangles = Triangles();
    // The mask rounds the byte count down to a multiple of 4, and the multiplication binds tighter
    // than the mask: a budget of 11 gives 8 bytes here and 20 for the triangles' list.
    if (!vertices.freeList.ReserveBytes(budget & ~std::size_t{3}) ||
        !vertices.inUse.ReserveBytes(budget) ||
        !vertices.records.ReserveBytes(budget * sizeof(SurfaceVertex)) ||
        !triangles.freeList.ReserveBytes(2 * budget & ~std::size_t{3}) ||
        !triangles.inUse.ReserveBytes(2 * budget) ||
        !triangles.records.ReserveBytes(2 * budget * sizeof(SurfaceTriangle)))
        return false;
    const double spacing = GetVoxelSize(2);
    const double depthInSlices = std::max(CollapseDistance, 0.0);
    m_simplificationDepth = static_cast<float>(spacing * depthInSlices);
    // (depth + spacing) / spacing, taken in slices so that a whole depth gives a whole count.
    std::int32_t ring = 2;
    // The upper limit keeps the cast within 32 bits; a depth of 1e6 slices or more also gets 2
    // bins. A depth of 2.5 slices gives ceil(3.5) = 4 bins, and a depth of 0 gives the minimum of
    // 2.
    if (spacing >= 1e-20 && depthInSlices < 1e6)
        ring = std::max<std::int32_t>(2, static_cast<std::int32_t>(std::ceil(depthInSlices + 1)));
    return CreateRing(ring);
}

void CStreamingSurfaceExtractor::ReleaseWorkBuffers() {
    ReleaseTriangleStack();
    ReleaseRing();
}

} // namespace ostra
