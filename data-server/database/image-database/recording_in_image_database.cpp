// Loading and saving a recording's parameter tree in an image database.
#include <data-server/database/image-database/recording_in_image_database.h>

#include <data-server/acquisition/acquisition_collection.h>
#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/recording_information.h>
#include <data-server/database/image-database/recording_row.h>
#include <data-server/database/image-database/recording_row_values.h>
#include <data-server/database/image-database/thumbnail_column.h>

#include <cstring>
#include <string>

namespace ostra {

namespace {

// Moves whole recordings between memory and database rows. A load reads the row, closes the
// database and only then makes its path the recording's own. A save notes the former path and key
// first, since both are overwritten on the way, then opens or upgrades the target, rebuilds the
// fast view block, writes the row and takes over the new path. Copying chains a load and a save
// through a scratch recording and is also handed to the upgrade as its callback.
constexpr ErrorCodeWord kCannotRead =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kCannotReadFromDatabase;
constexpr ErrorCodeWord kNoSuchRecording =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | StringId::kNoSuchRecording;
constexpr ErrorCodeWord kCannotWrite =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kCannotWriteToDatabase;
constexpr ErrorCodeWord kIncompleteRecordset =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kIncompleteRecordset;
constexpr ErrorCodeWord kInvalidSaveParameter =
    ErrorCode::kBoxOk | ErrorCode::kInternal | StringId::kInvalidSaveImageParameter;

bool SamePath(const CSafeString& a, const char* b) {
    return std::strcmp(a.GetString(), b) == 0;
}

} // namespace

bool LoadFromImageDatabase(COleRecording& recording, const char* path, std::int32_t id,
                           bool quiet) {
    CDaoRecordAccess database;
    if (!database.OpenDatabase(path, false))
        return false;
    const std::uint32_t version = ReadDatabaseVersion(database);
    bool complete = false;
    switch (ReadRecordingRow(recording, complete, database, version, id)) {
    case RowRead::kRead:
        break;
    case RowRead::kNoSuchRow:
        ReportError(kNoSuchRecording, path, static_cast<long>(id));
        return false;
    case RowRead::kUnreadable:
        ReportError(kCannotRead, path);
        return false;
    }
    database.Close();
    if (!recording.m_databasePath.Assign(path))
        return ReportLowMemory();
    // The gaps are closed only after the row is read, when the tracks are there; a recording
    // without tracks skips this.
    if (COleTracks* tracks = recording.GetTracksIfAny())
        CloseMultiplexOrderGaps(*tracks);
    // Missing parts do not fail the load: the caller gets true and a usable recording, and `quiet`
    // only changes how the report is made.
    if (!complete)
        ReportError(QuietIf(quiet, kIncompleteRecordset));
    return true;
}

bool SaveBesideFormerRow(COleRecording& recording, const char* path,
                         std::span<const std::uint8_t> thumbnail, FormerRecordingRow& former) {
    if (!path || !*path) {
        ReportError(kInvalidSaveParameter);
        return false;
    }
    // A copy, because m_databasePath is assigned the new path below while `former` still has to
    // name the old one.
    const CSafeString oldPath = recording.m_databasePath;
    std::int32_t oldId = recording.m_idRecording;

    CDaoRecordAccess database;
    std::uint32_t version = 0;
    // The upgrade renumbers the rows; the key of the former row follows when it lies in the
    // upgraded database.
    std::int32_t idAfterUpgrade = oldId;
    if (!OpenImageDatabaseForSaving(database, path, version, idAfterUpgrade,
                                    CopyRecordingBetweenDatabases))
        return false;
    // The renumbered key applies only to rows of the upgraded database; a recording from another
    // file keeps its old key.
    if (SamePath(oldPath, path))
        oldId = idAfterUpgrade;

    // The database views read the recording's texts from this block; it is rebuilt for every
    // save. A recording whose texts cannot be made is stored without one.
    recording.m_fastViewBlock.clear();
    CRecordingInformation information;
    if (information.FillFromRecording(recording, path)) {
        const std::vector<std::uint8_t> block = information.CopyPacked();
        const auto* bytes = reinterpret_cast<const std::byte*>(block.data());
        recording.m_fastViewBlock.assign(bytes, bytes + block.size());
    }
    if (!WriteRecordingRow(recording, database, version, thumbnail)) {
        ReportError(kCannotWrite, path);
        return false;
    }
    database.Close();
    if (!recording.m_databasePath.Assign(path))
        return ReportLowMemory();
    // `former` is filled only on full success, so a caller that gets false must not use it.
    former.path = oldPath.GetString();
    former.id = oldId;
    return true;
}

bool SaveToImageDatabase(COleRecording& recording, const char* path,
                         std::span<const std::uint8_t> thumbnail, bool replace) {
    FormerRecordingRow former;
    if (!SaveBesideFormerRow(recording, path, thumbnail, former))
        return false;
    // The new row is already stored here, so the outcome of the deletion does not change the
    // result. An empty path means there was no former row to delete.
    if (replace && !former.path.empty())
        (void)DeleteRecordingRow(former.path.c_str(), former.id);
    return true;
}

bool CopyRecordingBetweenDatabases(const char* from, std::int32_t id, const char* to,
                                   std::int32_t& newId) {
    auto scratch = platform::makeCom<COleRecording>();
    // Called only once the load has succeeded. A thumbnail that cannot be had becomes an empty
    // one, and the recording is copied without it.
    const auto thumbnail = [&] {
        return ReadThumbnailFromDatabase(from, id).value_or(std::vector<std::uint8_t>{});
    };
    const bool copied = LoadFromImageDatabase(*scratch, from, id, false) &&
                        SaveToImageDatabase(*scratch, to, thumbnail(), false);
    // The save has put the new row's key into the scratch recording; on failure `newId` keeps the
    // caller's value.
    if (copied)
        newId = scratch->m_idRecording;
    // Runs on both outcomes, and after the key has been read from the scratch recording.
    scratch->Disconnect();
    return copied;
}

} // namespace ostra
