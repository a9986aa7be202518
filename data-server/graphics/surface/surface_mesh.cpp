// CSurfaceMesh: reference counting, clearing and the move of a built mesh.
#include <data-server/graphics/surface/surface_mesh.h>

namespace ostra {

CSurfaceMesh::CSurfaceMesh() = default;
CSurfaceMesh::~CSurfaceMesh() = default; // the arrays release their ranges

std::int32_t CSurfaceMesh::AddRef() {
    // Relaxed order is enough, as a new reference is taken through one already held and publishes
    // no data. fetch_add returns the old count, hence the + 1.
    return m_references.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::int32_t CSurfaceMesh::DecrementRef() {
    return m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

void CSurfaceMesh::Release() {
    // Acquire and release order: the last holder sees every other holder's reads done.
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void CSurfaceMesh::Clear() {
    for (CPageArray<std::int32_t>& lengths : m_lengths)
        lengths.Reset();
    for (CPageArray<MeshVertex>& vertices : m_vertices)
        vertices.Reset();
    // Reset together with the arrays, so that the counts never describe vertices that are gone.
    m_stripVertexTotal = 0;
    m_triangleCount = 0;
}

void CSurfaceMesh::MoveFrom(CSurfaceMesh& source) {
    // Without this test, Clear would empty the source before anything was taken from it.
    if (&source == this)
        return;
    Clear();
    // Four length arrays against six vertex arrays: the two triangle groups have no lengths.
    for (int i = 0; i < 4; ++i)
        m_lengths[i].TakeOver(source.m_lengths[i]);
    for (int i = 0; i < kMeshGroupCount; ++i)
        m_vertices[i].TakeOver(source.m_vertices[i]);
    m_stripVertexTotal = source.m_stripVertexTotal;
    m_triangleCount = source.m_triangleCount;
    // TakeOver deals with the arrays only; the plain counts have to be zeroed by hand.
    source.m_stripVertexTotal = 0;
    source.m_triangleCount = 0;
}

CPageArray<MeshVertex>& CSurfaceMesh::Vertices(MeshGroup group) {
    return m_vertices[static_cast<int>(group)];
}
const CPageArray<MeshVertex>& CSurfaceMesh::Vertices(MeshGroup group) const {
    return m_vertices[static_cast<int>(group)];
}

CPageArray<std::int32_t>* CSurfaceMesh::Lengths(MeshGroup group) {
    const int i = static_cast<int>(group);
    // Relies on the order of MeshGroup: kCapFans is 3 and still has lengths, while
    // kSurfaceTriangles, 4, gives null. Callers must test for it.
    return i < 4 ? &m_lengths[i] : nullptr;
}
const CPageArray<std::int32_t>* CSurfaceMesh::Lengths(MeshGroup group) const {
    const int i = static_cast<int>(group);
    return i < 4 ? &m_lengths[i] : nullptr;
}

} // namespace ostra
