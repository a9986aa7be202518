// The automation face of the lamps: the interface ILamp, which the collection object and every
// lamp serve.
#pragma once

#include <hardware-control/devices/lamp/lamp_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CLampOle : public CLampColl {
public:
    CLampOle() : CLampColl("CLampOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CLampColl::CLampColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
