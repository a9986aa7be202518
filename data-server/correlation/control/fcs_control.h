// CFcsControl: the correlation part of a session root. It owns the current measurement
// parameters, the correlation device, the method database object and the count-rate display
// (through its windows), and runs the correlation members of IOstra on them: the controller's
// pass-through calls, the tube-slider prompt, the pinhole adjustment, the z-scan, the collimator
// settings, saving the parameters as a method.
//
// States: disconnected (no controller) --ConnectHardware--> connected --DisconnectHardware-->
// disconnected. The objects made on first use survive a disconnection and are attached again at
// the next connection.
// Invariants:
//  1. The measurement parameters, once made, are attached to this control until it goes.
//  2. The method database's owner is this control while it lives.
//  3. No z-scan range is computed from a focus position that is not finite.
// User-interface thread only; the waits keep the event loop running through the windows'
// hardware part.
#pragma once

#include <data-server/correlation/control/fcs_control_dialogs.h>
#include <data-server/correlation/control/fcs_kyr_positions.h>
#include <data-server/correlation/control/fcs_method_database.h>
#include <data-server/correlation/model/fcs_device.h>
#include <data-server/correlation/model/fcs_measure_control.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/session/fcs_control_binding.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <memory>

namespace ostra {

// The profile keys of the z-scan set-up and their ranges.
inline constexpr const char* kZScanSection = "ZScan";
inline constexpr std::int32_t kZScanDefaultPositions = 10;
inline constexpr double kZScanDefaultDifference = 0.001;
inline constexpr double kZScanLargestRange = 0.01;
inline constexpr std::int32_t kZScanMostPositions = 100;
inline constexpr double kZScanWarningHeight = 0.001; // m above the focus

class CFcsControl final : public CFcsControlBinding,
                          public IFcsMeasureControl,
                          public IFcsMethodDatabaseOwner {
public:
    // `dialogs` null: a control without windows (every task that needs a person fails);
    // `createDocument` reaches the hardware control program for the device (none: the registry).
    explicit CFcsControl(std::unique_ptr<IFcsControlDialogs> dialogs = nullptr,
                         MavikDocumentFactory createDocument = {});
    ~CFcsControl() override;
    CFcsControl(const CFcsControl&) = delete;
    CFcsControl& operator=(const CFcsControl&) = delete;

    // ---- made on first use; FALSE after the low-memory report ----
    bool EnsureDevice();
    bool GetMeasureParameters();
    bool EnsureMethodDatabase();

    // ---- IFcsControl ----
    bool ConnectHardware(const CMavikDriver& mavik) override;
    void DisconnectHardware() override;
    bool StopMeasureAndWait(std::int32_t milliseconds) override;
    platform::ComPtr<platform::IDispatch> GetMeasureParametersDispatch() override;
    platform::ComPtr<platform::IDispatch> GetMethodDatabase() override;
    platform::ComPtr<platform::IDispatch> GetDevice() override;
    CFcsMeasureParameters* CurrentMeasureParameters() override { return m_parameters.get(); }
    bool ConfirmTubeSlider() override;
    bool IsMeasureRunning() override;
    void StopMeasure() override;
    bool SaveMeasureParamsToMethodDb() override;
    bool CountRateDisplay(std::int32_t channel, bool show, bool activate) override;
    bool IsCountRateDisplayChannel(std::int32_t channel) override;
    bool StartAutomaticPinholeAdjust(std::int32_t index, const char* axes, bool coarse) override;
    bool MoveToMeasurePosition(std::int32_t position) override;
    bool GetCurrentStagePosition(double& x, double& y) override;
    bool MoveStageToPosition(double x, double y) override;
    bool UnlockStageDrives(bool unlock) override;
    bool IsStageBusy() override;
    bool GetCurrentFocusPosition(double& z) override;
    bool MoveFocusToPosition(double z) override;
    bool IsFocusBusy() override;
    bool FocusToWorkPosition() override;
    bool FocusToLoadPosition() override;
    // A non-zero position asks for the tube slider first.
    bool SwitchCameraMirror(std::int16_t cameraPosition) override;
    bool CheckStageInitialization(bool stage, bool focus) override;
    bool DisableLight(bool disable) override;
    bool ZScanDialog() override;
    bool HardwareSettingDialog() override;
    void SetWriteToMethodAllowed(bool allowed) override { m_writeToMethod = allowed; }
    bool IsWriteToMethodAllowed() const override { return m_writeToMethod; }
    // The positions picked in image windows (CFcsKyrPositions).
    bool IsSelectingKyrImagePositions() const override { return m_kyrPositions.IsSelecting(); }
    bool SelectKyrImagePositions(bool select) override {
        return m_kyrPositions.SelectKyrImagePositions(select);
    }
    bool CanAddKyrPositions() override { return m_kyrPositions.CanAddKyrPositions(); }
    bool GetKyrCoordinates(double& x, double& y, double& z) override {
        return m_kyrPositions.GetKyrCoordinates(&x, &y, &z);
    }
    bool BurnKyrCoordinatesToOverlay() override {
        return m_kyrPositions.BurnKyrCoordinatesToOverlay();
    }
    bool UpdateKyrCoordinatesToOverlay() override {
        return m_kyrPositions.UpdateKyrCoordinatesToOverlay();
    }
    CFcsPositionPipe* PositionPipe() override { return &m_kyrPositions; }
    void LinkRootPipes(CFcsPositionPipe* positions, COptionsPipe* options) override;
    CFcsKyrPositions& KyrPositions() { return m_kyrPositions; }

    bool SendMeasureParametersToHardware();
    void CloseCountRateDisplay();
    bool IsFocusInitialized();
    // -1.0 without a controller.
    double GetStageSpeed(std::int32_t index);
    bool GetCalibrationOffset(double& x, double& y, double& z);
    bool SetCalibrationOffset(double x, double y, double z);
    void SetExchangeXY(bool exchange) { m_exchangeXY = exchange; }
    bool IsExchangeXY() const { return m_exchangeXY; }

    // ---- IFcsMeasureControl ----
    CFcsDevice* GetFcsDevice() override { return m_device.get(); }
    CMavikFcsControllerDriver GetFcsController() override { return Controller(); }
    IFcsHardwareUi* GetHardwareUi() override;

    // ---- IFcsMethodDatabaseOwner ----
    CFcsSampleCarrier* GetCurrentSampleCarrier() override;

private:
    // The controller's emission filter sets of the device's channels.
    void SendChannelFilterSets();
    // The FcsKyr marker options through the root's options pipe; the defaults without it.
    KyrMarkerOptions ReadMarkerOptions() const;

    std::unique_ptr<IFcsControlDialogs> m_dialogs;
    MavikDocumentFactory m_createDocument;
    platform::ComPtr<CFcsMethodDatabase> m_methodDatabase;
    platform::ComPtr<CFcsMeasureParameters> m_parameters;
    platform::ComPtr<CFcsDevice> m_device;
    bool m_writeToMethod = true;
    bool m_exchangeXY = false;
    COptionsPipe* m_options = nullptr;
    CFcsKyrPositions m_kyrPositions;
};

} // namespace ostra
