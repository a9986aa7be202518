// The correlation controller's configuration: the beam-path records, the measurement
// settings and the sample carrier, as the automation members write them.
#pragma once

#include <hardware-control/correlation/correlation_types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mavik {

// Diameter in metres, positions in motor steps.
struct FcsDetectorRecord {
    std::string pinholeName;
    double pinholeDiameter = 0.0;
    double pinholeX = 0.0;
    double pinholeY = 0.0;
    double pinholeZ = 0.0;
    std::string filterSetName;
    std::string filterName;
};

// `blocked`: the filter set was last driven to its block position.
struct FcsChannelFilterRecord {
    std::string filterSetName;
    bool inUse = false;
    bool blocked = false;
};

// Wavelength in metres, relative power 0..1.
struct FcsAttenuatorRecord {
    double wavelength = 0.0;
    double relativePower = 0.0;
    std::int16_t acquire = 0;
};

struct FcsBeamSplitterRecord {
    std::string filterSetName;
    std::string filterName;
};

struct FcsCollimatorRecord {
    std::string name;
    std::int32_t position = 0;
};

struct FcsMeasureSettings {
    std::int32_t WorkingDirection = 0;
    std::int16_t Kinetics = 0;
    double KineticsMeasureDuration = 0.0; // s
    std::int32_t KineticsCount = 0;
    std::int32_t KineticsType = 0;
    double MeasureTime = 0.0; // s
    double BleachTime = 0.0;  // s
    std::int32_t MeasureRepeatCount = 0;
    std::int16_t BaseLineCorrection = 0;
    double AutoCutPulseDensDevLevel = 0.0;
    double AutoCutIntegrationTime = 0.01; // s
};

// Metres; the 4 bytes after Z are not read.
struct FcsSamplePosition {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
inline constexpr std::size_t kFcsSamplePositionBytes = 28;

struct FcsCarrierSettings {
    double CarrierReferencePositionX = 0.0;
    double CarrierReferencePositionY = 0.0;
    std::int32_t CarrierRows = 0;
    std::int32_t CarrierColumns = 0;
    double CarrierRowGap = 0.0;
    double CarrierColumnGap = 0.0;
    std::int16_t UsePosArrayInsteadOfCarrier = 0;
    // One entry per well, row-major; non-zero: measure this well.
    std::vector<std::int32_t> distribution;
    std::vector<FcsSamplePosition> positions;
};

// Names of fewer than two characters name no device.
inline bool IsDeviceName(const std::string& name) {
    return name.size() >= 2;
}

// The sensor of "Mavik Temperature Sensors" that watches the correlation unit.
inline constexpr const char* kFcsTemperatureSensorName = "FCS Temperature Sensor";

} // namespace mavik
