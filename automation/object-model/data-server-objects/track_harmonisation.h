// Keeping the tracks alike where the macro host's settings ask for it: with TrackDataForAll every
// track takes the sampling of the first track (multiplex order 0), and with FastTrackSwitch the
// detection channels and beam splitters of the normal tracks take filters, gains and pinholes
// from the first track that uses them.
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <cstdint>

namespace kyr7vba {

// The multiplex types of a track: a stack multiplexed track is scanned frame by frame when the
// tracks share their sampling.
inline constexpr std::int32_t kMultiplexTypeFrame = 1;
inline constexpr std::int32_t kMultiplexTypeStack = 2;

// With TrackDataForAll on and more than one track, the first track's sampling (time between
// stacks, observation time, sampling mode, method and number, multiplex type with stack made
// frame) on every track; a changed multiplex type is announced. False when no track has
// multiplex order 0.
bool ApplyTrackDataForAll(IKyrRoot& root);

// The multiplex order of the first normal track (by multiplex order) whose detection channel at
// `index` is on; 0 when none is.
std::int32_t FindActiveChannelTrack(const platform::ComPtr<platform::IDispatch>& recording,
                                    std::int32_t index);

// The sampling mode that averages lines, whose number of samples is a power of two up to 16.
inline constexpr std::int32_t kLineAverage = 1;

// The number rounded down to 1, 2, 4, 8 or 16.
std::int32_t LineAverageSamplingNumber(std::int32_t number);

// Writes a track property to every track of the recording where it differs; whether any did.
template <const platform::MemberInfo& Row, class T>
bool WriteToEveryTrack(const platform::ComPtr<platform::IDispatch>& recording, const T& value) {
    bool wrote = false;
    for (const TrackDriver& track : ItemsOf<OleTrackFace>(TracksOf(recording)).items) {
        if (!(track.Call<Row>() == value)) {
            track.Put<Row>(value);
            wrote = true;
        }
    }
    return wrote;
}

// A line-averaging track's sampling number rounded down to a power of two and written to every
// track of the recording; nothing for another sampling mode.
void NormalizeLineAverage(IKyrRoot& root, const TrackDriver& track);

// With FastTrackSwitch on and more than one track: every detection channel of a normal track
// takes filter, detector gain and pinhole diameter from the channel at its index in the first
// normal track where that channel is on, and the beam splitters of the normal tracks take the
// filters of the first track's. Announcements are off meanwhile; one data change is announced
// at the end.
bool ApplyFastTrackSwitch(IKyrRoot& root);

} // namespace kyr7vba
