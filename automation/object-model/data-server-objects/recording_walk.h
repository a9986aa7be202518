// Reaching the tracks of the data server's recording and the channels of a track: tracks in
// index order or by multiplex order, channels by name, and the count of a track's active
// detection channels. Multiplex orders count from 0 here and from 1 on the server.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kyr7vba {

using TrackDriver = CDispatchDriver<OleTrackFace>;
using ChildCollection = CDispatchDriver<AcquisitionCollectionFace>;

// The items of a collection in index order, up to the first that could not be had. A missing
// collection has no items.
template <class Face>
struct ItemWalk {
    std::vector<CDispatchDriver<Face>> items;
    bool complete = true;
};

template <class Face>
ItemWalk<Face> ItemsOf(const ChildCollection& collection) {
    ItemWalk<Face> walk;
    if (!collection.IsBound())
        return walk;
    const std::int32_t count = collection.Call<ostra::IOleAcquisitionCollection::Count>();
    for (std::int32_t index = 0; index < count; ++index) {
        CDispatchDriver<Face> item(
            collection.Call<ostra::IOleAcquisitionCollection::Item>(platform::Variant(index)));
        if (!item.IsBound()) {
            walk.complete = false;
            break;
        }
        walk.items.push_back(std::move(item));
    }
    return walk;
}

// The item of that exact name; null for an empty name or when there is none.
platform::ComPtr<platform::IDispatch> ItemNamed(const ChildCollection& collection,
                                                std::string_view name);

ChildCollection TracksOf(const platform::ComPtr<platform::IDispatch>& recording);
ChildCollection DetectionChannelsOf(const TrackDriver& track);
ChildCollection DataChannelsOf(const TrackDriver& track);

bool IsAcquired(const TrackDriver& track);
bool IsBleachTrack(const TrackDriver& track);
bool IsRatioTrack(const TrackDriver& track);
// Neither a bleach nor a ratio track.
bool IsNormalTrack(const TrackDriver& track);
std::int32_t MultiplexOrderOf(const TrackDriver& track);

// The first track (by index) of that multiplex order; unbound when none has it or a track
// before it cannot be had.
TrackDriver TrackByMultiplexOrder(const platform::ComPtr<platform::IDispatch>& recording,
                                  std::int32_t order);
// The first ratio track; unbound when there is none.
TrackDriver RatioTrackOf(const platform::ComPtr<platform::IDispatch>& recording);

// The detection channels of the track whose Acquire is set; 0 while the track itself is not
// acquired; none when a channel cannot be had.
std::optional<std::int32_t> ActiveDetectionChannels(const TrackDriver& track);

// Calls `fn`(track, item) with the item of that name in the collection `Children` of every
// normal track, in track order; a track that cannot be had ends the walk.
template <const platform::MemberInfo& Children, class Fn>
void ForEachNamedInNormalTracks(const platform::ComPtr<platform::IDispatch>& recording,
                                std::string_view name, Fn fn) {
    for (const TrackDriver& track : ItemsOf<OleTrackFace>(TracksOf(recording)).items) {
        if (!IsNormalTrack(track))
            continue;
        auto item = ItemNamed(track.Step<AcquisitionCollectionFace, Children>(), name);
        if (item)
            fn(track, std::move(item));
    }
}

// Sets a channel's or track's truth value when it differs (the server's -1 or 0); whether it
// wrote.
template <const platform::MemberInfo& Row, class Face>
bool SwitchItem(const CDispatchDriver<Face>& item, bool on) {
    if (!item.IsBound() || (item.template Call<Row>() != 0) == on)
        return false;
    item.template Put<Row>(static_cast<std::int16_t>(on ? -1 : 0));
    return true;
}

} // namespace kyr7vba
