// The scan controller: construction, records with their apply modes, scan start and stop, the
// main shutters and the busy wait of the tracks.
#include <hardware-control/scan/scan_controller.h>

#include <chrono>
#include <thread>

namespace mavik {

namespace {
constexpr std::int32_t kTrackBusyPollMs = 10;
constexpr std::int64_t kGrabEndWaitMs = 5000;
} // namespace

CScanController::CScanController(IDeviceDirectory& devices, ScanSetupServices& setupServices,
                                 ScanControllerServices& services)
    : CKyrObject("CScanController"), m_services(&services),
      m_devices(devices, [&services](const std::string& text) { services.ReportError(text); }),
      m_recording(devices, setupServices) {
    m_name = "ScanController";
    m_recording.SetObserver(this);
    m_recording.BindGrabBuffers(&m_grab);
    if (IScanProcessorRole* processor = m_devices.Processor()) {
        m_scanSpeed = setScanSpeed(325.52);
        processor->SetScanEventHook([this](const DspEvent& event) {
            OnDspEvent(event.kind, event.time, event.integer, event.value);
        });
    }
    LoadAutoBcSettings();
}

CScanController::~CScanController() {
    Detach();
    if (m_autoBcChanged)
        SaveAutoBcSettings();
}

void CScanController::Detach() {
    stopScanThread();
    // The grab thread calls back into this object: it must have ended before the object goes.
    if (IScanProcessorRole* processor = m_devices.Processor()) {
        if (processor->IsGrabbing())
            (void)processor->StopScan();
        (void)processor->AbandonGrab(kGrabEndWaitMs);
        processor->SetScanEventHook(nullptr);
    }
    m_recording.BindGrabBuffers(nullptr);
    m_devices.Release();
}

// ---- records ---------------------------------------------------------------------------------

void CScanController::RecordingChanged(const RecordingChange& change) {
    switch (change.kind) {
    case RecordingChange::Kind::Recording:
        (void)ComputeScanTiming();
        if (DeviceHandle<IDspRoutingRole> dsp = m_recording.Dsp()) {
            (void)SendRotationAndOffsets();
            (void)dsp->SetBiDirectional(m_recording.values.ScanDirection != 0);
        }
        (void)ApplyScanGeometry();
        return;
    case RecordingChange::Kind::TimeBetweenStacks:
        SetTimeBetweenStacks(static_cast<float>(change.track->values.TimeBetweenStacks));
        return;
    }
}

std::int32_t CScanController::ApplyModeFor(const CScanTrack& track) {
    if (!IsScanning())
        return kApplyIdle;
    if (!IsControllerSwitched())
        return kApplyMultiplexed;
    return TrackIndexOf(track) == m_currentTrackIndex ? kApplyCurrentTrack : kApplyOtherTrack;
}

void CScanController::TrackSet(std::int32_t position, const platform::Variant& record) {
    CScanTrack* track = m_recording.Track(position);
    if (!track)
        return;
    m_recording.TrackSet(position, record, ApplyModeFor(*track));
}

void CScanController::DetectionChannelSet(std::int32_t position, std::int32_t channel,
                                          const platform::Variant& record) {
    if (CScanTrack* track = m_recording.Track(position))
        track->DetectionChannelSet(channel, record, ApplyModeFor(*track));
}

void CScanController::BeamSplitterSet(std::int32_t position, std::int32_t splitter,
                                      const platform::Variant& record) {
    if (CScanTrack* track = m_recording.Track(position)) {
        track->BeamSplitterSet(splitter, record, ApplyModeFor(*track));
        track->MovePinholes();
    }
}

void CScanController::DataChannelSet(std::int32_t position, std::int32_t channel,
                                     const platform::Variant& record) {
    if (CScanTrack* track = m_recording.Track(position))
        track->DataChannelSet(channel, record);
}

// ---- scan control ----------------------------------------------------------------------------

bool CScanController::IsScanning() {
    IScanProcessorRole* processor = m_devices.Processor();
    return processor && processor->IsGrabbing();
}

bool CScanController::IsBleaching() {
    IScanProcessorRole* processor = m_devices.Processor();
    return processor && isAccessible(*processor) && isBleaching(*processor);
}

bool CScanController::isAccessible(const IScanProcessorRole& processor) {
    return processor.IsDummy() || processor.IsReady();
}

bool CScanController::isBleaching(const IScanProcessorRole& processor) {
    return processor.IsBleachActiveA() || processor.IsBleachActiveB();
}

bool CScanController::checkGeometry(ScanMode mode) {
    const scan::ScanTiming timing = ComputeScanTiming();
    const scan::ScanCounts& c = timing.counts;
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
    if (!processor || processor->IsGrabbing())
        return false;
    m_scanStartDate = m_services->NowOleDate();
    stopScanThread();
    wire::ScanRecordingRecord& r = m_recording.values;
    if (mode == ScanModeField(ScanMode::ReadBackVector))
        r.ScanMode = mode;
    else if (ScanModeOf(r.ScanMode) == ScanMode::ReadBackVector)
        r.ScanMode = mode;
    const ScanMode scanMode = ScanModeOf(r.ScanMode);

    GrabStoreMode storeMode = GrabStoreMode::Normal;
    if (scanMode == ScanMode::ReadBackVector)
        storeMode = GrabStoreMode::ReadBackVector;
    else if (scanMode == ScanMode::ReadBack)
        storeMode = GrabStoreMode::ReadBack;
    else if (IsLineScan(scanMode) && r.ScanDirection != 0 &&
             m_recording.ActiveTracks().size() == 1 && r.TimeSeries != 0 && r.StacksPerRecord > 1)
        storeMode = GrabStoreMode::LineSeries;
    m_grab.SetStoreMode(storeMode);

    if (!BindGrabBuffers(-1, -1))
        return false;
    m_run.scanMode = r.ScanMode;
    m_run.specialMode = r.SpecialScanMode;
    m_run.continuous = continuous;
    m_run.bleachRequest.store(kNoBleachRequest);
    m_run.finishRequested.store(false);
    m_run.stopTriggerStack = -1;
    (void)processor->SetNegatedSwitch(IsFreeLine(scanMode) ? 1 : 0);

    if (!checkGeometry(scanMode))
        return false;
    std::uint64_t mask = 0;
    std::uint64_t start = 0;
    double tick = 0.0;
    processor->GetTimeBase(mask, start, tick);
    m_grab.SetTimeBase(mask, start, tick);
    m_stampMask = mask;
    m_stampStart = start;
    m_stampTick = tick;

    const scan::ScanGroup g = group();
    const bool focusStepPlane = g == scan::ScanGroup::FocusStep;
    const SpecialScanMode special = SpecialScanModeOf(r.SpecialScanMode);
    const bool focusStepStack =
        scanMode == ScanMode::Stack && special == SpecialScanMode::FocusStep;
    const bool switched = IsControllerSwitched();
    const bool useStacks = !focusStepPlane && !focusStepStack && !switched;
    if (!SendScanParameters(0, useStacks, switched, -1)) {
        m_services->ReportError("Scan parameters could not be sent");
        return false;
    }
    for (CScanTrack* track : m_recording.ActiveTracks()) {
        track->RouteChannelsToDsp();
        track->ApplyLaserLines();
    }
    if (!SelectTrack(switched ? kApplyCurrentTrack : kApplyMultiplexed, -1) || !SendSampling())
        return false;

    m_run.focusSteps =
        (scanMode == ScanMode::Stack && special != SpecialScanMode::ZScanner) || focusStepPlane;
    m_run.focusOnTheFly = g == scan::ScanGroup::OnTheFly;
    m_run.fineZByController =
        switched && scanMode == ScanMode::Stack && special == SpecialScanMode::ZScanner;
    (void)StartZSectioning(true);

    m_run.stackLoop =
        r.TimeSeries != 0 && (switched || g == scan::ScanGroup::FocusStep ||
                              g == scan::ScanGroup::OnTheFly || g == scan::ScanGroup::FocusStack);

    bool force = true;
    if (m_recording.ActiveTracks().size() <= 1) {
        force = false;
        for (CScanTrack* track : ActiveTracksWithBleach())
            if (track->isBleach() && track->values.UseBleachParameters != 0 &&
                (track->values.TriggerIn != 0 || track->values.IsBleachAfterScanNumber != 0))
                force = true;
    }
    (void)SetMainShutters(true, force);

    const std::int32_t pinholeMessage = processor->GetIrisettAdjustMessage();
    if (pinholeMessage >= 1 && pinholeMessage <= 3) {
        std::string list;
        std::int32_t count = 0;
        for (CScanTrack* track : m_recording.ActiveTracks())
            (void)track->CheckPinholesAdjusted(list, count);
        if (count > 0 && pinholeMessage >= 2)
            m_services->ReportError(count == 1 ? "Pinhole:\n" + list + "is not adjusted!"
                                               : "Pinholes:\n" + list + "are not adjusted!");
    }
    if (roiInUse())
        (void)processor->SendRoi(m_grab, false);
    GrabRect bleachRect;
    if (m_grab.GetMaskRect(true, bleachRect))
        (void)processor->SendRoi(m_grab, true);
    WaitWhileTracksBusy(kTrackBusyWaitMs, -1);
    if (processor->StartGrab(&m_grab, continuous, this))
        return true;
    (void)SetMainShutters(false, false);
    return false;
}

void CScanController::Halt() {
    if (IScanProcessorRole* processor = m_devices.Processor())
        (void)processor->StopScan();
    (void)SetMainShutters(false, false);
    ReportScanState();
}

bool CScanController::SetMainShutters(bool open, bool force) {
    ILaserLinesRole* lines = m_devices.LaserLines();
    if (!lines)
        return false;
    if (open && IsReadBack(ScanModeOf(m_recording.values.ScanMode)))
        return true;
    ISwitchRole* visible = m_devices.MainShutter("MainShutter1");
    ISwitchRole* invisible = m_devices.MainShutter("MainShutter2");
    if (!open) {
        if (visible)
            (void)visible->SelectPosition(0);
        if (invisible)
            (void)invisible->SelectPosition(0);
        return true;
    }
    lines->SetScanFlag(force);
    if (visible && (force || lines->IsVisibleLineOn()))
        (void)visible->SelectPosition(1);
    if (invisible && (force || lines->IsInvisibleLineOn()))
        (void)invisible->SelectPosition(1);
    return true;
}

void CScanController::WaitWhileTracksBusy(std::int32_t milliseconds, std::int32_t trackIndex) {
    std::vector<CScanTrack*> tracks;
    if (trackIndex < 0) {
        tracks = m_recording.ActiveTracks();
    } else if (CScanTrack* track = TrackByIndex(trackIndex)) {
        tracks.push_back(track);
    }
    const bool veltan = m_services->IsVeltanLaserModule();
    const std::int32_t polls = (veltan ? 3 : 1) * milliseconds / kTrackBusyPollMs;
    auto anyBusy = [&] {
        for (CScanTrack* track : tracks)
            if (track->IsBusy())
                return true;
        return false;
    };
    for (std::int32_t i = 0; i < polls; ++i) {
        if (!anyBusy())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kTrackBusyPollMs));
    }
    if (!anyBusy())
        return;
    m_services->ReportError(veltan ? "Hardware busy for more than 6 sec"
                                   : "Hardware busy for more than 2 sec");
    for (CScanTrack* track : tracks)
        (void)track->ReportBusy();
}

void CScanController::BeginFcsAcquisition() {
    std::lock_guard lock(m_lock);
    m_fcsAcquisition = true;
    m_recording.HoldIntegrationTimes(true);
}

void CScanController::EndFcsAcquisition() {
    std::lock_guard lock(m_lock);
    m_fcsAcquisition = false;
    m_recording.HoldIntegrationTimes(false);
}

bool CScanController::UsesLaserLine(std::int32_t nm) {
    for (CScanTrack* track : Recording().ActiveTracks()) {
        const std::size_t count = std::min<std::size_t>(track->illuminationChannels.size(), 6);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& channel = *track->illuminationChannels[i];
            if (channel.Acquire != 0 && static_cast<std::int32_t>(channel.Wavelength) == nm)
                return true;
        }
    }
    return false;
}

} // namespace mavik
