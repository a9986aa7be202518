// The scan controller's run: the hardware start with its flag word, the callbacks of the grab
// thread after each plane, stack and record, z-sectioning with the focus or the fine z drive,
// and bleaching.
#include <hardware-control/scan/scan_controller.h>
#include <hardware-control/scan/scan_start_flags.h>

#include <hardware-control/core/hardware_types.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace mavik {

namespace {
constexpr std::int32_t kBleachPollMs = 10;
using scan::ScanGroup;
namespace flags = start_flags;
} // namespace

// ---- hardware start --------------------------------------------------------------------------

bool CScanController::StartHardwareScan(std::int32_t startFlags) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    return processor->StartScan(startFlags, 1, m_grab.GetStoredLinesPerPlane(), 0.0);
}

void CScanController::AdvanceTrack() {
    (void)NextTrack();
    WaitWhileTracksBusy(kTrackBusyWaitMs, -1);
}

void CScanController::OnScanStart() {
    const wire::ScanRecordingRecord& r = m_recording.values;
    const bool series = isTimeSeries();
    std::uint64_t grabbed = 0;
    (void)m_grab.GetTotalNumberBytesGrabbed(grabbed);
    const bool waitingForFirstStart = series && !startsImmediately() && grabbed == 0;
    // Events logged before the hardware starts (a pause, an early trigger) belong to no scan.
    m_grab.ClearScanEvents();
    {
        std::lock_guard lock(m_lock);
        m_series.startTriggerAfterPause = false;
        m_series.referenceDate = m_scanStartDate;
        if (series)
            m_series.state =
                m_run.stackLoop || waitingForFirstStart ? kSeriesWaitStart : runningState();
    }
    ReportScanState();
    (void)UpdateTriggerTable();
    const bool startsOnEvent = r.StartScanEvent == 3 || r.StartScanEvent == 4;
    if (series && m_run.stackLoop) {
        startScanThread();
        if (!WaitWhilePaused())
            return;
        if (!startsOnEvent)
            (void)SendTriggerCommand(kTriggerPulse, r.StartScanTriggerOut);
        const auto waiting = [this] {
            std::lock_guard lock(m_lock);
            return m_series.state == kSeriesWaitImmediate || m_series.state == kSeriesWaitStart;
        };
        while (waiting()) {
            m_services->SleepMs(kBleachPollMs);
            if (!waiting())
                break;
            (void)serveBleachRequest();
            if (stopRequestedOnProcessor())
                return;
        }
        if (IsStopPending())
            return;
        if (CScanTrack* bleach = FirstActiveBleachTrack();
            bleach && bleach->values.IsBleachAfterScanNumber != 0 &&
            m_grab.GetCurrentVolume() == bleach->values.BleachScanNumber) {
            (void)BleachNow(TrackIndexOf(*bleach));
            (void)SelectTrack(kApplyCurrentTrack, -1);
        }
    } else if (series) {
        bool paused = false;
        {
            std::lock_guard lock(m_lock);
            paused = m_series.paused;
            if (paused)
                m_series.startTriggerAfterPause = true;
        }
        if (!paused && !startsOnEvent)
            (void)SendTriggerCommand(kTriggerPulse, r.StartScanTriggerOut);
    }
    if (m_run.startTriggerPending.exchange(false))
        (void)SendTriggerCommand(kTriggerPulse, r.StartScanTriggerOut);
    if (!m_delayMode)
        RestartInterval();

    scan::StartFlagInput in;
    in.group = group();
    in.controllerSwitched = IsControllerSwitched();
    in.timeSeries = series;
    in.delayMode = m_delayMode;
    in.waitingForFirstStart = waitingForFirstStart;
    in.readBack = IsReadBack(ScanModeOf(m_run.scanMode));
    in.roi = roiInUse();
    in.continuous = m_run.continuous;
    if (in.group == ScanGroup::OnTheFly && m_grab.GetStoreMode() != GrabStoreMode::PhaseScan) {
        IFocusRole* focus = m_devices.Focus();
        const double frame = ComputeFrameTime();
        if (focus && frame > 0.0 && !focus->GoWithSpeed(r.PlaneSpacing / frame))
            m_services->ReportError("GoWithSpeed Error");
        const double waitMs = m_run.focusSetupMs - m_focusLineTime * 1000.0;
        if (waitMs > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(waitMs));
    }
    (void)StartHardwareScan(scan::StartFlagsAtScanStart(in));
    if (series && !m_run.stackLoop)
        startScanThread();
}

// A finish asked for by the client ends ordinary scans when the first track's frame is next.
bool CScanController::finishHandled() {
    if (!m_run.finishRequested.load() || m_recording.values.TimeSeries != 0)
        return false;
    const ScanGroup g = group();
    if (g != ScanGroup::Line && g != ScanGroup::Plane && g != ScanGroup::FocusStack &&
        g != ScanGroup::FineZStack)
        return false;
    if (m_grab.GetCurrentTrack() != 0)
        return false;
    m_run.finishRequested.store(false);
    if (IScanProcessorRole* processor = m_devices.Processor())
        (void)processor->StopScan();
    return true;
}

void CScanController::OnPlaneDone() {
    if (finishHandled())
        return;
    GrabPosition position;
    (void)m_grab.GetPosition(position);
    if (position.track == 0 && position.pass == 0)
        StepZ();
    if (m_grab.AtVolumeStart())
        return; // the stack is complete; OnStackDone restarts
    const bool switched = IsControllerSwitched();
    switch (group()) {
    case ScanGroup::Line:
        if (switched) {
            AdvanceTrack();
            (void)StartHardwareScan(0);
        }
        break;
    case ScanGroup::Plane:
    case ScanGroup::FineZStack:
        if (switched) {
            AdvanceTrack();
            (void)StartHardwareScan(roiFlag());
        }
        break;
    case ScanGroup::FocusStep:
        if (switched) {
            AdvanceTrack();
            (void)StartHardwareScan(0);
        } else if (IScanProcessorRole* processor = m_devices.Processor()) {
            (void)processor->ContinueScan();
        }
        break;
    case ScanGroup::FocusStack:
        if (switched) {
            AdvanceTrack();
            (void)StartHardwareScan(roiFlag());
        } else if (position.pass == 0) {
            (void)StartHardwareScan(roiFlag());
        }
        break;
    case ScanGroup::OnTheFly:
    case ScanGroup::ZScanner:
    case ScanGroup::Other:
        break;
    }
}

bool CScanController::serveBleachRequest() {
    const std::int32_t request = m_run.bleachRequest.exchange(kNoBleachRequest);
    if (request == kNoBleachRequest)
        return false;
    (void)BleachNow(request);
    if (!IsControllerSwitched())
        (void)SelectTrack(kApplyCurrentTrack, -1);
    return true;
}

void CScanController::OnStackDone() {
    if (finishHandled())
        return;
    const wire::ScanRecordingRecord& r = m_recording.values;
    if (m_run.stopTriggerPending.exchange(false)) {
        (void)SendTriggerCommand(kTriggerPulse, r.StopScanTriggerOut);
        m_run.stopTriggerStack = m_grab.GetCurrentVolume();
    }
    if (m_grab.AtRecordStart())
        return; // the record is complete; OnRecordDone decides
    GrabPosition position;
    (void)m_grab.GetPosition(position);
    const bool firstPass = position.pass == 0;
    bool bleached = false;
    if (m_run.stackLoop && position.track == 0 && firstPass) {
        if (m_run.focusOnTheFly)
            if (IFocusRole* focus = m_devices.Focus())
                (void)focus->GoWithSpeed(0.0);
        if (IsStopPending() || !WaitWhilePaused())
            return;
        bleached = serveBleachRequest();
        if (CScanTrack* bleach = FirstActiveBleachTrack();
            bleach && bleach->values.IsBleachAfterScanNumber != 0 &&
            m_grab.GetCurrentVolume() == bleach->values.BleachScanNumber) {
            (void)BleachNow(TrackIndexOf(*bleach));
            if (!IsControllerSwitched())
                (void)SelectTrack(kApplyCurrentTrack, -1);
            bleached = true;
        }
    }
    if (firstPass) {
        if (m_delayMode && !bleached)
            RestartInterval();
        if (m_run.stackLoop)
            NoteRemainingInterval();
    }
    (void)StopZSectioning();
    const ScanGroup g = group();
    if (g == ScanGroup::FocusStep || g == ScanGroup::FocusStack || g == ScanGroup::OnTheFly)
        (void)StartZSectioning(false);
    if (m_run.stackLoop && position.track == 0 && firstPass && !bleached && !WaitForNextInterval())
        return;
    if (m_run.startTriggerPending.exchange(false))
        (void)SendTriggerCommand(kTriggerPulse, r.StartScanTriggerOut);
    if (!m_delayMode && firstPass)
        RestartInterval();
    restartByGroup(true);
}

// The next stack (or record) of a scan the controller restarts itself.
void CScanController::restartByGroup(bool afterStack) {
    const bool switched = IsControllerSwitched();
    switch (group()) {
    case ScanGroup::Line:
        if (switched) {
            if (afterStack)
                AdvanceTrack();
            (void)StartHardwareScan(0);
        }
        break;
    case ScanGroup::Plane:
    case ScanGroup::FineZStack:
        if (switched) {
            if (afterStack)
                AdvanceTrack();
            (void)StartHardwareScan(roiFlag());
        }
        break;
    case ScanGroup::FocusStep:
        if (switched && afterStack)
            AdvanceTrack();
        (void)StartHardwareScan(switched || !afterStack ? 0 : flags::kFocusStepPlane);
        break;
    case ScanGroup::OnTheFly:
        if (switched && afterStack)
            AdvanceTrack();
        if (afterStack) {
            const double frame = ComputeFrameTime();
            IFocusRole* focus = m_devices.Focus();
            if (focus && frame > 0.0 &&
                !focus->GoWithSpeed(m_recording.values.PlaneSpacing / frame))
                m_services->ReportError("GoWithSpeed Error");
        }
        (void)StartHardwareScan(0);
        break;
    case ScanGroup::ZScanner:
        if (switched) {
            if (afterStack)
                AdvanceTrack();
            (void)StartHardwareScan(flags::kZScanner);
        }
        break;
    case ScanGroup::FocusStack:
        if (switched) {
            if (afterStack)
                AdvanceTrack();
            (void)StartHardwareScan(roiFlag());
        } else if (m_run.stackLoop || !afterStack) {
            (void)StartHardwareScan(roiFlag());
        }
        break;
    case ScanGroup::Other:
        break;
    }
}

void CScanController::OnRecordDone() {
    if (m_grab.GetStoreMode() == GrabStoreMode::LineSeries)
        return;
    if (!m_run.continuous || !IsControllerSwitched())
        return;
    if (m_run.stopTriggerPending.exchange(false)) {
        (void)SendTriggerCommand(kTriggerPulse, m_recording.values.StopScanTriggerOut);
        m_run.stopTriggerStack = m_grab.GetCurrentVolume();
    }
    (void)SelectTrack(kApplyCurrentTrack, -1);
    WaitWhileTracksBusy(kTrackBusyWaitMs, -1);
    if (m_run.startTriggerPending.exchange(false))
        (void)SendTriggerCommand(kTriggerPulse, m_recording.values.StartScanTriggerOut);
    restartByGroup(false);
}

bool CScanController::OnGrabEnd(bool /*result*/) {
    stopScanThread();
    const GrabStoreMode mode = m_grab.GetStoreMode();
    if ((mode == GrabStoreMode::LineStep || mode == GrabStoreMode::PhaseScan) &&
        continueAfterAdjustment())
        return true;
    if (m_grab.GetCurrentVolume() != m_run.stopTriggerStack)
        (void)SendTriggerCommand(kTriggerPulse, m_recording.values.StopScanTriggerOut);
    (void)SetMainShutters(false, false);
    if (IFocusRole* focus = m_devices.Focus()) {
        if (m_run.focusSteps)
            (void)focus->ZSectFinishSync();
        if (m_run.focusOnTheFly) {
            (void)focus->GoWithSpeed(0.0);
            (void)focus->ZSectFinishSync();
        }
    }
    if (m_run.fineZByController)
        if (IFineZRole* fineZ = m_devices.FineZ())
            (void)fineZ->ZSectFinish();
    if (!m_run.stackLoop) {
        std::lock_guard lock(m_lock);
        m_series.state = kSeriesEnded;
    }
    (void)UpdateTriggerTable();
    m_grab.SetStoreMode(GrabStoreMode::Normal);
    m_run.startTriggerPending.store(false);
    m_run.stopTriggerPending.store(false);
    m_run.stopTriggerStack = -1;
    ReportScanState();
    return false;
}

// ---- z-sectioning ----------------------------------------------------------------------------

bool CScanController::StartZSectioning(bool first) {
    const wire::ScanRecordingRecord& r = m_recording.values;
    const scan::ScanTiming t = scan::ComputeScanTiming(timingInputs());
    const double range = (t.counts.planes - 1) * r.PlaneSpacing;
    if (m_run.focusSteps) {
        IFocusRole* focus = m_devices.Focus();
        if (!focus || !focus->ZSectStartSync(r.Sample0Z, r.PlaneSpacing, range, first)) {
            m_services->ReportError("Z-Sectioning already running");
            return false;
        }
        return true;
    }
    if (m_run.fineZByController) {
        IFineZRole* fineZ = m_devices.FineZ();
        if (!fineZ) {
            m_services->ReportError("ZDR is not available");
            return false;
        }
        if (!fineZ->ZSectStart(r.Sample0Z, r.PlaneSpacing, range)) {
            m_services->ReportError("Z-Sectioning already running");
            return false;
        }
        return true;
    }
    if (m_run.focusOnTheFly) {
        IFocusRole* focus = m_devices.Focus();
        if (!focus)
            return false;
        m_run.focusSetupMs = 0;
        bool started = false;
        const std::int32_t kind = focus->GetHardwareType();
        if (kind == hwtype::kFocusQuintelo || kind == hwtype::kFocusFs) {
            const double frame = ComputeFrameTime();
            const double speed = frame > 0.0 ? r.PlaneSpacing / frame : 0.0;
            m_run.focusSetupMs =
                focus->ZSectStartOnTheFly(r.Sample0Z, r.PlaneSpacing, range, speed, first);
            started = m_run.focusSetupMs != -1;
        } else {
            started = focus->ZSectStartCorrSync(r.Sample0Z, r.PlaneSpacing, range, first);
        }
        if (!started)
            m_services->ReportError("Z-Sectioning already running");
        return started;
    }
    return false;
}

void CScanController::StepZ() {
    if (m_run.focusSteps) {
        if (IFocusRole* focus = m_devices.Focus())
            (void)focus->ZSectStepSync();
    } else if (m_run.fineZByController) {
        if (IFineZRole* fineZ = m_devices.FineZ())
            (void)fineZ->ZSectStep();
    }
}

bool CScanController::StopZSectioning() {
    if (m_run.focusSteps) {
        IFocusRole* focus = m_devices.Focus();
        return focus && focus->ZSectFinishSync();
    }
    if (m_run.focusOnTheFly) {
        IFocusRole* focus = m_devices.Focus();
        if (!focus)
            return false;
        (void)focus->GoWithSpeed(0.0);
        return focus->ZSectFinishSync();
    }
    if (m_run.fineZByController) {
        IFineZRole* fineZ = m_devices.FineZ();
        return fineZ && fineZ->ZSectFinish();
    }
    return false;
}

// ---- bleaching -------------------------------------------------------------------------------

bool CScanController::Bleach(std::int32_t /*mode*/, std::int32_t multiplexOrder) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    std::int32_t track = multiplexOrder - 1;
    if (multiplexOrder == 0) {
        CScanTrack* bleach = FirstActiveBleachTrack();
        if (!bleach)
            m_services->ReportError("No BleachTrack");
        track = bleach ? TrackIndexOf(*bleach) : -1;
    }
    wire::ScanRecordingRecord& r = m_recording.values;
    if (IsScanning()) {
        if (r.TimeSeries == 0)
            return false;
        (void)SetMainShutters(true, true);
        if (m_run.stackLoop) {
            m_run.bleachRequest.store(track);
            return true;
        }
        // Bleaching on a trigger of a running processor-driven series needs the trigger
        // commands of the time series, which this controller does not drive.
        return false;
    }
    if (isAccessible(*processor) && isBleaching(*processor))
        return false;
    CScanTrack* bleachTrack = TrackByIndex(track);
    if (!bleachTrack)
        return false;
    const auto withBleach = ActiveTracksWithBleach();
    const auto found = std::find(withBleach.begin(), withBleach.end(), bleachTrack);
    const auto position = static_cast<std::int32_t>(found - withBleach.begin());
    m_grab.UseBleachRoi(FirstActiveBleachTrack() != nullptr);
    if (found == withBleach.end() || !SendScanParameters(position, true, false, r.LinesPerPlane))
        return false;
    for (CScanTrack* active : m_recording.ActiveTracks())
        active->ApplyLaserLines();
    if (!SelectTrack(kApplyCurrentTrack, track))
        return false;
    WaitWhileTracksBusy(kTrackBusyWaitMs, track);
    (void)SetMainShutters(true, true);
    GrabRect rect;
    if (m_grab.GetMaskRect(true, rect))
        (void)processor->SendRoi(m_grab, true);
    if (!StartHardwareScan(flags::kBleach))
        return false;
    ReportScanState();
    return true;
}

bool CScanController::BleachNow(std::int32_t trackIndex) {
    IScanProcessorRole* processor = m_devices.Processor();
    GrabRect rect;
    if (!processor || !m_grab.GetMaskRect(true, rect))
        return false;
    if (!TrackByIndex(trackIndex)) {
        m_services->ReportError("No BleachTrack");
        return false;
    }
    if (!SelectTrack(kApplyCurrentTrack, trackIndex))
        return false;
    WaitWhileTracksBusy(kTrackBusyWaitMs, trackIndex);
    if (!StartHardwareScan(flags::kBleach))
        return false;
    ReportScanState();
    for (;;) {
        if (processor->IsStopRequested())
            return false;
        if (!isBleaching(*processor) || !isAccessible(*processor)) {
            ReportScanState();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kBleachPollMs));
    }
}

} // namespace mavik
