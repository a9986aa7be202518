// MavikLaserLines: the laser lines, addressed by wavelength: their attenuation, switching and
// description. The object has no current item; its members need only the bound object.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

#include <cstdint>

namespace kyr7vba {

class MavikLaserLines : public CMavikObject<MavikLaserLines, CMavikLaserLines> {
public:
    MavikLaserLines() : CMavikObject("MavikLaserLines") {}
    static const platform::DispatchMap& dispatchMap();
};

// Whether a line of this wavelength (nm) exists; FALSE while `lines` is unbound.
bool LineExists(const CMavikLaserLines& lines, std::int32_t wavelength);

} // namespace kyr7vba
