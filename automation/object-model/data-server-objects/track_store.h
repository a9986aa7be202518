// One track in a registry key of the configuration store, and back: its name and kind, the
// bleach settings, one subkey per switched-on detection channel ("D" + channel name), beam
// splitter (its name) and illumination channel ("ICh" + number from 1), and for a ratio track one
// per switched-on data channel ("R1", "R2"). Loading also reads the older subkeys "Pmt<n>" and
// "AOTF<n>". Doubles are stored as "%le" text.
//
// Loading changes only what the key names: the detection channels are first all switched off,
// the illumination channels all set not to acquire and every beam splitter gets a filter (the
// empty one when the key or the hardware has none), so whatever the key does not mention ends up
// off or empty. Filters the hardware lacks are not set.
#pragma once

#include <automation/object-model/data-server-objects/configuration_store.h>
#include <automation/object-model/data-server-objects/ostra_track.h>

#include <string>
#include <string_view>

namespace kyr7vba {

// The kinds of stored track: the value the callers pass and the subkey suffix of a recording.
enum class StoredTrackKind { Normal = 0, Ratio = 1, Bleach = 2 };

inline constexpr const char* kRecordingChannelsFullText =
    "Can't add all new channels.\nMaximum number of active channels reached!";
inline constexpr const char* kTrackChannelsFullText =
    "Can't add all new channels.\nMaximum number of active channels per track reached!";

// Writes the track into `key` (an empty key); false when the track or one of its channels or
// beam splitters cannot be had.
bool WriteTrack(CKeyWriter& writer, const COstraTrack& track, const std::string& key);
bool WriteBeamSplitters(CKeyWriter& writer, const COstraTrack& track, const std::string& key);
bool WriteIlluminationChannels(CKeyWriter& writer, const COstraTrack& track,
                               const std::string& key);

// Replaces the key with the track, written beside it first.
bool SaveTrack(const ConfigurationContext& context, const COstraTrack& track,
               const std::string& key);

// Reads the key into the track as a track of that kind; false, without a message, for an
// unbound track or a missing key, and for a ratio key whose "R1" or "R2" the track lacks. The
// two channel-limit messages end the channel loop of a normal track, which still answers true.
bool LoadTrack(const ConfigurationContext& context, COstraTrack& track, const std::string& key,
               StoredTrackKind kind);
bool LoadBeamSplitters(const ConfigurationContext& context, COstraTrack& track,
                       const std::string& key);
bool LoadIlluminationChannels(const ConfigurationContext& context, COstraTrack& track,
                              const std::string& key);

// The data channel of the track's first switched-on detection channel; unbound when none is on.
CDispatchDriver<OleDataChannelFace> FirstActiveDataChannel(const COstraTrack& track);

// Whether the hardware has a filter set of that name holding that filter.
bool IsFilterAvailable(const IKyrRoot& root, std::string_view filterSet, std::string_view filter);

} // namespace kyr7vba
