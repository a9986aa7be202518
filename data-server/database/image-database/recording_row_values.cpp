// The scan mode as stored and the renumbering of loaded tracks' multiplex orders.
#include <data-server/database/image-database/recording_row_values.h>

#include <data-server/acquisition/track.h>

#include <cstring>
#include <vector>

namespace ostra {

namespace {

// Items that are not tracks are left out, so the result can be shorter than the collection. The
// pointers hold references and keep the collection's order, which CloseMultiplexOrderGaps relies
// on only to settle ties.
std::vector<platform::ComPtr<COleTrack>> TracksOf(COleCollectionCommandTarget& collection) {
    std::vector<platform::ComPtr<COleTrack>> tracks;
    for (std::int32_t i = 0; i < collection.GetCount(); ++i)
        if (auto track = platform::comCast<COleTrack>(collection.GetItemAt(i)))
            tracks.push_back(track);
    return tracks;
}

// Takes ratio track numbers, which are one below the multiplex order: the track of order 3 is
// named by 2. Channels of ratio type 0 are skipped, so whatever numbers they hold stay unchanged.
void RenameRatioTrack(const std::vector<platform::ComPtr<COleTrack>>& tracks, std::int32_t from,
                      std::int32_t to) {
    for (const auto& track : tracks) {
        COleDataChannels* channels = track->GetDataChannelsCollection();
        for (std::int32_t i = 0; channels && i < channels->GetCount(); ++i) {
            auto channel = channels->At(i);
            if (!channel || channel->m_ratioType == 0)
                continue;
            if (channel->m_ratioTrack1 == from)
                channel->m_ratioTrack1 = to;
            if (channel->m_ratioTrack2 == from)
                channel->m_ratioTrack2 = to;
        }
    }
}

} // namespace

// Returns either a literal or the argument itself, so the result lives only as long as the
// argument does; null comes back as null.
const char* StoredScanMode(const char* scanMode) {
    return scanMode && std::strcmp(scanMode, "LineSelect") == 0 ? "Line" : scanMode;
}

void CloseMultiplexOrderGaps(COleCollectionCommandTarget& collection) {
    const auto tracks = TracksOf(collection);
    const auto count = static_cast<std::int32_t>(tracks.size());
    // Orders are filled upwards so that each move lands on a number no track holds. With orders 1,
    // 3, 4: at 2 the track of order 3 moves down and ratio number 2 becomes 1; at 3 the track of
    // order 4 moves down and ratio number 3 becomes 2.
    for (std::int32_t order = 1; order <= count; ++order) {
        COleTrack* next = nullptr;
        bool taken = false;
        for (const auto& track : tracks) {
            taken = taken || track->m_multiplexOrder == order;
            if (track->m_multiplexOrder > order &&
                (!next || track->m_multiplexOrder < next->m_multiplexOrder))
                next = track.get();
        }
        // Either a track already has this order, or no higher one is left to move down.
        if (taken || !next)
            continue;
        // The old order is read before it is overwritten, because the ratio channels still name
        // it.
        const std::int32_t from = next->m_multiplexOrder;
        next->m_multiplexOrder = order;
        RenameRatioTrack(tracks, from - 1, order - 1);
    }
}

} // namespace ostra
