// The controller of the fluorescence-correlation unit: beam path and measurement set-up, the
// correlation acquisition of the signal processor, the measurement, pinhole-adjustment, z-scan,
// initialisation and temperature workers, and the automation interface IFcsController.
#pragma once

#include <hardware-control/core/device_directory.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/roles/collimator_role.h>
#include <hardware-control/core/roles/correlation_processor_role.h>
#include <hardware-control/core/roles/filter_set_role.h>
#include <hardware-control/core/roles/focus_role.h>
#include <hardware-control/core/roles/laser_lines_role.h>
#include <hardware-control/core/roles/objective_revolver_role.h>
#include <hardware-control/core/roles/pinhole_role.h>
#include <hardware-control/core/roles/stage_role.h>
#include <hardware-control/core/roles/switch_role.h>
#include <hardware-control/core/roles/temperature_sensor_role.h>
#include <hardware-control/correlation/correlation_raw_file.h>
#include <hardware-control/correlation/fcs_configuration.h>
#include <hardware-control/correlation/fcs_worker_thread.h>
#include <hardware-control/correlation/photon_data_path.h>
#include <hardware-control/correlation/photon_display_statistics.h>

#include <platform/automation/variant.h>
#include <platform/sync/critical_section.h>
#include <platform/sync/event.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// What the controller is given: its devices and the root's services, the correlation engine
// factory, the folder raw data files may be written to, and how long its waits last. The
// controller looks its devices up at every use (from its workers and the grab thread too).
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

// Operation flags. Written under the controller's lock; atomics so that the busy tests of the
// grab thread and the workers read them without it.
struct FcsOperationFlags {
    std::atomic<bool> measureStartRequested{false};
    std::atomic<bool> measureRunning{false};
    std::atomic<bool> measureAborted{false};
    std::atomic<bool> pinholeStartRequested{false};
    std::atomic<bool> pinholeRunning{false};
    std::atomic<bool> pinholeAborted{false};
    std::atomic<bool> zScanStartRequested{false};
    std::atomic<bool> zScanRunning{false};
    std::atomic<bool> zScanAborted{false};
    std::atomic<bool> acquisitionStopRequested{false};
    std::atomic<bool> acquisitionStarting{false};
    std::atomic<bool> stageInitialized{false};
    std::atomic<bool> focusInitialized{false};
    std::atomic<bool> initializationRunning{false};

    // An operation is active from its start request until its end, an aborted one included.
    bool MeasureActive() const {
        return measureStartRequested.load() || measureRunning.load() || measureAborted.load();
    }
    bool PinholeActive() const {
        return pinholeStartRequested.load() || pinholeRunning.load() || pinholeAborted.load();
    }
    bool ZScanActive() const {
        return zScanStartRequested.load() || zScanRunning.load() || zScanAborted.load();
    }
};

// Invariants:
//   1. A measurement, pinhole adjustment or z-scan has at most one worker; a new start of the
//      same kind stops and deletes the previous one first.
//   2. The lighting request and disable counts change only under m_lightingLock, together with
//      the switching each change causes; the light is on while requests > 0 and disables <= 0.
//   3. Phase targets of -1 are inactive; the workers arm them under m_lock and the data path
//      counts them down on the grab thread.
//   4. m_lock is never held while waiting for the grab, for a worker or for hardware.
//
// Measurement states (enumFcsState): Ready --OnAcquisitionStart--> Running --chunks-->
// Waiting / Bleaching / Measuring (or Overload / OverTemperature) --OnAcquisitionEnd--> Ready.
//
// Threads: automation calls on the user-interface thread; the six workers; the correlation
// grab thread (the three hooks and ResetOperationFlags).
class CFcsController final : public CKyrObject,
                             public ILaserModuleMirror,
                             public ICorrelationPosition,
                             public ILaserLineUser,
                             public IDetachable,
                             public ICorrelationReceiver,
                             private FcsDataPathHost,
                             private FcsDisplayHost {
public:
    static constexpr double kClock = 2e7;
    static constexpr double kStageReference = 0.05; // m
    // The most records a configuration list takes.
    static constexpr std::int32_t kMaxListRecords = 4096;

    explicit CFcsController(FcsControllerServices services);
    ~CFcsController() override;

    static const platform::DispatchMap& dispatchMap();

    // ---- lifecycle ----
    void Detach() override;
    void UpdateLaserModuleMirror() override { (void)UpdateLaserModuleMirrorChecked(); }
    bool UpdateLaserModuleMirrorChecked();
    // The stage's x, y and the focus z as the automation reads them.
    bool GetCurrentAbsolutePosition(double& x, double& y, double& z) override {
        return ReadStagePosition(x, y) && ReadFocusPosition(z);
    }

    // ---- operations ----
    bool IsMeasurementIdle();
    bool StartMeasurement(bool onePosition);
    void StopOperations();
    void EndMeasurement(bool aborted);
    void EndPinholeAdjust(bool aborted);
    void EndZScan(bool aborted);
    bool StartPinholeAdjust(std::int32_t channel, const std::string& axis, double diameter,
                            double start, double step, std::int32_t positions);
    bool StartZScan(std::int32_t channel, std::int32_t positions, double start, double end);
    bool StartInitializeStage();
    bool StartInitializeFocus();
    void AbortInitializeStage();
    void AbortInitializeFocus();

    bool StartAcquisition();
    bool StopAcquisition();
    bool IsAcquisitionRunning();
    void ForceEndAcquisition(std::int64_t timeoutMs);

    // ---- hooks of the correlation grab thread ----
    bool OnAcquisitionStart() override;
    bool OnAcquisitionData(const std::uint16_t* words, std::int32_t count) override;
    void OnAcquisitionEnd() override;
    void ResetOperationFlags() override;

    bool UpdateAcquisitionForDisplays() override;
    bool EnsureTemperatureMonitor();
    bool SetChannelInUse(std::int32_t index, bool inUse);
    std::int32_t GetSystemState();

    // ---- workers' schedule ----
    double KineticsPause(std::int32_t step);
    std::int64_t EstimateTotalTicks(bool onePosition);

    // ---- beam path and lighting ----
    bool ApplyPinhole(std::int32_t index);
    bool MovePinholeAxis(std::int32_t index, std::int32_t kind, double value);
    bool ApplyDetectorFilter(std::int32_t index);
    bool ApplyChannelFilters();
    bool ApplyBeamSplitter(std::int32_t index);
    bool ApplyCollimator(std::int32_t index);
    void RequestLighting(bool on);
    void SetLightingDisabled(bool disabled);
    void ReapplyLighting();
    bool ApplyLaserLines(bool on);
    bool ApplyCameraLighting(bool on);
    bool ApplyMainShutters(bool on);
    bool SetCameraMirror(std::int16_t position);
    bool IsLineAcquired(double nanometres);
    // Whether an acquired attenuator of the measurement uses the line.
    bool UsesLaserLine(std::int32_t nm) override { return IsLineAcquired(static_cast<double>(nm)); }
    bool CollectBusyHardware(std::string* text);
    bool CollectBusyLightPath(std::string* text);
    bool WaitHardwareIdle(platform::Event* stop, std::int64_t timeoutMs);
    bool WaitLightPathIdle(std::int64_t timeoutMs);
    bool CheckHardwareOk();

    // ---- positioning (metres) ----
    bool ReadStagePosition(double& x, double& y);
    bool MoveStage(double x, double y);
    bool LockStageDrives(bool unlock);
    bool SetStageSpeedIndex(std::int32_t index);
    std::int32_t GetStageSpeedIndex();
    bool IsStageBusy();
    bool WaitStageIdle(std::int64_t timeoutMs);
    bool ReadFocusPosition(double& z);
    bool MoveFocus(double z);
    bool MoveFocusToLoadOrWork(bool work);
    bool IsFocusBusy();
    bool SampleIndexToRowColumn(std::int32_t well, std::int32_t& row, std::int32_t& column,
                                bool working = true);
    bool SelectedWellToRowColumn(std::int32_t n, std::int32_t& row, std::int32_t& column);
    bool GetSamplePositionXY(std::int32_t n, double& x, double& y);
    double TravelTime(std::int32_t n);
    bool SaveStageForMove(double& x, double& y, std::int32_t& speedIndex);
    bool RestoreStageAfterMove(double x, double y, std::int32_t speedIndex);

    // "%"-formatted message through the object's error report.
    void ReportErrorF(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // ---- state, for tests and the automation members ----
    enumFcsState GetMeasureState() const { return m_state.load(); }
    const FcsOperationFlags& Flags() const { return m_flags; }
    std::int32_t LightingRequests();
    std::int32_t LightingDisables();
    FcsPhotonDataPath& DataPath() { return m_dataPath; }
    FcsDisplayStatistics& Display() { return m_display; }

    // ---- automation members (IFcsController) ----
#define MAVIK_FCS_PROPERTY(Type, Name)                                                             \
    Type Get##Name();                                                                              \
    void Put##Name(Type value);
    MAVIK_FCS_PROPERTY(std::int32_t, WorkingDirection)
    MAVIK_FCS_PROPERTY(double, BleachTime)
    MAVIK_FCS_PROPERTY(double, MeasureTime)
    MAVIK_FCS_PROPERTY(std::int32_t, MeasureRepeatCount)
    MAVIK_FCS_PROPERTY(std::int16_t, Kinetics)
    MAVIK_FCS_PROPERTY(double, KineticsMeasureDuration)
    MAVIK_FCS_PROPERTY(std::int32_t, KineticsCount)
    MAVIK_FCS_PROPERTY(std::int32_t, KineticsType)
    MAVIK_FCS_PROPERTY(std::int16_t, BaseLineCorrection)
    MAVIK_FCS_PROPERTY(double, AutoCutPulseDensDevLevel)
    MAVIK_FCS_PROPERTY(double, AutoCutIntegrationTime)
    MAVIK_FCS_PROPERTY(std::int32_t, DetectorCount)
    MAVIK_FCS_PROPERTY(std::int32_t, AttenuatorCount)
    MAVIK_FCS_PROPERTY(std::int32_t, BeamSplitterCount)
    MAVIK_FCS_PROPERTY(std::int32_t, CollimatorCount)
    MAVIK_FCS_PROPERTY(double, CarrierReferencePositionX)
    MAVIK_FCS_PROPERTY(double, CarrierReferencePositionY)
    MAVIK_FCS_PROPERTY(std::int32_t, CarrierRows)
    MAVIK_FCS_PROPERTY(std::int32_t, CarrierColumns)
    MAVIK_FCS_PROPERTY(double, CarrierRowGap)
    MAVIK_FCS_PROPERTY(double, CarrierColumnGap)
    MAVIK_FCS_PROPERTY(std::int16_t, UsePosArrayInsteadOfCarrier)
    MAVIK_FCS_PROPERTY(std::int32_t, CorrelationCount)
    MAVIK_FCS_PROPERTY(std::int32_t, ChannelFilterSetCount)
#undef MAVIK_FCS_PROPERTY
    platform::Variant GetSamplePositions();
    void PutSamplePositions(const platform::Variant& value);
    platform::Variant GetSampleDistribution();
    void PutSampleDistribution(const platform::Variant& value);

    std::string GetDetectorPinholeName(std::int32_t index);
    void PutDetectorPinholeName(std::int32_t index, std::string value);
    double GetDetectorPinholeValue(std::int32_t index, std::int32_t field);
    void PutDetectorPinholeValue(std::int32_t index, std::int32_t field, double value);
    std::string GetDetectorFilter(std::int32_t index, bool filterName);
    void PutDetectorFilter(std::int32_t index, bool filterName, std::string value);
    double GetAttenuatorValue(std::int32_t index, bool power);
    void PutAttenuatorValue(std::int32_t index, bool power, double value);
    std::int16_t GetAttenuatorAqcuire(std::int32_t index);
    void PutAttenuatorAqcuire(std::int32_t index, std::int16_t value);
    std::string GetBeamSplitter(std::int32_t index, bool filter);
    void PutBeamSplitter(std::int32_t index, bool filter, std::string value);
    std::string GetCollimatorName(std::int32_t index);
    void PutCollimatorName(std::int32_t index, std::string value);
    std::int32_t GetCollimatorPosition(std::int32_t index);
    void PutCollimatorPosition(std::int32_t index, std::int32_t value);
    std::int32_t GetCorrelationChannel(std::int32_t index, bool channelB);
    void PutCorrelationChannel(std::int32_t index, bool channelB, std::int32_t value);
    std::string GetChannelFilterSet(std::int32_t index);
    void PutChannelFilterSet(std::int32_t index, std::string value);

    std::int16_t StartMeasure();
    std::int16_t StartMeasureOnePosition(std::int32_t position);
    std::int16_t IsMeasureRunning();
    std::int16_t MoveToMeasurePosition(std::int32_t position);
    std::int16_t IsStageOrFocusBusy();
    void SetCountRateIntegrationTime(double seconds);
    std::int16_t SetTempFilenameForRawData(const std::string& name, std::int32_t maxFileSize);
    double GetMeasureProgress(std::int32_t* position, std::int32_t* repeat);
    std::int16_t ActualizeBuffers();
    std::int16_t IsPinholeAdjustRunning();
    std::int32_t GetPinholeAdjustProgress();
    platform::Variant GetPinholeAdjustData();
    std::int16_t IsZScanRunning();
    std::int32_t GetZScanProgress();
    platform::Variant GetZScanData();
    std::int16_t GetCurrentStagePosition(double& x, double& y);
    std::int16_t MoveStageToPosition(double x, double y);
    std::int16_t UnlockStageDrives(std::int16_t unlock);
    std::int16_t GetCurrentFocusPosition(double& z);
    std::int16_t MoveFocusToPosition(double z);
    std::int16_t SwitchCameraMirror(std::int16_t cameraPosition);
    std::int16_t DisableLighting(std::int16_t disable);
    void MoveDuringMeasure(std::int16_t move, std::int32_t speedIndex, double distance,
                           std::int16_t alongY);
    void SetRawDataSaveParams(std::int32_t files, const std::string& baseFileName,
                              const std::string& directory);
    double GetStageSpeed(std::int32_t index);
    std::int16_t IsObjectiveRevolverInImmedPos();
    double GetTimeLeft();
    std::int16_t SetCollimatorDefaultPosition(const std::string& name, std::int32_t value);
    std::int32_t GetCollimatorDefaultPosition(const std::string& name);
    std::int16_t SetCalibrationOffset(double x, double y, double z);
    std::int16_t GetCalibrationOffset(double& x, double& y, double& z);

protected:
    const platform::DispatchMap* AutomationMap() const override {
        return &dispatchMap();
    }

private:
    // ---- FcsDataPathHost ----
    std::uint32_t FcsStatusWord() override;
    bool TakeOverTemperature() override;
    void SetState(enumFcsState state) override {
        m_state.store(state);
    }
    void ClearDetectorInputsReady() override {
        m_detectorInputsReady.store(false);
    }
    void Signal(FcsDataPathEvent event) override;
    void ReportError(const std::string& text) override {
        CKyrObject::ReportError(text);
    }
    void FeedDisplayStatistics(const std::uint16_t* words, std::int32_t count) override {
        m_display.Feed(words, count);
    }
    void WriteRawData(const std::uint16_t* words, std::int32_t count) override;
    bool AppendPinholeResult(double countsPerSecond) override;
    bool AppendZScanResult(double countsPerSecond) override;
    bool IsMeasurementBusy() override;
    bool IsMeasurementRunning() override {
        return m_flags.measureRunning.load();
    }
    bool AreAllOperationsAborted() override;
    bool IsDspDummy() override;
    const FcsCorrelationList& Correlations() override {
        return m_correlations;
    }
    const FcsCorrelationList& WorkingCorrelations() override {
        return m_workingCorrelations;
    }
    bool BaseLineCorrection() override {
        return m_settings.BaseLineCorrection != 0;
    }
    std::string TempRawDataFileName() override {
        return m_tempRawName;
    }

    // ---- workers ----
    void RunMeasurement(platform::StopToken& stop);
    void RunPinholeAdjust(platform::StopToken& stop);
    void RunZScan(platform::StopToken& stop);
    void RunStageInit(platform::StopToken& stop);
    void RunFocusInit(platform::StopToken& stop);
    void RunTemperatureMonitor(platform::StopToken& stop);
    // One repeat's wait for its end (or the move-during-measure loop); false: stopped.
    bool waitForRepeat(platform::StopToken& stop, bool& lightHeld, bool moving, double centreX,
                       double centreY, bool& movedOnce, bool& minusNext);
    void handleLightingCue(bool& lightHeld);
    bool stopWorker(std::unique_ptr<CFcsWorkerThread>& worker, void (CFcsController::*end)(bool));
    bool startInitialization(std::unique_ptr<CFcsWorkerThread>& worker, bool stage);
    bool failMeasurementStart(const char* message);
    bool useOneChannel(std::int32_t channel);
    bool failAdjustStart(std::unique_ptr<CFcsWorkerThread>& worker, std::atomic<bool>& requested,
                         void (CFcsController::*end)(bool), const char* message);
    void setChannelUseFromCorrelations();
    void setChannelUseFromDisplays();
    void endAcquisitionFor(std::atomic<bool>& requested, std::atomic<bool>& running,
                           std::atomic<bool>& aborted);
    bool collectBusy(bool lightPathOnly, std::string* text);
    bool waitIdle(bool lightPathOnly, platform::Event* stop, std::int64_t timeoutMs);
    // Lighting switching, under m_lightingLock.
    void switchLight(bool on, bool waitForPath);
    // One pinhole or z-scan sample: arms the target and waits for the data path; false: stopped.
    bool sampleStep(std::int64_t FcsPhaseCounters::*target, std::int64_t ticks,
                    platform::Event& done, platform::StopToken& stop);
    void finishScan(bool stoppedEarly, std::atomic<bool>& aborted, platform::Event& done,
                    std::int32_t channel, double savedRate);
    // Simulated count rate of a pinhole or z-scan step (a bell over the scan).
    void setSimulatedRate(std::int32_t channel, std::int32_t i, std::int32_t n);

    // ---- helpers ----
    std::int64_t scaled(std::int64_t ms) const;
    void sleepMs(std::int64_t ms) const;
    // The devices: "Dsp1", item 0 of the stage and focus families, and an item by name (a name
    // shorter than two characters finds nothing).
    DeviceHandle<ICorrelationProcessorRole> dsp();
    DeviceHandle<IStageRole> stageDevice();
    DeviceHandle<IFocusRole> focusDevice();
    template <class Role>
    DeviceHandle<Role> named(BootSlot family, const std::string& name) {
        return IsDeviceName(name) ? m_services.devices->Find<Role>(family, name) : nullptr;
    }
    DeviceHandle<IStageRole> stageOrReport();
    DeviceHandle<IFocusRole> focusOrReport();
    DeviceHandle<IPinholeRole> findPinhole(std::int32_t index, std::string& name);
    std::vector<std::int32_t> countTo(double percent);
    bool isDisplayEnabled();
    void toDevice(double x, double y, double& dx, double& dy, IStageRole& stage);
    void fromDevice(double dx, double dy, double& x, double& y, IStageRole& stage);
    template <class Record>
    bool resizeList(std::vector<Record>& list, std::int32_t count);
    template <class Record, class Value, class Getter>
    Value readRecord(const std::vector<Record>& list, std::int32_t index, const char* message,
                     Getter getter);
    template <class Record, class Setter>
    bool writeRecord(std::vector<Record>& list, std::int32_t index, const char* message,
                     Setter setter);

    FcsControllerServices m_services;
    platform::CriticalSection m_lock;
    std::recursive_mutex m_lightingLock;

    // ---- guarded by m_lock ----
    std::vector<FcsDetectorRecord> m_detectors;
    std::vector<FcsChannelFilterRecord> m_channelFilters;
    std::vector<FcsAttenuatorRecord> m_attenuators;
    std::vector<FcsBeamSplitterRecord> m_beamSplitters;
    std::vector<FcsCollimatorRecord> m_collimators;
    FcsCorrelationList m_correlations;
    FcsCorrelationList m_workingCorrelations;
    FcsMeasureSettings m_settings;
    FcsMeasureSettings m_working;
    FcsCarrierSettings m_carrier;
    FcsCarrierSettings m_workingCarrier;
    std::vector<double> m_pinholeResults;
    std::vector<double> m_zScanResults;
    std::int32_t m_pinholeChannel = 0;
    std::int32_t m_pinholeAxis = 0;
    double m_pinholeDiameter = 0.0;
    double m_pinholeStart = 0.0;
    double m_pinholeStepSize = 0.0;
    std::int32_t m_pinholePositions = 0;
    std::int32_t m_zScanChannel = 0;
    std::int32_t m_zScanPositions = 0;
    double m_zScanStart = 0.0;
    double m_zScanEnd = 0.0;
    double m_savedFocus = 0.0;
    std::string m_tempRawName;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    double m_offsetZ = 0.0;
    double m_stageZeroX = 0.0;
    double m_stageZeroY = 0.0;
    double m_focusZero = 0.0;
    bool m_moveDuringMeasure = false;
    std::int32_t m_moveSpeedIndex = 0;
    double m_moveDistance = 0.0;
    bool m_moveAlongY = false;
    bool m_onePosition = false;

    // ---- guarded by m_lightingLock ----
    std::int32_t m_lightRequests = 0;
    std::int32_t m_lightDisables = 0;
    std::atomic<std::int16_t> m_cameraMirrorIn{0};

    FcsOperationFlags m_flags;
    std::atomic<enumFcsState> m_state{eFcsStateReady};
    std::atomic<bool> m_detectorInputsReady{true};
    std::atomic<bool> m_overTemperature{false};
    std::atomic<bool> m_overTemperaturePulse{false};

    // Manual-reset: set by the data path and ActualizeBuffers, reset by the workers.
    platform::Event m_repeatFinished{true};
    platform::Event m_buffersActualized{true};
    platform::Event m_lightingCue{true};
    platform::Event m_pinholeStep{true};
    platform::Event m_zScanStep{true};

    FcsPhotonDataPath m_dataPath;
    FcsDisplayStatistics m_display;
    FcsRawDataFile m_rawFile;

    // Owned by the automation thread (created, stopped and deleted there).
    std::unique_ptr<CFcsWorkerThread> m_measureWorker;
    std::unique_ptr<CFcsWorkerThread> m_pinholeWorker;
    std::unique_ptr<CFcsWorkerThread> m_zScanWorker;
    std::unique_ptr<CFcsWorkerThread> m_stageInitWorker;
    std::unique_ptr<CFcsWorkerThread> m_focusInitWorker;
    std::unique_ptr<CFcsWorkerThread> m_temperatureWorker;
    bool m_detached = false;
};

} // namespace mavik
