// CStreamedIsoSurface: the lists of the last slabs, the normals, the polygons and the drawing of
// each triangle one slab behind the extraction front.
#include <data-server/graphics/surface/streamed_iso_surface.h>

#include <data-server/core/worker_thread.h>
#include <data-server/graphics/device/direct3d_context.h>

#include <cmath>
#include <limits>

namespace ostra {

namespace {

// The unit normal of a cap triangle's one box face, by its face bit.
struct AxisNormal {
    // Compared with all of a vertex's face bits at once, so an entry matches only a vertex on
    // exactly one face.
    std::uint32_t face;
    float x, y, z;
};
constexpr AxisNormal kFaceNormals[6] = {
    {SurfaceFlags::kFaceXMin, -1, 0, 0}, {SurfaceFlags::kFaceXMax, 1, 0, 0},
    {SurfaceFlags::kFaceYMin, 0, -1, 0}, {SurfaceFlags::kFaceYMax, 0, 1, 0},
    {SurfaceFlags::kFaceZMin, 0, 0, -1}, {SurfaceFlags::kFaceZMax, 0, 0, 1},
};

// Every flag bit of the box faces the drawing treats as one (the six faces and the two bits
// beside them).
constexpr std::uint32_t kAnyFace = 0xFF0;

struct Normal {
    float x, y, z;
};

// (V0 - V1) x (V0 - V2) of the triangle's corners.
Normal crossOf(const SurfaceVertex& a, const SurfaceVertex& b, const SurfaceVertex& c) {
    // The corner order sets the sign: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and swapping the
    // last two turns it round.
    const float ux = a.x - b.x, uy = a.y - b.y, uz = a.z - b.z;
    const float wx = a.x - c.x, wy = a.y - c.y, wz = a.z - c.z;
    return {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
}

// The flat normal of a cap triangle, false when it has none (drawn smooth then).
bool capNormal(const SurfaceVertex& a, const SurfaceVertex& b, const SurfaceVertex& c, Normal& n) {
    // Only the first corner's faces are looked at; the other two count in the fallback alone,
    // through their positions.
    const std::uint32_t faces = a.flags & SurfaceFlags::kFaceMask;
    for (const AxisNormal& f : kFaceNormals)
        if (faces == f.face) {
            n = {f.x, f.y, f.z};
            return true;
        }
    // V0 on a box edge or corner: the triangle's own normal, snapped to its largest axis.
    const Normal m = crossOf(a, b, c);
    // The comparisons are strict, so one axis must win outright: (0.2, -3, 1) becomes (0, -1, 0),
    // while (2, 2, 0) or a zero cross product matches no branch and returns false.
    const float ax = std::fabs(m.x), ay = std::fabs(m.y), az = std::fabs(m.z);
    if (ax > ay && ax > az)
        n = {m.x >= 0 ? 1.0f : -1.0f, 0, 0};
    else if (ay > ax && ay > az)
        n = {0, m.y >= 0 ? 1.0f : -1.0f, 0};
    else if (az > ax && az > ay)
        n = {0, 0, m.z >= 0 ? 1.0f : -1.0f};
    else
        return false;
    return true;
}

bool isFrontBuffer(GLint buffer) {
    return buffer == GL_FRONT_LEFT || buffer == GL_FRONT_RIGHT || buffer == GL_FRONT ||
           buffer == GL_FRONT_AND_BACK;
}

} // namespace

// A function-local static is initialised once, even when several threads make the first call
// together.
std::atomic<std::uint32_t>& CStreamedIsoSurface::StopQueryCounter() {
    static std::atomic<std::uint32_t> counter{0};
    return counter;
}

CStreamedIsoSurface::CStreamedIsoSurface() = default;

CStreamedIsoSurface::~CStreamedIsoSurface() {
    ResetExtraction();
}

void CStreamedIsoSurface::SetOpenGlOutput(const CGlLibrary* gl) {
    m_gl = gl;
    // Cleared before the null test, so no pointer of an earlier binding outlives a change of
    // output.
    m_glBegin = nullptr;
    m_glEnd = nullptr;
    m_glNormal = nullptr;
    m_glVertex = nullptr;
    if (gl == nullptr)
        return;
    const GlEntryPoints& e = gl->Entries();
    m_glBegin = e.Gl<BeginFunction>(GlEntryPoints::k_glBegin);
    m_glEnd = e.Gl<EndFunction>(GlEntryPoints::k_glEnd);
    m_glNormal = e.Gl<Vertex3f>(GlEntryPoints::k_glNormal3f);
    m_glVertex = e.Gl<Vertex3f>(GlEntryPoints::k_glVertex3f);
    // One missing entry switches the whole output off, because DrawTriangle and present test only
    // m_gl before they call through these pointers.
    if (m_glBegin == nullptr || m_glEnd == nullptr || m_glNormal == nullptr ||
        m_glVertex == nullptr)
        m_gl = nullptr; // an unbound binding draws nothing
}

void CStreamedIsoSurface::SetDirect3dOutput(CDirect3dContext* d3d) {
    m_d3d = d3d;
}

bool CStreamedIsoSurface::allocate(bool vertices, PoolIndex* destination, std::int32_t n) {
    return vertices ? AllocVertices(destination, n) : AllocTriangles(destination, n);
}

PoolIndex* CStreamedIsoSurface::reserve(CPageArray<PoolIndex>& list, bool vertices,
                                        std::int32_t n) {
    const std::int32_t used = list.GetSpare();
    const std::int32_t prepared = list.GetCount() - used;
    // With 100 entries, 40 of them used, and n = 80, 60 are prepared: 80 - 60 + 1000 = 1020 are
    // appended, and the result points at entry 40.
    if (prepared < n) {
        const std::int32_t count = list.GetCount();
        // Formed in 64 bits, since n plus the margin can pass the 32-bit range; the next test
        // keeps the new count within it too.
        const std::int64_t added = std::int64_t{n} - prepared + kListMargin;
        if (added > std::numeric_limits<std::int32_t>::max() - count)
            return nullptr;
        PoolIndex* fresh = list.Append(static_cast<std::int32_t>(added));
        if (fresh == nullptr)
            return nullptr;
        if (!allocate(vertices, fresh, static_cast<std::int32_t>(added))) {
            // Takes off the entries that got no record, so that every entry left still names a
            // record in use.
            list.Truncate(count);
            return nullptr;
        }
    }
    // Read after any growth, because growing may move the list's storage. For the same reason the
    // pointer holds only until the list grows again.
    return list.Data() + used;
}

PoolIndex* CStreamedIsoSurface::ReserveVertices(std::int32_t n) {
    return reserve(m_vertexLists[m_currentVertexList], true, n);
}

PoolIndex* CStreamedIsoSurface::ReserveTriangles(std::int32_t n) {
    return reserve(m_triangleLists[m_currentTriangleList], false, n);
}

template <class T>
bool CStreamedIsoSurface::refill(CPageArray<PoolIndex>& list, RecordPool<T>& pool) {
    const std::int32_t used = list.GetSpare();
    // Freeing before allocating lets the pool hand the same records out again instead of growing.
    // Triangles that drawList has already freed are skipped by Free, so none enters the free list
    // twice.
    for (std::int32_t i = 0; i < used; ++i)
        pool.Free(list[i]);
    if (!allocate(std::is_same_v<T, SurfaceVertex>, list.Data(), used)) {
        release(list, pool, used); // the used ones are free already
        return false;
    }
    list.SetSpare(0);
    return true;
}

template <class T>
void CStreamedIsoSurface::release(CPageArray<PoolIndex>& list, RecordPool<T>& pool,
                                  std::int32_t from) {
    // Entries before `from` must have been freed by the caller: the reset drops their indices, and
    // a record still in use would then stay so until the pool is reset.
    for (std::int32_t i = from; i < list.GetCount(); ++i)
        pool.Free(list[i]);
    list.Reset();
}

bool CStreamedIsoSurface::RefillVertexList(std::int32_t i) {
    return i >= 0 && i < 3 && refill(m_vertexLists[i], Vertices());
}

bool CStreamedIsoSurface::RefillTriangleList(std::int32_t i) {
    return i >= 0 && i < 2 && refill(m_triangleLists[i], Triangles());
}

std::int32_t CStreamedIsoSurface::GetPreparedVertexCount() const {
    std::int32_t prepared = 0;
    for (const CPageArray<PoolIndex>& list : m_vertexLists)
        prepared += list.GetCount() - list.GetSpare();
    return prepared;
}

PoolIndex CStreamedIsoSurface::NewVertex(float x, float y, float z, std::uint32_t flags) {
    PoolIndex* slot = ReserveVertices(1);
    if (slot == nullptr)
        return kNoRecord;
    CPageArray<PoolIndex>& list = m_vertexLists[m_currentVertexList];
    // The whole record is written, because a reused one holds its former contents. The normal must
    // start at zero, since AddTriangle only adds to it.
    Vertices()[*slot] = SurfaceVertex{x, y, z, kNoRecord, -1, flags, 0.0f, 0.0f, 0.0f};
    list.SetSpare(list.GetSpare() + 1);
    return *slot;
}

bool CStreamedIsoSurface::EmitCellRow(const PoolIndex* const edges[12], const std::uint8_t* indices,
                                      std::int32_t count) {
    // Reserved for the whole row at once, because emitTriangle takes entries without a bounds
    // check. A count of 5 points makes 4 cells and so 40 records. When the pool cannot grow, the
    // row is not started.
    return ReserveTriangles(10 * (count - 1)) != nullptr &&
           CIsoSurface::EmitCellRow(edges, indices, count);
}

bool CStreamedIsoSurface::EmitCapCells(const PoolIndex* const points[8], const std::uint8_t* a,
                                       const std::uint8_t* a1, const std::uint8_t* b,
                                       const std::uint8_t* b1, std::int32_t count) {
    return ReserveTriangles(6 * count) != nullptr &&
           CIsoSurface::EmitCapCells(points, a, a1, b, b1, count);
}

void CStreamedIsoSurface::emitTriangle(PoolIndex a, PoolIndex b, PoolIndex c) {
    CPageArray<PoolIndex>& list = m_triangleLists[m_currentTriangleList];
    // Relies on an earlier ReserveTriangles: with every prepared entry used, this would read past
    // the list's count.
    const PoolIndex t = list[list.GetSpare()];
    list.SetSpare(list.GetSpare() + 1);
    SurfaceTriangle& r = Triangles()[t];
    r = SurfaceTriangle{{a, b, c}, {kNoRecord, kNoRecord, kNoRecord}, 0, 0};
    // The normal is added now, not when drawing, so that by the time a triangle is drawn its
    // neighbours in the next slab have added theirs as well.
    AddTriangle(t);
}

void CStreamedIsoSurface::AddTriangle3(PoolIndex a, PoolIndex b, PoolIndex c) {
    emitTriangle(a, b, c);
}

void CStreamedIsoSurface::AddQuad(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) {
    SplitQuadrilateral(a, b, c, d, Vertices(),
                       [this](PoolIndex p, PoolIndex q, PoolIndex r) { emitTriangle(p, q, r); });
}

void CStreamedIsoSurface::addPolygon(int n, const PoolIndex* corners) {
    // Cutting n corners by diagonals gives n - 2 triangles, so a 12-corner polygon takes 10
    // records, the number EmitCellRow reserves for one cell.
    TriangulatePolygon(n, corners, Vertices(),
                       [this](PoolIndex p, PoolIndex q, PoolIndex r) { emitTriangle(p, q, r); });
}

void CStreamedIsoSurface::AddTriangle(PoolIndex triangle) {
    const SurfaceTriangle& t = Triangles()[triangle];
    SurfaceVertex& a = Vertices()[t.v[0]];
    SurfaceVertex& b = Vertices()[t.v[1]];
    SurfaceVertex& c = Vertices()[t.v[2]];
    const Normal n = crossOf(a, b, c);
    const float squared = n.x * n.x + n.y * n.y + n.z * n.z;
    // Without this a degenerate triangle would divide by zero and put infinities or NaN into
    // vertices that its neighbours share.
    if (squared == 0.0f)
        return;
    // Scaled to unit length, so a small triangle weighs as much as a large one in the vertex's
    // sum.
    const float inverse = 1.0f / std::sqrt(squared);
    const float x = n.x * inverse, y = n.y * inverse, z = n.z * inverse;
    for (SurfaceVertex* v : {&a, &b, &c}) {
        v->nx += x;
        v->ny += y;
        v->nz += z;
    }
}

void CStreamedIsoSurface::DrawTriangle(PoolIndex triangle) {
    ++m_drawn;
    const SurfaceTriangle& t = Triangles()[triangle];
    const SurfaceVertex* v[3] = {&Vertices()[t.v[0]], &Vertices()[t.v[1]], &Vertices()[t.v[2]]};
    Normal flat{0, 0, 0};
    const bool cap = (v[0]->flags & kAnyFace) != 0 && (v[1]->flags & kAnyFace) != 0 &&
                     (v[2]->flags & kAnyFace) != 0 && capNormal(*v[0], *v[1], *v[2], flat);
    if (m_gl != nullptr) {
        // Expects a batch to be open already. With a limit of 1000, triangles 1 to 1000 share it,
        // and number 1001 closes it, opens another and counts as its first.
        if (m_batchCount < m_batchLimit) {
            ++m_batchCount;
        } else {
            // This triangle opens the next batch.
            m_glEnd();
            m_glBegin(GL_TRIANGLES);
            m_batchCount = 1;
        }
        // OpenGL keeps the current normal until the next one is set, so a single call covers all
        // three corners of a flat triangle.
        if (cap) {
            m_glNormal(flat.x, flat.y, flat.z);
            for (const SurfaceVertex* p : v)
                m_glVertex(p->x, p->y, p->z);
        } else {
            for (const SurfaceVertex* p : v) {
                m_glNormal(p->nx, p->ny, p->nz);
                m_glVertex(p->x, p->y, p->z);
            }
        }
    }
    if (m_d3d != nullptr) {
        LitVertex lit[3];
        for (int k = 0; k < 3; ++k)
            lit[k] = cap ? LitVertex{v[k]->x, v[k]->y, v[k]->z, flat.x, flat.y, flat.z}
                         : LitVertex{v[k]->x, v[k]->y, v[k]->z, v[k]->nx, v[k]->ny, v[k]->nz};
        (void)m_d3d->DrawTriangleList(lit, 3);
    }
}

bool CStreamedIsoSurface::drawList(std::int32_t i, CProgressThread* progress) {
    CPageArray<PoolIndex>& list = m_triangleLists[i];
    TrianglePool& triangles = Triangles();
    const std::int32_t used = list.GetSpare();
    for (std::int32_t k = 0; k < used; ++k) {
        DrawTriangle(list[k]);
        // The record is free from here on, but its index stays in the list until the refill;
        // nothing may allocate triangles in between.
        triangles.Free(list[k]);
        if (progress != nullptr) {
            // The counter runs over all instances, so the query comes every 256 triangles of their
            // total, not of this surface. Wrapping at 2^32, a multiple of 256, does not disturb
            // the interval.
            const std::uint32_t counted =
                StopQueryCounter().fetch_add(1, std::memory_order_relaxed) + 1;
            if (counted % kStopQueryInterval == 0 && progress->WaitForStopRequest(0)) {
                // Entries 0 to k are freed already, so the release starts at k + 1.
                release(list, triangles, k + 1); // the rest goes undrawn
                return false;
            }
        }
    }
    return true;
}

void CStreamedIsoSurface::present() {
    if (m_gl != nullptr) {
        GLint buffer = GL_BACK;
        m_gl->glGetIntegerv(GL_DRAW_BUFFER, &buffer);
        if (!isFrontBuffer(buffer)) {
            // The buffers are swapped between two batches, never inside one. The count restarts at
            // 0 here, and not at 1 as in DrawTriangle, because no triangle is waiting to go into
            // the new batch.
            m_glEnd();
            (void)m_gl->SwapBuffers(m_gl->wglGetCurrentDC());
            m_glBegin(GL_TRIANGLES);
            m_batchCount = 0;
        }
    }
    if (m_d3d != nullptr)
        (void)m_d3d->Present();
}

void CStreamedIsoSurface::clearLists() {
    for (CPageArray<PoolIndex>& list : m_vertexLists)
        list.Reset();
    for (CPageArray<PoolIndex>& list : m_triangleLists)
        list.Reset();
    m_currentVertexList = 0;
    m_currentTriangleList = 0;
}

bool CStreamedIsoSurface::BeginExtraction() {
    clearLists();
    m_batchCount = 0; // the caller opened a new batch
    return true;
}

bool CStreamedIsoSurface::FinishSlab(std::int32_t, CProgressThread* progress) {
    // The switch comes first, so the list drawn is the older one: slab 0 fills list 0 and slab 1
    // list 1, and the call after slab 1 returns to list 0 and draws slab 0. Slab 1 waits there
    // until slab 2 has added its normals.
    m_currentTriangleList = 1 - m_currentTriangleList;
    if (!drawList(m_currentTriangleList, progress))
        return true; // stopped: the walk sees the request next
    present();
    if (!RefillTriangleList(m_currentTriangleList))
        return false;
    // Must follow the drawing. After slab 2 this returns to list 0 and frees the vertices of slab
    // 0, which triangles of slab 1, drawn just above, may still have used.
    m_currentVertexList = (m_currentVertexList + 1) % 3;
    return RefillVertexList(m_currentVertexList);
}

bool CStreamedIsoSurface::FinishExtraction(CProgressThread* progress) {
    // A list refilled by the last FinishSlab has a used count of 0 and draws nothing. A stop in
    // list 0 skips list 1, and the result is true either way.
    if (drawList(0, progress))
        (void)drawList(1, progress);
    ResetExtraction();
    return true;
}

void CStreamedIsoSurface::ResetExtraction() {
    // Clearing the lists gives no record back by itself; the two pool resets do that, and every
    // PoolIndex handed out before is invalid afterwards.
    clearLists();
    Vertices().Reset();
    Triangles().Reset();
    m_allocatedVertices = 0;
}

} // namespace ostra
