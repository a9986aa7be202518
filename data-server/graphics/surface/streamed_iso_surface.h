// CStreamedIsoSurface: the iso-surface drawn while it is extracted. Every triangle goes to OpenGL
// (a glBegin(GL_TRIANGLES) batch the caller opened) or to the Direct3D facade one slab after it
// was found, when each of its vertices has the unit normals of all its triangles summed, and is
// then forgotten: only the records of the last three slab periods stay in the pools. With a back
// buffer (or Direct3D) the picture is presented after every slab, so a person sees the surface
// grow plane by plane. The precise surface renderer makes one per drawing.
//
// Lists (page arrays of pool indices; the count is the records prepared, the spare word the used
// ones):
//   vertex lists 0, 1, 2    the vertices made while each was current; list (k + 1) mod 3 becomes
//                           current at a FinishSlab, its vertices released and fresh records
//                           prepared, so a vertex lives three slab periods, by which time no
//                           triangle that uses it is still to be drawn
//   triangle lists 0, 1     the triangles of the current and of the previous slab; a FinishSlab
//                           makes the other one current, draws and releases its triangles, and
//                           prepares fresh records in their place
// A triangle is drawn flat when all three vertices lie on faces of the box (a cap): the normal of
// V0's one face, or for V0 on a box edge or corner the triangle's normal snapped to its one
// largest axis; a cap triangle whose normal has two equal largest components is drawn smooth
// with its vertices' own normals, as the strip builder draws such a triangle. Every other
// triangle is smooth: each vertex with its summed normal (the device normalises).
//
// Invariants: every entry of a list below its count names a record in use; entries below the
// used count name what the extraction made (vertices with their positions, triangles with their
// corners). Not locked: one caller on one thread creates, uses and deletes the object; the stop
// query's triangle counter is shared by every instance (relaxed atomic).
#pragma once

#include <data-server/graphics/device/gl_library.h>
#include <data-server/graphics/surface/iso_surface.h>

#include <atomic>
#include <cstdint>

namespace ostra {

class CDirect3dContext;

class CStreamedIsoSurface : public CIsoSurface {
public:
    static constexpr std::int32_t kDefaultBatchLimit = 1000;
    static constexpr std::int32_t kListMargin = 1000;
    static constexpr std::uint32_t kStopQueryInterval = 256;

    CStreamedIsoSurface();
    ~CStreamedIsoSurface() override;

    // Where the triangles go; null clears. The precise renderer sets exactly one per drawing.
    void SetOpenGlOutput(const CGlLibrary* gl);
    void SetDirect3dOutput(CDirect3dContext* d3d);
    // Triangles per glBegin/glEnd batch (1000).
    void SetBatchLimit(std::int32_t limit) { m_batchLimit = limit > 0 ? limit : 1; }

    // n prepared entries of the current vertex (triangle) list from its first unused one,
    // extended by the shortfall plus 1000 fresh records when fewer remain; null when the pool
    // cannot grow. The caller takes entries from the front and stores the new used count.
    PoolIndex* ReserveVertices(std::int32_t n);
    PoolIndex* ReserveTriangles(std::int32_t n);
    // Fresh records for every used entry of list i, its used count then 0.
    bool RefillVertexList(std::int32_t i);
    bool RefillTriangleList(std::int32_t i);

    // The triangle's unit normal (V0 - V1) x (V0 - V2) added to each of its vertices; a triangle
    // whose squared cross product is 0 adds nothing.
    void AddTriangle(PoolIndex triangle);
    // The triangle to the output (see the file comment).
    void DrawTriangle(PoolIndex triangle);

    // ---- polygons: the cases' emitter, cut by shortest diagonals throughout ----
    void AddTriangle3(PoolIndex a, PoolIndex b, PoolIndex c);
    void AddQuad(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override;
    void AddPolygon5(const PoolIndex* v) { addPolygon(5, v); }
    void AddPolygon6(const PoolIndex* v) { addPolygon(6, v); }
    void AddPolygon9(const PoolIndex* v) { addPolygon(9, v); }
    void AddPolygon12(const PoolIndex* v) { addPolygon(12, v); }
    void AddTriangleDirect(PoolIndex a, PoolIndex b, PoolIndex c) override {
        AddTriangle3(a, b, c);
    }
    void AddQuadDirect(PoolIndex a, PoolIndex b, PoolIndex c, PoolIndex d) override {
        AddQuad(a, b, c, d);
    }
    void AddPentagonDirect(const PoolIndex* five) override { AddPolygon5(five); }
    void AddTriangle(PoolIndex a, PoolIndex b, PoolIndex c) override { AddTriangle3(a, b, c); }
    void AddPolygon(int n, const PoolIndex* corners) override { addPolygon(n, corners); }

    // ---- the extraction's operations ----
    PoolIndex NewVertex(float x, float y, float z, std::uint32_t flags) override;
    // The triangle records the row may need first: 10 per cell, 6 per square.
    bool EmitCellRow(const PoolIndex* const edges[12], const std::uint8_t* indices,
                     std::int32_t count) override;
    bool EmitCapCells(const PoolIndex* const points[8], const std::uint8_t* a,
                      const std::uint8_t* a1, const std::uint8_t* b, const std::uint8_t* b1,
                      std::int32_t count) override;
    bool BeginExtraction() override;
    // Draws the previous slab's triangles, presents, and moves the lists on (file comment). A
    // stop found by the query every 256 drawn triangles ends it at once, true.
    bool FinishSlab(std::int32_t z, CProgressThread* progress) override;
    // Draws triangle list 0, then list 1 (the same stop query); no presentation: the caller
    // closes the batch.
    bool FinishExtraction(CProgressThread* progress) override;
    // Both pools and the five lists released.
    void ResetExtraction() override;

    // ---- state, for the tests and the renderer ----
    std::int32_t GetCurrentVertexList() const { return m_currentVertexList; }
    std::int32_t GetCurrentTriangleList() const { return m_currentTriangleList; }
    const CPageArray<PoolIndex>& VertexList(int i) const { return m_vertexLists[i]; }
    const CPageArray<PoolIndex>& TriangleList(int i) const { return m_triangleLists[i]; }
    // Records prepared in the lists and not yet taken.
    std::int32_t GetPreparedVertexCount() const;
    std::int64_t GetDrawnTriangleCount() const { return m_drawn; }
    // The stop query's counter, shared by every streamed surface of the process.
    static std::atomic<std::uint32_t>& StopQueryCounter();

private:
    void addPolygon(int n, const PoolIndex* corners);
    // The next prepared triangle of the current list with the corners, its normal added.
    void emitTriangle(PoolIndex a, PoolIndex b, PoolIndex c);
    // The used triangles of list i drawn and released; false when a stop was found.
    bool drawList(std::int32_t i, CProgressThread* progress);
    void present();
    // The five lists emptied, the first of each current.
    void clearLists();
    bool allocate(bool vertices, PoolIndex* destination, std::int32_t n);
    PoolIndex* reserve(CPageArray<PoolIndex>& list, bool vertices, std::int32_t n);
    // Releases the list's used records and prepares fresh ones in their entries.
    template <class T>
    bool refill(CPageArray<PoolIndex>& list, RecordPool<T>& pool);
    // The records of entries `from` on back to the pool, the list emptied.
    template <class T>
    void release(CPageArray<PoolIndex>& list, RecordPool<T>& pool, std::int32_t from);

    using Vertex3f = void (*)(GLfloat, GLfloat, GLfloat);
    using BeginFunction = void (*)(GLenum);
    using EndFunction = void (*)();

    CPageArray<PoolIndex> m_vertexLists[3];
    CPageArray<PoolIndex> m_triangleLists[2];
    std::int32_t m_currentVertexList = 0;
    std::int32_t m_currentTriangleList = 0;
    const CGlLibrary* m_gl = nullptr;
    CDirect3dContext* m_d3d = nullptr;
    // The binding's entries, fetched once per output (null while unbound).
    BeginFunction m_glBegin = nullptr;
    EndFunction m_glEnd = nullptr;
    Vertex3f m_glNormal = nullptr;
    Vertex3f m_glVertex = nullptr;
    std::int32_t m_batchLimit = kDefaultBatchLimit;
    std::int32_t m_batchCount = 0;
    std::int64_t m_drawn = 0;
};

} // namespace ostra
