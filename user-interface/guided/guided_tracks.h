// What the guided steps read of the recording's tracks: the ordinary tracks (neither bleach nor
// ratio tracks) as list entries "n - Name" that keep their multiplex order, and the active
// detection channels of a track with the colour of their data channels. User-interface thread
// only; a failed call raises as the calls of late_call.h do.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

// A colour as the automation server gives it, &H00BBGGRR.
using ChannelColour = std::uint32_t;
inline constexpr ChannelColour kInactiveChannelColour = 0x00C0C0C0;

struct TrackEntry {
    std::string text; // "n - Name", n the multiplex order + 1
    std::int32_t order = 0;
};

struct OrdinaryTracks {
    std::vector<TrackEntry> entries;
    // The last track the search examined, listed or not (none without tracks).
    Object lastExamined;
};
OrdinaryTracks ListOrdinaryTracks(const Object& recording);

// The recording's track of that multiplex order; null when the server delivers none.
Object TrackByOrder(const Object& recording, std::int32_t order);

// A step's choice of entry `index` of its track list: nothing when that entry is chosen already
// or out of range (null); else `chosen` becomes `index` and the entry's track is returned (null
// when the server delivers none).
Object ChooseListedTrack(const Object& recording, const std::vector<TrackEntry>& entries,
                         int& chosen, int index);

struct ActiveChannel {
    // Position among the track's active channels; a channel whose objects the server does not
    // deliver is left out, so positions may skip.
    int position = 0;
    std::string name;
    bool acquired = false;
    ChannelColour colour =
        kInactiveChannelColour; // the data channel's, or grey when it does not acquire
};
struct ActiveChannels {
    std::int32_t count = 0; // NumberOfActiveChannels
    std::vector<ActiveChannel> shown;
};
// The first `most` active channels of a track; nothing when the server does not tell how many
// are active.
std::optional<ActiveChannels> ReadActiveChannels(const Object& track, int most);

} // namespace kyr710
