// The scan controller's run: the hardware start with its flag word, the callbacks of the grab
// thread after each plane, stack and record, and bleaching.
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/scan/scan_start_flags.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace mavik {

namespace {
// Pause between two looks at the processor in BleachNow, so the end of a bleach or a stop request
// is noticed about this much late at worst, plus scheduling delay.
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

// Used for the plane and focus-stack groups; the line, focus-step and on-the-fly restarts pass no
// region flag.
std::int32_t CScanController::roiFlag() {
    return m_frame.RoiInUse() ? flags::kRoi : 0;
}

// The mutex is recursive: a callback that holds it may call a method that locks it again. For the
// same reason, unlocking an inner lock does not let other threads in while an outer one is held.
std::unique_lock<std::recursive_mutex> CScanController::lockSetup() const {
    return std::unique_lock(m_recording.SetupMutex());
}

// Only the first active bleach track counts, and the test is for equality: with BleachScanNumber 3
// it is true only while the grab's current volume is 3.
bool CScanController::isBleachAfterThisStack() const {
    const CScanTrack* bleach = m_recording.FirstActiveBleachTrack();
    return bleach && bleach->values.IsBleachAfterScanNumber != 0 &&
           m_grab.GetCurrentVolume() == bleach->values.BleachScanNumber;
}

void CScanController::OnScanStart() {
    const bool series = m_series.IsTimeSeries();
    std::uint64_t grabbed = 0;
    (void)m_grab.GetTotalNumberBytesGrabbed(grabbed);
    // True only for a series that does not start immediately and has no data yet; once bytes have
    // been grabbed, a new start no longer counts as the first.
    const bool waitingForFirstStart = series && !m_series.StartsImmediately() && grabbed == 0;
    // Events logged before the hardware starts (a pause, an early trigger) belong to no scan.
    m_grab.ClearScanEvents();
    if (!m_series.BeginRun(waitingForFirstStart))
        return;
    auto setup = lockSetup();
    // BleachNow blocks until the bleach is over, so the index is read under the lock and the lock
    // is then released. BleachNow leaves the bleach track selected, hence the SelectTrack before
    // the scan goes on.
    if (series && m_run.stackLoop && isBleachAfterThisStack()) {
        const std::int32_t bleachTrack = m_recording.FirstActiveBleachTrack()->TrackIndex();
        setup.unlock();
        (void)BleachNow(bleachTrack);
        setup.lock();
        (void)m_tracks.SelectTrack(kApplyCurrentTrack, -1);
    }
    m_series.SendPendingStartTrigger();
    // Outside delay mode the interval runs from start to start, so it begins here. In delay mode
    // it runs from the end of a stack, and OnStackDone restarts it.
    if (!m_series.IsDelayMode())
        m_series.RestartInterval();

    // The inputs are collected under the set-up lock, so the flag word computed after the unlock
    // comes from one consistent state.
    scan::StartFlagInput in;
    in.group = m_run.Group();
    in.controllerSwitched = m_recording.IsControllerSwitched();
    in.timeSeries = series;
    in.delayMode = m_series.IsDelayMode();
    in.waitingForFirstStart = waitingForFirstStart;
    in.readBack = IsReadBack(m_run.Mode());
    in.roi = m_frame.RoiInUse();
    in.continuous = m_run.continuous;
    // The focus set-up wait is short and fixed, so it runs under the set-up lock as on a
    // restart after a stack.
    if (in.group == ScanGroup::OnTheFly)
        startFocusOnTheFly();
    setup.unlock();
    (void)StartHardwareScan(scan::StartFlagsAtScanStart(in));
    // With a stack loop, OnStackDone does the waiting and restarting between stacks; without one,
    // the series' own thread is started here, and OnGrabEnd stops it.
    if (series && !m_run.stackLoop)
        m_series.StartThread();
}

// The phase-correction scan keeps the focus where it is.
void CScanController::startFocusOnTheFly() {
    if (m_grab.GetStoreMode() != GrabStoreMode::PhaseScan)
        m_zSections.StartMovingForStack();
}

// Ends the scan on a finish request, but only between complete rounds of tracks. The grab position
// already points at the next data here: with three tracks it reads 1 and 2 after the first two,
// and 0 once the third is done. Until then the request stays set and is looked at again at the
// next callback. On true, the caller must not restart the hardware.
bool CScanController::finishHandled() {
    if (!m_run.finishRequested.load() || m_recording.values.TimeSeries != 0)
        return false;
    const ScanGroup g = m_run.Group();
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
    const auto setup = lockSetup();
    if (finishHandled())
        return;
    GrabPosition position;
    (void)m_grab.GetPosition(position);
    // The focus steps only when track and pass are both back at 0, so all tracks and passes of a
    // plane are taken at the same height.
    if (position.track == 0 && position.pass == 0)
        m_zSections.Step();
    if (m_grab.AtVolumeStart())
        return; // the stack is complete; OnStackDone restarts
    const bool switched = m_recording.IsControllerSwitched();
    switch (m_run.Group()) {
    case ScanGroup::Line:
        // A switched controller needs a new hardware start for each track; otherwise the running
        // scan goes on to the next line without help.
        if (switched) {
            m_tracks.AdvanceTrack();
            (void)StartHardwareScan(0);
        }
        break;
    case ScanGroup::Plane:
    case ScanGroup::FineZStack:
        if (switched) {
            m_tracks.AdvanceTrack();
            (void)StartHardwareScan(roiFlag());
        }
        break;
    case ScanGroup::FocusStep:
        if (switched) {
            m_tracks.AdvanceTrack();
            (void)StartHardwareScan(0);
        } else if (IScanProcessorRole* processor = m_devices.Processor()) {
            (void)processor->ContinueScan();
        }
        break;
    // Without switching, one hardware start covers all passes of a plane, so the next start waits
    // until the pass is back at 0.
    case ScanGroup::FocusStack:
        if (switched) {
            m_tracks.AdvanceTrack();
            (void)StartHardwareScan(roiFlag());
        } else if (position.pass == 0) {
            (void)StartHardwareScan(roiFlag());
        }
        break;
    // These groups get no start per plane; restartByGroup handles ZScanner and OnTheFly at the end
    // of a stack.
    case ScanGroup::OnTheFly:
    case ScanGroup::ZScanner:
    case ScanGroup::Other:
        break;
    }
}

// The exchange takes and clears the request in one step, so a request that Bleach stores meanwhile
// is either taken now or kept for the next stack. True means that a request was taken, whatever
// the bleach itself returned.
bool CScanController::ServeBleachRequest() {
    const std::int32_t request = m_run.bleachRequest.exchange(kNoBleachRequest);
    if (request == kNoBleachRequest)
        return false;
    (void)BleachNow(request);
    const auto setup = lockSetup();
    // A switched controller selects its next track in restartByGroup, so only an unswitched one
    // has to leave the bleach track here.
    if (!m_recording.IsControllerSwitched())
        (void)m_tracks.SelectTrack(kApplyCurrentTrack, -1);
    return true;
}

void CScanController::OnStackDone() {
    auto setup = lockSetup();
    // A mean of regions reports each volume's own means.
    m_grab.ResetRegionSums();
    if (finishHandled())
        return;
    // Sent before the check for the end of the record, so the last stack gets its stop trigger
    // too.
    m_series.SendPendingStopTrigger();
    if (m_grab.AtRecordStart())
        return; // the record is complete; OnRecordDone decides
    GrabPosition position;
    (void)m_grab.GetPosition(position);
    const bool firstPass = position.pass == 0;
    bool bleached = false;
    // Pausing and bleaching happen only between complete stacks of a loop. The lock is released
    // around them because they can take long; a return from here leaves the hardware without a
    // restart.
    if (m_run.stackLoop && position.track == 0 && firstPass) {
        m_zSections.StopMoving();
        setup.unlock();
        if (m_series.IsStopPending() || !m_series.WaitWhilePaused())
            return;
        bleached = ServeBleachRequest();
        setup.lock();
        if (isBleachAfterThisStack()) {
            const std::int32_t bleachTrack = m_recording.FirstActiveBleachTrack()->TrackIndex();
            setup.unlock();
            (void)BleachNow(bleachTrack);
            setup.lock();
            if (!m_recording.IsControllerSwitched())
                (void)m_tracks.SelectTrack(kApplyCurrentTrack, -1);
            bleached = true;
        }
    }
    if (firstPass) {
        // In delay mode the delay counts from this moment. After a bleach it is not restarted, as
        // the wait below is skipped as well.
        if (m_series.IsDelayMode() && !bleached)
            m_series.RestartInterval();
        if (m_run.stackLoop)
            m_series.NoteRemainingInterval();
    }
    (void)m_zSections.Stop();
    const ScanGroup g = m_run.Group();
    if (g == ScanGroup::FocusStep || g == ScanGroup::FocusStack || g == ScanGroup::OnTheFly)
        (void)m_zSections.Start(false);
    // A bleach takes the place of the interval wait: the next stack then starts at once.
    if (m_run.stackLoop && position.track == 0 && firstPass && !bleached) {
        setup.unlock();
        if (!m_series.WaitForNextInterval())
            return;
        setup.lock();
    }
    m_series.SendPendingStartTrigger();
    if (!m_series.IsDelayMode() && firstPass)
        m_series.RestartInterval();
    restartByGroup(true);
}

// After a stack, a switched controller advances to its next track. After a record, OnRecordDone
// has already selected the track, and an advance would skip past it.
void CScanController::restartByGroup(bool afterStack) {
    const bool switched = m_recording.IsControllerSwitched();
    const bool advance = switched && afterStack;
    switch (m_run.Group()) {
    case ScanGroup::Line:
        if (switched) {
            if (advance)
                m_tracks.AdvanceTrack();
            (void)StartHardwareScan(0);
        }
        break;
    case ScanGroup::Plane:
    case ScanGroup::FineZStack:
        if (switched) {
            if (advance)
                m_tracks.AdvanceTrack();
            (void)StartHardwareScan(roiFlag());
        }
        break;
    case ScanGroup::FocusStep:
        // The flag is 0 for a switched controller or after a record; only an unswitched restart
        // after a stack, as in false || false, passes kFocusStepPlane.
        if (advance)
            m_tracks.AdvanceTrack();
        (void)StartHardwareScan(switched || !afterStack ? 0 : flags::kFocusStepPlane);
        break;
    case ScanGroup::OnTheFly:
        if (advance)
            m_tracks.AdvanceTrack();
        if (afterStack)
            startFocusOnTheFly();
        (void)StartHardwareScan(0);
        break;
    case ScanGroup::ZScanner:
        if (switched) {
            if (advance)
                m_tracks.AdvanceTrack();
            (void)StartHardwareScan(flags::kZScanner);
        }
        break;
    case ScanGroup::FocusStack:
        // OnPlaneDone returns early at the end of a stack, so the start of the next one comes from
        // here; an unswitched controller gets it only in a stack loop.
        if (switched) {
            if (advance)
                m_tracks.AdvanceTrack();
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
    const auto setup = lockSetup();
    if (m_grab.GetStoreMode() == GrabStoreMode::LineSeries) {
        // The store keeps no line beyond the record: the processor stops here.
        Halt();
        return;
    }
    // Only a continuous scan with a switched controller is restarted from here.
    if (!m_run.continuous || !m_recording.IsControllerSwitched())
        return;
    m_series.SendPendingStopTrigger();
    (void)m_tracks.SelectTrack(kApplyCurrentTrack, -1);
    // The tracks must have settled before the start trigger goes out, so that trigger and hardware
    // start follow each other closely.
    m_tracks.WaitWhileTracksBusy(ScanTrackSwitch::kTrackBusyWaitMs, -1);
    m_series.SendPendingStartTrigger();
    restartByGroup(false);
}

bool CScanController::OnGrabEnd(bool /*result*/) {
    // Stopped before the lock is taken, so that a thread still needing the set-up lock is not
    // waited for while this one holds it.
    m_series.StopThread();
    const auto setup = lockSetup();
    const GrabStoreMode mode = m_grab.GetStoreMode();
    // True means that the automatic adjustment carries on with another run: shutters, focus, store
    // mode and triggers are then left as they are.
    if ((mode == GrabStoreMode::LineStep || mode == GrabStoreMode::PhaseScan) &&
        m_autoAdjust.ContinueAfterRun())
        return true;
    m_series.SendFinalStopTrigger();
    (void)SetMainShutters(false, false);
    m_zSections.Finish();
    m_series.EndRun();
    m_grab.SetStoreMode(GrabStoreMode::Normal);
    // Cleared so that no trigger left over from this run goes out in the next one.
    m_run.startTriggerPending.store(false);
    m_run.stopTriggerPending.store(false);
    m_run.stopTriggerStack = -1;
    m_series.ReportScanState();
    return false;
}

// ---- bleaching -------------------------------------------------------------------------------

bool CScanController::Bleach(std::int32_t /*mode*/, std::int32_t multiplexOrder) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    // The order counts from 1, so 3 means track index 2; 0 stands for the first active bleach
    // track.
    std::int32_t track = multiplexOrder - 1;
    if (multiplexOrder == 0) {
        CScanTrack* bleach = m_recording.FirstActiveBleachTrack();
        if (!bleach)
            m_services->ReportError("No BleachTrack");
        track = bleach ? bleach->TrackIndex() : -1;
    }
    wire::ScanRecordingRecord& r = m_recording.values;
    if (IsScanning()) {
        if (r.TimeSeries == 0)
            return false;
        (void)SetMainShutters(true, true);
        // In a stack loop the bleach is only queued: the grab thread serves it after the current
        // stack, and true means accepted, not done. A second request before then replaces the
        // first.
        if (m_run.stackLoop) {
            m_run.bleachRequest.store(track);
            return true;
        }
        if (m_series.IsPaused())
            return false;
        const CScanTrack* bleach = m_recording.FirstActiveBleachTrack();
        return m_series.SendTriggerCommand(ScanTimeSeries::kTriggerBleach,
                                           bleach ? bleach->values.TriggerOut : -1);
    }
    if (ScanDevices::IsAccessible(*processor) && ScanDevices::IsBleaching(*processor))
        return false;
    CScanTrack* bleachTrack = m_recording.TrackByIndex(track);
    if (!bleachTrack)
        return false;
    const auto withBleach = m_recording.ActiveTracksWithBleach();
    const auto found = std::find(withBleach.begin(), withBleach.end(), bleachTrack);
    // SendScanParameters gets the place in this list, not the track index: if the list holds
    // tracks 0, 2 and 5, track 5 has position 2. For a track not in the list, the check below
    // returns before the position is used.
    const auto position = static_cast<std::int32_t>(found - withBleach.begin());
    m_grab.UseBleachRoi(m_recording.FirstActiveBleachTrack() != nullptr);
    if (found == withBleach.end() ||
        !m_frame.SendScanParameters(position, true, false, r.LinesPerPlane))
        return false;
    for (CScanTrack* active : m_recording.ActiveTracks())
        active->ApplyLaserLines();
    if (!m_tracks.SelectTrack(kApplyCurrentTrack, track))
        return false;
    m_tracks.WaitWhileTracksBusy(ScanTrackSwitch::kTrackBusyWaitMs, track);
    (void)SetMainShutters(true, true);
    GrabRect rect;
    // Without a mask rectangle no region is sent and the bleach still starts, whereas BleachNow
    // refuses in that case.
    if (m_grab.GetMaskRect(true, rect))
        (void)processor->SendRoi(m_grab, true);
    pulseBleachTrigger();
    if (!StartHardwareScan(flags::kBleach))
        return false;
    // Returns as soon as the hardware has started; unlike BleachNow, it does not wait for the
    // bleach to end.
    m_series.ReportScanState();
    return true;
}

// The trigger output comes from the first active bleach track, even when another track is being
// bleached; -1 is passed if there is none.
void CScanController::pulseBleachTrigger() {
    const CScanTrack* bleach = m_recording.FirstActiveBleachTrack();
    (void)m_series.SendTriggerCommand(ScanTimeSeries::kTriggerPulse,
                                      bleach ? bleach->values.TriggerOut : -1);
}

// Bleaches and blocks until done. Callers release the set-up lock first: the inner lock covers
// only the set-up and start, and an outer one would stay held through the whole poll.
bool CScanController::BleachNow(std::int32_t trackIndex) {
    IScanProcessorRole* processor = m_devices.Processor();
    GrabRect rect;
    if (!processor || !m_grab.GetMaskRect(true, rect))
        return false;
    {
        const auto setup = lockSetup();
        if (!m_recording.TrackByIndex(trackIndex)) {
            m_services->ReportError("No BleachTrack");
            return false;
        }
        if (!m_tracks.SelectTrack(kApplyCurrentTrack, trackIndex))
            return false;
        m_tracks.WaitWhileTracksBusy(ScanTrackSwitch::kTrackBusyWaitMs, trackIndex);
        pulseBleachTrigger();
        if (!StartHardwareScan(flags::kBleach))
            return false;
    }
    m_series.ReportScanState();
    for (;;) {
        // The stop request is checked first, so a stopped bleach returns false even if it has just
        // ended.
        if (processor->IsStopRequested())
            return false;
        // A processor that is no longer accessible counts as finished, so the loop cannot wait
        // forever on a lost device.
        if (!ScanDevices::IsBleaching(*processor) || !ScanDevices::IsAccessible(*processor)) {
            m_series.ReportScanState();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kBleachPollMs));
    }
}

} // namespace mavik
