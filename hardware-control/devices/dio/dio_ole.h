// The automation face of the digital ports: the dispatch interface IDIO.
#pragma once

#include <hardware-control/devices/dio/dios_coll.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/interface/dio_interface.h>

namespace mavik {

// The object the boot creates for "Mavik DIOs".
class CDIOOle : public CDIOsColl {
public:
    explicit CDIOOle(const char* className = "CDIOOle") : CDIOsColl(className) {}
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
