// The automation face of the detector amplifiers: the dispatch interface IAmplifier.
#pragma once

#include <hardware-control/devices/amplifier/amplifier_coll.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/interface/amplifier_interface.h>

namespace mavik {

// The object the boot creates for "Mavik Amplifier".
class CAmplifierOle : public CAmplifierColl {
public:
    explicit CAmplifierOle(const char* className = "CAmplifierOle") : CAmplifierColl(className) {}
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
