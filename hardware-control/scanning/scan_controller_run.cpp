// The scan controller's run: the hardware start with its flag word, the callbacks of the grab
// thread after each plane, stack and record, z-sectioning with the focus or the fine z drive,
// and bleaching.
#include <hardware-control/scanning/scan_controller.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace mavik {

namespace {
constexpr std::int32_t kEventAutoBCEnd = 10;
constexpr std::int32_t kBleachPollMs = 10;
using scan::ScanGroup;
namespace flags = start_flags;
} // namespace

// ---- hardware start --------------------------------------------------------------------------

bool CScanController::StartHardwareScan(std::int32_t startFlags) {
    ScanProcessor* processor = m_devices->Processor();
    if (!processor)
        return false;
    return processor->StartScan(startFlags, 1, m_grab.GetStoredLinesPerPlane(), 0.0);
}

std::int32_t CScanController::timeSeriesFlags(bool lineOrPlane) const {
    if (m_recording.values.TimeSeries == 0)
        return 0;
    return flags::kTimeSeries | (lineOrPlane ? flags::kLineOrPlaneSeries : 0);
}

void CScanController::AdvanceTrack() {
    (void)NextTrack();
    WaitWhileTracksBusy(kTrackBusyWaitMs, -1);
}

void CScanController::OnScanStart() {
    ReportScanState();
    if (m_run.startTriggerPending.exchange(false)) {
        // Trigger outputs belong to the time series; nothing is wired to them here.
    }
    const bool switched = IsControllerSwitched();
    const std::int32_t continuous = m_run.continuous ? flags::kContinuous : 0;
    switch (group()) {
    case ScanGroup::Line: {
        const std::int32_t readBack =
            scan::ModeOf(m_run.scanMode) == 6 || scan::ModeOf(m_run.scanMode) == 9
                ? flags::kReadBack
                : 0;
        (void)StartHardwareScan(switched ? readBack
                                         : timeSeriesFlags(true) | readBack | continuous);
        break;
    }
    case ScanGroup::Plane:
        (void)StartHardwareScan(switched ? roiFlag()
                                         : timeSeriesFlags(true) | roiFlag() | continuous);
        break;
    case ScanGroup::FocusStep:
        (void)StartHardwareScan(switched ? 0 : flags::kFocusStepPlane);
        break;
    case ScanGroup::OnTheFly: {
        if (m_grab.GetStoreMode() != GrabStoreMode::PhaseScan) {
            ScanFocus* focus = m_devices->Focus();
            const double frame = ComputeFrameTime();
            if (focus && frame > 0.0 && !focus->GoWithSpeed(m_recording.values.PlaneSpacing / frame))
                m_devices->ReportError("GoWithSpeed Error");
            const double waitMs = m_run.focusSetupMs - m_focusLineTime * 1000.0;
            if (waitMs > 0.0)
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(waitMs));
        }
        (void)StartHardwareScan(0);
        break;
    }
    case ScanGroup::ZScanner:
        (void)StartHardwareScan(switched ? flags::kZScanner
                                         : timeSeriesFlags(false) | continuous | flags::kZScanner);
        break;
    case ScanGroup::FocusStack:
        (void)StartHardwareScan(roiFlag());
        break;
    case ScanGroup::FineZStack:
        (void)StartHardwareScan(switched ? roiFlag()
                                         : roiFlag() | continuous | timeSeriesFlags(false) |
                                               flags::kZScanner);
        break;
    case ScanGroup::Other:
        (void)StartHardwareScan(continuous);
        break;
    }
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
    if (ScanProcessor* processor = m_devices->Processor())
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
        } else if (ScanProcessor* processor = m_devices->Processor()) {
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
    if (m_run.stopTriggerPending.exchange(false))
        m_run.stopTriggerStack = m_grab.GetCurrentVolume();
    if (m_grab.AtRecordStart())
        return; // the record is complete; OnRecordDone decides
    GrabPosition position;
    (void)m_grab.GetPosition(position);
    if (m_run.stackLoop && position.track == 0 && position.pass == 0) {
        if (m_run.focusOnTheFly)
            if (ScanFocus* focus = m_devices->Focus())
                (void)focus->GoWithSpeed(0.0);
        (void)serveBleachRequest();
    }
    (void)StopZSectioning();
    const ScanGroup g = group();
    if (g == ScanGroup::FocusStep || g == ScanGroup::FocusStack || g == ScanGroup::OnTheFly)
        (void)StartZSectioning(false);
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
            ScanFocus* focus = m_devices->Focus();
            if (focus && frame > 0.0 && !focus->GoWithSpeed(m_recording.values.PlaneSpacing / frame))
                m_devices->ReportError("GoWithSpeed Error");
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
    if (m_run.stopTriggerPending.exchange(false))
        m_run.stopTriggerStack = m_grab.GetCurrentVolume();
    (void)SelectTrack(kApplyCurrentTrack, -1);
    WaitWhileTracksBusy(kTrackBusyWaitMs, -1);
    restartByGroup(false);
}

bool CScanController::OnGrabEnd(bool /*result*/) {
    const GrabStoreMode mode = m_grab.GetStoreMode();
    if (mode == GrabStoreMode::LineStep || mode == GrabStoreMode::PhaseScan)
        m_devices->FireEvent(kEventAutoBCEnd, 0);
    (void)SetMainShutters(false, false);
    if (ScanFocus* focus = m_devices->Focus()) {
        if (m_run.focusSteps)
            (void)focus->FinishZSectioning();
        if (m_run.focusOnTheFly) {
            (void)focus->GoWithSpeed(0.0);
            (void)focus->FinishZSectioning();
        }
    }
    if (m_run.fineZByController)
        if (ScanFineZ* fineZ = m_devices->FineZ())
            (void)fineZ->ZSectFinish();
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
    const scan::ScanTiming t = scan::ComputeScanTiming(r, optics());
    const double range = (t.counts.planes - 1) * r.PlaneSpacing;
    if (m_run.focusSteps) {
        ScanFocus* focus = m_devices->Focus();
        if (!focus || !focus->StartZSectioning(r.Sample0Z, r.PlaneSpacing, range, first)) {
            m_devices->ReportError("Z-Sectioning already running");
            return false;
        }
        return true;
    }
    if (m_run.fineZByController) {
        ScanFineZ* fineZ = m_devices->FineZ();
        if (!fineZ) {
            m_devices->ReportError("ZDR is not available");
            return false;
        }
        if (!fineZ->ZSectStart(r.Sample0Z, r.PlaneSpacing, range)) {
            m_devices->ReportError("Z-Sectioning already running");
            return false;
        }
        return true;
    }
    if (m_run.focusOnTheFly) {
        ScanFocus* focus = m_devices->Focus();
        if (!focus)
            return false;
        m_run.focusSetupMs = 0;
        bool started = false;
        const std::int32_t kind = focus->Kind();
        if (kind == ScanFocus::kKindQuintelo || kind == ScanFocus::kKindFs) {
            const double frame = ComputeFrameTime();
            const double speed = frame > 0.0 ? r.PlaneSpacing / frame : 0.0;
            m_run.focusSetupMs =
                focus->StartZSectioningWithSpeed(r.Sample0Z, r.PlaneSpacing, range, speed, first);
            started = m_run.focusSetupMs != -1;
        } else {
            started = focus->StartZSectioningOnTheFly(r.Sample0Z, r.PlaneSpacing, range, first);
        }
        if (!started)
            m_devices->ReportError("Z-Sectioning already running");
        return started;
    }
    return false;
}

void CScanController::StepZ() {
    if (m_run.focusSteps) {
        if (ScanFocus* focus = m_devices->Focus())
            (void)focus->StepZSectioning();
    } else if (m_run.fineZByController) {
        if (ScanFineZ* fineZ = m_devices->FineZ())
            (void)fineZ->ZSectStep();
    }
}

bool CScanController::StopZSectioning() {
    if (m_run.focusSteps) {
        ScanFocus* focus = m_devices->Focus();
        return focus && focus->FinishZSectioning();
    }
    if (m_run.focusOnTheFly) {
        ScanFocus* focus = m_devices->Focus();
        if (!focus)
            return false;
        (void)focus->GoWithSpeed(0.0);
        return focus->FinishZSectioning();
    }
    if (m_run.fineZByController) {
        ScanFineZ* fineZ = m_devices->FineZ();
        return fineZ && fineZ->ZSectFinish();
    }
    return false;
}

// ---- bleaching -------------------------------------------------------------------------------

bool CScanController::Bleach(std::int32_t /*mode*/, std::int32_t multiplexOrder) {
    ScanProcessor* processor = m_devices->Processor();
    if (!processor)
        return false;
    std::int32_t track = multiplexOrder - 1;
    if (multiplexOrder == 0) {
        CScanTrack* bleach = FirstActiveBleachTrack();
        if (!bleach)
            m_devices->ReportError("No BleachTrack");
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
    if (processor->IsAccessible() && processor->IsBleaching())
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
        (void)processor->SendRoi(m_grab, true, r.TimeSeries != 0);
    if (!StartHardwareScan(flags::kBleach))
        return false;
    ReportScanState();
    return true;
}

bool CScanController::BleachNow(std::int32_t trackIndex) {
    ScanProcessor* processor = m_devices->Processor();
    GrabRect rect;
    if (!processor || !m_grab.GetMaskRect(true, rect))
        return false;
    if (!TrackByIndex(trackIndex)) {
        m_devices->ReportError("No BleachTrack");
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
        if (!processor->IsBleaching() || !processor->IsAccessible()) {
            ReportScanState();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kBleachPollMs));
    }
}

} // namespace mavik
