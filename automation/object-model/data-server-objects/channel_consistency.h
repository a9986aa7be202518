// Keeping the channels of the recording consistent after a channel changed: detection channels
// follow their data channels, a ratio channel whose sources are gone is released, and the
// active detection channels of a normal track get the hardware's amplifiers in turn. And the
// question whether a detection channel may be switched on.
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <cstdint>
#include <string_view>

namespace kyr7vba {

inline constexpr const char* kTrackChannelLimitText =
    "Can't enable new channel.\nMaximum number of active channels per track reached!\nDisable a "
    "other channel.";

// Every detection channel of the tracks that are not bleach tracks is switched as its data
// channel of the same name; the ratio track's active data channels keep their sources on or
// are released; the amplifiers are handed out again. False when a track or channel cannot be
// had or a detection channel has no data channel.
bool SyncChannelAcquisition(IKyrRoot& root);

// The acquired detection channels of a normal track take the hardware's amplifiers in channel
// order while there are any left; the other channels take none.
void AssignTrackAmplifiers(IKyrRoot& root, const TrackDriver& track);

// Switches off the sources of a ratio data channel whose own data channels are off, then the
// ratio channel itself, and forgets its sources.
void ReleaseRatioChannel(const platform::ComPtr<platform::IDispatch>& recording,
                         const CDispatchDriver<OleDataChannelFace>& ratioChannel);

// Whether the detection channel `name` of the track of multiplex order `order` may be switched
// (`on`: on). Never while a scan or bleach runs, nor for a channel or track that does not
// exist; switching off, or a channel already on, always; else only while the track has fewer
// than the per-track limit of active channels (past it after a message).
bool CanEnableChannel(IKyrRoot& root, std::int32_t order, std::string_view name, bool on);

} // namespace kyr7vba
