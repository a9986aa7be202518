// Loading a recording from an image database and saving it into one: the whole parameter tree
// with the recording's row, the database kept as the recording's own, older databases upgraded
// before anything is saved into them, and a replaced row removed once its successor is stored.
#pragma once

#include <data-server/database/image-database/image_database_upgrade.h>

#include <cstdint>
#include <span>
#include <string>

namespace ostra {

class COleRecording;

// Loads recording `id` of the database at `path` into `recording`, which takes the path as its
// database; the tracks' multiplex orders are closed up. A recording that could not be read
// whole is loaded anyway and reported 28819 (shown unless `quiet`). False (reported) when the
// database cannot be opened or has no such row.
bool LoadFromImageDatabase(COleRecording& recording, const char* path, std::int32_t id, bool quiet);

// Saves `recording` as a new row of the database at `path` with its thumbnail (a BMP file; none
// when empty) and makes the database its own. A database of a format up to 2.2 is upgraded
// first when the user agrees, and the rows are then written in the upgraded format. With
// `replace` and a database of its own, the recording's former row is deleted after the new one
// is stored. Every failure is reported and false.
bool SaveToImageDatabase(COleRecording& recording, const char* path,
                         std::span<const std::uint8_t> thumbnail, bool replace);

// The row a recording was stored in before a save gave it a new one.
struct FormerRecordingRow {
    std::string path; // empty: the recording had no database
    std::int32_t id = 0;
};

// SaveToImageDatabase without `replace`: the former row stays and `former` names it (under its
// key after an upgrade of its database), so that a caller can delete it with DeleteRecordingRow
// once what replaces it is complete, or go back to it.
bool SaveBesideFormerRow(COleRecording& recording, const char* path,
                         std::span<const std::uint8_t> thumbnail, FormerRecordingRow& former);

// Copies one recording between databases through a scratch recording: what the upgrade of an
// image database uses to carry each recording, its tree and its thumbnail over.
bool CopyRecordingBetweenDatabases(const char* from, std::int32_t id, const char* to,
                                   std::int32_t& newId);

} // namespace ostra
