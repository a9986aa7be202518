// The automation face of the collimators: the interface ICollim, which the collection object
// and every collimator serve.
#pragma once

#include <hardware-control/devices/collimator/collim_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CCollimOle : public CCollimColl {
public:
    CCollimOle() : CCollimColl("CCollimOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CCollimColl::CCollimColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
