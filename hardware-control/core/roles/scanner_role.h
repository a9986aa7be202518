// What the scan controller asks of a scanner ("ScannerX", "ScannerY", "ScannerZ" of
// "Mavik Scanners").
#pragma once

#include <hardware-control/core/roles/hardware_role.h>

#include <cstdint>

namespace mavik {

// Speeds are the scanner's speed indices (1 the slowest); frequencies in Hz, angles in degrees.
class IScannerRole : public virtual IHardwareRole {
public:
    virtual double ReadMaxAngle() = 0;
    virtual double GetHighestFrequency() = 0;
    virtual double GetScannerFrequencyFromSpeed(std::int32_t speed) = 0;
    virtual std::int32_t GetSpeedFromFrequency(double hz) = 0;
    // The highest speed index.
    virtual std::int32_t GetSpeedCount() = 0;
};

} // namespace mavik
