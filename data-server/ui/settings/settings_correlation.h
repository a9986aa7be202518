// What the Settings dialog needs of the correlation controller: the stage velocities offered
// for moving during a measurement, and the beam-path offsets it keeps.
#pragma once

#include <array>

namespace ostra::settings {

class ISettingsCorrelation {
public:
    virtual ~ISettingsCorrelation() = default;
    // The three stage velocities in m/s; a negative one ends the list.
    virtual std::array<double, 3> StageVelocities() const = 0;
    // The X, Y and Z offsets in metres; false when the controller keeps none.
    virtual bool GetOffsets(std::array<double, 3>& xyz) const = 0;
    virtual bool SetOffsets(const std::array<double, 3>& xyz) = 0;
};

// The controller of a session that has no correlation unit connected: three velocities and no
// offsets.
class CUnconnectedCorrelation final : public ISettingsCorrelation {
public:
    std::array<double, 3> StageVelocities() const override { return {0.0001, 0.0005, 0.001}; }
    bool GetOffsets(std::array<double, 3>&) const override { return false; }
    bool SetOffsets(const std::array<double, 3>&) override { return false; }
};

} // namespace ostra::settings
