// The tracks' common sampling and the fast track switch.
#include <automation/object-model/data-server-objects/track_harmonisation.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/common/forwarded_members.h>
#include <automation/object-model/data-server-objects/ostra_item_helper.h>
#include <automation/object-model/events/local_events.h>

#include <string>
#include <vector>

namespace kyr7vba {

namespace {
using T = ostra::IOleTrack;
using Det = ostra::IOleDetectionChannel;
using Splitter = ostra::IOleBeamSplitter;
using DetectionDriver = CDispatchDriver<OleDetectionChannelFace>;

constexpr const char* kMultiplexTypeEvent = "MultiplexType";
// The most lines a line-averaging track averages.
constexpr std::int32_t kMaxLineAverage = 16;

// Without a track collection the count is 0, so loops bounded by it do not run and the tests for
// fewer than two tracks hold.
std::int32_t TrackCount(const platform::ComPtr<platform::IDispatch>& recording) {
    const ChildCollection tracks = TracksOf(recording);
    return tracks.IsBound() ? tracks.Call<ostra::IOleAcquisitionCollection::Count>() : 0;
}

// The normal tracks in multiplex order.
std::vector<TrackDriver>
NormalTracksByOrder(const platform::ComPtr<platform::IDispatch>& recording) {
    std::vector<TrackDriver> tracks;
    const std::int32_t count = TrackCount(recording);
    // Orders are tried from 0 to count - 1. An order that no track has gives an unbound driver and
    // is passed over, so the result can be shorter than the count.
    for (std::int32_t order = 0; order < count; ++order) {
        TrackDriver track = TrackByMultiplexOrder(recording, order);
        if (track.IsBound() && IsNormalTrack(track))
            tracks.push_back(std::move(track));
    }
    return tracks;
}

// Addresses the channel by position, while ApplyFastTrackSwitch picks the channel to be written by
// name.
DetectionDriver DetectionChannelAt(const TrackDriver& track, std::int32_t index) {
    const ChildCollection channels = DetectionChannelsOf(track);
    return DetectionDriver(ItemByIndex<ostra::IOleAcquisitionCollection::Count,
                                       ostra::IOleAcquisitionCollection::Item>(channels, index));
}

// Leaves the filter set and the on state of the target alone. The source's gain for the first
// image goes into both gain fields, so the target ends with one constant gain.
void CopyChannelSettings(const DetectionDriver& source, const DetectionDriver& target) {
    WriteIfChanged<Det::IDPotentialFilter>(target, source.Call<Det::IDPotentialFilter>());
    const double gain = source.Call<Det::DetectorGainFirstImage>();
    target.Put<Det::DetectorGainFirstImage>(gain);
    target.Put<Det::DetectorGainLastImage>(gain);
    WriteIfChanged<Det::PinholeDiameter>(target, source.Call<Det::PinholeDiameter>());
}
} // namespace

// Doubles from 1 while the next step still fits. For 10 it goes 1, 2, 4, 8 and stops because 16 is
// more than 10. For 40 the limit stops it at 16, and 0 or a negative number gives 1.
std::int32_t LineAverageSamplingNumber(std::int32_t number) {
    std::int32_t rounded = 1;
    while (rounded < kMaxLineAverage && rounded * 2 <= number)
        rounded *= 2;
    return rounded;
}

void NormalizeLineAverage(IKyrRoot& root, const TrackDriver& track) {
    if (!track.IsBound() || track.Call<T::SamplingMode>() != kLineAverage)
        return;
    // The number comes from the given track but goes to all tracks of the recording. If this track
    // has 12, each of them ends with 8, whatever it had before.
    WriteToEveryTrack<T::SamplingNumber>(
        root.GetRecording(), LineAverageSamplingNumber(track.Call<T::SamplingNumber>()));
}

bool ApplyTrackDataForAll(IKyrRoot& root) {
    const auto recording = root.GetRecording();
    const std::int32_t count = TrackCount(recording);
    // Nothing to align counts as success. False is kept for a recording with several tracks but
    // none at order 0.
    if (root.GetTrackDataForAll() == 0 || count < 2)
        return true;
    const TrackDriver first = TrackByMultiplexOrder(recording, 0);
    if (!first.IsBound())
        return false;
    const std::int32_t type = first.Call<T::MultiplexType>();
    // Example: a first track of type 2 gives 1 for all tracks, while any other type is passed on
    // unchanged.
    const std::int32_t common = type == kMultiplexTypeStack ? kMultiplexTypeFrame : type;
    WriteIfChanged<T::MultiplexType>(first, common);
    const double timeBetweenStacks = first.Call<T::TimeBetweenStacks>();
    const double observationTime = first.Call<T::SampleObservationTime>();
    const std::int32_t mode = first.Call<T::SamplingMode>();
    const std::int32_t method = first.Call<T::SamplingMethod>();
    const std::int32_t number = first.Call<T::SamplingNumber>();
    // Starts at 1 because order 0 is the source, whose only own change is the multiplex type
    // written above.
    for (std::int32_t order = 1; order < count; ++order) {
        const TrackDriver track = TrackByMultiplexOrder(recording, order);
        if (!track.IsBound())
            continue;
        WriteIfChanged<T::TimeBetweenStacks>(track, timeBetweenStacks);
        WriteIfChanged<T::SampleObservationTime>(track, observationTime);
        WriteIfChanged<T::SamplingMode>(track, mode);
        WriteIfChanged<T::SamplingMethod>(track, method);
        WriteIfChanged<T::SamplingNumber>(track, number);
        WriteIfChanged<T::MultiplexType>(track, common);
    }
    // Depends on the first track alone: the event is raised when its stack type became frame, not
    // when merely the other tracks were adapted to it.
    if (common != type)
        AnnounceChange(&root, kMultiplexTypeEvent, 1, common);
    return true;
}

std::int32_t FindActiveChannelTrack(const platform::ComPtr<platform::IDispatch>& recording,
                                    std::int32_t index) {
    // Goes by the sorted list, so the lowest order wins. The 0 at the end cannot be told from a
    // hit on order 0, and ApplyFastTrackSwitch then simply uses the track at order 0 as source.
    for (const TrackDriver& track : NormalTracksByOrder(recording)) {
        const DetectionDriver channel = DetectionChannelAt(track, index);
        if (channel.IsBound() && channel.Call<Det::Acquire>() != 0)
            return MultiplexOrderOf(track);
    }
    return 0;
}

// Copies channel settings first and beam splitter filters second, with local events held back, and
// announces the whole as one change. Returns true when there was nothing to do as well.
bool ApplyFastTrackSwitch(IKyrRoot& root) {
    const auto recording = root.GetRecording();
    if (root.GetFastTrackSwitch() == 0 || TrackCount(recording) < 2)
        return true;
    {
        // Restored however the walk ends, a failing server call included.
        CLocalEventsOff quiet;
        const std::vector<TrackDriver> tracks = NormalTracksByOrder(recording);
        for (const TrackDriver& track : tracks) {
            const auto channels = ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track));
            for (std::size_t index = 0; index < channels.items.size(); ++index) {
                const auto at = static_cast<std::int32_t>(index);
                // The source is searched for each position separately, so channels of one track
                // may take their settings from different tracks. If channel 0 is on in track 0 and
                // channel 1 first in track 2, these two tracks are the sources.
                const TrackDriver source =
                    TrackByMultiplexOrder(recording, FindActiveChannelTrack(recording, at));
                const DetectionDriver from = DetectionChannelAt(source, at);
                if (!from.IsBound())
                    continue;
                // The position leads to the source, but the name decides the target, so settings
                // do not land on another channel where the tracks list their channels in a
                // different order.
                const DetectionDriver to(
                    ItemNamed(DetectionChannelsOf(track), from.Call<Det::Name>()));
                if (to.IsBound())
                    CopyChannelSettings(from, to);
            }
        }
        const TrackDriver first = TrackByMultiplexOrder(recording, 0);
        const auto splitters =
            ItemsOf<OleBeamSplitterFace>(first.Step<AcquisitionCollectionFace, T::BeamSplitters>());
        for (const TrackDriver& track : tracks) {
            // Order 0 supplies the splitter filters and is left out as a target.
            if (MultiplexOrderOf(track) < 1)
                continue;
            const ChildCollection targets =
                track.Step<AcquisitionCollectionFace, T::BeamSplitters>();
            for (const auto& splitter : splitters.items) {
                const CDispatchDriver<OleBeamSplitterFace> target(
                    ItemNamed(targets, splitter.Call<Splitter::Name>()));
                if (target.IsBound())
                    WriteIfChanged<Splitter::IDPotentialFilter>(
                        target, splitter.Call<Splitter::IDPotentialFilter>());
            }
        }
    }
    // Stands outside the block on purpose: `quiet` has to be destroyed first, or this event would
    // fall into the time when local events are off.
    ThrowLocalEvent(root.GetEvents(), enumEvent::eEventDataChanged);
    return true;
}

} // namespace kyr7vba
