// The scan controller's automatic adjustments: brightness and contrast of one track's
// detection channels, and the phase (DDS) correction of bidirectional scans, each run as
// repeated scans that OnGrabEnd evaluates; and their settings in the user's registry.
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/core/registry_access.h>

#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <cmath>

namespace mavik {

namespace {
constexpr std::int32_t kLineStepDivisor = 8;
constexpr const char* kSettingsKey = "Mavik";
constexpr const char* kOnlyHighVoltageValue = "OnlyHVAutoBc";
constexpr const char* kThresholdHighValue = "AutoBcThresholdHigh";
constexpr const char* kGainPercentValue = "AutoBcPmtGainProzent";
constexpr std::size_t kSettingTextBytes = 20;
constexpr const char* kPmtM = "PmtM";

bool validChannel(std::int32_t channel) {
    return channel >= 1 && channel <= CScanController::kAutoBcChannels;
}
} // namespace

// ---- settings --------------------------------------------------------------------------------

double CScanController::GetPmtGainProzent(std::int32_t channel) const {
    return validChannel(channel) ? m_autoBc.gainPercent[static_cast<std::size_t>(channel - 1)]
                                 : 0.0;
}

void CScanController::SetPmtGainProzent(double percent, std::int32_t channel) {
    if (!validChannel(channel))
        return;
    m_autoBc.gainPercent[static_cast<std::size_t>(channel - 1)] = percent;
    // Set on every accepted call, even when the percentage equals the old one; a rejected channel
    // leaves the flag alone.
    m_autoBcChanged = true;
}

double CScanController::GetAutoBcThresholdHigh(std::int32_t channel) const {
    return validChannel(channel) ? m_autoBc.high[static_cast<std::size_t>(channel - 1)] : 0.0;
}

void CScanController::SetAutoBcThresholdHigh(double percent, std::int32_t channel) {
    if (!validChannel(channel))
        return;
    m_autoBc.high[static_cast<std::size_t>(channel - 1)] = percent;
    m_autoBcChanged = true;
}

// A missing key, a missing value or text that does not parse leaves the member as it was, so
// values set before the call act as the defaults.
void CScanController::LoadAutoBcSettings() {
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           CRegistryAccess::GetBaseKey() + kSettingsKey, false);
    if (!key)
        return;
    // The setting travels as a DWORD but is a 16-bit flag: -1 is saved as 0xFFFFFFFF and comes
    // back as -1. Evaluation only tests it against zero.
    if (const auto value = key->queryDword(kOnlyHighVoltageValue))
        m_autoBc.onlyHighVoltage = static_cast<std::int16_t>(*value);
    const auto readNumber = [&](const std::string& name, double& into) {
        auto text = key->queryString(name);
        if (!text)
            return;
        // At most 19 characters reach the parser; the rest of a longer text is dropped, not
        // rejected.
        if (text->size() >= kSettingTextBytes)
            text->resize(kSettingTextBytes - 1);
        if (const auto number = platform::parseDouble(*text))
            into = *number;
    };
    // Value names count from 1, so element 0 is read from AutoBcThresholdHigh1 and
    // AutoBcPmtGainProzent1. The low thresholds are neither loaded nor saved here.
    for (std::int32_t k = 0; k < kAutoBcChannels; ++k) {
        const std::string n = std::to_string(k + 1);
        readNumber(kThresholdHighValue + n, m_autoBc.high[static_cast<std::size_t>(k)]);
        readNumber(kGainPercentValue + n, m_autoBc.gainPercent[static_cast<std::size_t>(k)]);
    }
}

// Percentages are written with one decimal, so 12.34 is stored as 12.3 and reads back as that.
// Saving is best effort: a key that cannot be opened or a value that cannot be written is not
// reported.
void CScanController::SaveAutoBcSettings() const {
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           CRegistryAccess::GetBaseKey() + kSettingsKey, true);
    if (!key)
        return;
    (void)key->setDword(kOnlyHighVoltageValue,
                        static_cast<std::uint32_t>(m_autoBc.onlyHighVoltage));
    for (std::int32_t k = 0; k < kAutoBcChannels; ++k) {
        const std::string n = std::to_string(k + 1);
        (void)key->setString(kThresholdHighValue + n,
                             platform::formatC("%.1f", m_autoBc.high[static_cast<std::size_t>(k)]));
        (void)key->setString(
            kGainPercentValue + n,
            platform::formatC("%.1f", m_autoBc.gainPercent[static_cast<std::size_t>(k)]));
    }
}

// ---- automatic brightness and contrast -------------------------------------------------------

bool CScanController::StartAutoBC(std::int32_t /*mode*/, std::int32_t multiplexOrder) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor || processor->IsGrabbing())
        return false;
    // The scan thread runs the time series' passes, so it is stopped before the run state and the
    // grab store are changed for the adjustment.
    stopScanThread();
    m_run.continuous = false;
    // The multiplex order counts from 1 and track indices from 0: order 1 is track 0. Order 0
    // gives index -1.
    const std::int32_t t = multiplexOrder - 1;
    CScanTrack* track = TrackByIndex(t);
    if (!track)
        return false;
    if (!BindGrabBuffers(t, -1))
        return false;
    const wire::ScanRecordingRecord& r = m_recording.values;
    m_run.scanMode = r.ScanMode;
    m_run.specialMode = r.SpecialScanMode;
    const ScanMode scanMode = ScanModeOf(r.ScanMode);

    const scan::ScanCounts c = ComputeScanTiming().counts;
    const wire::GrabBufferGeometry g = m_grab.GetPrimaryGeometry();
    GrabRect roi;
    const bool reduced = m_grab.GetMaskRect(false, roi) && m_grab.IsReducedScanMemory();
    // Normally the computed scan must match the bound buffers exactly. With reduced scan memory
    // the buffers hold only the mask rectangle, so the scan may be larger: 512 x 512 passes with
    // buffers of 200 x 100, but 128 x 128 fails on the samples. Mean-of-ROI scans skip the
    // comparison.
    if (scanMode != ScanMode::MeanOfRoi &&
        !(reduced ? c.samples >= g.samplesPerLine && c.lines >= g.linesPerPlane
                  : c.samples == g.samplesPerLine && c.lines == g.linesPerPlane))
        return false;
    m_grab.SetScanGeometry(c.samples, c.lines, 1, 1);
    // The store mode also marks the kind of adjustment: continueAfterAdjustment reads it back and
    // sends LineStep runs to EvaluateAutoBc and others to EvaluateAutoDds.
    m_grab.SetStoreMode(GrabStoreMode::LineStep);
    m_grab.SetLineStepMode(kLineStepDivisor);
    m_grab.UseBleachRoi(false);

    if (!SendScanParameters(0, false, IsControllerSwitched(), m_grab.GetStoredLinesPerPlane()))
        return false;
    for (CScanTrack* active : m_recording.ActiveTracks()) {
        active->RouteChannelsToDsp();
        active->ApplyLaserLines();
    }

    m_autoBc.channels.clear();
    m_autoBc.passes = 0;
    for (std::int32_t k = 0; CScanDetectionChannel* channel = track->GetActiveDetectionChannel(k);
         ++k) {
        wire::ScanDetectionChannelRecord& v = channel->values;
        // Each run starts from the same amplification, whatever the user had set, and the values
        // for the first and last image are kept equal here and in EvaluateAutoBc.
        v.DetectorGainFirstImage = v.DetectorGainLastImage = 100.0;
        v.AmplifierGainFirstImage = v.AmplifierGainLastImage = 1.0;
        v.AmplifierOffsetFirstImage = v.AmplifierOffsetLastImage = 0.0;
        (void)channel->ApplyAmplifier();
        scan::AutoBcChannel entry;
        // Thresholds exist for kAutoBcChannels channels only. A further channel keeps the entry's
        // default limits but is still appended, because EvaluateAutoBc relies on entry k belonging
        // to active detection channel k.
        if (k < kAutoBcChannels) {
            entry.low = scan::ThresholdUnits(m_autoBc.low[static_cast<std::size_t>(k)]);
            entry.high = scan::ThresholdUnits(m_autoBc.high[static_cast<std::size_t>(k)]);
        }
        m_autoBc.channels.push_back(entry);
    }
    if (m_autoBc.channels.empty())
        return false;
    // Must be set before prepareAutoBcRun, which takes the track from the run state; the later
    // passes read it there too.
    m_run.autoBcTrack = t;
    if (!prepareAutoBcRun())
        return false;
    m_run.focusSteps = false;
    m_run.focusOnTheFly = false;
    m_run.fineZByController = false;
    m_run.stackLoop = false;
    m_run.finishRequested.store(false);
    (void)UpdateTriggerTable();
    (void)processor->SetNegatedSwitch(false ? 1 : 0);
    if (m_devices.Focus() &&
        (scan::GroupOf(r.ScanMode, r.SpecialScanMode) == scan::ScanGroup::FocusStep ||
         scanMode == ScanMode::Stack)) {
        // Focus steps were cleared above and come back only for a focus-step or stack scan with a
        // focus drive present, so no other scan moves the focus.
        m_run.focusSteps = true;
        (void)StartZSectioning(true);
    }
    (void)SetMainShutters(true, m_recording.ActiveTracks().size() > 1);
    if (roiInUse())
        (void)processor->SendRoi(m_grab, false);
    // EvaluateAutoBc works from the histograms of the finished pass, so they must be enabled
    // before the grab starts.
    m_grab.EnableHistogram(true);
    // Comes last: once the grab thread runs, its callbacks read the run state and channel entries
    // prepared above.
    return processor->StartGrab(&m_grab, false, this);
}

bool CScanController::prepareAutoBcRun() {
    // Runs before the first pass and again before each repeat, so the track's devices are selected
    // and given time to settle after a gain change. The wait does not decide the result; only a
    // failed track selection or sampling command does.
    const std::int32_t t = m_run.autoBcTrack;
    if (!SelectTrack(kApplyCurrentTrack, t) || !SendSampling())
        return false;
    WaitWhileTracksBusy(kTrackBusyWaitMs, t);
    return true;
}

// Judges the pass just grabbed, channel by channel, and applies the new gains and offsets at once,
// so that the next pass measures their effect. True asks for another pass.
bool CScanController::EvaluateAutoBc() {
    // The count starts at 0 and rises before the test: with a limit of 3, passes 1 to 3 are
    // evaluated and a fourth would end the adjustment without being read.
    if (++m_autoBc.passes > scan::kAutoBcMaxPasses)
        return false;
    CScanTrack* track = TrackByIndex(m_run.autoBcTrack);
    if (!track)
        return false;
    bool another = false;
    for (std::size_t k = 0; k < m_autoBc.channels.size(); ++k) {
        scan::AutoBcChannel& entry = m_autoBc.channels[k];
        if (entry.finished)
            continue;
        CScanDetectionChannel* channel =
            track->GetActiveDetectionChannel(static_cast<std::int32_t>(k));
        // The entries were built when the adjustment started; if the track has fewer active
        // channels by now, the remaining entries have nothing to adjust.
        if (!channel)
            break;
        // Zeroed first because the result of GetHistogram is not tested.
        scan::Histogram histogram{};
        (void)m_grab.GetHistogram(static_cast<std::int32_t>(k), histogram);
        wire::ScanDetectionChannelRecord& v = channel->values;
        scan::AutoBcChannelInput in;
        in.gain = channel->GetDetectorGain();
        in.amplifierOffsetFirstImage = v.AmplifierOffsetFirstImage;
        in.gainPercent = k < m_autoBc.gainPercent.size() ? m_autoBc.gainPercent[k] : 100.0;
        in.pmtM = v.IdAvailablePointDetector == kPmtM;
        in.onlyHighVoltage = m_autoBc.onlyHighVoltage != 0;
        in.lines = m_grab.GetStoredLinesPerPlane();
        const scan::AutoBcChannelStep step = scan::EvaluateAutoBcChannel(entry, histogram, in);
        // An empty optional means the setting stays as it is, and the device is then not written.
        if (step.detectorGain) {
            channel->SetDetectorGainFirstImage(*step.detectorGain);
            channel->SetDetectorGainLastImage(*step.detectorGain);
            (void)channel->ApplyDetector(kApplyCurrentTrack);
        }
        if (step.amplifierGain)
            v.AmplifierGainFirstImage = v.AmplifierGainLastImage = *step.amplifierGain;
        if (step.amplifierOffset)
            v.AmplifierOffsetFirstImage = v.AmplifierOffsetLastImage = *step.amplifierOffset;
        // Gain and offset are both stored before the single write, so the amplifier receives them
        // together.
        if (step.amplifierGain || step.amplifierOffset)
            (void)channel->ApplyAmplifier();
        // One unfinished channel is enough to repeat the scan for the track; finished ones are
        // skipped then.
        another = another || step.needsAnotherPass;
    }
    return another;
}

// ---- automatic DDS correction ----------------------------------------------------------------

bool CScanController::sendSimpleLineScan(double angleDegrees) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    const std::int32_t n = m_dds.size.samples;
    const std::int32_t m = m_dds.size.lines;
    // The extra samples at each end of the line scale with its length, in integer arithmetic: 512
    // samples give 44 at each end and a length of 600, 256 give 22 and 300.
    const std::int32_t dead = 44 * n / 512;
    const std::int32_t len = n + 2 * dead;
    const double zx = m_recording.ZoomX().SubUnit();
    const double zy = m_recording.ZoomY().SubUnit();
    // The larger of the two zoomed extents sets the scale, so neither exceeds 2828. With 512
    // samples (length 600), 256 lines and both zooms 3, 768 is less than 1800, so the scale is
    // 2828 / 600 / 3 = 1.571 and the amplitude is cut to 942.
    const double scale = m * zy >= len * zx ? 2828.0 / m / zy : 2828.0 / len / zx;
    const auto amplitude = static_cast<std::int32_t>(std::trunc(len * scale));
    // The entries go by position. The seventh is derived from the truncated amplitude rather than
    // from the scale, so that it agrees with the first: 942 / 600 = 1.57.
    const DspScanParameters p{static_cast<double>(amplitude),
                              0,
                              static_cast<double>(n),
                              1,
                              static_cast<double>(dead),
                              static_cast<double>(dead),
                              static_cast<double>(amplitude) / len,
                              0,
                              0,
                              static_cast<double>(m),
                              1,
                              1,
                              1,
                              0,
                              0,
                              0,
                              1,
                              1,
                              0,
                              1,
                              1,
                              0,
                              0,
                              0,
                              static_cast<double>(m),
                              1};
    DspScanRotation rotation;
    rotation.angleDegrees = angleDegrees;
    rotation.lineAmplitude = amplitude;
    return processor->SetScanParameters(p) && processor->SetScanRotation(rotation) &&
           processor->SetDataFormat(1, 1, 1, 1);
}

bool CScanController::AutoDdsCorrection() {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor || processor->IsGrabbing())
        return false;
    if (processor->IsDummy()) {
        // Nothing to measure: the correction is done at once, and a client waiting for the
        // end of the adjustment hears of it.
        m_services->FireEvent(kEventAutoDdsOk, 1);
        m_services->FireEvent(kEventAutoBCEnd, 1);
        // Success without a grab: OnGrabEnd will not follow, which is why the end event is fired
        // here.
        return true;
    }
    stopScanThread();
    m_run.continuous = false;
    // Computed before the buffers are released, so a refused scan size leaves the bound buffers
    // untouched.
    if (!scan::DdsCorrectionScanSize(m_recording.values.SamplesPerLine, m_scanSpeed, m_dds.size))
        return false;
    m_grab.ReleaseGrabBuffers();
    // The correction scans its own small frame, not the recording's; the geometry is set before
    // the buffers are bound again.
    m_grab.SetScanGeometry(m_dds.size.samples, m_dds.size.lines, 1, 1);
    if (!BindGrabBuffers(-1, 0))
        return false;
    m_run.scanMode = m_recording.values.ScanMode;
    m_run.specialMode = m_recording.values.SpecialScanMode;
    m_grab.SetStoreMode(GrabStoreMode::PhaseScan);
    m_grab.UseBleachRoi(false);
    if (!sendSimpleLineScan(0.0))
        return false;
    (void)processor->SetNegatedSwitch(false ? 1 : 0);
    for (CScanTrack* track : m_recording.ActiveTracks()) {
        track->RouteChannelsToDsp();
        track->ApplyLaserLines();
    }
    const bool switched = IsControllerSwitched();
    // When the controller switches tracks itself, one track is applied at a time and
    // EvaluateAutoDds advances it between runs; otherwise the tracks are applied as multiplexed.
    if (!SelectTrack(switched ? kApplyCurrentTrack : kApplyMultiplexed, -1))
        return false;
    WaitWhileTracksBusy(kTrackBusyWaitMs, m_currentTrackIndex);
    m_run.focusSteps = m_run.focusOnTheFly = m_run.fineZByController = false;
    m_run.stackLoop = false;
    m_run.finishRequested.store(false);
    // The step sequence begins at state 1; a failure puts it back to 0.
    m_dds.state = 1;
    m_dds.lastRangeFailure = false;
    (void)UpdateTriggerTable();
    (void)processor->SetBiDirectional(true);
    (void)SetMainShutters(true, m_recording.ActiveTracks().size() > 1);
    return processor->StartGrab(&m_grab, false, this);
}

bool CScanController::EvaluateAutoDds() {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    double d = 0.0;
    bool rangeFailure = false;
    const bool valid = m_grab.EstimateLinePhase(d, rangeFailure);
    // The range flag counts only when the estimate failed; it later selects which failure event is
    // sent.
    m_dds.lastRangeFailure = !valid && rangeFailure;
    const scan::DdsStep step =
        scan::EvaluateDdsStep(m_dds.state, valid, d, processor->GetBidirectionalShiftCorrectionX(),
                              processor->GetBidirectionalShiftCorrectionY());
    // The state is stored and the step's shift is sent to the processor before the action is
    // looked at, so this happens for a failure as well. The next pass reads the shift back from
    // the processor as its starting point.
    m_dds.state = step.action == scan::DdsAction::Failed ? 0 : step.state;
    (void)processor->SetBiDirShift(static_cast<float>(step.correctionX),
                                   static_cast<float>(step.correctionY));
    switch (step.action) {
    case scan::DdsAction::ScanAgain:
        break;
    // Only this step sends new scan parameters. A later ScanAgain sends none and so keeps the 90
    // degree rotation.
    case scan::DdsAction::ScanAgainAt90:
        (void)sendSimpleLineScan(90.0);
        break;
    case scan::DdsAction::Ok:
        m_services->FireEvent(kEventAutoDdsOk, 1);
        return false;
    case scan::DdsAction::Failed:
        m_services->FireEvent(
            m_dds.lastRangeFailure ? kEventAutoDdsFailedRange : kEventAutoDdsFailedIntensity, 0);
        return false;
    }
    if (IsControllerSwitched())
        AdvanceTrack();
    return true;
}

// Another run of an adjustment after OnGrabEnd's evaluation; false ends the adjustment.
bool CScanController::continueAfterAdjustment() {
    IScanProcessorRole* processor = m_devices.Processor();
    const GrabStoreMode mode = m_grab.GetStoreMode();
    // A stop is tested before the evaluation, so the interrupted pass changes no gain or shift.
    // The end event then carries 0.
    if (!processor || processor->IsStopRequested()) {
        m_services->FireEvent(kEventAutoBCEnd, 0);
        return false;
    }
    const bool another = mode == GrabStoreMode::LineStep ? EvaluateAutoBc() : EvaluateAutoDds();
    // A brightness run must select its track again before it repeats, and a failure there ends the
    // adjustment. A phase run has already done its preparation in EvaluateAutoDds.
    if (another && (mode != GrabStoreMode::LineStep || prepareAutoBcRun()))
        return true;
    // The value 1 means that the adjustment ended without a stop request, not that it succeeded:
    // it also follows the pass limit and a failed phase correction, whose outcome is told by the
    // event EvaluateAutoDds fired just before.
    m_services->FireEvent(kEventAutoBCEnd, 1);
    return false;
}

} // namespace mavik
