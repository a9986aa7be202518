// The automation face of the fine z drive: the interface IHighResFoc, which the collection
// object and every item serve.
#pragma once

#include <hardware-control/devices/fine_z/high_res_foc_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CHighResFocOle : public CHighResFocColl {
public:
    CHighResFocOle() : CHighResFocColl("CHighResFocOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CHighResFocColl::CHighResFocColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
