// What the controllers ask of a confocal pinhole (an item of "Mavik Pinholes").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>
#include <string>

namespace mavik {

// Diameters in µm, axis values in motor steps.
class IPinholeRole : public virtual IHardwareRole {
public:
    virtual bool WriteDiameter(double diameter) = 0;
    virtual bool WriteXValue(std::int32_t value) = 0;
    virtual bool WriteYValue(std::int32_t value) = 0;
    virtual bool WriteZValue(std::int32_t value) = 0;
    // Moves to the position stored for the beam splitters now in the light path.
    virtual bool MoveToStoredPosition() = 0;
    virtual bool IsBusy() = 0;
    virtual bool IsDiameterBusy() = 0;
    // Whether a position is stored for this beam path: filter set and filter of the first four
    // beam splitters, in order.
    virtual bool IsPinholeAdjusted(const std::string& r1, const std::string& f1,
                                   const std::string& r2, const std::string& f2,
                                   const std::string& r3, const std::string& f3,
                                   const std::string& r4, const std::string& f4) = 0;
    virtual std::int32_t GetLastErrorCode() const = 0;
};

} // namespace mavik
