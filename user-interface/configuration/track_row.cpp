// One row of the track list, read from its track.
#include <user-interface/configuration/track_row.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

namespace kyr710 {
namespace {

using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraIlluminationChannel;
using kyr7vba::IOstraTrack;

// A detection channel counts when it acquires and its data channel of the same name does too.
std::string AcquiredChannels(const Object& track) {
    // Names collect in a local string, so if a call fails midway the caller gets none of them and
    // its column stays empty.
    std::string names;
    const std::int32_t count = Call<IOstraTrack::DetectionChannelCount>(track);
    for (std::int32_t i = 0; i < count; ++i) {
        const Object detection = FoundObject<IOstraTrack::DetectionChannelObjectByIndex>(track, i);
        if (!detection || !Call<IOstraDetectionChannel::Acquire>(detection))
            continue;
        const std::string name = Call<IOstraDetectionChannel::Name>(detection);
        // The data channel is looked up by name because its index need not match that of the
        // detection channel. Without a match the channel is left out.
        const Object data = FoundObject<IOstraTrack::DataChannelObjectByName>(track, name);
        if (data && Call<IOstraDataChannel::Acquire>(data))
            names += name + " ";
    }
    return names;
}

std::string AcquiredLines(const Object& track) {
    std::string lines;
    const std::int32_t count = Call<IOstraTrack::IlluminationChannelCount>(track);
    for (std::int32_t i = 0; i < count; ++i) {
        const Object line = FoundObject<IOstraTrack::IlluminationObjectByIndex>(track, i);
        if (line && Call<IOstraIlluminationChannel::Acquire>(line))
            lines += std::to_string(Call<IOstraIlluminationChannel::Wavelength>(line)) + " ";
    }
    return lines;
}

} // namespace

// Fills the row field by field inside a guarded block, so a failing call ends the reading and the
// fields set before it survive. The order of the reads thus decides what a partly readable track
// shows: the name first, the active flag last.
TrackRow ReadTrackRow(const Object& track) {
    TrackRow row;
    (void)EndsSilently([&] {
        row.name = Call<IOstraTrack::Name>(track);
        if (Call<IOstraTrack::IsRatioTrack>(track)) {
            row.channels = "Ratio track";
            row.active = Call<IOstraTrack::Acquire>(track);
            // A ratio track leaves here, so its light column stays empty.
            return;
        }
        // A bleach track shows a fixed label instead of its channels, but its lines are still
        // listed below.
        row.channels =
            Call<IOstraTrack::IsBleachTrack>(track) ? "Bleach track" : AcquiredChannels(track);
        row.light = AcquiredLines(track);
        row.active = Call<IOstraTrack::Acquire>(track);
    });
    return row;
}

} // namespace kyr710
