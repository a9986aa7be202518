// CPlaneLineAccessArray: one plane line access per channel of a volume, on the owned-element list
// with a default element (an access to no container) for indices outside it. A copy attaches new
// accesses to the same containers and shares no locked window or line table with the source.
#pragma once

#include <data-server/graphics/volume/default_containers.h>
#include <data-server/recording/plane_line_access.h>

namespace ostra {

class CPlaneLineAccessArray : public CDefaultObjectList<CPlaneLineAccess> {
public:
    // SetCount(the other's count), each new element attached to the other element's container.
    bool CopyFrom(const CDefaultObjectList<CPlaneLineAccess>& other) override;
    // Every element attached to the container (none locked yet).
    void AttachAll(CImageContainer* container);
    // Every element's window and lock given back.
    void ReleaseAll();
};

} // namespace ostra
