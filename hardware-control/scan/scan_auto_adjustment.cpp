// The automatic adjustments: brightness and contrast of one track's detection channels, the
// phase (DDS) correction of bidirectional scans, and their settings in the user's registry.
#include <hardware-control/scan/scan_auto_adjustment.h>

#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_frame_geometry.h>
#include <hardware-control/scan/scan_run_host.h>
#include <hardware-control/scan/scan_run_state.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scan_time_series.h>
#include <hardware-control/scan/scan_track_switch.h>
#include <hardware-control/scan/scan_z_sectioning.h>
#include <hardware-control/scan/scanner_outputs.h>

#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/registry_access.h>

#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace mavik {

namespace {
// Runs two closed-loop adjustments, in which a scan is measured, the hardware is corrected and the
// scan is repeated until the evaluation asks for no more. StartAutoBC and AutoDdsCorrection refuse
// while a grab is running, then set up the grab store, the signal processor and the tracks and
// start the first grab. ContinueAfterRun picks the evaluation by the store mode they left behind.
// What passes from one run to the next lives in m_autoBc, m_autoBcTrack and m_dds, so a start has
// to fill these before the grab begins. The settings are loaded on construction and written back
// on destruction if a setter changed them.
constexpr std::int32_t kLineStepDivisor = 8;
constexpr const char* kSettingsKey = "Mavik";
constexpr const char* kOnlyHighVoltageValue = "OnlyHVAutoBc";
constexpr const char* kThresholdHighValue = "AutoBcThresholdHigh";
constexpr const char* kGainPercentValue = "AutoBcPmtGainProzent";
// Counts a terminating zero, so at most 19 characters of a stored number are parsed.
constexpr std::size_t kSettingTextBytes = 20;
constexpr const char* kPmtM = "PmtM";

// Channel numbers of the settings start at 1 while the arrays start at 0, so callers index with
// channel - 1; 0 and 5 are both rejected.
bool validChannel(std::int32_t channel) {
    return channel >= 1 && channel <= ScanAutoAdjustment::kAutoBcChannels;
}
} // namespace

ScanAutoAdjustment::ScanAutoAdjustment(ScanDevices& devices, CScanRecording& recording,
                                       CGrabBuffers& grab, ScanRunState& run,
                                       ScannerOutputs& outputs, ScanTrackSwitch& tracks,
                                       ScanFrameGeometry& frame, ScanTimeSeries& series,
                                       ScanZSectioning& zSections, ScanControllerServices& services,
                                       ScanRunHost& host)
    : m_devices(&devices), m_recording(&recording), m_grab(&grab), m_run(&run), m_outputs(&outputs),
      m_tracks(&tracks), m_frame(&frame), m_series(&series), m_zSections(&zSections),
      m_services(&services), m_host(&host) {
    LoadAutoBcSettings();
}

ScanAutoAdjustment::~ScanAutoAdjustment() {
    // Loading does not set the flag, so a session that changed no setting leaves the registry
    // untouched.
    if (m_autoBcChanged)
        SaveAutoBcSettings();
}

// ---- settings --------------------------------------------------------------------------------

double ScanAutoAdjustment::GetPmtGainProzent(std::int32_t channel) const {
    return validChannel(channel) ? m_autoBc.gainPercent[static_cast<std::size_t>(channel - 1)]
                                 : 0.0;
}

void ScanAutoAdjustment::SetPmtGainProzent(double percent, std::int32_t channel) {
    if (!validChannel(channel))
        return;
    m_autoBc.gainPercent[static_cast<std::size_t>(channel - 1)] = percent;
    m_autoBcChanged = true;
}

double ScanAutoAdjustment::GetAutoBcThresholdHigh(std::int32_t channel) const {
    return validChannel(channel) ? m_autoBc.high[static_cast<std::size_t>(channel - 1)] : 0.0;
}

void ScanAutoAdjustment::SetAutoBcThresholdHigh(double percent, std::int32_t channel) {
    if (!validChannel(channel))
        return;
    m_autoBc.high[static_cast<std::size_t>(channel - 1)] = percent;
    m_autoBcChanged = true;
}

void ScanAutoAdjustment::SetOnlyHVAutoBc(std::int16_t value) {
    m_autoBc.onlyHighVoltage = value;
    m_autoBcChanged = true;
}

void ScanAutoAdjustment::LoadAutoBcSettings() {
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           CRegistryAccess::GetBaseKey() + kSettingsKey, false);
    // Without the key the defaults of AutoBcSettings stay: flag 0, upper thresholds and gain
    // percentages 100.
    if (!key)
        return;
    // The flag is a signed 16-bit value kept in a DWORD: -1 is written as 0xFFFFFFFF, and the cast
    // brings it back as -1.
    if (const auto value = key->queryDword(kOnlyHighVoltageValue))
        m_autoBc.onlyHighVoltage = static_cast<std::int16_t>(*value);
    const auto readNumber = [&](const std::string& name, double& into) {
        auto text = key->queryString(name);
        if (!text)
            return;
        if (text->size() >= kSettingTextBytes)
            text->resize(kSettingTextBytes - 1);
        // A missing or unparsable text leaves the value as it was, so one bad entry does not
        // disturb the other channels.
        if (const auto number = platform::parseDouble(*text))
            into = *number;
    };
    for (std::int32_t k = 0; k < kAutoBcChannels; ++k) {
        const std::string n = std::to_string(k + 1);
        readNumber(kThresholdHighValue + n, m_autoBc.high[static_cast<std::size_t>(k)]);
        readNumber(kGainPercentValue + n, m_autoBc.gainPercent[static_cast<std::size_t>(k)]);
    }
}

void ScanAutoAdjustment::SaveAutoBcSettings() const {
    auto key = platform::RegistryKey::open(platform::Hive::CurrentUser,
                                           CRegistryAccess::GetBaseKey() + kSettingsKey, true);
    if (!key)
        return;
    (void)key->setDword(kOnlyHighVoltageValue,
                        static_cast<std::uint32_t>(m_autoBc.onlyHighVoltage));
    // Value names carry the channel number, so index 0 is stored under AutoBcThresholdHigh1. One
    // decimal is written: 66.67 becomes 66.7 and is read back as that.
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

void ScanAutoAdjustment::resetRunFlags() {
    // Clears what an earlier scan may have left in the shared run state, since the adjustments
    // scan without stack loop, on-the-fly focus or controller-driven fine z. StartAutoBC may set
    // focusSteps again, so this has to run before that.
    m_run->focusSteps = false;
    m_run->focusOnTheFly = false;
    m_run->fineZByController = false;
    m_run->stackLoop = false;
    m_run->finishRequested.store(false);
}

// Prepares the first pass and starts the grab; false means that no run was started. The steps
// build on each other: buffers are bound before their geometry is compared, the channel table is
// filled before the pass is prepared, and the shutters open just before the grab.
bool ScanAutoAdjustment::StartAutoBC(std::int32_t multiplexOrder) {
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor || processor->IsGrabbing() || !m_recording->IsScannable())
        return false;
    // The series object shares m_run and the grab buffers with this one, so its thread is stopped
    // before either is changed.
    m_series->StopThread();
    m_run->continuous = false;
    // MultiplexOrder starts at 1 and track indexes at 0: order 1 is the track at index 0.
    const std::int32_t t = multiplexOrder - 1;
    CScanTrack* track = m_recording->TrackByIndex(t);
    if (!track)
        return false;
    if (!m_tracks->BindGrabBuffers(t, -1))
        return false;
    const wire::ScanRecordingRecord& r = m_recording->values;
    m_run->scanMode = r.ScanMode;
    m_run->specialMode = r.SpecialScanMode;
    const ScanMode scanMode = ScanModeOf(r.ScanMode);

    const scan::ScanCounts c = m_outputs->Timing().counts;
    const wire::GrabBufferGeometry g = m_grab->GetPrimaryGeometry();
    GrabRect roi;
    const bool reduced = m_grab->GetMaskRect(false, roi) && m_grab->IsReducedScanMemory();
    // The scan has to fit the bound memory. Normally samples and lines must match exactly; with a
    // mask and reduced memory the store may be smaller, so a 512 x 512 scan passes with a 256 x
    // 256 store. MeanOfRoi is exempt.
    if (scanMode != ScanMode::MeanOfRoi &&
        !(reduced ? c.samples >= g.samplesPerLine && c.lines >= g.linesPerPlane
                  : c.samples == g.samplesPerLine && c.lines == g.linesPerPlane))
        return false;
    // One plane and one stack, whatever the recording asks for: a pass is a single image. The line
    // step mode is what ContinueAfterRun later recognises as brightness and contrast.
    m_grab->SetScanGeometry(c.samples, c.lines, 1, 1);
    m_grab->SetStoreMode(GrabStoreMode::LineStep);
    m_grab->SetLineStepMode(kLineStepDivisor);
    m_grab->UseBleachRoi(false);

    if (!m_frame->SendScanParameters(0, false, m_recording->IsControllerSwitched(),
                                     m_grab->GetStoredLinesPerPlane()))
        return false;
    for (CScanTrack* active : m_recording->ActiveTracks()) {
        active->RouteChannelsToDsp();
        active->ApplyLaserLines();
    }

    m_autoBc.channels.clear();
    m_autoBc.passes = 0;
    // Builds the working table with one entry per active detection channel, in the same order, so
    // that index k means the same channel here, in EvaluateAutoBc and in the histograms. The loop
    // ends at the first index without a channel.
    for (std::int32_t k = 0; CScanDetectionChannel* channel = track->GetActiveDetectionChannel(k);
         ++k) {
        wire::ScanDetectionChannelRecord& v = channel->values;
        // The recording's own values are overwritten, so the adjustment starts from the same base
        // whatever was set before. First and last image get equal values, which leaves no ramp
        // between them.
        v.DetectorGainFirstImage = v.DetectorGainLastImage = 100.0;
        v.AmplifierGainFirstImage = v.AmplifierGainLastImage = 1.0;
        v.AmplifierOffsetFirstImage = v.AmplifierOffsetLastImage = 0.0;
        (void)channel->ApplyAmplifier();
        scan::AutoBcChannel entry;
        // The settings cover four channels; a fifth active channel still gets an entry, with the
        // default thresholds of AutoBcChannel.
        if (k < kAutoBcChannels) {
            // The lower threshold has neither a setter nor a registry value and stays at 0
            // percent.
            entry.low = scan::ThresholdUnits(m_autoBc.low[static_cast<std::size_t>(k)]);
            entry.high = scan::ThresholdUnits(m_autoBc.high[static_cast<std::size_t>(k)]);
        }
        m_autoBc.channels.push_back(entry);
    }
    if (m_autoBc.channels.empty())
        return false;
    // Stored before prepareAutoBcRun, which selects the track from this member and not from an
    // argument.
    m_autoBcTrack = t;
    if (!prepareAutoBcRun())
        return false;
    resetRunFlags();
    (void)m_series->UpdateTriggerTable();
    (void)processor->SetNegatedSwitch(0); // the linear scan
    if (m_devices->Focus() &&
        (scan::GroupOf(r.ScanMode, r.SpecialScanMode) == scan::ScanGroup::FocusStep ||
         scanMode == ScanMode::Stack)) {
        // Set after resetRunFlags, which would clear it, and before the z sectioning starts, which
        // shares the run state.
        m_run->focusSteps = true;
        (void)m_zSections->Start(true);
    }
    (void)m_host->SetMainShutters(true, m_recording->ActiveTracks().size() > 1);
    if (m_frame->RoiInUse())
        (void)processor->SendRoi(*m_grab, false);
    m_grab->EnableHistogram(true);
    return m_host->StartGrab(false);
}

// Shared by the first pass and the later ones: StartAutoBC calls it before the grab,
// ContinueAfterRun between two runs.
bool ScanAutoAdjustment::prepareAutoBcRun() {
    const std::int32_t t = m_autoBcTrack;
    // Each pass is judged on its own pixels: the store counts afresh.
    m_grab->ResetHistograms();
    if (!m_tracks->SelectTrack(kApplyCurrentTrack, t) || !m_frame->SendSampling())
        return false;
    // The track's hardware may still be moving after the selection; waiting here keeps that
    // movement out of the measured pass.
    m_tracks->WaitWhileTracksBusy(ScanTrackSwitch::kTrackBusyWaitMs, t);
    return true;
}

// Starts from a zeroed histogram, so a channel for which the store has none is evaluated as empty
// and not on undefined counts.
scan::Histogram ScanAutoAdjustment::histogramOfPass(std::size_t k) {
    scan::Histogram pass{};
    (void)m_grab->GetHistogram(static_cast<std::int32_t>(k), pass); // none: nothing counted yet
    return pass;
}

bool ScanAutoAdjustment::EvaluateAutoBc() {
    // Counts first, then compares: with a limit of N, passes 1 to N are evaluated and the next
    // call ends the adjustment without touching a channel.
    if (++m_autoBc.passes > scan::kAutoBcMaxPasses)
        return false;
    CScanTrack* track = m_recording->TrackByIndex(m_autoBcTrack);
    if (!track)
        return false;
    bool another = false;
    for (std::size_t k = 0; k < m_autoBc.channels.size(); ++k) {
        scan::AutoBcChannel& entry = m_autoBc.channels[k];
        // A finished channel keeps its slot in the table, because k also selects the detection
        // channel and the histogram.
        if (entry.finished)
            continue;
        CScanDetectionChannel* channel =
            track->GetActiveDetectionChannel(static_cast<std::int32_t>(k));
        if (!channel)
            break;
        const scan::Histogram histogram = histogramOfPass(k);
        wire::ScanDetectionChannelRecord& v = channel->values;
        scan::AutoBcChannelInput in;
        // The gain is read back from the channel, so each step builds on what the previous pass
        // set.
        in.gain = channel->GetDetectorGain();
        in.amplifierOffsetFirstImage = v.AmplifierOffsetFirstImage;
        // The percentage goes by the position among the active channels: the first one uses the
        // setting of channel 1, whichever detector it is. Beyond the four settings 100 percent
        // applies.
        in.gainPercent = k < m_autoBc.gainPercent.size() ? m_autoBc.gainPercent[k] : 100.0;
        in.pmtM = v.IdAvailablePointDetector == kPmtM;
        in.onlyHighVoltage = m_autoBc.onlyHighVoltage != 0;
        in.lines = m_grab->GetStoredLinesPerPlane();
        const scan::AutoBcChannelStep step = scan::EvaluateAutoBcChannel(entry, histogram, in);
        // The step's values are optional: what it leaves empty keeps its present value and is not
        // sent again.
        if (step.detectorGain) {
            channel->SetDetectorGainFirstImage(*step.detectorGain);
            channel->SetDetectorGainLastImage(*step.detectorGain);
            (void)channel->ApplyDetector(kApplyCurrentTrack);
        }
        if (step.amplifierGain)
            v.AmplifierGainFirstImage = v.AmplifierGainLastImage = *step.amplifierGain;
        if (step.amplifierOffset)
            v.AmplifierOffsetFirstImage = v.AmplifierOffsetLastImage = *step.amplifierOffset;
        if (step.amplifierGain || step.amplifierOffset)
            (void)channel->ApplyAmplifier();
        // One unfinished channel is enough to repeat the scan for the whole track.
        another = another || step.needsAnotherPass;
    }
    return another;
}

// ---- automatic DDS correction ----------------------------------------------------------------

bool ScanAutoAdjustment::sendSimpleLineScan(double angleDegrees) {
    // Sends the line scan used for measuring the phase, at the given angle, with the size that
    // AutoDdsCorrection stored in m_dds.size. It is sent once at 0 degrees and again at 90 when
    // the evaluation asks for it.
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor)
        return false;
    const std::int32_t n = m_dds.size.samples;
    const std::int32_t m = m_dds.size.lines;
    // Extra samples on both sides of the line, in proportion to its length by integer division:
    // 512 samples give 44 on each side and a full line of 600, 256 give 22 and 300.
    const std::int32_t dead = 44 * n / 512;
    const std::int32_t len = n + 2 * dead;
    const double zx = m_recording->ZoomX().SubUnit();
    const double zy = m_recording->ZoomY().SubUnit();
    // The larger zoomed extent, height or full line, sets the scale, so the other one fits as
    // well. With 1000 lines, a full line of 600 and zoom 1, the height decides: the scale is 2.828
    // and the amplitude 1696.8, cut to 1696.
    const double scale = m * zy >= len * zx ? 2828.0 / m / zy : 2828.0 / len / zx;
    const auto amplitude = static_cast<std::int32_t>(std::trunc(len * scale));
    // The values are matched by position, so their order must follow the fields of
    // DspScanParameters. The step per sample is taken over the full line including the dead
    // samples: 1696 / 600, about 2.83.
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
    // The chain stops at the first refusal, so rotation and data format are not sent after
    // rejected parameters.
    return processor->SetScanParameters(p) && processor->SetScanRotation(rotation) &&
           processor->SetDataFormat(1, 1, 1, 1);
}

bool ScanAutoAdjustment::AutoDdsCorrection() {
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor || processor->IsGrabbing() || !m_recording->IsScannable())
        return false;
    if (processor->IsDummy()) {
        // Nothing to measure: the correction is done at once, and a client waiting for the
        // end of the adjustment hears of it.
        m_services->FireEvent(eEventAutoDdsOk, 1);
        m_services->FireEvent(eEventAutoBCEnd, 1);
        return true;
    }
    m_series->StopThread();
    m_run->continuous = false;
    // Also fills m_dds.size, on which the geometry below and the later line scans depend.
    if (!scan::DdsCorrectionScanSize(m_recording->values.SamplesPerLine, m_outputs->ScanSpeed(),
                                     m_dds.size))
        return false;
    // The correction scan keeps its lines in planes of its own, whatever image memory the data
    // server bound before.
    m_grab->ReleaseGrabBuffers();
    (void)m_grab->SetScanBytesPerPixel(1);
    m_grab->SetScanGeometry(m_dds.size.samples, m_dds.size.lines, 1, 1);
    if (!m_tracks->BindGrabBuffers(-1, 0))
        return false;
    m_run->scanMode = m_recording->values.ScanMode;
    m_run->specialMode = m_recording->values.SpecialScanMode;
    // ContinueAfterRun treats a store mode other than LineStep as this correction.
    m_grab->SetStoreMode(GrabStoreMode::PhaseScan);
    m_grab->UseBleachRoi(false);
    if (!sendSimpleLineScan(0.0))
        return false;
    (void)processor->SetNegatedSwitch(0); // the linear scan
    for (CScanTrack* track : m_recording->ActiveTracks()) {
        track->RouteChannelsToDsp();
        track->ApplyLaserLines();
    }
    const bool switched = m_recording->IsControllerSwitched();
    if (!m_tracks->SelectTrack(switched ? kApplyCurrentTrack : kApplyMultiplexed, -1))
        return false;
    m_tracks->WaitWhileTracksBusy(ScanTrackSwitch::kTrackBusyWaitMs, m_tracks->CurrentTrackIndex());
    resetRunFlags();
    // State 1 is the start of the sequence that EvaluateDdsStep advances after each run.
    m_dds.state = 1;
    m_dds.lastRangeFailure = false;
    (void)m_series->UpdateTriggerTable();
    (void)processor->SetBiDirectional(true);
    (void)m_host->SetMainShutters(true, m_recording->ActiveTracks().size() > 1);
    return m_host->StartGrab(false);
}

bool ScanAutoAdjustment::EvaluateAutoDds() {
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor)
        return false;
    double d = 0.0;
    bool rangeFailure = false;
    const bool valid = m_grab->EstimateLinePhase(d, rangeFailure);
    // The range flag has a meaning only when the estimate failed; it later decides which failure
    // event is sent.
    m_dds.lastRangeFailure = !valid && rangeFailure;
    // Works on the shifts now active in the processor, so the new correction builds on the present
    // one. The result is sent back before the action is looked at, for success and failure alike.
    const scan::DdsStep step =
        scan::EvaluateDdsStep(m_dds.state, valid, d, processor->GetBidirectionalShiftCorrectionX(),
                              processor->GetBidirectionalShiftCorrectionY());
    m_dds.state = step.action == scan::DdsAction::Failed ? 0 : step.state;
    (void)processor->SetBiDirShift(static_cast<float>(step.correctionX),
                                   static_cast<float>(step.correctionY));
    switch (step.action) {
    case scan::DdsAction::ScanAgain:
        break;
    // Only the rotation of the measuring scan changes; the grab store keeps its geometry and the
    // run is repeated as after ScanAgain.
    case scan::DdsAction::ScanAgainAt90:
        (void)sendSimpleLineScan(90.0);
        break;
    case scan::DdsAction::Ok:
        m_services->FireEvent(eEventAutoDdsOk, 1);
        return false;
    case scan::DdsAction::Failed:
        m_services->FireEvent(
            m_dds.lastRangeFailure ? eEventAutoDdsFailedRange : eEventAutoDdsFailedIntensity, 0);
        return false;
    }
    // Reached only when another run follows: with controller-switched tracks, that run uses the
    // next track.
    if (m_recording->IsControllerSwitched())
        m_tracks->AdvanceTrack();
    return true;
}

// Called on the grab thread after each run. A false result has always been preceded by
// eEventAutoBCEnd, for both kinds of adjustment.
bool ScanAutoAdjustment::ContinueAfterRun() {
    IScanProcessorRole* processor = m_devices->Processor();
    const GrabStoreMode mode = m_grab->GetStoreMode();
    // A stop request wins over the evaluation: the data of the interrupted run are not used, and
    // the end event carries 0.
    if (!processor || processor->IsStopRequested()) {
        m_services->FireEvent(eEventAutoBCEnd, 0);
        return false;
    }
    const bool another = mode == GrabStoreMode::LineStep ? EvaluateAutoBc() : EvaluateAutoDds();
    // EvaluateAutoDds has already sent what its next run needs, while brightness and contrast must
    // still reset the histograms and select the track. If that preparation fails, the adjustment
    // ends here.
    if (another && (mode != GrabStoreMode::LineStep || prepareAutoBcRun()))
        return true;
    // The value 1 says that the adjustment was not stopped, not that it succeeded: a failed phase
    // correction also arrives here, after its own failure event.
    m_services->FireEvent(eEventAutoBCEnd, 1);
    return false;
}

} // namespace mavik
