// What the recording information and the information bar's acquisition texts take from a
// recording's tracks: the tracks by multiplex order, the channels that count, the display name
// of a beam splitter, and whether all tracks share one configuration of beam splitters, laser
// lines, filters or pinholes.
//
// Terms:
//   qualifying track   acquires and has an acquired data channel "Ch1", "Ch2", ...
//   reference track    the first track, by multiplex order, with an acquired channel (whether
//                      or not it acquires): the one the others are compared with
//   counted detection  an acquired detection channel whose track has a data channel of the
//   channel            same name
// The callers hold the recording's tree lock.
#pragma once

#include <platform/automation/unknown.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class COleBeamSplitter;
class COleDataChannel;
class COleDetectionChannel;
class COleIlluminationChannel;
class COleRecording;
class COleTrack;

using TrackRef = platform::ComPtr<COleTrack>;

// The tracks by multiplex order 1 ... n, n the number of tracks; an order that no track has is
// a null entry. Nothing when the recording has no track collection.
std::optional<std::vector<TrackRef>> TracksByMultiplexOrder(COleRecording& recording);

bool TrackAcquires(const COleTrack& track);
bool IsQualifyingTrack(COleRecording& recording, COleTrack& track);

// The items of a track in collection order.
std::vector<platform::ComPtr<COleBeamSplitter>> BeamSplittersOf(COleTrack& track);
std::vector<platform::ComPtr<COleDataChannel>> AcquiredDataChannelsOf(COleTrack& track);
std::vector<platform::ComPtr<COleDetectionChannel>> CountedDetectionChannelsOf(COleTrack& track);
// The acquired illumination channels whose power exceeds `minimumPower`.
std::vector<platform::ComPtr<COleIlluminationChannel>> AcquiredLaserLinesOf(COleTrack& track,
                                                                            double minimumPower);

// Laser lines that count for the tables and the same-configuration test.
inline constexpr double kSmallestCountedPower = 1e-6;

// A beam splitter's name as shown: "NT..." becomes "DBS...", "HT..." becomes "MBS...".
std::string BeamSplitterDisplayName(const char* name);
// A detection channel's filter (its potential filter).
const char* DetectionFilterOf(const COleDetectionChannel& channel);
const char* BeamSplitterFilterOf(const COleBeamSplitter& splitter);

// Whether every qualifying track has the reference track's configuration; nothing when a
// multiplex order before the reference track has no track (the texts that need the answer
// fail). Without a reference track, or without any line, the configuration is the same.
std::optional<bool> HaveSameBeamSplitters(COleRecording& recording,
                                          const std::vector<TrackRef>& tracks);
std::optional<bool> HaveSameLaserLines(COleRecording& recording,
                                       const std::vector<TrackRef>& tracks);
std::optional<bool> HaveSameFilters(COleRecording& recording, const std::vector<TrackRef>& tracks);
std::optional<bool> HaveSamePinholes(COleRecording& recording, const std::vector<TrackRef>& tracks);

} // namespace ostra
