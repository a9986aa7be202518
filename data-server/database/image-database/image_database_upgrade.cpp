// The image database upgrade, opening for saving and deleting a recording's row.
#include <data-server/database/image-database/image_database_upgrade.h>

#include <data-server/acquisition/acquisition_collection.h>
#include <data-server/core/error_report.h>
#include <data-server/core/path_parts.h>
#include <data-server/core/string_table.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostra {

namespace {

constexpr ErrorCodeWord kCannotOpenDatabase =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kUnableToOpenDatabase;
constexpr ErrorCodeWord kDatabaseAccess =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kDatabaseAccessError;
constexpr ErrorCodeWord kCannotNameTemporaryFile = ErrorCode::kBoxOk | ErrorCode::kSystemResources |
                                                   ErrorCode::kSystemText |
                                                   StringId::kCannotNameConversionFile;
constexpr ErrorCodeWord kCannotMoveFile = ErrorCode::kBoxOk | ErrorCode::kSystemResources |
                                          ErrorCode::kSystemText | StringId::kCannotMoveFile;
constexpr ErrorCodeWord kAskToConvert =
    ErrorCode::kBoxYesNo | ErrorCode::kSystemResources | StringId::kOlderDatabaseConvert;
constexpr const char* kOneRecording = "SELECT * FROM [Recordings] WHERE [IDRecording] = ?;";

// A free name for the new database in the old one's folder, so that the rename stays on one
// file system; empty (reported) when none can be made.
std::string TemporaryDatabaseName(const char* path) {
    const PathParts parts = SplitPathParts(path);
    std::string pattern = platform::pathFromStored(parts.drive + parts.directory).string();
    if (!pattern.empty() && pattern.back() != '/')
        pattern += '/';
    pattern += "kyrXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        ReportError(kCannotNameTemporaryFile);
        return {};
    }
    ::close(fd);
    ::unlink(name.data()); // only the name is wanted: the empty database is made under it
    return name.data();
}

// The keys of every recording, in table order; nothing when the database cannot be read.
std::optional<std::vector<std::int32_t>> RecordingKeys(const char* path) {
    CDaoRecordAccess records;
    if (!records.OpenDatabase(path, true) || !records.OpenRecordset("Select * From [Recordings]")) {
        ReportError(kCannotOpenDatabase, path);
        return std::nullopt;
    }
    std::vector<std::int32_t> keys;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t row = 0; records.MoveTo(row, true); ++row) {
        std::int32_t key = 0;
        if (!records.GetLong(key, "IDRecording", 0, kMin, kMax)) {
            ReportError(kDatabaseAccess);
            return std::nullopt;
        }
        keys.push_back(key);
    }
    return keys;
}

// Gives the new database what the old one had that others rely on: its mode and its group (a
// database shared through a group keeps the group's write access), as far as this user may set
// them; then its bytes reach the disk before its name replaces the old one. False (reported)
// when the new file cannot be written out.
bool TakeOverFileOf(const std::string& file, const std::string& old) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ReportError(kCannotMoveFile, file.c_str(), old.c_str());
        return false;
    }
    struct stat before {};
    if (::stat(old.c_str(), &before) == 0) {
        // A group this user is not in cannot be given; the mode is set after it, since a change
        // of group may clear the set-group bit.
        (void)::fchown(fd, static_cast<uid_t>(-1), before.st_gid);
        (void)::fchmod(fd, before.st_mode & 07777);
    }
    const bool written = ::fsync(fd) == 0;
    ::close(fd);
    if (!written)
        ReportError(kCannotMoveFile, file.c_str(), old.c_str());
    return written;
}

} // namespace

bool UpgradeImageDatabase(const char* path, std::int32_t& idRecording,
                          const RecordingCopier& copy) {
    if (!path || !*path || !copy)
        return false;
    const std::string temporary = TemporaryDatabaseName(path);
    if (temporary.empty() || !CreateEmptyUserDatabase(temporary.c_str()))
        return false;
    const auto discard = [&temporary] {
        std::remove(temporary.c_str());
        return false;
    };
    const auto keys = RecordingKeys(path);
    if (!keys)
        return discard();
    std::int32_t mapped = idRecording;
    for (const std::int32_t key : *keys) {
        std::int32_t newKey = 0;
        if (!copy(path, key, temporary.c_str(), newKey)) {
            ReportError(kDatabaseAccess);
            return discard();
        }
        if (key == idRecording)
            mapped = newKey;
    }
    const std::string target = platform::pathFromStored(path).string();
    if (!TakeOverFileOf(temporary, target) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ReportError(kCannotMoveFile, temporary.c_str(), path);
        return discard();
    }
    idRecording = mapped;
    return true;
}

bool OpenImageDatabaseForSaving(CDaoRecordAccess& records, const char* path, std::uint32_t& version,
                                std::int32_t& idRecording, const RecordingCopier& copy) {
    if (!records.OpenDatabase(path, false))
        return false;
    version = ReadDatabaseVersion(records);
    if (version > kLastFormatToUpgrade)
        return true;
    if (ReportError(kAskToConvert, path) != platform::IDYES) {
        records.Close();
        return false;
    }
    records.Close();
    if (!UpgradeImageDatabase(path, idRecording, copy) || !records.OpenDatabase(path, false))
        return false;
    // The rows are written in the format the database has now, not the one it had.
    version = ReadDatabaseVersion(records);
    return true;
}

bool DeleteRecordingRow(const char* path, std::int32_t id) {
    if (!path || !*path)
        return false;
    CDaoRecordAccess records;
    if (!records.OpenDatabase(path, false) ||
        !records.OpenRecordset(kOneRecording, {platform::Value(id)}))
        return false;
    (void)records.DeleteAllRecords();
    return true;
}

} // namespace ostra
