// The automation face of the switches: the interface ISwitch, which the collection object and
// every switch serve.
#pragma once

#include <hardware-control/devices/switch/switch_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CSwitchOle : public CSwitchColl {
public:
    CSwitchOle() : CSwitchColl("CSwitchOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CSwitchColl::CSwitchColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
