// The channels the optical-slice displays draw.
#include <user-interface/scan/slice_channels.h>

#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

namespace kyr710 {

// Walks the multiplex orders from 0 up to the track count, takes each track from TrackOfOrder and
// asks it for its detection channels by index, so the result is sorted by order and then by
// channel index. Every value is read from the recording anew on each call; nothing is kept between
// calls.
std::vector<SliceChannel> AcquiredSliceChannels(const Object& recording, std::int32_t pmtCount) {
    using kyr7vba::IOstraDataChannel;
    using kyr7vba::IOstraDetectionChannel;
    using kyr7vba::IOstraRecording;
    using kyr7vba::IOstraTrack;
    using V = platform::Variant;
    std::vector<SliceChannel> channels;
    const std::int32_t tracks = Call<IOstraRecording::TrackCount>(recording);
    for (std::int32_t t = 0; t < tracks; ++t) {
        const Object track = TrackOfOrder(recording, t);
        // The null test must stay first: the calls after it need a track, and an order without one
        // is just skipped.
        if (!track || !Call<IOstraTrack::Acquire>(track) ||
            Call<IOstraTrack::IsBleachTrack>(track) || Call<IOstraTrack::IsRatioTrack>(track))
            continue;
        for (std::int32_t j = 0; j < pmtCount; ++j) {
            // Set by the call through the reference; a fresh false for each index keeps an earlier
            // hit from counting again.
            V found(std::int16_t{0});
            const Object detection =
                Call<IOstraTrack::DetectionChannelObjectByIndex>(track, j, V::byRef(found));
            if (!found.toBool().valueOr(false) || !Call<IOstraDetectionChannel::Acquire>(detection))
                continue;
            SliceChannel channel;
            channel.thickness =
                Call<IOstraDetectionChannel::CalculateZResolution>(detection, track);
            // A missing data channel does not drop the slice: the entry is still added, with its
            // default colour.
            V dataFound(std::int16_t{0});
            const Object data = Call<IOstraTrack::DataChannelObjectByName>(
                track, Call<IOstraDetectionChannel::Name>(detection), V::byRef(dataFound));
            if (dataFound.toBool().valueOr(false))
                channel.color = static_cast<ColorRef>(Call<IOstraDataChannel::ColorRef>(data));
            channels.push_back(channel);
        }
    }
    return channels;
}

} // namespace kyr710
