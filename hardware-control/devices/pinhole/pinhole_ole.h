// The automation face of the pinholes: the interface IPinhole, which the collection object and
// every pinhole serve.
#pragma once

#include <hardware-control/devices/pinhole/pinhole_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CPinholeOle : public CPinholeColl {
public:
    CPinholeOle() : CPinholeColl("CPinholeOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CPinholeColl::CPinholeColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
