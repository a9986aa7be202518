// The scan controller: turns the scan set-up the data server sent into a running scan. It
// checks the set-up against the bound grab buffers, has the geometry computed, moves the
// hardware of the first track, sends the scan parameters to the signal processor, starts the
// grab thread and, called back by that thread, switches tracks, moves z and ends the scan. Its
// parts do the work of each concern: the scanner outputs, the free-line path, the track
// switching, the frame geometry, z-sectioning, the time series and the automatic adjustments.
#pragma once

#include <hardware-control/grab/grab_buffers.h>
#include <hardware-control/scan/free_line_scan.h>
#include <hardware-control/scan/scan_auto_adjustment.h>
#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_event_relay.h>
#include <hardware-control/scan/scan_frame_geometry.h>
#include <hardware-control/scan/scan_run_host.h>
#include <hardware-control/scan/scan_run_state.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scan_time_series.h>
#include <hardware-control/scan/scan_track_switch.h>
#include <hardware-control/scan/scan_z_sectioning.h>
#include <hardware-control/scan/scanner_outputs.h>

#include <hardware-control/devices/collimator/collimator_scan_setup.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_object.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace mavik {

// States:
//   idle --StartScan / StartAutoBC / AutoDdsCorrection / StartReadBack (grab thread started)-->
//   scanning --OnGrabEnd returns false, the grab thread raises eEventScanEnd--> idle. OnGrabEnd
//   returns true (another run) while an automatic adjustment goes on. Bleach without a scan
//   runs on the processor alone. The time series has its own states (ScanTimeSeries).
// Invariants:
//   1. The run state (m_run) is reset by every start and read by the callbacks of that run.
//   2. The pending bleach request is kNoBleachRequest or a track index; it is taken with one
//      exchange, so a request for track index 0 is told from none.
//   3. The parts refer to each other and to the devices, the recording, the grab store and the
//      run state only; they are built after and go before what they refer to.
//   4. The recording tells this controller of every record it takes; the geometry follows.
//   5. The grab thread reads the set-up only under the recording's SetupMutex(), and never holds
//      it while it waits for an interval, a pause or a bleach.
// Threads: automation calls on the user-interface thread; the On... callbacks on the grab
// thread; the processor's events, posted by its transfer thread, on the event relay's thread
// (ScanEventRelay gives the lock order); the time series' passes on the scan thread.
class CScanController : public CKyrObject,
                        public IDetachable,
                        public ScanRunCallbacks,
                        public IFcsScanActivity,
                        public ILaserLineUser,
                        public ICollimatorScanSetup,
                        private IScanRecordingObserver,
                        private ScanRunHost {
public:
    static constexpr std::int32_t kNoBleachRequest = ScanRunState::kNoBleachRequest;

    // `devices`, `setupServices` and `services` outlive the controller. Its own devices are
    // looked up in `devices` here; the set-up objects look theirs up at each use.
    CScanController(IDeviceDirectory& devices, ScanSetupServices& setupServices,
                    ScanControllerServices& services);
    ~CScanController() override;

    static const platform::DispatchMap& dispatchMap();
    void Detach() override;

    // ---- the parts ----
    CScanRecording& Recording() { return m_recording; }
    CGrabBuffers& GrabStore() { return m_grab; }
    ScannerOutputs& Scanners() { return m_outputs; }
    FreeLineScan& FreeLine() { return m_freeLine; }
    ScanTrackSwitch& Tracks() { return m_tracks; }
    ScanFrameGeometry& Frame() { return m_frame; }
    ScanTimeSeries& TimeSeries() { return m_series; }
    ScanAutoAdjustment& AutoAdjustment() { return m_autoAdjust; }

    // The recording's tracks for the collimator optimisation (collimator_tracks.cpp).
    bool CurrentTracks(std::vector<CollimatorTrack>& tracks) override;

    // Members that take or return set-up records hold the set-up's lock, so that a running
    // scan's threads never read a record half taken or a track being deleted.
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;

    // ---- records that move devices (the apply mode chosen here); the recording, track, timer
    // and marker records then refresh the processor's trigger table ----
    void TrackSet(std::int32_t position, const platform::Variant& record);
    void TimerSet(std::int32_t position, const platform::Variant& record);
    void MarkerSet(std::int32_t position, const platform::Variant& record);
    void DetectionChannelSet(std::int32_t track, std::int32_t channel,
                             const platform::Variant& record);
    void BeamSplitterSet(std::int32_t track, std::int32_t splitter,
                         const platform::Variant& record);

    // ---- scan control ----
    bool StartScan(std::int32_t mode, bool continuous, bool timeSeries);
    void Halt() override;
    void Finish() { m_run.finishRequested.store(true); }
    bool IsScanning() const { return m_devices.IsScanning(); }
    bool IsBleaching() const { return m_devices.IsBleaching(); }
    bool SetMainShutters(bool open, bool force) override;
    std::int32_t GetScanMode() const { return m_run.scanMode; }
    std::int32_t GetSpecialScanMode() const { return m_run.specialMode; }
    // The correlation controller holds the scanners while it acquires; the geometry is then
    // kept back from the scanner DACs and the detectors' integration times are left alone.
    void BeginFcsAcquisition() override;
    void EndFcsAcquisition() override;
    // Whether an acquired illumination channel (the first six) of an active track uses the line.
    bool UsesLaserLine(std::int32_t nm) override;
    // Lists the active tracks' pinholes that are not adjusted for their beam path.
    std::string ArePinholesAdjusted(bool& adjusted);

    // ---- bleaching ----
    bool Bleach(std::int32_t mode, std::int32_t multiplexOrder);
    bool BleachNow(std::int32_t trackIndex);
    std::int32_t PendingBleachRequest() const { return m_run.bleachRequest.load(); }

    // ---- run sequencing (grab thread) ----
    bool StartHardwareScan(std::int32_t flags);
    void OnScanStart() override;
    void OnPlaneDone() override;
    void OnStackDone() override;
    void OnRecordDone() override;
    bool OnGrabEnd(bool result) override;

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }

private:
    // A record changed the recording: recompute and apply the geometry, or take the interval.
    void RecordingChanged(const RecordingChange& change) override;
    bool ServeBleachRequest() override;
    bool StartGrab(bool continuous) override;
    bool checkGeometry(ScanMode mode);
    // The next stack (or record) of a scan the controller restarts itself.
    void restartByGroup(bool afterStack);
    // On the fly: the focus moves for the stack about to start.
    void startFocusOnTheFly();
    // A finish asked for by the client ends ordinary scans when the first track's frame is next.
    bool finishHandled();
    std::int32_t roiFlag();
    // In stack-loop mode, the bleach track bleaches after its stack.
    bool isBleachAfterThisStack() const;
    // Pulses the bleach track's trigger output before a bleach scan.
    void pulseBleachTrigger();
    // The grab thread's hold on the set-up while it reads it.
    std::unique_lock<std::recursive_mutex> lockSetup() const;

    ScanControllerServices* m_services;
    ScanDevices m_devices;
    CScanRecording m_recording;
    CGrabBuffers m_grab;
    ScanRunState m_run;
    ScannerOutputs m_outputs;
    FreeLineScan m_freeLine;
    ScanTrackSwitch m_tracks;
    ScanFrameGeometry m_frame;
    ScanZSectioning m_zSections;
    ScanTimeSeries m_series;
    ScanAutoAdjustment m_autoAdjust;
    ScanEventRelay m_events;
    std::atomic<bool> m_eventsLostReported{false};
};

// The program's controller over the hardware tree (created by the boot after the devices).
platform::ComPtr<CKyrObject> CreateScanController();

} // namespace mavik
