// The scan controller's tracks: which take part and in which order, switching between them
// inside the processor or between frames and stacks, and which grab buffer receives each
// detection channel of each track.
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <algorithm>

namespace mavik {

namespace {
// The active tracks use their position in the active list as slot, starting at 0; the bleach track
// has this slot of its own.
constexpr std::int32_t kBleachSlot = 4;

// Acquired detection channels of a track with their paired data channel, in name order.
struct ChannelPair {
    CScanDetectionChannel* detection;
    CScanDataChannel* data; // null when the track has no data channel of that name
};
// Channels that are not acquired are left out. The fixed name order matters: FindSourceBuffer and
// BindGrabBuffers both number placeholders by walking this list.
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

// Track indexes count from 0 and MultiplexOrder from 1. The loops over k stop at the first null,
// so the orders must run without gaps: with orders 1, 2 and 4 such a loop ends at index 2 and does
// not reach the fourth.
CScanTrack* CScanController::TrackByIndex(std::int32_t index) const {
    if (index < 0)
        return nullptr;
    for (const auto& track : m_recording.tracks)
        if (track->values.MultiplexOrder == index + 1)
            return track.get();
    return nullptr;
}

std::int32_t CScanController::TrackIndexOf(const CScanTrack& track) const {
    return track.values.MultiplexOrder - 1;
}

// The acquired bleach tracks follow the active ones, in multiplex order among themselves.
std::vector<CScanTrack*> CScanController::ActiveTracksWithBleach() const {
    std::vector<CScanTrack*> tracks = m_recording.ActiveTracks();
    for (std::int32_t k = 0; CScanTrack* track = TrackByIndex(k); ++k)
        if (track->acquired() && track->isBleach())
            tracks.push_back(track);
    return tracks;
}

CScanTrack* CScanController::FirstActiveBleachTrack() const {
    for (std::int32_t k = 0; CScanTrack* track = TrackByIndex(k); ++k)
        if (track->acquired() && track->isBleach())
            return track;
    return nullptr;
}

bool CScanController::IsControllerSwitched() const {
    const auto active = m_recording.ActiveTracks();
    // The first active track's own type is skipped; the types of the later ones decide. The offset
    // is 0 for an empty list, because stepping past its end would be undefined.
    return std::any_of(active.begin() + (active.empty() ? 0 : 1), active.end(), [](CScanTrack* t) {
        return t->values.MultiplexType == 1 || t->values.MultiplexType == 2;
    });
}

// Sets objective, scan direction and geometry before choosing the track. Index -1 selects the
// first active track, and without a processor just the timing is applied.
bool CScanController::SelectTrack(std::int32_t applyMode, std::int32_t trackIndex) {
    if (auto revolver = m_recording.devices().Find<IObjectiveRevolverRole>(
            BootSlot::ObjectiveRevolvers, CObjRevColl::kRevolverName))
        (void)revolver->SelectObjectivefromName(m_recording.values.AvailableObjective);
    IScanProcessorRole* processor = m_devices.Processor();
    if (processor)
        (void)processor->SetBiDirectional(m_recording.values.ScanDirection != 0);
    (void)ApplyScanGeometry();
    if (trackIndex == -1)
        return SwitchToFirstTrack(applyMode);
    CScanTrack* track = TrackByIndex(trackIndex);
    if (!processor)
        return ApplyTrackTiming(trackIndex, applyMode);
    if (!track)
        return false;
    const auto active = m_recording.ActiveTracks();
    const auto found = std::find(active.begin(), active.end(), track);
    if (found != active.end()) {
        // The slot is the position among the active tracks, not the track index: if the active
        // tracks have indexes 1 and 2, index 2 gets slot 1. The count of 1 leaves the other
        // entries unused.
        const auto slot = static_cast<std::int32_t>(found - active.begin());
        (void)processor->SetLineMultiplex(1, {slot, -1, -1, -1});
    } else if (track->acquired() && track->isBleach()) {
        (void)processor->SetLineMultiplex(1, {kBleachSlot, -1, -1, -1});
    } else {
        // A track that is neither active nor an acquired bleach track has no slot on the
        // processor.
        return false;
    }
    return ApplyTrackTiming(trackIndex, applyMode);
}

bool CScanController::SwitchToFirstTrack(std::int32_t applyMode) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    const auto active = m_recording.ActiveTracks();
    // Without active tracks there is nothing to switch, which is a success here, whereas NextTrack
    // returns false.
    if (active.empty())
        return true;
    m_currentTrackIndex = TrackIndexOf(*active.front());
    if (applyMode == kApplyMultiplexed) {
        // A line series passes the first track's slot twice; otherwise each active track has one
        // entry, in order.
        if (m_grab.GetStoreMode() == GrabStoreMode::LineSeries)
            (void)processor->SetLineMultiplex(2, {0, 0, 2, 3});
        else
            (void)processor->SetLineMultiplex(static_cast<std::int32_t>(active.size()),
                                              {0, 1, 2, 3});
    } else if (applyMode != kApplyIdle) {
        (void)processor->SetLineMultiplex(1, {0, 1, 2, 3});
    }
    return ApplyTrackTiming(m_currentTrackIndex, kApplyCurrentTrack);
}

bool CScanController::NextTrack() {
    IScanProcessorRole* processor = m_devices.Processor();
    const auto active = m_recording.ActiveTracks();
    if (active.empty() || !processor)
        return false;
    CScanTrack* current = TrackByIndex(m_currentTrackIndex);
    auto found = std::find(active.begin(), active.end(), current);
    // Steps round the active tracks: with three of them, slot 2 is followed by slot 0. A current
    // track outside the list, such as a bleach track, also leads to slot 0.
    std::size_t next =
        found == active.end() ? 0 : static_cast<std::size_t>(found - active.begin()) + 1;
    if (next >= active.size())
        next = 0;
    (void)processor->SetLineMultiplex(1, {static_cast<std::int32_t>(next), -1, -1, -1});
    return ApplyTrackTiming(TrackIndexOf(*active[next]), kApplyCurrentTrack);
}

// Finds where the lines of a ratio's source channel are kept: the image buffer of a stored
// channel, or the negative number of its placeholder.
std::int32_t CScanController::FindSourceBuffer(const ScanRatioDefinition& ratio,
                                               std::int32_t source) {
    const std::string& name = source == 1 ? ratio.RatioChannel1 : ratio.RatioChannel2;
    const std::int32_t trackIndex = source == 1 ? ratio.RatioTrack1 : ratio.RatioTrack2;
    CScanTrack* track = TrackByIndex(trackIndex);
    if (!track || !track->FindDetectionChannelByName(name))
        return -1;
    if (!track->isBleach())
        if (CScanDataChannel* data = track->FindDataChannelByName(name); data && data->Acquire)
            return data->MMFIndex;
    // A channel without an image buffer: its placeholder, counted as BindGrabBuffers counts.
    std::int32_t placeholder = 0;
    // Each unstored channel before the wanted one has to be counted, or the number would point at
    // another channel's lines. If the first track has one stored and one unstored channel, the
    // first unstored channel of the second track is -2.
    for (CScanTrack* active : m_recording.ActiveTracks()) {
        for (const ChannelPair& pair : activeChannels(*active)) {
            const bool stored = pair.data && pair.data->Acquire;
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

// Sets up the grab for one track (trackIndex from 0), for the phase scan (adjustmentIndex from 0)
// or, with both negative, for all active tracks. Read-back modes come first and ignore both
// indexes. False means a track was missing or the grab refused a step.
bool CScanController::BindGrabBuffers(std::int32_t trackIndex, std::int32_t adjustmentIndex) {
    const wire::ScanRecordingRecord& r = m_recording.values;
    const ScanMode mode = ScanModeOf(r.ScanMode);
    const scan::ScanTiming t = scan::ComputeScanTiming(timingInputs());
    // Channels are added one by one below, so those of the previous setup have to go first.
    m_grab.ClearChannels();
    m_grab.SetDeadSamples(2 * t.dead.dead);
    m_grab.SetSampleMultiplier(t.dead.subdivision);
    m_grab.SetMeanOfRoisMode(mode == ScanMode::MeanOfRoi);
    const auto active = m_recording.ActiveTracks();
    const bool anyBleach = FirstActiveBleachTrack() != nullptr;
    auto finishFlags = [&] {
        m_grab.UseRoi(r.UseROIs != 0);
        m_grab.UseBleachRoi(anyBleach);
        m_grab.SetBidirectional(r.ScanDirection != 0);
    };

    // A read-back records positions instead of detector channels, so it needs a single channel,
    // one line and no regions.
    if (IsReadBack(mode)) {
        m_grab.SetLineRepeat(0, 1);
        // Only the read-back along the free-line path keeps its positions in image memory.
        if (!m_grab.AddChannel(0, mode == ScanMode::ReadBack ? 0 : -1))
            return false;
        m_grab.UseRoi(false);
        m_grab.UseBleachRoi(false);
        (void)m_grab.SetTrackMultiplex(2);
        m_grab.SetScanGeometry(t.counts.samples, 1, 1, 1);
        if (mode == ScanMode::ReadBackVector) // the store averages the recorded positions over the
                                              // passes asked for
            return m_grab.SetupAccumulation(t.counts.samples, 1, 1, m_readBackAveraging, 0, false);
        m_grab.FreeAccumulation();
        return true;
    }

    // One counter serves all tracks of this call, so each unstored channel gets its own number:
    // -1, -2 and so on.
    std::int32_t placeholders = 0;
    auto addTrackChannels = [&](std::int32_t slot, const CScanTrack& track,
                                bool allPlaceholders) -> bool {
        for (const ChannelPair& pair : activeChannels(track)) {
            const bool stored = !allPlaceholders && pair.data && pair.data->Acquire;
            const std::int32_t index = stored ? pair.data->MMFIndex : -(++placeholders);
            if (!m_grab.AddChannel(slot, index, pair.data ? &pair.data->ratio : nullptr))
                return false;
        }
        return true;
    };
    // Placeholders get memory only where their lines are read again: all of them in the phase
    // scan, which measures them, otherwise the sources of computed channels.
    auto bindPlaceholders = [&] {
        return adjustmentIndex >= 0 ? m_grab.AllocateChannelPlanes(placeholders)
                                    : m_grab.BindChannelPlanes(placeholders);
    };
    // Must run after the channels are added, since it needs the final placeholder count.
    auto takeGeometry = [&](std::int32_t averages, std::int32_t sums) -> bool {
        m_grab.SetScanGeometry(t.counts.samples, t.counts.lines, t.counts.planes, t.counts.stacks);
        if (placeholders > 0 && !bindPlaceholders())
            return false;
        const bool specialPlane = IsPlaneUnlessSpecial(mode) &&
                                  SpecialScanModeOf(r.SpecialScanMode) != SpecialScanMode::None;
        if (averages > 1 || sums > 1)
            return m_grab.SetupAccumulation(t.counts.samples, t.counts.lines, t.counts.planes,
                                            averages, sums, specialPlane);
        // Without averaging or summing, buffers left from an earlier setup are released.
        m_grab.FreeAccumulation();
        return true;
    };
    const std::int32_t bpp = bytesPerPixel();
    auto averagesOf = [&](const CScanTrack& track, bool sums) {
        // A track either averages or sums its frames, and the other count stays 1: a count of 4
        // with SamplingMethod 2 gives 4 sums and 1 average.
        const bool summing = track.values.SamplingMethod == 2;
        if (summing != sums)
            return 1;
        return scan::FrameAveragesOf(track.values, bpp);
    };

    // A single track takes slot 0, whatever its place among the active tracks, matching a
    // multiplex list with one entry.
    if (trackIndex >= 0) {
        CScanTrack* track = TrackByIndex(trackIndex);
        if (!track)
            return false;
        m_grab.SetLineRepeat(0, scan::LineAveragesOf(track->values));
        if (!addTrackChannels(0, *track, false) ||
            !takeGeometry(averagesOf(*track, false), averagesOf(*track, true)))
            return false;
        (void)m_grab.SetTrackMultiplex(1);
        m_grab.SetWholeVolumeSwitching(false);
        finishFlags();
        return true;
    }
    if (adjustmentIndex >= 0) {
        // The phase scan measures plain lines, so line repeat, sample multiplier and region
        // averaging set from the recording are overridden, and the channels of all tracks go into
        // slot 0 as placeholders.
        m_grab.SetLineRepeat(0, 1);
        m_grab.SetSampleMultiplier(1);
        m_grab.SetMeanOfRoisMode(false);
        for (CScanTrack* track : active)
            if (!addTrackChannels(0, *track, true))
                return false;
        if (!takeGeometry(1, 1))
            return false;
        (void)m_grab.SetTrackMultiplex(1);
        finishFlags();
        return true;
    }

    std::int32_t slot = 0;
    for (CScanTrack* track : active) {
        m_grab.SetLineRepeat(slot, scan::LineAveragesOf(track->values));
        if (!addTrackChannels(slot, *track, false))
            return false;
        ++slot;
    }
    // Computed channels come after the tracks' own channels, in the slot behind the last active
    // track; with two active tracks that is slot 2.
    for (std::int32_t k = 0; CScanTrack* track = TrackByIndex(k); ++k) {
        if (!track->acquired() || track->isBleach())
            continue;
        for (const char* name : kScanChannelNames) {
            CScanDataChannel* data = track->FindDataChannelByName(name);
            if (!data || !data->Acquire || data->ratio.RatioType == 0)
                continue;
            // The resolved buffer numbers go into a copy, so the recording's own ratio definition
            // stays unchanged.
            ScanRatioDefinition ratio = data->ratio;
            ratio.resolvedIndex1 = FindSourceBuffer(ratio, 1);
            ratio.resolvedIndex2 = FindSourceBuffer(ratio, 2);
            if (!m_grab.AddChannel(slot, data->MMFIndex, &ratio))
                return false;
        }
    }
    // There is one accumulation setup for the whole scan, so the first active track's frame
    // averaging applies to all tracks.
    const CScanTrack* first = active.empty() ? nullptr : active.front();
    if (!takeGeometry(first ? averagesOf(*first, false) : 1, first ? averagesOf(*first, true) : 1))
        return false;
    bool frameSwitched = false;
    bool anySwitched = false;
    // As in IsControllerSwitched, the first track's type does not count.
    for (std::size_t i = 1; i < active.size(); ++i) {
        const std::int32_t type = active[i]->values.MultiplexType;
        frameSwitched = frameSwitched || type == 1;
        anySwitched = anySwitched || type == 1 || type == 2;
    }
    // 1 when any later track is switched between frames or stacks, 2 when the processor switches
    // by itself.
    if (!m_grab.SetTrackMultiplex(anySwitched ? 1 : 2))
        return false;
    const SpecialScanMode special = SpecialScanModeOf(r.SpecialScanMode);
    // Tracks alternate by whole volumes when they are switched by frame, the special mode is
    // on-the-fly or z-scanner, and the scan mode supports these modes.
    m_grab.SetWholeVolumeSwitching(
        frameSwitched &&
        (special == SpecialScanMode::OnTheFly || special == SpecialScanMode::ZScanner) &&
        HasZSpecialModes(mode));
    finishFlags();
    return true;
}

} // namespace mavik
