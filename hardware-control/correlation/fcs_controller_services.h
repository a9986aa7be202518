// What the correlation controller is given: its devices, what it asks of the root beyond them,
// the correlation engine factory, the folder raw data files may go to and how long its waits
// last.
#pragma once

#include <hardware-control/core/device_directory.h>
#include <hardware-control/correlation/photon_data_path.h>

#include <cstdint>
#include <memory>
#include <string>

namespace mavik {

// What the controller asks of the root beyond the devices.
class IFcsSystem {
public:
    virtual ~IFcsSystem() = default;
    virtual bool HasRoot() = 0;
    virtual bool HasSystemInfo() = 0;
    virtual bool HasKyrAndFcs() = 0;
    // enumSystemstate; false when the request failed.
    virtual bool GetSystemState(std::int32_t& state) = 0;
    virtual double GetCalibrationOffset(char axis) = 0;
    // False when the value could not be stored.
    virtual bool SetCalibrationOffset(char axis, double metres) = 0;
};

// The controller looks its devices up at every use (from its workers and the grab thread too).
struct FcsControllerServices {
    std::shared_ptr<IDeviceDirectory> devices;
    std::shared_ptr<IFcsSystem> system;
    // Null: the platform's correlation engine.
    FcsPhotonDataPath::EngineFactory engineFactory;
    // Raw data files go at or below this folder only (empty: none may be written).
    std::string rawDataFolder;
    // Every fixed wait of the controller (polls, hardware time-outs, the detector settling
    // time) is multiplied by this; tests shorten them.
    double waitScale = 1.0;
};

} // namespace mavik
