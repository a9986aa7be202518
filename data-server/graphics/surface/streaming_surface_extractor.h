// CStreamingSurfaceExtractor: the iso-surface that is extracted slice by slice along z and
// simplified behind the advancing front, so that a large volume never needs its whole
// full-resolution surface in memory. Beside the pools of CIsoSurface it keeps:
//   - a stack of spare triangle records, filled a row ahead (capacity n + 1000), from which the
//     polygon emitters pop;
//   - a ring of slice bins, each a stock of vertex records handed out to the crossings of one
//     slice (topped up by the shortfall + 1000) and recycled once the slice is simplified;
//   - the two vertex heaps of the simplification (surface and cap vertices);
//   - the twelve scratch records of the corners of the polygon being emitted.
// Its triangles form a linked mesh while they are emitted (linked_mesh_building.cpp): each knows
// its neighbour across each edge (two triangles sharing an edge run it in opposite directions),
// each vertex one triangle holding it. A lone triangle, quadrilateral or pentagon of a case is
// linked through fan walks around its corners; the polygons of the other cases, between
// BeginListed and EndListed, through the corners' scratch lists of the triangles each had and
// those made at it (its tri names the scratch slot meanwhile).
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

#include <data-server/graphics/device/processor_features.h>
#include <data-server/graphics/surface/iso_surface.h>
#include <data-server/graphics/surface/vertex_queue.h>

#include <array>
#include <atomic>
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

    // What an evaluation answers (and the caller stores in the vertex's state).
    static constexpr std::int32_t kEvaluated = 0;
    static constexpr std::int32_t kLoneTriangleWaits = -2; // a neighbour is not evaluated yet
    static constexpr std::int32_t kRingTooLarge = -3;
    static constexpr std::int32_t kPinched = -4; // the ring passes one neighbour twice
    // Rings of this many entries or more are declined.
    static constexpr int kLargestRing = 20;

    // The processor-family-6 build collapses small features; the ordinary build (collapse off)
    // never finds a vertex small and declines a border ring that reaches 20 entries already
    // while it walks back to the fan's first triangle.
    explicit CStreamingSurfaceExtractor(bool smallFeatureCollapse = IsProcessorFamily6() != 0);
    ~CStreamingSurfaceExtractor() override;
    bool CollapsesSmallFeatures() const { return m_smallFeatureCollapse; }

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

    // ---- the linked mesh: the cases' emitter ----
    // (a, b, c), linked through fan walks; a, b and c take it.
    virtual void AddTriangleFan(PoolIndex a, PoolIndex b, PoolIndex c);
    // Two triangles by the shorter diagonal, linked to each other and through fan walks: along
    // a-c P = (a, b, c), Q = (a, c, d), b takes P and a, c, d take Q; along b-d P = (a, b, d),
    // Q = (b, c, d), a takes P and b, c, d take Q.
    virtual void AddQuadFan(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d);
    // (V0, V1, V2), (V2, V3, V0), (V3, V4, V0), linked; V1 takes the first, V0, V2, V3 the
    // second, V4 the third.
    virtual void AddPentagonFan(const PoolIndex* v);
    // The same cut as the streamed build's, linked through the corners' scratch lists (a corner
    // outside a listed cell: through its fan), each triangle added to its corners' lists.
    virtual void AddTriangleListed(PoolIndex a, PoolIndex b, PoolIndex c);
    virtual void AddQuadListed(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d);
    virtual void AddPolygonListed(int n, const PoolIndex* v);
    void AddPentagon(const PoolIndex* v) { AddPolygonListed(5, v); }
    void AddHexagon(const PoolIndex* v) { AddPolygonListed(6, v); }
    void Add9Gon(const PoolIndex* v) { AddPolygonListed(9, v); }
    void Add12Gon(const PoolIndex* v) { AddPolygonListed(12, v); }

    void AddTriangleDirect(PoolIndex a, PoolIndex b, PoolIndex c) override {
        AddTriangleFan(a, b, c);
    }
    void AddQuadDirect(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override {
        AddQuadFan(a, b, c, d);
    }
    void AddPentagonDirect(const PoolIndex* five) override { AddPentagonFan(five); }
    // Each corner's tri becomes its scratch slot, the list holding its old tri (none when it had
    // none); EndListed gives each corner back a triangle of its list.
    void BeginListed(const PoolIndex* corners, int count) override;
    void AddTriangle(PoolIndex a, PoolIndex b, PoolIndex c) override { AddTriangleListed(a, b, c); }
    void AddQuad(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override {
        AddQuadListed(a, b, c, d);
    }
    void AddPolygon(int n, const PoolIndex* corners) override { AddPolygonListed(n, corners); }
    void EndListed(const PoolIndex* corners, int count) override;

    // ---- evaluation of a vertex for removal ----
    // The walk around a vertex gives its ring of neighbours: for a closed fan each triangle's
    // corner before it, for an open one (the vertex on the mesh border, whose tri then becomes
    // the fan's first triangle) the first triangle's corner after it and then each triangle's
    // corner before it.
    // The volume the retriangulation of the hole would sweep (ears of least volume clipped
    // first); kEvaluated with `error`, or a code that declines.
    virtual std::int32_t EvaluateInteriorVertex(float& error, PoolIndex v);
    // The hole in the box face flattened: minus the sum of the signed ear values in the face's
    // plane, the largest float when the ring has a reflex corner.
    virtual std::int32_t EvaluateFaceVertex(float& error, PoolIndex v);
    // Whether every neighbour lies within `distance` (a ring the evaluations decline: false).
    virtual bool IsSmallVertex(PoolIndex v, float distance);

    // ---- removal of a vertex ----
    // The fan around v deleted and its hole filled ear by ear (ears of least volume first; for
    // a face vertex, of least signed face value), the freed records back to the pools; then each
    // neighbour that was queued is evaluated again at once and its key changed where it stands
    // (it goes behind queued vertices of an equal key, as if taken out and inserted again), or it
    // is taken out when the evaluation declines it; a neighbour left without a triangle is freed.
    // False for a vertex not in use, a fan of more than 19 triangles (the mesh then untouched) or
    // a failed split; true at once for a vertex without a triangle.
    virtual bool RemoveInteriorVertex(PoolIndex v);
    virtual bool RemoveFaceVertex(PoolIndex v);
    // Removed like an interior vertex when IsSmallVertex says so, the queues left alone (the
    // ordinary build: nothing, true).
    virtual bool CollapseSmallVertex(PoolIndex v, float distance);

    // ---- the simplification behind the front ----
    // The vertex evaluated by its kind into its queue (see the file comment of
    // surface_simplification.cpp); false when the queue or a split fails.
    bool EvaluateQueuedVertex(PoolIndex v) { return evaluateVertex(v); }
    // SimplifySlab with the bounds (s - 0.001) sz, (s + 0.999) sz and the depth limit
    // depth - 0.002 sz, in float.
    bool SimplifySlice(std::int32_t s, CProgressThread* progress);
    bool SimplifySlab(float zLow, float zHigh, float depthLimit, CProgressThread* progress);
    bool DecimateSlab(float zLow, float zHigh, float depthLimit, CProgressThread* progress) {
        return SimplifySlab(zLow, zHigh, depthLimit, progress);
    }
    // Every vertex left evaluated, the ring and the stack released, the cap queue drained and the
    // surface queue drained to TargetTriangles (or a quarter of it left queued).
    bool SimplifyAll(CProgressThread* progress);
    // SimplifyAll, then the mesh published with the extents ((D - 1) sx, (F - 1) sy,
    // (E - 1) sz).
    bool FinishSurface(CProgressThread* progress);
    // A vertex whose fan passes one side v - R twice (two sheets meet there) is split with R into
    // two vertices each, so that each part is a single disc; an open fan that touches itself
    // along v - R is closed there. The vertices are evaluated again (which may split again).
    // True also when nothing is done (v or R not evaluated yet, a fan of more than 20
    // triangles, no side passed twice); false when no vertex records can be had.
    bool SplitNonManifoldVertex(PoolIndex v);
    bool SplitPinchedVertex(PoolIndex v) { return SplitNonManifoldVertex(v); }

    // Without simplifying: the next bin of the ring current, its handed-out vertices left to
    // the mesh and fresh records in their slots; and the mesh published as it stands (the
    // spares and the stock back to the pools first).
    bool AdvanceRing();
    bool PublishMesh();

    // SimplifySlice (z).
    bool FinishSlab(std::int32_t z, CProgressThread* progress) override;
    // FinishSurface.
    bool FinishExtraction(CProgressThread* progress) override;

    // Steps of the simplification that poll for a stop, shared by every surface of the process.
    static std::atomic<std::uint32_t>& StepCounter();

    bool BeginExtraction() override { return PreparePools(); }
    void ResetExtraction() override { ReleaseWorkBuffers(); }

    std::int32_t GetStackCount() const { return m_stackCount; }
    // The mesh's triangles: those in use less the spares on the stack.
    std::int32_t GetMeshTriangleCount() { return Triangles().live - m_stackCount; }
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
    // The triangle whose open slot `slot` holds the edge b -> a, found by walking a's fan from
    // `start` across the edges entering a; false when the walk ends elsewhere.
    bool findEntering(PoolIndex start, PoolIndex a, PoolIndex b, PoolIndex& t, int& slot);
    // The same from a's fan or, for a corner of a listed cell, from each triangle of its list.
    bool findOuter(PoolIndex a, PoolIndex b, PoolIndex& t, int& slot);
    // A spare triangle (a, b, c) with no neighbours (kNoRecord when the stack is empty).
    PoolIndex newTriangle(PoolIndex a, PoolIndex b, PoolIndex c);
    // Edge `slot` of t linked to its outer neighbour, if any (found through the fan walk).
    void linkOuter(PoolIndex t, int slot);
    // Edge `slot` of t linked to the open slot `outerSlot` of `outer`.
    void link(PoolIndex t, int slot, PoolIndex outer, int outerSlot);
    // t as the vertex's triangle, or added to its scratch list in a listed cell.
    void attach(PoolIndex vertex, PoolIndex t);

    struct Ring {
        PoolIndex r[kLargestRing];
        int n = 0;
        bool open = false;
    };
    // The ring of v (see above); kRingTooLarge for 20 entries or more or a fan that never ends.
    std::int32_t walkRing(PoolIndex v, Ring& ring);
    // Whether two entries at least two apart are the same vertex.
    static bool passesTwice(const Ring& ring);

    enum class Removal { kInterior, kFace, kCollapse };
    bool removeVertex(PoolIndex v, Removal how);
    // Whether a and b share a triangle outside the hole being filled (a's fan walked both ways
    // from its triangle).
    bool joinedOutside(PoolIndex a, PoolIndex b);
    // The word of triangle `from` that names `to`, or the scratch word (no such triangle or
    // link).
    PoolIndex* linkTo(PoolIndex from, PoolIndex to);
    bool evaluateVertex(PoolIndex v);
    // A step done: true when a stop was found (every 256th step, with a progress object).
    static bool poll(CProgressThread* progress);
    // The collapses of the pre-pass; the evaluations of a bin; the queue drains.
    enum class Pass { kContinue, kStopped, kFailed };
    Pass evaluateBin(SliceBin& bin, CProgressThread* progress);
    Pass drainCaps(CProgressThread* progress);
    Pass drainSurface(CProgressThread* progress);

    bool m_smallFeatureCollapse;
    // Where a write to the back link of a missing neighbour goes.
    PoolIndex m_scratchLink = kNoRecord;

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
