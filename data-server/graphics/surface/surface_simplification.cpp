// CStreamingSurfaceExtractor: the simplification behind the extraction front. A vertex waits in
// its slice's bin until the bin comes round again (no later cell can touch it), is then
// evaluated by its kind (kind 1 into the surface queue, kind 2 into the cap queue, no triangle:
// state -1, a fan that is not a single disc: state -4 and left alone), and the queues are drained
// cheapest first: the cap queue always, the surface queue once the mesh holds more than
// MaxTriangles, down to TargetTriangles or until a quarter of TargetTriangles is left queued.
// The mesh's triangles are the pool's live ones less the spares on the stack. Every step polls
// for a stop through a counter shared by the process: on every 256th step the progress object is
// asked without waiting, and a stop ends the operation with true.
#include <data-server/graphics/surface/streaming_surface_extractor.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/surface/fan_geometry.h>

namespace ostra {

std::atomic<std::uint32_t>& CStreamingSurfaceExtractor::StepCounter() {
    static std::atomic<std::uint32_t> counter{0};
    return counter;
}

bool CStreamingSurfaceExtractor::poll(CProgressThread* progress) {
    if (progress == nullptr)
        return false;
    const std::uint32_t step = StepCounter().fetch_add(1, std::memory_order_relaxed) + 1;
    return step % 256 == 0 && progress->WaitForStopRequest(0);
}

bool CStreamingSurfaceExtractor::evaluateVertex(PoolIndex v) {
    SurfaceVertex& vertex = Vertices()[v];
    if (vertex.tri == kNoRecord) {
        vertex.state = -1;
        return true;
    }
    const std::uint32_t kind = vertex.flags & SurfaceFlags::kKindMask;
    if (kind != 1 && kind != 2)
        return true;
    float error = 0.0f;
    const std::int32_t result =
        kind == 1 ? EvaluateInteriorVertex(error, v) : EvaluateFaceVertex(error, v);
    Vertices()[v].state = result;
    if (result == kPinched)
        return SplitNonManifoldVertex(v);
    if (result < 0)
        return true;
    CVertexQueue* queue = kind == 1 ? SurfaceQueue() : CapQueue();
    return queue != nullptr && queue->Insert(v, error);
}

bool CStreamingSurfaceExtractor::SplitNonManifoldVertex(PoolIndex v) {
    if (Vertices()[v].state == -1)
        return true;
    TrianglePool& triangles = Triangles();
    // The fan forward from v's triangle: T[k] and the vertex after v in it, R[k]; for an open
    // fan one more, the last triangle's vertex before v.
    PoolIndex fan[kLargestRing], outer[kLargestRing + 1];
    int count = 0;
    bool open = false;
    const PoolIndex first = Vertices()[v].tri;
    for (PoolIndex t = first;;) {
        if (t == kNoRecord || count == kLargestRing)
            return true; // larger fans are never split (their evaluation declines them)
        const SurfaceTriangle& r = triangles[t];
        const int k = CornerOf(r, v);
        if (k < 0)
            return true;
        fan[count] = t;
        outer[count++] = r.v[(k + 1) % 3];
        const PoolIndex next = r.n[(k + 2) % 3];
        if (next == first)
            break;
        if (next == kNoRecord) {
            open = true;
            outer[count] = r.v[(k + 2) % 3];
            break;
        }
        t = next;
    }
    const int n = open ? count + 1 : count;
    // The sides of T at v: entering v (its vertex before v -> v) and leaving it (v -> after).
    const auto entering = [&](PoolIndex t) { return (CornerOf(triangles[t], v) + 2) % 3; };
    const auto leaving = [&](PoolIndex t) { return CornerOf(triangles[t], v); };
    PoolIndex again[4] = {v, kNoRecord, kNoRecord, kNoRecord};
    PoolIndex twice = kNoRecord;
    if (open && n > 2 && outer[n - 1] == outer[0]) {
        // The fan touches itself along v - R[0]: its two ends are joined there.
        twice = outer[0];
        if (Vertices()[twice].state == -1)
            return true;
        const PoolIndex last = fan[count - 1];
        triangles[last].n[entering(last)] = fan[0];
        triangles[fan[0]].n[leaving(fan[0])] = last;
        Vertices()[v].tri = last;
        Vertices()[twice].tri = last;
    } else {
        int j = -1, m = -1;
        for (int a = 0; a < n && j < 0; ++a)
            for (int b = a + 2; b < n; ++b)
                if (outer[a] == outer[b]) {
                    j = a;
                    m = b;
                    break;
                }
        if (j < 0)
            return true; // no side passed twice: left alone
        twice = outer[j];
        if (Vertices()[twice].state == -1)
            return true;
        PoolIndex made[2];
        if (!AllocVertices(made, 2))
            return false;
        const PoolIndex vCopy = made[0], rCopy = made[1];
        Vertices()[vCopy] = Vertices()[v];
        Vertices()[rCopy] = Vertices()[twice];
        // T[j] ... T[m - 1] keep v and close between T[m - 1] and T[j].
        triangles[fan[m - 1]].n[entering(fan[m - 1])] = fan[j];
        triangles[fan[j]].n[leaving(fan[j])] = fan[m - 1];
        // The rest, T[m] ... T[j - 1] round the fan, closes between T[m] and T[j - 1] where
        // they are.
        const PoolIndex tm = m < count ? fan[m] : kNoRecord;
        const PoolIndex tj = j > 0 ? fan[j - 1] : (open ? kNoRecord : fan[count - 1]);
        if (tm != kNoRecord)
            triangles[tm].n[leaving(tm)] = tj;
        if (tj != kNoRecord)
            triangles[tj].n[entering(tj)] = tm;
        // R[j] becomes R' around its other side: back from T[m], and forward from T[j - 1]
        // when the walk met a gap.
        bool closed = false;
        if (tm != kNoRecord)
            for (PoolIndex t = tm, step = 0; t != kNoRecord && step < 64; ++step) {
                SurfaceTriangle& r = triangles[t];
                const int k = CornerOf(r, twice);
                if (k < 0)
                    break;
                r.v[k] = rCopy;
                t = r.n[k]; // across R[j] -> the vertex after it
                if (t == tm) {
                    closed = true;
                    break;
                }
            }
        if (!closed && tj != kNoRecord)
            for (PoolIndex t = tj, step = 0; t != kNoRecord && step < 64; ++step) {
                SurfaceTriangle& r = triangles[t];
                const int k = CornerOf(r, twice);
                if (k < 0)
                    break;
                r.v[k] = rCopy;
                t = r.n[(k + 2) % 3];
            }
        // v becomes v' in that part.
        for (int i = m; i < count; ++i)
            triangles[fan[i]].v[CornerOf(triangles[fan[i]], v)] = vCopy;
        for (int i = 0; i < j; ++i)
            triangles[fan[i]].v[CornerOf(triangles[fan[i]], v)] = vCopy;
        Vertices()[v].tri = fan[m - 1];
        Vertices()[twice].tri = fan[m - 1];
        const PoolIndex otherSide = tm != kNoRecord ? tm : tj;
        Vertices()[vCopy].tri = otherSide;
        Vertices()[rCopy].tri = otherSide;
        Vertices()[vCopy].state = -1;
        Vertices()[rCopy].state = -1;
        again[1] = vCopy;
        again[2] = rCopy;
    }
    Vertices()[v].state = -1;
    // R[j] leaves its queue and is evaluated again only when it was queued.
    SurfaceVertex& r = Vertices()[twice];
    const std::uint32_t kind = r.flags & SurfaceFlags::kKindMask;
    CVertexQueue* queue = kind == 1 ? SurfaceQueue() : kind == 2 ? CapQueue() : nullptr;
    if (r.state >= 0 && queue != nullptr) {
        (void)queue->RemoveAt(r.state);
        Vertices()[twice].state = -1;
        again[3] = twice;
    }
    for (const PoolIndex x : again)
        if (x != kNoRecord && !evaluateVertex(x))
            return false;
    return true;
}

CStreamingSurfaceExtractor::Pass
CStreamingSurfaceExtractor::evaluateBin(SliceBin& bin, CProgressThread* progress) {
    for (std::int32_t i = 0; i < bin.GetSpare(); ++i) {
        const PoolIndex v = bin[i];
        if (v == kNoRecord || !Vertices().IsInUse(v) || Vertices()[v].state >= 0)
            continue;
        if (!evaluateVertex(v))
            return Pass::kFailed;
        if (poll(progress))
            return Pass::kStopped;
    }
    return Pass::kContinue;
}

CStreamingSurfaceExtractor::Pass CStreamingSurfaceExtractor::drainCaps(CProgressThread* progress) {
    CVertexQueue* caps = CapQueue();
    while (caps != nullptr && caps->GetCount() > 0) {
        const PoolIndex v = caps->RemoveAt(0);
        Vertices()[v].state = -1;
        if (!RemoveFaceVertex(v))
            return Pass::kFailed;
        if (poll(progress))
            return Pass::kStopped;
    }
    return Pass::kContinue;
}

CStreamingSurfaceExtractor::Pass
CStreamingSurfaceExtractor::drainSurface(CProgressThread* progress) {
    CVertexQueue* surface = SurfaceQueue();
    const std::int32_t floor = std::max(TargetTriangles, 0);
    while (surface != nullptr && surface->GetCount() > floor / 4 &&
           GetMeshTriangleCount() > floor) {
        const PoolIndex v = surface->RemoveAt(0);
        Vertices()[v].state = -1;
        if (!RemoveInteriorVertex(v))
            return Pass::kFailed;
        if (poll(progress))
            return Pass::kStopped;
    }
    return Pass::kContinue;
}

bool CStreamingSurfaceExtractor::SimplifySlice(std::int32_t s, CProgressThread* progress) {
    const float dz = GetVoxelSize(2);
    const float slice = static_cast<float>(s);
    return SimplifySlab((slice - 0.001f) * dz, (slice + 0.999f) * dz,
                        GetSimplificationDepth() - 0.002f * dz, progress);
}

bool CStreamingSurfaceExtractor::SimplifySlab(float zLow, float zHigh, float depthLimit,
                                              CProgressThread* progress) {
    if (GetRingSize() < 1)
        return false;
    if (depthLimit > 0.0f) {
        // The small features near the front, before their bins are evaluated.
        const std::int32_t current = GetCurrentBin();
        const std::int32_t previous = (current + GetRingSize() - 1) % GetRingSize();
        for (const std::int32_t b : {current, previous}) {
            SliceBin& bin = Bin(b);
            for (std::int32_t i = 0; i < bin.GetSpare(); ++i) {
                const PoolIndex v = bin[i];
                if (v == kNoRecord || !Vertices().IsInUse(v))
                    continue;
                const SurfaceVertex& r = Vertices()[v];
                const bool near = b == current ? r.z < zHigh : r.z >= zLow;
                if (!near || r.tri == kNoRecord || (r.flags & SurfaceFlags::kKindMask) != 1 ||
                    (r.flags & SurfaceFlags::kFaceMask) != 0)
                    continue;
                if (!CollapseSmallVertex(v, depthLimit))
                    return false;
                if (poll(progress))
                    return true;
            }
        }
    }
    SetCurrentBin((GetCurrentBin() + 1) % GetRingSize());
    Pass pass = evaluateBin(Bin(GetCurrentBin()), progress);
    if (pass == Pass::kContinue)
        pass = drainCaps(progress);
    if (pass == Pass::kContinue && GetMeshTriangleCount() > std::max(MaxTriangles, 0))
        pass = drainSurface(progress);
    if (pass == Pass::kFailed)
        return false;
    if (pass == Pass::kStopped)
        return true;
    // The slots of vertices removed meanwhile are cleared before any record is reused.
    for (std::int32_t b = 0; b < GetRingSize(); ++b) {
        if (b == GetCurrentBin())
            continue;
        SliceBin& bin = Bin(b);
        for (std::int32_t i = 0; i < bin.GetSpare(); ++i)
            if (bin[i] != kNoRecord &&
                (!Vertices().IsInUse(bin[i]) || Vertices()[bin[i]].tri == kNoRecord))
                bin[i] = kNoRecord;
    }
    (void)RecycleBin(GetCurrentBin());
    return true;
}

bool CStreamingSurfaceExtractor::SimplifyAll(CProgressThread* progress) {
    for (std::int32_t b = 0; b < GetRingSize(); ++b) {
        const Pass pass = evaluateBin(Bin(b), progress);
        if (pass != Pass::kContinue)
            return pass == Pass::kStopped;
    }
    ReleaseTriangleStack();
    ReleaseRing();
    VertexPool& vertices = Vertices();
    for (PoolIndex v = 0; v < static_cast<PoolIndex>(vertices.records.GetCount()); ++v) {
        if (!Vertices().IsInUse(v) || Vertices()[v].state >= 0 || Vertices()[v].tri == kNoRecord)
            continue;
        if (!evaluateVertex(v))
            return false;
        if (poll(progress))
            return true;
    }
    Pass pass = drainCaps(progress);
    if (pass == Pass::kContinue)
        pass = drainSurface(progress);
    return pass != Pass::kFailed;
}

bool CStreamingSurfaceExtractor::AdvanceRing() {
    if (GetRingSize() < 1)
        return false;
    SetCurrentBin((GetCurrentBin() + 1) % GetRingSize());
    return RecycleBin(GetCurrentBin());
}

bool CStreamingSurfaceExtractor::PublishMesh() {
    ReleaseWorkBuffers(); // the spares would be published as triangles
    const auto extent = [this](int axis) {
        return static_cast<float>(GetDimension(axis) - 1) * GetVoxelSize(axis);
    };
    return BuildSurfaceData(extent(0), extent(1), extent(2));
}

bool CStreamingSurfaceExtractor::FinishSurface(CProgressThread* progress) {
    return SimplifyAll(progress) && PublishMesh(); // after a stop too
}

bool CStreamingSurfaceExtractor::FinishSlab(std::int32_t z, CProgressThread* progress) {
    return SimplifySlice(z, progress);
}

bool CStreamingSurfaceExtractor::FinishExtraction(CProgressThread* progress) {
    return FinishSurface(progress);
}

} // namespace ostra
