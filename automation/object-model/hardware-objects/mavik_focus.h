// MavikFocus: the focus drives: position and refraction correction of the current drive, its
// work and load positions, and the module's stored z step size.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

#include <cstdint>

namespace kyr7vba {

class MavikFocus : public CMavikObject<MavikFocus, CMavikFocus> {
public:
    MavikFocus() : CMavikObject("MavikFocus") {}
    static const platform::DispatchMap& dispatchMap();
};

// The current focus drive's manual switch; 0 and ignored without a current drive.
std::int16_t GetSwitchOnManual(const CMavikFocus& focus);
void SetSwitchOnManual(const CMavikFocus& focus, std::int16_t on);

} // namespace kyr7vba
