// Tracks of the recording and channels of a track, as the scan set-up objects walk them.
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <string>

namespace kyr7vba {

namespace {
using T = ostra::IOleTrack;
using Collection = ostra::IOleAcquisitionCollection;
} // namespace

// An unbound collection or an empty name gives a null pointer without any call to the collection.
platform::ComPtr<platform::IDispatch> ItemNamed(const ChildCollection& collection,
                                                std::string_view name) {
    if (!collection.IsBound() || name.empty())
        return {};
    return collection.Call<Collection::Item>(platform::Variant(std::string(name)));
}

// A null recording gives an unbound collection, so callers need no test of their own before the
// walk.
ChildCollection TracksOf(const platform::ComPtr<platform::IDispatch>& recording) {
    if (!recording)
        return {};
    return CDispatchDriver<OleRecordingFace>(recording)
        .Step<AcquisitionCollectionFace, ostra::IOleRecording::Tracks>();
}

ChildCollection DetectionChannelsOf(const TrackDriver& track) {
    return track.Step<AcquisitionCollectionFace, T::DetectionChannels>();
}

ChildCollection DataChannelsOf(const TrackDriver& track) {
    return track.Step<AcquisitionCollectionFace, T::DataChannels>();
}

// Compared with zero, not with one, because automation's true is -1; the two kind tests below do
// the same.
bool IsAcquired(const TrackDriver& track) {
    return track.Call<T::Acquire>() != 0;
}
bool IsBleachTrack(const TrackDriver& track) {
    return track.Call<T::IsBleachTrack>() != 0;
}
bool IsRatioTrack(const TrackDriver& track) {
    return track.Call<T::IsRatioTrack>() != 0;
}
bool IsNormalTrack(const TrackDriver& track) {
    return !IsBleachTrack(track) && !IsRatioTrack(track);
}
// The track counts its order from one, the callers from zero: 1 becomes 0, 4 becomes 3.
std::int32_t MultiplexOrderOf(const TrackDriver& track) {
    return track.Call<T::MultiplexOrder>() - 1;
}

TrackDriver TrackByMultiplexOrder(const platform::ComPtr<platform::IDispatch>& recording,
                                  std::int32_t order) {
    // The first match wins if two tracks share an order; without a match the driver returned is
    // unbound. The temporary walk lives until the loop ends because the loop binds directly to its
    // member.
    for (auto& track : ItemsOf<OleTrackFace>(TracksOf(recording)).items)
        if (MultiplexOrderOf(track) == order)
            return track;
    return {};
}

TrackDriver RatioTrackOf(const platform::ComPtr<platform::IDispatch>& recording) {
    for (auto& track : ItemsOf<OleTrackFace>(TracksOf(recording)).items)
        if (IsRatioTrack(track))
            return track;
    return {};
}

// Zero for a track that is not acquired, whatever its channels say. An incomplete walk gives no
// value at all, so a count that is too low cannot pass for a real one.
std::optional<std::int32_t> ActiveDetectionChannels(const TrackDriver& track) {
    if (!IsAcquired(track))
        return 0;
    const auto channels = ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track));
    if (!channels.complete)
        return std::nullopt;
    std::int32_t active = 0;
    for (const auto& channel : channels.items)
        if (channel.Call<ostra::IOleDetectionChannel::Acquire>() != 0)
            ++active;
    return active;
}

} // namespace kyr7vba
