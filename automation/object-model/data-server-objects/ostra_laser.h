// OstraLaser: one laser of the recording's scan set-up, and COstraLaser, its binding object,
// which can also take the laser's state and power from the hardware.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

namespace kyr7vba {

// Announced when a laser is switched into or out of the recording.
inline constexpr const char* kLaserAcquireEvent = "LaserAcquire";
inline constexpr std::int32_t kLaserAcquirePropertyNr = 3;
// A laser whose power can be changed starts at this part of its maximum.
inline constexpr double kChangeablePowerShare = 0.75;

class COstraLaser : public COstraItemHelper<OleLaserFace> {
public:
    COstraLaser() : COstraItemHelper("COstraLaser", "Laser") {}

    // Switches the laser in or out; a change is announced before it is written.
    bool SetAcquire(bool on);
    // The hardware laser of the same name: acquired when it is on (state 1), at its maximum
    // power (three quarters of it when the power can be changed). A laser the hardware lacks is
    // left as it is. False while unbound.
    bool TakeStateFromHardware();
};

class OstraLaser : public COstraObject<OstraLaser, COstraLaser> {
public:
    static constexpr std::string_view kVariable = kMacroLaserVar;
    OstraLaser() : COstraObject("OstraLaser") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
