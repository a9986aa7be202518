// The per-channel plane line accesses of the shear-warp renderer.
#include <data-server/graphics/volume/plane_line_access_array.h>

namespace ostra {

bool CPlaneLineAccessArray::CopyFrom(const CDefaultObjectList<CPlaneLineAccess>& other) {
    if (!SetCount(other.GetCount()))
        return false;
    // After SetCount succeeds both lists have the same count, so no index here reaches a default
    // element. When it fails, the function returns before any element is attached to another
    // container.
    for (int i = 0; i < other.GetCount(); ++i)
        GetAt(i)->SetContainer(other.GetAt(i)->GetContainer());
    return true;
}

void CPlaneLineAccessArray::AttachAll(CImageContainer* container) {
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->SetContainer(container);
}

void CPlaneLineAccessArray::ReleaseAll() {
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->Release();
}

} // namespace ostra
