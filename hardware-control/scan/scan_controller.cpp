// The scan controller: construction of its parts, records with their apply modes, the scan
// start, halt and main shutters, and the reaction to a changed recording.
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/scan/scan_grab_preparation.h>
#include <hardware-control/scan/scan_start_flags.h>

#include <platform/base/cformat.h>

namespace mavik {

namespace {
// Ties the parts of the scan controller together and takes a scan from the recording to a running
// grab. Changes to the recording come in through RecordingChanged and the record setters, which
// pass them on to the outputs, the frame geometry and the trigger table. StartScan copies the
// scan's modes into the shared m_run, fits the grab store to them, sets up the processor and the
// tracks, opens the shutters and hands this object to the grab as its callback. Because grab,
// series and event threads all reach back into the object, Detach has to end them before anything
// is released.
constexpr std::int64_t kGrabEndWaitMs = 5000;
constexpr double kInitialLineRate = 325.52; // Hz
constexpr std::int32_t kPinholeMessageShown = 1;
constexpr std::int32_t kPinholeMessageReported = 2;
constexpr std::int32_t kPinholeMessageLast = 3;

// The list is expected to end in a line break or space, since the closing words are appended
// directly.
std::string notAdjustedText(std::int32_t count, const std::string& list) {
    return count == 1 ? "Pinhole:\n" + list + "is not adjusted!"
                      : "Pinholes:\n" + list + "are not adjusted!";
}
} // namespace

// The parts hold references to each other. C++ builds members in the order of their declaration
// and not of this list, so a part whose constructor uses another must be declared after it.
CScanController::CScanController(IDeviceDirectory& devices, ScanSetupServices& setupServices,
                                 ScanControllerServices& services)
    : CKyrObject("CScanController"), m_services(&services),
      m_devices(devices, [&services](const std::string& text) { services.ReportError(text); }),
      m_recording(devices, setupServices), m_outputs(m_devices, m_recording, m_run, services),
      m_freeLine(m_devices, m_recording, m_outputs, services),
      m_tracks(m_devices, m_recording, m_grab, m_outputs, m_freeLine, services),
      m_frame(m_devices, m_recording, m_grab, m_outputs, m_freeLine, m_tracks, services),
      m_zSections(m_devices, m_recording, m_run, m_outputs, m_frame, services),
      m_series(m_devices, m_recording, m_grab, m_run, m_tracks, services, *this, *this),
      m_autoAdjust(m_devices, m_recording, m_grab, m_run, m_outputs, m_tracks, m_frame, m_series,
                   m_zSections, services, *this),
      m_events([this](const DspEvent& event) {
          m_series.OnDspEvent(event.kind, event.time, event.integer, event.value);
      }) {
    m_name = "ScanController";
    // From here on changes to the recording call RecordingChanged, which uses outputs, frame and
    // series; all of them exist by now.
    m_recording.SetObserver(this);
    m_recording.BindGrabBuffers(&m_grab);
    if (IScanProcessorRole* processor = m_devices.Processor()) {
        // What is kept is the speed that SendScanSpeed returned, not necessarily the 325.52 Hz
        // asked for.
        m_outputs.KeepScanSpeed(m_outputs.SendScanSpeed(kInitialLineRate));
        if (!m_events.Start())
            services.ReportError("The scan controller's event thread could not be started");
        // The transfer thread only posts: the relay's thread waits for the set-up lock.
        processor->SetScanEventHook([this](const DspEvent& event) {
            // The exchange returns the old flag, so a series of lost events gives one message
            // instead of one per event.
            if (!m_events.Post(event) && !m_eventsLostReported.exchange(true))
                m_services->ReportError("Signal processor events were lost: too many waited");
        });
    }
}

CScanController::~CScanController() {
    Detach();
}

// The order matters: first the threads that can use the parts are ended, then the links are cut,
// and the devices go last because the steps before still need the processor.
void CScanController::Detach() {
    m_series.StopThread();
    // The grab thread calls back into this object: it must have ended before the object goes.
    if (IScanProcessorRole* processor = m_devices.Processor()) {
        // The stop is only a request; AbandonGrab follows even when no grab seems to be running,
        // with a limit of 5000 ms.
        if (processor->IsGrabbing())
            (void)processor->StopScan();
        (void)processor->AbandonGrab(kGrabEndWaitMs);
        // The hook captures this object and posts to m_events, so it is removed before the relay
        // is stopped.
        processor->SetScanEventHook(nullptr);
    }
    m_events.Stop();
    m_recording.BindGrabBuffers(nullptr);
    m_devices.Release();
}

// ---- records ---------------------------------------------------------------------------------

void CScanController::RecordingChanged(const RecordingChange& change) {
    switch (change.kind) {
    case RecordingChange::Kind::Recording:
        // Must come before the timing is asked for and the geometry is applied, which build on the
        // changed recording.
        m_outputs.RecordingChanged();
        (void)m_outputs.Timing();
        if (IScanProcessorRole* processor = m_devices.Processor()) {
            // A running fast line series keeps the direction it started with.
            const bool lineSeries = m_grab.GetStoreMode() == GrabStoreMode::LineSeries;
            // An idle line series goes back to the normal mode; StartScan chooses the mode anew
            // from the recording.
            if (lineSeries && !processor->IsGrabbing())
                m_grab.SetStoreMode(GrabStoreMode::Normal);
            (void)m_frame.SendRotationAndOffsets();
            // The mode is read again because it may just have become Normal, and then the
            // recording's direction has to be sent.
            if (m_grab.GetStoreMode() != GrabStoreMode::LineSeries)
                (void)processor->SetBiDirectional(m_recording.values.ScanDirection != 0);
        }
        (void)m_outputs.ApplyScanGeometry();
        (void)m_series.UpdateTriggerTable();
        return;
    case RecordingChange::Kind::TimeBetweenStacks:
        // This kind of change must carry its track: the pointer is used without a check.
        m_series.SetTimeBetweenStacks(static_cast<float>(change.track->values.TimeBetweenStacks));
        return;
    }
}

void CScanController::TrackSet(std::int32_t position, const platform::Variant& record) {
    CScanTrack* track = m_recording.Track(position);
    if (!track)
        return;
    // The apply mode is determined before the new record is stored, so it follows from the track
    // as it was. A position without a track was ignored above.
    m_recording.TrackSet(position, record, m_tracks.ApplyModeFor(*track));
    (void)m_series.UpdateTriggerTable();
}

void CScanController::TimerSet(std::int32_t position, const platform::Variant& record) {
    if (!m_recording.timers.At(position))
        return;
    // Timers and markers take no apply mode; their effect on a scan comes through the trigger
    // table, which is rebuilt after the record is in.
    m_recording.TimerSet(position, record);
    (void)m_series.UpdateTriggerTable();
}

void CScanController::MarkerSet(std::int32_t position, const platform::Variant& record) {
    if (!m_recording.markers.At(position))
        return;
    m_recording.MarkerSet(position, record);
    (void)m_series.UpdateTriggerTable();
}

void CScanController::DetectionChannelSet(std::int32_t position, std::int32_t channel,
                                          const platform::Variant& record) {
    if (CScanTrack* track = m_recording.Track(position))
        track->DetectionChannelSet(channel, record, m_tracks.ApplyModeFor(*track));
}

void CScanController::BeamSplitterSet(std::int32_t position, std::int32_t splitter,
                                      const platform::Variant& record) {
    if (CScanTrack* track = m_recording.Track(position)) {
        track->BeamSplitterSet(splitter, record, m_tracks.ApplyModeFor(*track));
        // Moved after the splitter's record is stored, so the pinholes are placed for the new
        // state.
        track->MovePinholes();
    }
}

// ---- scan control ----------------------------------------------------------------------------

bool CScanController::checkGeometry(ScanMode mode) {
    // Compares the recording's scan with the store's primary geometry. A reduced store may have
    // fewer samples, lines and planes than the scan, as with 256 x 256 for a scan of 512 x 512;
    // without reduction they must be equal. The number of stacks has to match in both cases.
    const scan::ScanCounts c = m_outputs.Timing().counts;
    if (mode == ScanMode::MeanOfRoi || IsReadBack(mode))
        return true; // the store takes the recording's size
    const wire::GrabBufferGeometry g = m_grab.GetPrimaryGeometry();
    GrabRect roi;
    const bool reduced = m_grab.GetMaskRect(false, roi) && m_grab.IsReducedScanMemory();
    if (reduced)
        return c.samples >= g.samplesPerLine && c.lines >= g.linesPerPlane &&
               c.planes >= g.planesPerVolume && c.stacks == g.volumes;
    return c.samples == g.samplesPerLine && c.lines == g.linesPerPlane &&
           c.planes == g.planesPerVolume && c.stacks == g.volumes;
}

bool CScanController::StartScan(std::int32_t mode, bool continuous, bool /*timeSeries*/) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor || processor->IsGrabbing() || !m_recording.IsScannable())
        return false;
    // Taken before the thread is stopped and the buffers are bound, so the time these need does
    // not shift the start of the run.
    const double startDate = m_services->NowOleDate();
    m_series.StopThread();
    wire::ScanRecordingRecord& r = m_recording.values;
    // The mode argument matters only for entering or leaving ReadBackVector. If the recording
    // holds a stack and another mode is passed, it stays a stack.
    if (mode == ScanModeField(ScanMode::ReadBackVector))
        r.ScanMode = mode;
    else if (ScanModeOf(r.ScanMode) == ScanMode::ReadBackVector)
        r.ScanMode = mode;
    const ScanMode scanMode = ScanModeOf(r.ScanMode);

    // LineSeries needs all the conditions together: a line scan in both directions, one active
    // track, and a time series of more than one stack. A single stack or a second track falls back
    // to Normal.
    GrabStoreMode storeMode = GrabStoreMode::Normal;
    if (scanMode == ScanMode::ReadBackVector)
        storeMode = GrabStoreMode::ReadBackVector;
    else if (scanMode == ScanMode::ReadBack)
        storeMode = GrabStoreMode::ReadBack;
    else if (IsLineScan(scanMode) && r.ScanDirection != 0 &&
             m_recording.ActiveTracks().size() == 1 && r.TimeSeries != 0 && r.StacksPerRecord > 1)
        storeMode = GrabStoreMode::LineSeries;
    m_grab.SetStoreMode(storeMode);
    if (!m_grab.SetScanBytesPerPixel(StoreBytesPerPixel(scanMode, m_recording)))
        return false;

    if (!m_tracks.BindGrabBuffers(-1, -1))
        return false;
    // The run keeps its own copy of the modes. Group() below takes no arguments and relies on
    // them, so they are stored first.
    m_run.scanMode = r.ScanMode;
    m_run.specialMode = r.SpecialScanMode;
    m_run.continuous = continuous;
    m_run.bleachRequest.store(kNoBleachRequest);
    m_run.finishRequested.store(false);
    m_run.stopTriggerStack = -1;
    (void)processor->SetNegatedSwitch(IsFreeLine(scanMode) ? 1 : 0);
    if (!PrepareGrabStore(m_grab, scanMode, m_outputs.Timing()))
        return false;

    // Checked after PrepareGrabStore, so the comparison sees the store as this scan will use it.
    if (!checkGeometry(scanMode))
        return false;
    m_series.PrepareRun(startDate);

    const scan::ScanGroup g = m_run.Group();
    const SpecialScanMode special = SpecialScanModeOf(r.SpecialScanMode);
    const bool focusStepPlane = g == scan::ScanGroup::FocusStep;
    const bool focusStepStack =
        scanMode == ScanMode::Stack && special == SpecialScanMode::FocusStep;
    const bool switched = m_recording.IsControllerSwitched();
    // The processor counts the stacks itself only when neither the focus steps nor the controller
    // switches tracks.
    const bool useStacks = !focusStepPlane && !focusStepStack && !switched;
    if (!m_frame.SendScanParameters(0, useStacks, switched, -1)) {
        m_services->ReportError("Scan parameters could not be sent");
        return false;
    }
    for (CScanTrack* track : m_recording.ActiveTracks()) {
        track->RouteChannelsToDsp();
        track->ApplyLaserLines();
    }
    if (!m_tracks.SelectTrack(switched ? kApplyCurrentTrack : kApplyMultiplexed, -1) ||
        !m_frame.SendSampling())
        return false;

    // The flags are set before the z sectioning starts, because it shares the run state. A stack
    // uses focus steps unless the z scanner moves it; the fine z is driven by the controller only
    // for a z scanner stack with switched tracks.
    m_run.focusSteps =
        (scanMode == ScanMode::Stack && special != SpecialScanMode::ZScanner) || focusStepPlane;
    m_run.focusOnTheFly = g == scan::ScanGroup::OnTheFly;
    m_run.fineZByController =
        switched && scanMode == ScanMode::Stack && special == SpecialScanMode::ZScanner;
    (void)m_zSections.Start(true);

    // Repeats the stacks from the controller in a time series whose tracks or focus the processor
    // does not handle alone.
    m_run.stackLoop =
        r.TimeSeries != 0 && (switched || g == scan::ScanGroup::FocusStep ||
                              g == scan::ScanGroup::OnTheFly || g == scan::ScanGroup::FocusStack);

    // Forcing opens both main shutters whatever lines are on now. Several tracks need it, and so
    // does a single one when a bleach track waits for a trigger or a scan number. Otherwise only
    // the shutters of lines that are on are opened.
    bool force = true;
    if (m_recording.ActiveTracks().size() <= 1) {
        force = false;
        for (CScanTrack* track : m_recording.ActiveTracksWithBleach())
            if (track->isBleach() && track->values.UseBleachParameters != 0 &&
                (track->values.TriggerIn != 0 || track->values.IsBleachAfterScanNumber != 0))
                force = true;
    }
    (void)SetMainShutters(true, force);

    // Values outside 1 to 3 skip the check, and a message goes out from 2 on. Pinholes that are
    // not adjusted do not keep the scan from starting.
    const std::int32_t pinholeMessage = processor->GetIrisettAdjustMessage();
    if (pinholeMessage >= kPinholeMessageShown && pinholeMessage <= kPinholeMessageLast) {
        std::string list;
        std::int32_t count = 0;
        for (CScanTrack* track : m_recording.ActiveTracks())
            (void)track->CheckPinholesAdjusted(list, count);
        if (count > 0 && pinholeMessage >= kPinholeMessageReported)
            m_services->ReportError(notAdjustedText(count, list));
    }
    if (m_frame.RoiInUse())
        (void)processor->SendRoi(m_grab, false);
    GrabRect bleachRect;
    if (m_grab.GetMaskRect(true, bleachRect))
        (void)processor->SendRoi(m_grab, true);
    // The grab starts after the tracks had time to settle, so the first lines are not taken while
    // they still move.
    m_tracks.WaitWhileTracksBusy(ScanTrackSwitch::kTrackBusyWaitMs, -1);
    // The shutters are already open here, so a failed start has to close them again; the refusals
    // further up happen before they open.
    if (StartGrab(continuous))
        return true;
    (void)SetMainShutters(false, false);
    return false;
}

bool CScanController::StartGrab(bool continuous) {
    IScanProcessorRole* processor = m_devices.Processor();
    // Passing this object makes it the target of the grab's callbacks, which is why Detach must
    // end the grab first.
    return processor && processor->StartGrab(&m_grab, continuous, this);
}

void CScanController::Halt() {
    // The shutters are closed and the state is reported even when there is no processor.
    if (IScanProcessorRole* processor = m_devices.Processor())
        (void)processor->StopScan();
    (void)SetMainShutters(false, false);
    m_series.ReportScanState();
}

bool CScanController::SetMainShutters(bool open, bool force) {
    ILaserLinesRole* lines = m_devices.LaserLines();
    if (!lines)
        return false;
    // Read-back modes need no laser light: nothing is opened, and that counts as success. Closing
    // is handled for them as for the others.
    if (open && IsReadBack(ScanModeOf(m_recording.values.ScanMode)))
        return true;
    // Either shutter may be absent; the other is still moved.
    ISwitchRole* visible = m_devices.MainShutter("MainShutter1");
    ISwitchRole* invisible = m_devices.MainShutter("MainShutter2");
    if (!open) {
        if (visible)
            (void)visible->SelectPosition(0);
        if (invisible)
            (void)invisible->SelectPosition(0);
        return true;
    }
    // Set before the lines are asked whether they are on.
    lines->SetScanFlag(force);
    // A shutter whose lines are off is left as it is and not closed: without force and with only a
    // visible line on, MainShutter1 opens and MainShutter2 is not touched.
    if (visible && (force || lines->IsVisibleLineOn()))
        (void)visible->SelectPosition(1);
    if (invisible && (force || lines->IsInvisibleLineOn()))
        (void)invisible->SelectPosition(1);
    return true;
}

// Holds the outputs and the integration times together. Each call needs a matching
// EndFcsAcquisition, as nothing here releases them otherwise.
void CScanController::BeginFcsAcquisition() {
    m_outputs.Hold(true);
    m_recording.HoldIntegrationTimes(true);
}

void CScanController::EndFcsAcquisition() {
    m_outputs.Hold(false);
    m_recording.HoldIntegrationTimes(false);
}

bool CScanController::UsesLaserLine(std::int32_t nm) {
    for (CScanTrack* track : m_recording.ActiveTracks()) {
        // At most the first six illumination channels of a track are looked at.
        const std::size_t count = std::min<std::size_t>(track->illuminationChannels.size(), 6);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& channel = *track->illuminationChannels[i];
            // The wavelength is cut to whole nanometres, not rounded: 632.8 matches 632 and not
            // 633.
            if (channel.acquired() && static_cast<std::int32_t>(channel.values.Wavelength) == nm)
                return true;
        }
    }
    return false;
}

// Returns a single space when there is nothing to report and sets `adjusted` to true; otherwise it
// returns the message with the count over all active tracks. One pinhole in one track and two in
// another give 3 and the plural text.
std::string CScanController::ArePinholesAdjusted(bool& adjusted) {
    adjusted = true;
    try {
        const auto active = m_recording.ActiveTracks();
        std::string list;
        std::int32_t count = 0;
        for (CScanTrack* track : active) {
            std::string part;
            std::int32_t trackCount = 0;
            (void)track->CheckPinholesAdjusted(part, trackCount);
            if (trackCount == 0)
                continue;
            // The track is named only when there are several; its number starts at 0, so the first
            // reads "Track1: ".
            if (active.size() > 1)
                list += platform::formatC("Track%0d: ", track->GetTrackNumber() + 1);
            list += part + "\n";
            count += trackCount;
        }
        if (count == 0)
            return " ";
        adjusted = false;
        return notAdjustedText(count, list);
    } catch (...) {
        // Resets the flag, which may already be false; an exception during the check counts as
        // adjusted and does not reach the caller.
        adjusted = true;
        return " ";
    }
}

} // namespace mavik
