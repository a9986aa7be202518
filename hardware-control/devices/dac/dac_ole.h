// The automation face of the analogue channels: the dispatch interface IDAC.
#pragma once

#include <hardware-control/devices/dac/dacs_coll.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/interface/dac_interface.h>

namespace mavik {

// The object the boot creates for "Mavik DACs".
class CDACOle : public CDACsColl {
public:
    explicit CDACOle(const char* className = "CDACOle") : CDACsColl(className) {}
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
