// Track switching and grab-buffer channel binding.
#include <hardware-control/scan/scan_track_switch.h>

#include <hardware-control/scan/free_line_scan.h>
#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scanner_outputs.h>

#include <hardware-control/grab/grab_buffers.h>
#include <hardware-control/interface/scan_line_timing.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace mavik {

namespace {
// Chooses the track the processor scans and binds the channels of the recording to the grab
// buffers. Track selection sends the processor a line multiplex built from positions in the active
// track list and ends in ApplyTrackTiming, which makes the track current, applies its settings and
// sends the scan speed. The binding gives a stored channel its image index and any other channel a
// negative placeholder. FindSourceBuffer repeats that count, so both must walk tracks and channels
// in the same order.
constexpr std::int32_t kBleachSlot = 4;
constexpr std::int32_t kTrackBusyPollMs = 10;

// Acquired detection channels of a track with their paired data channel, in name order.
struct ChannelPair {
    CScanDetectionChannel* detection;
    CScanDataChannel* data; // null when the track has no data channel of that name
};
// The order comes from kScanChannelNames, not from the track, and the placeholder numbers depend
// on it. The data channel may be null or not acquired, so callers test both before they use its
// image index.
std::vector<ChannelPair> activeChannels(const CScanTrack& track) {
    std::vector<ChannelPair> pairs;
    for (const char* name : kScanChannelNames) {
        CScanDetectionChannel* detection = track.FindDetectionChannelByName(name);
        if (detection && detection->acquired())
            pairs.push_back({detection, track.FindDataChannelByName(name)});
    }
    return pairs;
}
} // namespace

ScanTrackSwitch::ScanTrackSwitch(ScanDevices& devices, CScanRecording& recording,
                                 CGrabBuffers& grab, ScannerOutputs& outputs,
                                 const FreeLineScan& freeLine, ScanControllerServices& services)
    : m_devices(&devices), m_recording(&recording), m_grab(&grab), m_outputs(&outputs),
      m_freeLine(&freeLine), m_services(&services) {}

CScanTrack* ScanTrackSwitch::CurrentTrack() const {
    return m_recording->TrackByIndex(CurrentTrackIndex());
}

// The current track matters only when the controller switches tracks during a scan; without
// switching, every track gets the multiplexed mode.
std::int32_t ScanTrackSwitch::ApplyModeFor(const CScanTrack& track) const {
    if (!m_devices->IsScanning())
        return kApplyIdle;
    if (!m_recording->IsControllerSwitched())
        return kApplyMultiplexed;
    return track.TrackIndex() == CurrentTrackIndex() ? kApplyCurrentTrack : kApplyOtherTrack;
}

bool ScanTrackSwitch::SelectTrack(std::int32_t applyMode, std::int32_t trackIndex) {
    // The revolver is optional, and a refused objective or scan direction does not stop the
    // switch.
    if (auto revolver = m_recording->devices().Find<IObjectiveRevolverRole>(
            BootSlot::ObjectiveRevolvers, CObjRevColl::kRevolverName))
        (void)revolver->SelectObjectivefromName(m_recording->values.AvailableObjective);
    IScanProcessorRole* processor = m_devices->Processor();
    if (processor)
        (void)processor->SetBiDirectional(m_recording->values.ScanDirection != 0);
    (void)m_outputs->ApplyScanGeometry();
    if (trackIndex == -1)
        return SwitchToFirstTrack(applyMode);
    CScanTrack* track = m_recording->TrackByIndex(trackIndex);
    // Without a processor this returns false, because ApplyTrackTiming checks for one before it
    // changes anything.
    if (!processor)
        return ApplyTrackTiming(trackIndex, applyMode);
    if (!track)
        return false;
    const auto active = m_recording->ActiveTracks();
    const auto found = std::find(active.begin(), active.end(), track);
    if (found != active.end()) {
        // The slot is the position among the active tracks, not the track index: with tracks 0, 2
        // and 3 active, track 2 is sent as slot 1.
        const auto slot = static_cast<std::int32_t>(found - active.begin());
        (void)processor->SetLineMultiplex(1, {slot, -1, -1, -1});
    } else if (track->acquired() && track->isBleach()) {
        (void)processor->SetLineMultiplex(1, {kBleachSlot, -1, -1, -1});
    } else {
        // A track that is neither active nor an acquired bleach track has no slot, so the
        // multiplex and the current track stay as they were.
        return false;
    }
    return ApplyTrackTiming(trackIndex, applyMode);
}

bool ScanTrackSwitch::SwitchToFirstTrack(std::int32_t applyMode) {
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor)
        return false;
    const auto active = m_recording->ActiveTracks();
    // Having no active track counts as success and changes nothing.
    if (active.empty())
        return true;
    const std::int32_t first = active.front()->TrackIndex();
    m_currentTrackIndex.store(first);
    // Multiplexed scanning passes the number of active tracks, so three tracks send 3 with slots
    // 0, 1, 2, 3; a line series instead sends 2 with slot 0 twice. Idle mode leaves the
    // processor's multiplex untouched.
    if (applyMode == kApplyMultiplexed) {
        if (m_grab->GetStoreMode() == GrabStoreMode::LineSeries)
            (void)processor->SetLineMultiplex(2, {0, 0, 2, 3});
        else
            (void)processor->SetLineMultiplex(static_cast<std::int32_t>(active.size()),
                                              {0, 1, 2, 3});
    } else if (applyMode != kApplyIdle) {
        (void)processor->SetLineMultiplex(1, {0, 1, 2, 3});
    }
    // The track is applied as the current one whatever mode was passed in; applyMode only chooses
    // the multiplex above.
    return ApplyTrackTiming(first, kApplyCurrentTrack);
}

bool ScanTrackSwitch::NextTrack() {
    IScanProcessorRole* processor = m_devices->Processor();
    const auto active = m_recording->ActiveTracks();
    if (active.empty() || !processor)
        return false;
    auto found = std::find(active.begin(), active.end(), CurrentTrack());
    // A current track that is no longer active restarts the cycle at position 0. With three active
    // tracks, position 2 gives 3, which wraps to 0; a single active track follows itself.
    std::size_t next =
        found == active.end() ? 0 : static_cast<std::size_t>(found - active.begin()) + 1;
    if (next >= active.size())
        next = 0;
    (void)processor->SetLineMultiplex(1, {static_cast<std::int32_t>(next), -1, -1, -1});
    // For a track that is not a bleach track this also stores the new current index, from which
    // the next call goes on.
    return ApplyTrackTiming(active[next]->TrackIndex(), kApplyCurrentTrack);
}

void ScanTrackSwitch::AdvanceTrack() {
    (void)NextTrack();
    // The wait covers all active tracks and runs even when the switch failed.
    WaitWhileTracksBusy(kTrackBusyWaitMs, -1);
}

bool ScanTrackSwitch::ApplyTrackTiming(std::int32_t trackIndex, std::int32_t applyMode) {
    IScanProcessorRole* processor = m_devices->Processor();
    CScanTrack* track = trackIndex >= 0 ? m_recording->TrackByIndex(trackIndex) : nullptr;
    if (!processor || !track)
        return false;
    // A bleach track never becomes current here, so the imaging track selected before it is still
    // the one NextTrack continues from.
    if (!track->isBleach()) {
        m_currentTrackIndex.store(trackIndex);
        m_recording->currentTrack = m_recording->GetTrackNumber(*track);
    }
    const scan::ScanTiming t = m_outputs->Timing();
    if (!track->ApplyAll(applyMode, t.dead.subdivision))
        return false;
    // The speed follows from the sample time the processor can really produce, not from the one
    // requested in the track.
    const double pixel =
        processor->QuantiseSampleTime(track->values.SampleObservationTime, t.dead.subdivision);
    // The first test keeps the division below away from zero. The second compares the period of
    // the speed about to be sent, 2 * lineLength * pixel, with the shortest allowed. By then the
    // track's settings have already been applied.
    if (t.lineLength < 0.001 || t.lineLength * pixel * 2.0 < scan::kShortestLineSeconds)
        return false;
    // For a line length of 1000 and a sample time of 1 microsecond the period is 0.002 s, so 500
    // is sent. What is kept is the value SendScanSpeed returns, not the one computed here.
    m_outputs->KeepScanSpeed(m_outputs->SendScanSpeed(0.5 / t.lineLength / pixel));
    return true;
}

void ScanTrackSwitch::WaitWhileTracksBusy(std::int32_t milliseconds, std::int32_t trackIndex) {
    std::vector<CScanTrack*> tracks;
    // A negative index waits for all active tracks. An index without a track leaves the list
    // empty, so nothing counts as busy and the call returns at once.
    if (trackIndex < 0) {
        tracks = m_recording->ActiveTracks();
    } else if (CScanTrack* track = m_recording->TrackByIndex(trackIndex)) {
        tracks.push_back(track);
    }
    const bool veltan = m_services->IsVeltanLaserModule();
    // The laser module triples the wait: 2000 ms gives 200 polls, or 600 with it. Less than one
    // poll interval may give no polls, which leaves just the check after the loop.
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
    // Checked once more because the loop ends with a sleep; a track that became ready during it
    // must not be reported.
    if (!anyBusy())
        return;
    m_services->ReportError(veltan ? "Hardware busy for more than 6 sec"
                                   : "Hardware busy for more than 2 sec");
    for (CScanTrack* track : tracks)
        (void)track->ReportBusy();
}

// Finds the buffer a computed channel reads its source from: the image index of a stored channel,
// or the negative placeholder BindGrabBuffers assigned to it.
std::int32_t ScanTrackSwitch::FindSourceBuffer(const ScanRatioDefinition& ratio,
                                               std::int32_t source) {
    const std::string& name = source == 1 ? ratio.RatioChannel1 : ratio.RatioChannel2;
    const std::int32_t trackIndex = source == 1 ? ratio.RatioTrack1 : ratio.RatioTrack2;
    CScanTrack* track = m_recording->TrackByIndex(trackIndex);
    if (!track || !track->FindDetectionChannelByName(name))
        return -1;
    if (!track->isBleach())
        if (CScanDataChannel* data = track->FindDataChannelByName(name); data && data->acquired())
            return data->values.MMFIndex;
    // A channel without an image buffer: its placeholder, counted as BindGrabBuffers counts.
    std::int32_t placeholder = 0;
    for (CScanTrack* active : m_recording->ActiveTracks()) {
        for (const ChannelPair& pair : activeChannels(*active)) {
            const bool stored = pair.data && pair.data->acquired();
            // Counted before the comparison, so numbering starts at 1 and includes the source
            // itself. If the first active track has one stored and one unstored channel, and the
            // source is the first unstored channel of the second track, the result is -2.
            if (!stored)
                ++placeholder;
            if (active == track && pair.detection == track->FindDetectionChannelByName(name))
                return stored ? -1 : -placeholder;
        }
        if (active == track)
            break;
    }
    return -1;
}

// Binds one track when trackIndex is not negative, all active tracks as placeholders for the phase
// scan when adjustmentIndex is not negative, and otherwise the whole recording. Read-back modes
// are handled before either index is looked at. The old channels are cleared first, so after a
// false return the store holds only what was added up to the failure.
bool ScanTrackSwitch::BindGrabBuffers(std::int32_t trackIndex, std::int32_t adjustmentIndex) {
    CGrabBuffers& grab = *m_grab;
    const wire::ScanRecordingRecord& r = m_recording->values;
    const ScanMode mode = ScanModeOf(r.ScanMode);
    const scan::ScanTiming t = m_outputs->Timing();
    grab.ClearChannels();
    grab.SetDeadSamples(2 * t.dead.dead);
    grab.SetSampleMultiplier(t.dead.subdivision);
    grab.SetMeanOfRoisMode(mode == ScanMode::MeanOfRoi);
    const auto active = m_recording->ActiveTracks();
    // Taken from the whole recording, so the bleach regions are switched on even when a single
    // imaging track is bound.
    const bool anyBleach = m_recording->FirstActiveBleachTrack() != nullptr;
    auto finishFlags = [&] {
        grab.UseRoi(r.UseROIs != 0);
        grab.UseBleachRoi(anyBleach);
        grab.SetBidirectional(r.ScanDirection != 0);
    };

    if (IsReadBack(mode)) {
        grab.SetLineRepeat(0, 1);
        // Only the read back along the free-line path keeps its positions in image memory.
        if (!grab.AddChannel(0, mode == ScanMode::ReadBack ? 0 : -1))
            return false;
        grab.UseRoi(false);
        grab.UseBleachRoi(false);
        (void)grab.SetTrackMultiplex(2);
        // A read back is a single line of samples, whatever lines, planes and stacks the recording
        // has.
        grab.SetScanGeometry(t.counts.samples, 1, 1, 1);
        if (mode == ScanMode::ReadBackVector) // the positions are averaged over the passes
            return grab.SetupAccumulation(t.counts.samples, 1, 1, m_freeLine->ReadBackAveraging(),
                                          0, false);
        grab.FreeAccumulation();
        return true;
    }

    // Shared by every addTrackChannels call of this binding, so the numbers run on across tracks:
    // -1, -2 and so on, without repeats.
    std::int32_t placeholders = 0;
    auto addTrackChannels = [&](std::int32_t slot, const CScanTrack& track,
                                bool allPlaceholders) -> bool {
        for (const ChannelPair& pair : activeChannels(track)) {
            const bool stored = !allPlaceholders && pair.data && pair.data->acquired();
            const std::int32_t index = stored ? pair.data->values.MMFIndex : -(++placeholders);
            const ScanRatioDefinition ratio =
                pair.data ? pair.data->Ratio() : ScanRatioDefinition();
            if (!grab.AddChannel(slot, index, pair.data ? &ratio : nullptr))
                return false;
        }
        return true;
    };
    // Placeholders get memory only where their lines are read again: all of them in the phase
    // scan, which measures them, otherwise the sources of computed channels.
    auto bindPlaceholders = [&] {
        return adjustmentIndex >= 0 ? grab.AllocateChannelPlanes(placeholders)
                                    : grab.BindChannelPlanes(placeholders);
    };
    auto takeGeometry = [&](std::int32_t averages, std::int32_t sums) -> bool {
        // The phase-correction scan keeps the geometry it gave the store before the binding.
        if (adjustmentIndex < 0)
            grab.SetScanGeometry(t.counts.samples, t.counts.lines, t.counts.planes,
                                 t.counts.stacks);
        // Planes are bound only after the channels were added, because the placeholder count has
        // to be final.
        if (placeholders > 0 && !bindPlaceholders())
            return false;
        const bool specialPlane = IsPlaneUnlessSpecial(mode) &&
                                  SpecialScanModeOf(r.SpecialScanMode) != SpecialScanMode::None;
        if (averages > 1 || sums > 1)
            return grab.SetupAccumulation(t.counts.samples, t.counts.lines, t.counts.planes,
                                          averages, sums, specialPlane);
        grab.FreeAccumulation();
        return true;
    };
    const std::int32_t bpp = m_recording->BytesPerPixel();
    // Splits a track's frame averaging into an averaging and a summing count, at most one of which
    // exceeds 1. With a count of 4, sampling method 2 gives 1 average and 4 sums, and other
    // methods give 4 and 1.
    auto averagesOf = [&](const CScanTrack& track, bool sums) {
        const bool summing = track.values.SamplingMethod == 2;
        if (summing != sums)
            return 1;
        return scan::FrameAveragesOf(track.values, bpp);
    };

    if (trackIndex >= 0) {
        CScanTrack* track = m_recording->TrackByIndex(trackIndex);
        if (!track)
            return false;
        // A single track takes slot 0 wherever it stands among the active tracks, and only its
        // detection channels are bound, without the computed ones.
        grab.SetLineRepeat(0, scan::LineAveragesOf(track->values));
        if (!addTrackChannels(0, *track, false) ||
            !takeGeometry(averagesOf(*track, false), averagesOf(*track, true)))
            return false;
        (void)grab.SetTrackMultiplex(1);
        grab.SetWholeVolumeSwitching(false);
        finishFlags();
        return true;
    }
    if (adjustmentIndex >= 0) {
        // The phase scan measures plain lines: it overrides the sample multiplier and region mean
        // set above, repeats no line, and puts the channels of all active tracks on slot 0.
        grab.SetLineRepeat(0, 1);
        grab.SetSampleMultiplier(1);
        grab.SetMeanOfRoisMode(false);
        for (CScanTrack* track : active)
            if (!addTrackChannels(0, *track, true))
                return false;
        if (!takeGeometry(1, 1))
            return false;
        (void)grab.SetTrackMultiplex(1);
        finishFlags();
        return true;
    }

    // Slots count the active tracks in list order, which is also how SelectTrack and NextTrack
    // number them for the processor.
    std::int32_t slot = 0;
    for (CScanTrack* track : active) {
        grab.SetLineRepeat(slot, scan::LineAveragesOf(track->values));
        if (!addTrackChannels(slot, *track, false))
            return false;
        ++slot;
    }
    // Computed channels follow on the slot after the last active track, slot 2 for two tracks. The
    // walk ends at the first index without a track.
    for (std::int32_t k = 0; CScanTrack* track = m_recording->TrackByIndex(k); ++k) {
        if (!track->acquired() || track->isBleach())
            continue;
        for (const char* name : kScanChannelNames) {
            CScanDataChannel* data = track->FindDataChannelByName(name);
            if (!data || !data->acquired() || data->values.RatioType == 0)
                continue;
            ScanRatioDefinition ratio = data->Ratio();
            // Sources are named by track and channel in the recording; the store needs them
            // resolved to buffer indices before the channel is added.
            ratio.resolvedIndex1 = FindSourceBuffer(ratio, 1);
            ratio.resolvedIndex2 = FindSourceBuffer(ratio, 2);
            if (!grab.AddChannel(slot, data->values.MMFIndex, &ratio))
                return false;
        }
    }
    // The first active track's frame averaging applies to the whole recording; without active
    // tracks nothing is accumulated.
    const CScanTrack* first = active.empty() ? nullptr : active.front();
    if (!takeGeometry(first ? averagesOf(*first, false) : 1, first ? averagesOf(*first, true) : 1))
        return false;
    bool frameSwitched = false;
    bool anySwitched = false;
    // Starts at the second track, so the first one's multiplex type has no influence and a single
    // track always ends with multiplex 2.
    for (std::size_t i = 1; i < active.size(); ++i) {
        const std::int32_t type = active[i]->values.MultiplexType;
        frameSwitched = frameSwitched || type == 1;
        anySwitched = anySwitched || type == 1 || type == 2;
    }
    if (!grab.SetTrackMultiplex(anySwitched ? 1 : 2))
        return false;
    const SpecialScanMode special = SpecialScanModeOf(r.SpecialScanMode);
    // Needs all three: a later track with multiplex type 1, an on-the-fly or z-scanner recording,
    // and a scan mode that has such z modes.
    grab.SetWholeVolumeSwitching(
        frameSwitched &&
        (special == SpecialScanMode::OnTheFly || special == SpecialScanMode::ZScanner) &&
        HasZSpecialModes(mode));
    finishFlags();
    return true;
}

} // namespace mavik
