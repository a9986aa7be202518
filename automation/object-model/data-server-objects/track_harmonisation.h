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

// With FastTrackSwitch on and more than one track: every detection channel of a normal track
// takes filter, detector gain and pinhole diameter from the channel at its index in the first
// normal track where that channel is on, and the beam splitters of the normal tracks take the
// filters of the first track's. Announcements are off meanwhile; one data change is announced
// at the end.
bool ApplyFastTrackSwitch(IKyrRoot& root);

} // namespace kyr7vba
