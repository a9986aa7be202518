// The automation face of the servo motors: the interface IServo, which the collection object
// and every servo serve.
#pragma once

#include <hardware-control/devices/servo/servo_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CServoOle : public CServoColl {
public:
    CServoOle() : CServoColl("CServoOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CServoColl::CServoColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
