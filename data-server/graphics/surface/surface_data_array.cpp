// CSurfaceDataArray: slots of surface meshes, each holding a reference.
#include <data-server/graphics/surface/surface_data_array.h>

#include <data-server/graphics/surface/surface_mesh.h>

#include <new>

namespace ostra {

// Keeps the reference counts of the stored meshes in step with the slots. Growth goes through
// SetSize, which fills new slots with null, and SetAt takes and gives back the references; Copy is
// built from both after emptying the array.
void CSurfaceDataArray::RemoveAll() {
    for (CSurfaceMesh* item : m_items)
        CSurfaceMesh::Release(item);
    m_items.clear();
    m_items.shrink_to_fit();
}

bool CSurfaceDataArray::SetSize(std::int32_t index) {
    if (index < 0)
        return false;
    if (static_cast<std::size_t>(index) < m_items.size())
        return true;
    try {
        // A resize that throws leaves the vector as it was, so the slots and their references
        // survive a failure.
        m_items.resize(static_cast<std::size_t>(index) + 1, nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool CSurfaceDataArray::SetAt(std::int32_t index, CSurfaceMesh* item) {
    if (!SetSize(index))
        return false;
    // The new reference is taken before the old one is released; otherwise storing the same mesh
    // again could delete it in between.
    if (item != nullptr)
        item->AddRef();
    CSurfaceMesh::Release(m_items[static_cast<std::size_t>(index)]);
    m_items[static_cast<std::size_t>(index)] = item;
    return true;
}

CSurfaceMesh* CSurfaceDataArray::GetAt(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_items.size()
               ? m_items[static_cast<std::size_t>(index)]
               : nullptr;
}

bool CSurfaceDataArray::Copy(const CSurfaceDataArray& other) {
    if (&other == this)
        return true;
    RemoveAll();
    if (other.GetSize() > 0 && !SetSize(other.GetSize() - 1))
        return false;
    // SetAt cannot fail here, since the slots were all made above, so its result is dropped.
    for (std::int32_t i = 0; i < other.GetSize(); ++i)
        (void)SetAt(i, other.GetAt(i));
    return true;
}

} // namespace ostra
