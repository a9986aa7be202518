// The correlation controller on the program's hardware tree: its devices looked up in the
// current root, the root's system information, and its registration in the boot order.
#pragma once

#include <hardware-control/correlation/fcs_controller.h>

#include <platform/base/result.h>

namespace mavik {

class CBootOrder;
class FcsCorrelationGrab;

// The devices of the current root, found by table and name at each call. A device family
// serves the controller by implementing the matching IFcs... interface on its items; the
// temperature sensors and "Dsp1" are adapted here. Without a root every lookup finds nothing.
class FcsRootDevices final : public IFcsDeviceDirectory {
public:
    FcsRootDevices();
    ~FcsRootDevices() override;

    FcsHandle<IFcsPinhole> FindPinhole(const std::string& name) override;
    FcsHandle<IFcsFilterSet> FindFilterSet(const std::string& name) override;
    FcsHandle<IFcsCollimator> FindCollimator(const std::string& name) override;
    FcsHandle<IFcsSwitch> FindSwitch(const std::string& name) override;
    FcsHandle<IFcsStage> FindStage() override;
    FcsHandle<IFcsFocus> FindFocus() override;
    FcsHandle<IFcsObjectiveRevolver> FindObjectiveRevolver() override;
    FcsHandle<IFcsLaserLines> FindLaserLines() override;
    FcsHandle<IFcsTemperatureSensor> FindTemperatureSensor() override;
    FcsHandle<IFcsSignalProcessor> FindSignalProcessor() override;
    FcsHandle<IFcsScanActivity> FindScanActivity() override;

private:
    // One correlation grab for the controller's lifetime (the processor object may change
    // with a new boot; the grab thread is ours).
    std::shared_ptr<FcsCorrelationGrab> m_grab;
};

// The root's system information and state.
class FcsRootSystem final : public IFcsSystem {
public:
    bool HasRoot() override;
    bool HasSystemInfo() override;
    bool HasKyrAndFcs() override;
    bool GetSystemState(std::int32_t& state) override;
    double GetCalibrationOffset(char axis) override;
    bool SetCalibrationOffset(char axis, double metres) override;
};

// The controller of the program: root devices, root system, raw data files below the user's
// home folder.
platform::ComPtr<CKyrObject> CreateFcsController();

// Registers the correlation controller in its boot slot. Called once at program start.
platform::Status RegisterCorrelationController(CBootOrder& order);

} // namespace mavik
