// Channel consistency of the recording and the per-track channel limit.
#include <automation/object-model/data-server-objects/channel_consistency.h>

#include <automation/object-model/common/constants.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <string>

namespace kyr7vba {

namespace {
using Det = ostra::IOleDetectionChannel;
using Data = ostra::IOleDataChannel;
using DetectionDriver = CDispatchDriver<OleDetectionChannelFace>;
using DataDriver = CDispatchDriver<OleDataChannelFace>;

// Brings detection channels, ratio channels and amplifiers into agreement by reading the server's
// items and writing corrections back. SyncChannelAcquisition collects the tracks once and runs
// three steps whose order matters: step 2 may switch on again what step 1 switched off, and step 3
// reads the resulting Acquire states to share out amplifiers. No state is kept here between calls,
// and changes made before a step fails stay in the recording. CanEnableChannel changes no channel;
// it only answers, with a message when the track is full.
constexpr std::int32_t kFirstChannel = 1;
constexpr std::int32_t kLastChannel = kTransmissionChannel;

// One source of a ratio channel: a detection channel named in the track of a multiplex order.
struct RatioSource {
    // Empty when the ratio channel has no such source; the order then has no meaning.
    std::string channel;
    std::int32_t order;
};
RatioSource SourceOf(const DataDriver& ratio, int which) {
    if (which == 1)
        return {ratio.Call<Data::RatioChannel1>(), ratio.Call<Data::RatioTrack1>()};
    return {ratio.Call<Data::RatioChannel2>(), ratio.Call<Data::RatioTrack2>()};
}

// Reads the member first and writes only a different value, so an unchanged recording gets no
// write from here.
template <const platform::MemberInfo& Row, class Face, class T>
void WriteChanged(const CDispatchDriver<Face>& item, const T& value) {
    if (!(item.template Call<Row>() == value))
        item.template Put<Row>(value);
}

// Step 1: detection channels follow the data channels of the same name.
bool FollowDataChannels(const ItemWalk<OleTrackFace>& tracks) {
    for (const TrackDriver& track : tracks.items) {
        if (IsBleachTrack(track))
            continue;
        // A walk that is not complete ends the step with false; tracks handled earlier keep their
        // new state.
        const auto channels = ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track));
        if (!channels.complete)
            return false;
        // Partners are matched by name, so the two collections need not have the same item order.
        const ChildCollection data = DataChannelsOf(track);
        for (const DetectionDriver& channel : channels.items) {
            const DataDriver partner(ItemNamed(data, channel.Call<Det::Name>()));
            if (!partner.IsBound())
                return false;
            SwitchItem<Det::Acquire>(channel, partner.Call<Data::Acquire>() != 0);
        }
    }
    return true;
}

// Step 2: an active ratio channel keeps its sources on while they exist in active tracks.
bool KeepRatioSources(const platform::ComPtr<platform::IDispatch>& recording) {
    // A recording without a ratio track is a normal case and counts as success.
    const TrackDriver ratioTrack = RatioTrackOf(recording);
    if (!ratioTrack.IsBound())
        return true;
    const auto ratios = ItemsOf<OleDataChannelFace>(DataChannelsOf(ratioTrack));
    if (!ratios.complete)
        return false;
    for (const DataDriver& ratio : ratios.items) {
        if (ratio.Call<Data::Acquire>() == 0)
            continue;
        for (int which : {1, 2}) {
            const RatioSource source = SourceOf(ratio, which);
            if (source.channel.empty())
                continue;
            const TrackDriver track = TrackByMultiplexOrder(recording, source.order);
            // The source must lie in a track that exists and is acquired. IsAcquired is asked only
            // for a bound track; otherwise the driver stays unbound and leads to the release
            // below.
            const DetectionDriver channel =
                track.IsBound() && IsAcquired(track)
                    ? DetectionDriver(ItemNamed(DetectionChannelsOf(track), source.channel))
                    : DetectionDriver();
            if (!channel.IsBound()) {
                // Releasing clears both sources, so the loop stops. If source 1 was switched on in
                // the first round and source 2 is missing, the release switches source 1 off again
                // unless its data channel is on.
                ReleaseRatioChannel(recording, ratio);
                break;
            }
            // Overrides step 1: a source whose data channel is off was just switched off there,
            // but the ratio still needs its signal.
            SwitchItem<Det::Acquire>(channel, true);
        }
    }
    return true;
}

// Step 3: the active channels of each normal track take the hardware's amplifiers in channel
// order; the others take none.
void AssignAmplifiers(IKyrRoot& root, const ItemWalk<OleTrackFace>& tracks) {
    for (const TrackDriver& track : tracks.items)
        AssignTrackAmplifiers(root, track);
}
} // namespace

void AssignTrackAmplifiers(IKyrRoot& root, const TrackDriver& track) {
    if (!IsNormalTrack(track))
        return;
    CMavikAmplifiers amplifiers;
    // Without hardware the count is 0, so every channel of the track loses its amplifier name.
    const std::int32_t available =
        amplifiers.Attach(root.GetHardware()) ? amplifiers.GetCount() : 0;
    const ChildCollection channels = DetectionChannelsOf(track);
    std::int32_t next = 1;
    // Goes by channel number and looks each name up, so the order of the collection does not
    // matter. Numbers the track lacks use up no amplifier.
    for (std::int32_t number = kFirstChannel; number <= kLastChannel; ++number) {
        const DetectionDriver channel(ItemNamed(channels, MakeChannelName(number)));
        if (!channel.IsBound())
            continue;
        // With 2 amplifiers and channels 1, 3 and 4 acquired, channel 1 takes the first, channel 3
        // the second, and channel 4 gets an empty name because next is then 3.
        const bool takes = channel.Call<Det::Acquire>() != 0 && next <= available;
        WriteChanged<Det::IdAvailableAmplifier>(channel,
                                                takes ? MakeAmplifierName(next++) : std::string());
    }
}

bool SyncChannelAcquisition(IKyrRoot& root) {
    const auto recording = root.GetRecording();
    const auto tracks = ItemsOf<OleTrackFace>(TracksOf(recording));
    if (!tracks.complete)
        return false;
    // If the first step fails the second is not run, and the amplifiers are left as they were.
    if (!FollowDataChannels(tracks) || !KeepRatioSources(recording))
        return false;
    AssignAmplifiers(root, tracks);
    return true;
}

void ReleaseRatioChannel(const platform::ComPtr<platform::IDispatch>& recording,
                         const DataDriver& ratioChannel) {
    for (int which : {1, 2}) {
        const RatioSource source = SourceOf(ratioChannel, which);
        if (source.channel.empty())
            continue;
        const TrackDriver track = TrackByMultiplexOrder(recording, source.order);
        if (!track.IsBound())
            continue;
        const DataDriver data(ItemNamed(DataChannelsOf(track), source.channel));
        // A source whose data channel is on is still recorded for its own sake, so its detection
        // channel must stay on.
        if (data.IsBound() && data.Call<Data::Acquire>() != 0)
            continue;
        SwitchItem<Det::Acquire>(
            DetectionDriver(ItemNamed(DetectionChannelsOf(track), source.channel)), false);
    }
    // Comes after the loop because the loop reads the source names that the lines below erase.
    SwitchItem<Data::Acquire>(ratioChannel, false);
    WriteChanged<Data::RatioChannel1>(ratioChannel, std::string());
    WriteChanged<Data::RatioTrack1>(ratioChannel, std::int32_t{0});
    WriteChanged<Data::RatioChannel2>(ratioChannel, std::string());
    WriteChanged<Data::RatioTrack2>(ratioChannel, std::int32_t{0});
}

bool CanEnableChannel(IKyrRoot& root, std::int32_t order, std::string_view name, bool on) {
    if (root.IsScanOrBleachRunning() || name.empty())
        return false;
    const TrackDriver track = TrackByMultiplexOrder(root.GetRecording(), order);
    if (!track.IsBound())
        return false;
    // Both partners are required: a detection channel without a data channel of its name would
    // make SyncChannelAcquisition fail.
    const DetectionDriver channel(ItemNamed(DetectionChannelsOf(track), name));
    const DataDriver data(ItemNamed(DataChannelsOf(track), name));
    if (!channel.IsBound() || !data.IsBound())
        return false;
    // Neither case adds an active channel, so the limit is not consulted even on a full track.
    if (!on || channel.Call<Det::Acquire>() != 0)
        return true;
    // No value means the channels could not be counted; the answer is then no, without a message.
    const auto active = ActiveDetectionChannels(track);
    if (!active)
        return false;
    // The count does not yet include the new channel: one below the limit is allowed and fills the
    // track, while a count at the limit is refused.
    if (*active < CConstants::kMaxActiveChannelsPerTrack)
        return true;
    ShowInformation(root.GetUi(), kTrackChannelLimitText, 0);
    return false;
}

} // namespace kyr7vba
