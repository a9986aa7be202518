// Opening an image database to save into it, and the upgrade of databases older than format
// 2.3 that comes first. The upgrade copies every recording into a new empty user database
// beside the old one and then renames that file over the old one, so a failure or a crash at
// any point leaves the old database as it was.
#pragma once

#include <cstdint>
#include <functional>

namespace ostra {

class CDaoRecordAccess;

// Formats up to 2.2 are upgraded before anything is saved into them.
inline constexpr std::uint32_t kLastFormatToUpgrade = 0x20002;

// Copies recording `id` of the database `from` (with its tree and thumbnail) into the database
// `to`; `newId` takes its key there. False when the copy failed.
using RecordingCopier =
    std::function<bool(const char* from, std::int32_t id, const char* to, std::int32_t& newId)>;

// Rebuilds the database at `path` in the current format through `copy`, recording by recording,
// and renames the result over it. `idRecording` becomes the new key of the recording it named
// (unchanged when no recording had it). Every failure is reported; the database is then kept
// as it was and no temporary file is left.
bool UpgradeImageDatabase(const char* path, std::int32_t& idRecording, const RecordingCopier& copy);

// Opens the database for saving: a format up to 2.2 asks the user first (No: false, nothing
// changed) and is upgraded and opened again. `version` is the format of the database as it is
// open now, read again after an upgrade.
bool OpenImageDatabaseForSaving(CDaoRecordAccess& records, const char* path, std::uint32_t& version,
                                std::int32_t& idRecording, const RecordingCopier& copy);

// Deletes recording `id` of the database; its tracks, lasers, timers and markers, and their
// channels, go with it. False for a missing path or a database that cannot be opened.
bool DeleteRecordingRow(const char* path, std::int32_t id);

} // namespace ostra
