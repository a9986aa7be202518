// Values of a recording's row that are not stored as the recording holds them: the scan mode
// "LineSelect" is stored as "Line", and tracks loaded with gaps in their multiplex orders are
// numbered 1, 2, 3, ... again, the ratio channels following their tracks.
#pragma once

namespace ostra {

class COleCollectionCommandTarget;

// The text the ScanMode column gets for a scan mode.
const char* StoredScanMode(const char* scanMode);

// Gives the tracks (COleTrack) the multiplex orders 1, 2, ... without gaps, keeping their
// sequence: a missing order c is taken by the track of the next higher order k, and every ratio
// channel's RatioTrack1 and RatioTrack2 that named k - 1 name c - 1 from then on.
void CloseMultiplexOrderGaps(COleCollectionCommandTarget& tracks);

} // namespace ostra
