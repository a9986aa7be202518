// The copy step of the backup categories and their ini look-ups.
#include <tools/backup/category_copy.h>

#include <tools/backup/backup_job.h>
#include <tools/backup/job_messages.h>
#include <tools/common/profile_ini.h>

#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/database/database.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace resquire {

namespace fs = std::filesystem;

namespace {

// Copies single files and databases for the backup categories and reads the ini values, name lists
// and folders they work from. In copyItem the source's content, not its name, selects the database
// or the byte copy; the outcome then goes to the job as a copy line and, on failure, into the
// caller's error count. The ini helpers turn a section into names and folders, and staysInside
// judges a listed name that is to be joined to a folder with inFolder. No state is kept between
// calls.
bool isDatabase(const std::string& path) {
    static constexpr char kHeader[16] = "SQLite format 3"; // and its 0
    // O_NONBLOCK keeps the open from waiting when the path names a FIFO without a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    char header[16] = {};
    // A file of fewer than 16 bytes gives a short read and counts as no database, so an empty file
    // is copied as plain bytes.
    const bool database = ::read(fd, header, sizeof header) == sizeof header &&
                          std::memcmp(header, kHeader, sizeof header) == 0;
    ::close(fd);
    return database;
}

// A new file beside the destination, renamed over it once whole.
bool copyBytes(const std::string& source, const std::string& destination) {
    const fs::path target = destination;
    // The temporary lies in the target's own folder, because a rename cannot cross file systems:
    // "a/b.dat" is built as "a/.b.dat.resquire-copy". One left by an interrupted run is
    // overwritten.
    const fs::path temporary =
        target.parent_path() / ("." + target.filename().string() + ".resquire-copy");
    std::error_code failed;
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, failed);
    if (!failed) {
        fs::rename(temporary, target, failed);
    }
    if (failed) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool copyDatabase(const std::string& source, const std::string& destination) {
    // A destination that is missing or lacks the header takes the path below, which makes a new
    // file.
    if (isDatabase(destination)) {
        auto live = platform::Database::open(destination, platform::OpenMode::ReadWrite);
        return live && live->restoreFrom(source).ok();
    }
    // The original stays as it is: a copy cut short is made again by the next run.
    auto original = platform::Database::open(source, platform::OpenMode::ReadOnly);
    return original &&
           original
               ->backupTo(destination, platform::ReplaceExisting::Yes, platform::FlushToDisk::No)
               .ok();
}

} // namespace

bool copyItem(CBackupJob& job, const std::string& source, const std::string& destination,
              std::uint32_t& errors) {
    std::error_code failed;
    if (fs::exists(destination, failed)) {
        // A failure here does not end the step: the copy's own result decides what is reported.
        fs::permissions(destination, fs::perms::owner_write, fs::perm_options::add, failed);
    }
    const bool copied =
        isDatabase(source) ? copyDatabase(source, destination) : copyBytes(source, destination);
    job.ReportCopy(source, destination,
                   static_cast<int>(copied ? CopyStatus::Ok : CopyStatus::Error));
    if (!copied) {
        // The count is only added to, so one counter can run through a whole list; the caller sets
        // it to 0 first.
        ++errors;
    }
    return copied;
}

std::optional<std::uint64_t> readableFileLength(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // A directory can also be opened read-only, so the type is checked before its size is taken
    // for a file's length.
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::string iniText(const std::string& iniFile, std::string_view section, std::string_view key,
                    std::string_view fallback, std::size_t bufferSize) {
    return tools_common::GetPrivateProfileString(section, key, fallback, bufferSize, iniFile);
}

bool readNumberedList(const std::string& iniFile, std::string_view section,
                      std::vector<std::string>& names, std::int32_t& number) {
    names.clear();
    const tools_common::ProfileFile profile = tools_common::ProfileFile::read(iniFile);
    number = profile.number(section, "Number", -1);
    // With Number missing (-1) or 0 the loop does not run, and the result is true with an empty
    // list.
    for (std::int32_t i = 0; i < number; ++i) {
        std::string name = profile.text(section, std::to_string(i), "", kEntryBuffer);
        if (name.empty()) {
            // One gap drops the whole list: with Number=3 and no entry "1", the name already read
            // for "0" is cleared too.
            names.clear();
            return false;
        }
        names.push_back(std::move(name));
    }
    return true;
}

std::string iniFolder(CBackupJob& job, const std::string& value) {
    if (!value.starts_with('\\')) {
        return platform::toForwardSlashes(value);
    }
    std::string installation;
    if (!job.GetInstallDirectory(installation)) {
        return {};
    }
    // Only the leading "\" is cut and no separator is added, so the installation path has to end
    // with its own: "/opt/app/" and "\bin" give "/opt/app/bin".
    return installation + platform::toForwardSlashes(value.substr(1));
}

std::string inFolder(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    path += '/';
    path.append(platform::toForwardSlashes(name));
    return path;
}

bool staysInside(std::string_view name) {
    const std::string path = platform::toForwardSlashes(name);
    // The separators are already converted, so this refuses "\x" as well as "/x", and "C:x" by its
    // colon.
    if (path.starts_with('/') || (path.size() >= 2 && path[1] == ':')) {
        return false;
    }
    for (const std::string& part : platform::splitString(path, '/')) {
        // Whole parts are compared: "sub/../x" is refused, while "a..b" passes.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace resquire
