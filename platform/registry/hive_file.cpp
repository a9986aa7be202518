// Cached, locked access to the .reg file of one registry root and its change log.
#include <platform/registry/hive_file.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/registry/registry_errors.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::internal {
namespace {

// A reader that finds the root's file replaced while it read gives up after this many reads.
constexpr int readAttempts = 100;

std::string systemError(int error) {
    return std::strerror(error);
}

Error ioError(std::string what, const std::filesystem::path& file, int error) {
    return Error{registry_error::ioFailed, what + " " + file.string() + ": " + systemError(error)};
}

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes it now; whether that went well (a write's error may show only here).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The bytes of the file from `offset` to its end.
Expected<std::string> readFrom(const Descriptor& fd, std::uint64_t offset,
                               const std::filesystem::path& file) {
    std::string bytes;
    char buffer[65536];
    auto at = static_cast<off_t>(offset);
    while (true) {
        const ssize_t n = ::pread(fd.get(), buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return ioError("cannot read", file, errno);
        }
        if (n == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

bool writeAllAt(const Descriptor& fd, std::string_view bytes, std::uint64_t offset) {
    auto at = static_cast<off_t>(offset);
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd.get(), bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

// An exclusive flock on the root's lock file, held while it lives. The file is opened anew
// for every change, so that processes forked from one another do not share the lock.
class FileLock {
public:
    static Expected<std::unique_ptr<FileLock>> acquire(const std::filesystem::path& file) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            return ioError("cannot open the lock file", file, errno);
        }
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                ::close(fd);
                return ioError("cannot lock", file, error);
            }
        }
        return std::unique_ptr<FileLock>(new FileLock(fd));
    }
    ~FileLock() { ::close(m_fd); } // closing releases the lock
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : m_fd(fd) {}
    int m_fd;
};

// The content of a root's file, or why it is damaged.
Expected<std::shared_ptr<RegTree>> parseRootFile(Hive hive, const std::string& bytes,
                                                 const std::filesystem::path& file) {
    auto tree = std::make_shared<RegTree>();
    // A file without any content (created by hand, say) holds nothing that could be lost.
    if (trim(bytes).empty()) {
        return tree;
    }
    auto operations = parseRegText(cp1252ToUtf8(bytes), file.string());
    if (!operations) {
        return operations.error();
    }
    for (const RegOperation& op : *operations) {
        if (op.hive != hive) {
            return Error{registry_error::badDatabase,
                         file.string() + ", line " + std::to_string(op.line) + ": key of " +
                             std::string(hiveName(op.hive)) + " in the file of " +
                             std::string(hiveName(hive))};
        }
    }
    applyOperations(*tree, hive, *operations);
    return tree;
}

} // namespace

HiveFile::FileStamp HiveFile::stampOf(const struct stat& info) {
    return FileStamp{true,
                     info.st_dev,
                     info.st_ino,
                     static_cast<std::int64_t>(info.st_size),
                     nanoseconds(info.st_mtim),
                     nanoseconds(info.st_ctim)};
}

Expected<HiveFile::FileStamp> HiveFile::stampAt(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return FileStamp{};
        }
        return ioError("cannot read", path, errno);
    }
    return stampOf(info);
}

HiveFile::HiveFile(Hive hive, std::filesystem::path folder)
    : m_hive(hive), m_folder(std::move(folder)),
      m_file(m_folder / (std::string(hiveName(hive)) + ".reg")),
      m_logFile(m_folder / (std::string(hiveName(hive)) + ".reg.changes")),
      m_lockFile(m_folder / (std::string(hiveName(hive)) + ".reg.lock")) {}

Expected<std::shared_ptr<const RegTree>> HiveFile::snapshot() {
    std::lock_guard lock(m_cacheMutex);
    return refreshLocked();
}

Expected<std::shared_ptr<const RegTree>> HiveFile::refreshLocked() {
    for (int attempt = 0; attempt < readAttempts; ++attempt) {
        auto hive = stampAt(m_file);
        if (!hive) {
            return hive.error();
        }
        auto log = stampAt(m_logFile);
        if (!log) {
            return log.error();
        }
        Expected<bool> current = true;
        if (m_source && m_source->hive == *hive) {
            if (m_damage && m_source->log == *log) {
                return *m_damage;
            }
            if (m_tree && m_source->log == *log) {
                return std::shared_ptr<const RegTree>(m_tree);
            }
            current = readNewRecordsLocked(*log);
            if (current && !*current) {
                current = readFilesLocked();
            }
        } else {
            current = readFilesLocked();
        }
        if (!current) {
            return current.error();
        }
        if (*current) {
            if (m_damage) {
                return *m_damage;
            }
            return std::shared_ptr<const RegTree>(m_tree);
        }
    }
    return Error{registry_error::ioFailed,
                 m_file.string() + " was replaced again and again while it was read"};
}

Expected<bool> HiveFile::readFilesLocked() {
    m_source.reset();
    m_tree.reset();
    m_damage.reset();
    Source source;
    // Opened once and held, so that the stamp, the bytes and the check at the end all belong to
    // one file even when another process renames a new one into place meanwhile.
    const Descriptor hiveFd(::open(m_file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!hiveFd.valid()) {
        if (errno != ENOENT) {
            return ioError("cannot open", m_file, errno);
        }
        // A missing file is an empty root; a log beside it follows no file.
        auto log = stampAt(m_logFile);
        if (!log) {
            return log.error();
        }
        source.log = *log;
        m_source = source;
        m_tree = std::make_shared<RegTree>();
        return true;
    }
    struct stat opened {};
    if (::fstat(hiveFd.get(), &opened) != 0) {
        return ioError("cannot read", m_file, errno);
    }
    source.hive = stampOf(opened);
    auto bytes = readFrom(hiveFd, 0, m_file);
    if (!bytes) {
        return bytes.error();
    }
    source.identity = identityOf(*bytes);
    auto tree = parseRootFile(m_hive, *bytes, m_file);

    std::optional<Error> damage;
    if (!tree) {
        damage = tree.error();
    }
    const Descriptor logFd(::open(m_logFile.c_str(), O_RDONLY | O_CLOEXEC));
    if (!logFd.valid() && errno != ENOENT) {
        return ioError("cannot open", m_logFile, errno);
    }
    if (logFd.valid()) {
        if (::fstat(logFd.get(), &opened) != 0) {
            return ioError("cannot read", m_logFile, errno);
        }
        source.log = stampOf(opened);
    }
    if (logFd.valid() && !damage) {
        auto log = readFrom(logFd, 0, m_logFile);
        if (!log) {
            return log.error();
        }
        const auto header = readChangeLogHeader(*log);
        source.logFollows = header && header->hive == source.identity;
        if (source.logFollows) {
            auto end = replayChangeLog(std::string_view(*log).substr(header->length),
                                       header->length, m_hive, m_logFile.string(), **tree);
            if (end) {
                source.logEnd = *end;
            } else {
                damage = end.error();
            }
        }
    }

    // A log that another process started after replacing the root's file belongs to that file.
    auto now = stampAt(m_file);
    if (!now) {
        return now.error();
    }
    if (*now != source.hive) {
        return false;
    }
    m_source = source;
    if (damage) {
        m_damage = std::move(damage);
    } else {
        m_tree = std::move(*tree);
    }
    return true;
}

Expected<bool> HiveFile::readNewRecordsLocked(const FileStamp& log) {
    Source& source = *m_source;
    const bool appended = m_tree && source.logFollows && source.log.exists && log.exists &&
                          log.device == source.log.device && log.inode == source.log.inode &&
                          static_cast<std::uint64_t>(log.size) >= source.logEnd;
    if (!appended) {
        return false;
    }
    const Descriptor fd(::open(m_logFile.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat opened {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0) {
        return false;
    }
    const FileStamp stamp = stampOf(opened);
    if (stamp.device != source.log.device || stamp.inode != source.log.inode) {
        return false;
    }
    auto bytes = readFrom(fd, source.logEnd, m_logFile);
    if (!bytes) {
        return bytes.error();
    }
    // Snapshots in hand keep the content they have.
    std::shared_ptr<RegTree> tree =
        m_tree.use_count() == 1 ? m_tree : std::make_shared<RegTree>(*m_tree);
    m_tree.reset();
    auto end = replayChangeLog(*bytes, source.logEnd, m_hive, m_logFile.string(), *tree);
    // Records of a log that was removed when its file was replaced are followed by the new file.
    auto now = stampAt(m_file);
    if (!now) {
        m_source.reset();
        return now.error();
    }
    if (*now != source.hive) {
        m_source.reset();
        return false;
    }
    source.log = stamp;
    if (!end) {
        m_damage = end.error();
        return true;
    }
    source.logEnd = *end;
    m_tree = std::move(tree);
    return true;
}

Status HiveFile::ensureFolder() const {
    std::error_code error;
    if (std::filesystem::is_directory(m_folder, error)) {
        return Status::success();
    }
    if (m_folder.has_parent_path()) {
        std::filesystem::create_directories(m_folder.parent_path(), error);
    }
    // Settings are private to the user.
    if (::mkdir(m_folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return ioError("cannot create the registry folder", m_folder, errno);
    }
    return Status::success();
}

Status HiveFile::modify(const Change& change) {
    std::lock_guard changeLock(m_changeMutex);
    if (Status folder = ensureFolder(); !folder) {
        return folder;
    }
    auto fileLock = FileLock::acquire(m_lockFile);
    if (!fileLock) {
        return fileLock.status();
    }

    RegTree tree;
    Source base;
    {
        std::lock_guard lock(m_cacheMutex);
        if (auto current = refreshLocked(); !current) {
            Error error = current.error();
            if (error.code == registry_error::badDatabase) {
                error.message += " (changes are refused until the file is repaired)";
            }
            return error;
        }
        base = *m_source;
        if (m_tree.use_count() == 1) {
            // No reader holds the content: it is changed in place rather than copied.
            tree = std::move(*m_tree);
            m_tree.reset();
            m_source.reset();
        } else {
            tree = *m_tree;
        }
    }

    RegChanges changes(m_hive);
    const Status made = change(tree, changes);
    if (!made || changes.empty()) {
        std::lock_guard lock(m_cacheMutex);
        if (!m_source) {
            // Nothing changed, so the content is still the files'.
            m_tree = std::make_shared<RegTree>(std::move(tree));
            m_source = base;
            m_damage.reset();
        }
        return made;
    }

    applyOperations(tree, m_hive, changes.operations());
    auto saved = saveLocked(base, tree, utf8ToCp1252(writeOperations(changes)));

    std::lock_guard lock(m_cacheMutex);
    m_damage.reset();
    if (saved && *saved) {
        m_source = **saved;
        m_tree = std::make_shared<RegTree>(std::move(tree));
    } else {
        // The next read goes to the files.
        m_source.reset();
        m_tree.reset();
    }
    return saved ? Status::success() : saved.status();
}

Expected<std::optional<HiveFile::Source>>
HiveFile::saveLocked(const Source& base, const RegTree& tree, std::string_view body) {
    const std::string record = changeLogRecord(body);
    const std::uint64_t logStart =
        base.logFollows ? base.logEnd : changeLogHeader(base.identity).size();
    const bool whole = !base.hive.exists ||
                       logStart + record.size() > std::max(kLogFloorBytes, base.identity.size);
    if (whole) {
        return writeWholeLocked(tree);
    }
    auto appended = appendLocked(base, record);
    if (!appended) {
        return appended.error();
    }
    return std::optional<Source>(*appended);
}

Expected<std::optional<HiveFile::Source>> HiveFile::writeWholeLocked(const RegTree& tree) {
    const std::string text = utf8ToCp1252(writeRegText(m_hive, tree, {}));
    if (Status written = writeFileAtomically(m_file, text); !written) {
        return Error{registry_error::ioFailed, written.message()};
    }
    // Its records are in the file now. A log that stays (this process ended first) names the
    // bytes of the former file and so is left out by every reader.
    (void)::unlink(m_logFile.c_str());
    auto stamp = stampAt(m_file);
    if (!stamp || !stamp->exists) {
        return std::optional<Source>();
    }
    Source source;
    source.hive = *stamp;
    source.identity = identityOf(text);
    return std::optional<Source>(source);
}

Expected<HiveFile::Source> HiveFile::appendLocked(const Source& base, const std::string& record) {
    Source source = base;
    const bool newLog = !base.logFollows;
    if (newLog) {
        // A log that follows no file (one left over, or one with an unfinished header).
        if (::unlink(m_logFile.c_str()) != 0 && errno != ENOENT) {
            return ioError("cannot remove", m_logFile, errno);
        }
    }
    const Descriptor fd(newLog ? ::open(m_logFile.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600)
                               : ::open(m_logFile.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid()) {
        return ioError("cannot open", m_logFile, errno);
    }
    std::string bytes;
    std::uint64_t at = base.logEnd;
    if (newLog) {
        bytes = changeLogHeader(base.identity);
        at = 0;
    }
    const std::uint64_t recordAt = at + bytes.size();
    bytes += record;
    // A record that a stopped program left unfinished is written over.
    struct stat opened {};
    bool ok = ::fstat(fd.get(), &opened) == 0 &&
              (static_cast<std::uint64_t>(opened.st_size) <= at ||
               ::ftruncate(fd.get(), static_cast<off_t>(at)) == 0) &&
              writeAllAt(fd, bytes, at) && ::fdatasync(fd.get()) == 0;
    const int error = errno;
    if (ok && ::fstat(fd.get(), &opened) != 0) {
        ok = false;
    }
    if (!ok) {
        // Taken back, so that no reader sees a change reported as failed.
        if (newLog) {
            (void)::unlink(m_logFile.c_str());
        } else {
            (void)::ftruncate(fd.get(), static_cast<off_t>(at));
        }
        return ioError("cannot write", m_logFile, error);
    }
    if (newLog) {
        // The new log's name must survive a crash too.
        syncFolder(m_folder);
    }
    source.log = stampOf(opened);
    source.logFollows = true;
    source.logEnd = recordAt + record.size();
    return source;
}

} // namespace platform::internal
