// The automation face of the firmware parameters: the interface IFirmwareParameter, which the
// collection object and every parameter serve.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameters_coll.h>
#include <hardware-control/interface/firmware_parameter_interface.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CFirmwareParameterOle : public CFirmwareParametersColl {
public:
    CFirmwareParameterOle() : CFirmwareParametersColl("CFirmwareParameterOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CFirmwareParametersColl::CFirmwareParametersColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
