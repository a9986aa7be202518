// A recording's row in the Recordings table of an image database, read and written for the
// database's format, together with the rows of its tracks, lasers, timers and markers.
//
// What each format adds to the row:
//   below 1.3  the base columns; the scan mode in "Type", the bit depth in "SampleSize"
//   1.3        ImagesWidth, ImagesHeight, ImagesNumberPlanes, ImagesNumberStacks,
//              ImagesNumberChannels
//   1.4        ZoomX, ZoomY, ZoomZ, ScanMode, ScanType, ScanDirection; table Lasers
//   1.6        the trigger texts, StartScanEvent, StopScanEvent, UseROIs,
//              ReducedMemoryForROIs, StartScanTime, StopScanTime; tables DetectionChannels
//              and Timers
//   2.4        User
#pragma once

#include <cstdint>
#include <span>

namespace ostra {

class CDaoRecordAccess;
class COleRecording;

// Format 2.4, the first with the User column.
inline constexpr std::uint32_t kDatabaseVersion24 = 0x20004;

// Fills `recording` from its row `id` and the rows below it. `complete` is cleared by every
// column or child table that could not be read (a format without a table counts as such); the
// load goes on. It fails only when the rows cannot be opened or the row is not there.
enum class RowRead { kRead, kNoSuchRow, kUnreadable };
RowRead ReadRecordingRow(COleRecording& recording, bool& complete, CDaoRecordAccess& database,
                         std::uint32_t version, std::int32_t id);

// Appends a new row for `recording` with its thumbnail (a BMP file; none when empty) and the
// rows below it; the recording takes the new row's key. A single column that cannot be written
// does not stop the row; false when the row cannot be added or stored, or when a child table's
// rows could not all be saved.
bool WriteRecordingRow(COleRecording& recording, CDaoRecordAccess& database, std::uint32_t version,
                       std::span<const std::uint8_t> thumbnail);

} // namespace ostra
