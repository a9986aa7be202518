// The automation face of the high-voltage supplies: the interface IHVSupply. Clients never
// reach the supplies through it (the detectors drive them), so every member answers zero or
// nothing, on the collection object and on every supply alike.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/hv_supply/hv_supplies_coll.h>
#include <hardware-control/interface/hv_supply_interface.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CHVSupplyOle : public CHVSuppliesColl {
public:
    CHVSupplyOle() : CHVSuppliesColl("CHVSupplyOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CHVSuppliesColl::CHVSuppliesColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
