// The automation face of the focus drives: the interface IFocus, which the collection object
// and every item serve.
#pragma once

#include <hardware-control/devices/focus/focus_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CFocusOle : public CFocusColl {
public:
    CFocusOle() : CFocusColl("CFocusOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CFocusColl::CFocusColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
