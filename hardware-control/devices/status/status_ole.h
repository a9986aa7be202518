// The automation face of the status items: the interface IStatus, which the collection object
// and every item serve.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/status/status_coll.h>
#include <hardware-control/interface/status_interface.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CStatusOle : public CStatusColl {
public:
    CStatusOle() : CStatusColl("CStatusOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CStatusColl::CStatusColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
