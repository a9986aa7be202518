// The copy of recordings between image databases and the deletion of moved ones.
#include <data-server/files/transfer/recording_transfer.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/image_file_names.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/database/image-database/thumbnail_column.h>
#include <data-server/files/transfer/file_copy_job.h>
#include <data-server/files/transfer/recording_file_name.h>
#include <data-server/files/transfer/transfer_errors.h>

#include <platform/base/paths.h>
#include <platform/database/value.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace ostra {
namespace {

namespace fs = std::filesystem;

// Copies recordings, row and image file, from one image database into another, and for a move
// deletes the originals afterwards. Recordings are handled one at a time: the source row is
// loaded, its image file copied under a new unique name, and the row stored in the destination
// with that name. Work stops at the first failure, and recordings copied before it stay in the
// destination. Source rows and files are deleted only after the whole batch was copied.
constexpr const char* kSelectRecording = "SELECT * FROM [Recordings] WHERE [IDRecording] = ?;";
constexpr const char* kImageFileColumn = "SampleData";

// Runs a part of a transfer; running out of memory is reported and ends it like any failure.
template <typename Part>
bool ReportingLowMemory(Part&& part) {
    // Only std::bad_alloc is caught; other exceptions pass through. The part's local objects are
    // destroyed before the handler runs, so a half-transferred image file is already removed when
    // the report is made.
    try {
        return part();
    } catch (const std::bad_alloc&) {
        ReportError(TransferError::kLowMemory);
        return false;
    }
}

// The copied image file of a recording, removed unless its row was stored.
class CopiedImageFile {
public:
    explicit CopiedImageFile(std::string path) : m_path(std::move(path)) {}
    ~CopiedImageFile() {
        if (!m_kept)
            ::unlink(m_path.c_str());
    }
    // A second copy of this object would remove the file on its own account, even after Keep() on
    // the first.
    CopiedImageFile(const CopiedImageFile&) = delete;
    CopiedImageFile& operator=(const CopiedImageFile&) = delete;
    void Keep() { m_kept = true; }

private:
    const std::string m_path;
    bool m_kept = false;
};

// Copies one recording; false (reported) when any step failed.
bool TransferOne(const char* source, std::int32_t id, const char* destination,
                 const TransferOptions& options) {
    auto recording = platform::makeCom<COleRecording>();
    // Declared after the recording, so on each way out, exceptions included, it disconnects while
    // the recording is still held.
    struct Disconnect {
        COleRecording& r;
        ~Disconnect() { r.Disconnect(); }
    } disconnect{*recording};

    if (!LoadFromImageDatabase(*recording, source, id, false))
        return false;
    // A thumbnail that cannot be read does not stop the transfer; the row is then saved with an
    // empty one.
    const std::vector<std::uint8_t> thumbnail =
        ReadThumbnailFromDatabase(source, id).value_or(std::vector<std::uint8_t>{});

    const char* name = recording->m_name.GetString();
    // The check comes before the name is made part of a path in the destination.
    if (!CheckRecordingFileName(name, TransferError::kCannotCreateFileName))
        return false;
    CSafeString target;
    if (!MakeUniqueImageFileName(target, name, destination, options.imageFolder)) {
        ReportError(TransferError::kCannotCreateFileName);
        return false;
    }
    CSafeString file;
    // The stored file name is resolved against the source database. m_sampleData must keep this
    // old value until the file is copied, as the error report uses it too.
    if (!ExpandDatabasePath(file, recording->m_sampleData.GetString(), source)) {
        ReportError(TransferError::kCannotCopyDataFile, recording->m_sampleData.GetString(),
                    target.GetString());
        return false;
    }
    // Without a copier in the options, CopyFileWithoutDialog does the work and waits for its end.
    // The reference keeps the chosen FileCopier alive until the function returns.
    const FileCopier& copy =
        options.copyFile ? options.copyFile : FileCopier(CopyFileWithoutDialog);
    const std::string from = platform::pathFromStored(file.GetString()).string();
    const std::string to = platform::pathFromStored(target.GetString()).string();
    if (!copy(from.c_str(), to.c_str(), name))
        return false;

    // The guard starts only after a successful copy: a failed one must not lead to the removal of
    // a file this transfer did not create.
    CopiedImageFile copied(to);
    CSafeString stored;
    if (!MakeDatabaseRelativePath(stored, destination, target.GetString()))
        return false;
    // From here the recording names the new file, relative to the destination database. A failed
    // assignment is thrown as low memory, which callers must catch through ReportingLowMemory; the
    // unwinding removes the copied file.
    if (!recording->m_sampleData.Assign(stored.GetString()))
        throw std::bad_alloc();
    if (!SaveToImageDatabase(*recording, destination, thumbnail, false))
        return false;
    // Once the row is stored it refers to the file, so the file must stay.
    copied.Keep();
    return true;
}

// Deletes the moved recordings' rows from their source database and the image files that lie in
// its folder. Stops at the first failure (reported).
void DeleteMovedRecordings(const char* source, std::span<const std::int32_t> ids) {
    CDaoRecordAccess records;
    if (!records.OpenDatabase(source, true)) {
        ReportError(TransferError::kNoDatabaseAccess);
        return;
    }
    // Recordings deleted before a failure stay deleted; those after it keep their rows and files.
    for (const std::int32_t id : ids) {
        if (!records.OpenRecordset(kSelectRecording, {platform::Value(id)})) {
            ReportError(TransferError::kNoDatabaseAccess);
            return;
        }
        if (!records.MoveTo(0, true)) {
            ReportError(TransferError::kNoDatabaseAccess);
            return;
        }
        if (!records.CanUpdate()) {
            ReportError(TransferError::kDeleteNeedsWriteAccess);
            return;
        }
        CSafeString stored;
        CSafeString file;
        // The order matters: the file name is read and expanded while the record still exists, and
        // a failure in either leaves the row in place because the deletion is evaluated last.
        if (!records.GetString(stored, kImageFileColumn, "") ||
            (stored.GetString()[0] != '\0' &&
             !ExpandDatabasePath(file, stored.GetString(), source)) ||
            !records.DeleteCurrentRecord()) {
            ReportError(TransferError::kNoDatabaseAccess);
            return;
        }
        // A stored name that points outside the database's folder is not the database's file:
        // the row goes, the file stays.
        if (stored.GetString()[0] == '\0')
            continue;
        const fs::path path = platform::pathFromStored(file.GetString());
        // The file goes after its row, so a failed unlink leaves a file without a row and not a
        // row without its file. A file that is already gone (ENOENT) counts as deleted.
        if (IsImageFileOfDatabase(path.c_str(), source) && ::unlink(path.c_str()) != 0 &&
            errno != ENOENT) {
            ReportError(TransferError::kNoDatabaseAccess);
            return;
        }
    }
}

bool CheckDestination(const char* destination) {
    // Null and the empty text are both refused, and both public functions ask this first, so even
    // an empty batch fails without a destination.
    if (destination != nullptr && destination[0] != '\0')
        return true;
    ReportError(TransferError::kNoPasteDatabasePath);
    return false;
}

} // namespace

void CRecordingTransferList::Add(std::string databasePath, std::int32_t recordingId,
                                 double weight) {
    m_entries.push_back({std::move(databasePath), recordingId});
    // The weights add up over the entries: 2.0 and then 3.5 give 5.5. Clear() resets the sum
    // together with the entries so that the two stay in step.
    m_weight += weight;
}

void CRecordingTransferList::Clear() {
    m_entries.clear();
    m_weight = 0.0;
}

bool CopyRecordingList(const CRecordingTransferList& list, const char* destinationDatabase,
                       const TransferOptions& options) {
    if (!CheckDestination(destinationDatabase))
        return false;
    return ReportingLowMemory([&] {
        // Each entry brings its own source database, so one list can mix several. An empty list
        // succeeds.
        for (const CRecordingTransferList::Entry& entry : list.Entries())
            if (!TransferOne(entry.databasePath.c_str(), entry.recordingId, destinationDatabase,
                             options))
                return false;
        return true;
    });
}

bool TransferRecordings(const char* destinationDatabase, const char* sourceDatabase,
                        std::span<const std::int32_t> ids, bool move,
                        const TransferOptions& options) {
    if (!CheckDestination(destinationDatabase))
        return false;
    // With ids 4, 7 and 9 and a failure at 7, recording 4 stays copied, 9 is not tried, and the
    // source keeps all three even for a move.
    const bool copied = ReportingLowMemory([&] {
        for (const std::int32_t id : ids)
            if (!TransferOne(sourceDatabase, id, destinationDatabase, options))
                return false;
        return true;
    });
    // A deletion that fails, for memory too, is reported and leaves the result as it is.
    if (copied && move)
        (void)ReportingLowMemory([&] {
            DeleteMovedRecordings(sourceDatabase, ids);
            // The deletion reports its own failures and returns nothing; the constant only
            // satisfies the wrapper, whose result is dropped.
            return true;
        });
    return copied;
}

} // namespace ostra
