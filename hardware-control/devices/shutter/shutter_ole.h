// The automation face of the shutters and sliders: the interface IShutter, which the
// collection object and every item serve.
#pragma once

#include <hardware-control/devices/shutter/shutter_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CShutterOle : public CShutterColl {
public:
    CShutterOle() : CShutterColl("CShutterOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CShutterColl::CShutterColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
