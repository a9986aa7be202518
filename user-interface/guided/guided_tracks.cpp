// The tracks and channels the guided steps show.
#include <user-interface/guided/guided_tracks.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <algorithm>

namespace kyr710 {
namespace {

using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;

template <const platform::MemberInfo& Row, class... A>
Object GuidedTracksDelivered(const Object& owner, A&&... args) {
    // Starts as false and is filled by the server through the reference. An object that comes back
    // without the flag set is dropped, so callers need to test for null alone.
    V found(std::int16_t{0});
    Object object = Call<Row>(owner, std::forward<A>(args)..., V::byRef(found));
    return found.toBool().valueOr(false) ? object : Object();
}

} // namespace

Object TrackByOrder(const Object& recording, std::int32_t order) {
    return GuidedTracksDelivered<IOstraRecording::TrackObjectByMultiplexOrder>(recording, order);
}

Object ChooseListedTrack(const Object& recording, const std::vector<TrackEntry>& entries,
                         int& chosen, int index) {
    // A caller that wants entry 0 chosen afresh sets `chosen` to -1 first, as ImageQualModel::Load
    // does.
    if (index == chosen || index < 0 || static_cast<std::size_t>(index) >= entries.size())
        return {};
    // Set before the track is fetched, so the entry counts as chosen even when the result is null.
    chosen = index;
    return TrackByOrder(recording, entries[static_cast<std::size_t>(index)].order);
}

OrdinaryTracks ListOrdinaryTracks(const Object& recording) {
    OrdinaryTracks tracks;
    const std::int32_t count = Call<IOstraRecording::TrackCount>(recording);
    for (std::int32_t order = 0; order < count; ++order) {
        const Object track = TrackByOrder(recording, order);
        if (!track)
            continue;
        // Taken before the filter below, so a recording that holds just bleach or ratio tracks
        // still yields a track.
        tracks.lastExamined = track;
        if (Call<IOstraTrack::IsBleachTrack>(track) || Call<IOstraTrack::IsRatioTrack>(track))
            continue;
        // With a bleach track at order 1 the texts run "1 - ...", "3 - ...", and list index 1
        // stands for order 2. That is why the entry keeps its order.
        tracks.entries.push_back(
            {std::to_string(order + 1) + " - " + Call<IOstraTrack::Name>(track), order});
    }
    return tracks;
}

std::optional<ActiveChannels> ReadActiveChannels(const Object& track, int most) {
    V number(std::int32_t{0});
    if (!Call<IOstraTrack::NumberOfActiveChannels>(track, V::byRef(number)))
        return std::nullopt;
    ActiveChannels channels;
    channels.count = number.toI4().valueOr(0);
    // `count` keeps the server's number while the reading stops at `most`: 10 active with `most` 8
    // reads positions 0 to 7. A negative count reads none.
    const int shown = std::clamp(channels.count, 0, most);
    for (int k = 0; k < shown; ++k) {
        const Object detection =
            GuidedTracksDelivered<IOstraTrack::DetectionChannelObjectOfActivatedIndex>(
                track, std::int32_t{k});
        if (!detection)
            continue;
        const std::string name = Call<IOstraDetectionChannel::Name>(detection);
        // Detection and data channel are joined by their common name.
        const Object data =
            GuidedTracksDelivered<IOstraTrack::DataChannelObjectByName>(track, name);
        if (!data)
            continue;
        ActiveChannel channel{k, name, Call<IOstraDataChannel::Acquire>(data)};
        // Asked just for an acquiring channel; another one keeps the grey default.
        if (channel.acquired)
            channel.colour = static_cast<ChannelColour>(Call<IOstraDataChannel::ColorRef>(data));
        channels.shown.push_back(std::move(channel));
    }
    return channels;
}

} // namespace kyr710
