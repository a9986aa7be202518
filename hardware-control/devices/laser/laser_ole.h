// The automation face of the lasers: the interface ILaser, which the collection object and
// every laser serve, and the switch-off of every laser when the tree shuts down.
#pragma once

#include <hardware-control/devices/laser/laser_coll.h>

#include <platform/automation/dispatch_map.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CLaserOle : public CLaserColl {
public:
    CLaserOle() : CLaserColl("CLaserOle") {}
    static const platform::DispatchMap& dispatchMap();

    // Every laser in map order: switched off (or to standby when neither its own flag nor the
    // program-wide one asks for off), its timers stopped, the warning shown for a laser that
    // still runs or cools; then the items are released.
    void DeleteCollection() override;

protected:
    using CLaserColl::CLaserColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
