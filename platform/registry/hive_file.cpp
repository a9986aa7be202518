// Cached, locked access to the .reg file of one registry root.
#include <platform/registry/hive_file.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/registry/reg_text.h>
#include <platform/registry/registry_errors.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::internal {
namespace {

std::string systemError(int error) {
    return std::strerror(error);
}

Error ioError(std::string what, const std::filesystem::path& file, int error) {
    return Error{registry_error::ioFailed, what + " " + file.string() + ": " + systemError(error)};
}

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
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

} // namespace

HiveFile::FileStamp HiveFile::stampOf(const struct stat& info) {
    return FileStamp{true,
                     info.st_dev,
                     info.st_ino,
                     static_cast<std::int64_t>(info.st_size),
                     nanoseconds(info.st_mtim),
                     nanoseconds(info.st_ctim)};
}

HiveFile::HiveFile(Hive hive, std::filesystem::path folder)
    : m_hive(hive), m_folder(std::move(folder)),
      m_file(m_folder / (std::string(hiveName(hive)) + ".reg")),
      m_lockFile(m_folder / (std::string(hiveName(hive)) + ".reg.lock")) {}

Expected<std::shared_ptr<const RegTree>> HiveFile::snapshot() {
    std::lock_guard lock(m_cacheMutex);
    return refreshLocked();
}

Expected<std::shared_ptr<const RegTree>> HiveFile::refreshLocked() {
    struct stat info {};
    if (::stat(m_file.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return ioError("cannot read", m_file, errno);
        }
        // A missing file is an empty root.
        if (!m_stamp || m_stamp->exists || !m_tree) {
            m_stamp = FileStamp{};
            m_tree = std::make_shared<RegTree>();
            m_damage.reset();
        }
        return std::shared_ptr<const RegTree>(m_tree);
    }
    const FileStamp seen = stampOf(info);
    if (m_stamp && *m_stamp == seen) {
        if (m_damage) {
            return *m_damage;
        }
        return std::shared_ptr<const RegTree>(m_tree);
    }

    // Read through one descriptor so that the stamp and the bytes belong to the same file
    // even when another process renames a new one into place meanwhile.
    const int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return ioError("cannot open", m_file, errno);
    }
    struct stat opened {};
    std::string bytes;
    bool readOk = ::fstat(fd, &opened) == 0;
    int readErrno = readOk ? 0 : errno;
    char buffer[65536];
    while (readOk) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            readOk = false;
            readErrno = errno;
            break;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!readOk) {
        return ioError("cannot read", m_file, readErrno);
    }

    m_stamp = stampOf(opened);
    // A file without any content (created by hand, say) holds nothing that could be lost.
    if (trim(bytes).empty()) {
        m_tree = std::make_shared<RegTree>();
        m_damage.reset();
        return std::shared_ptr<const RegTree>(m_tree);
    }
    auto operations = parseRegText(cp1252ToUtf8(bytes), m_file.string());
    if (!operations) {
        m_tree.reset();
        m_damage = operations.error();
        return *m_damage;
    }
    for (const RegOperation& op : *operations) {
        if (op.hive != m_hive) {
            m_tree.reset();
            m_damage = Error{registry_error::badDatabase,
                             m_file.string() + ", line " + std::to_string(op.line) + ": key of " +
                                 std::string(hiveName(op.hive)) + " in the file of " +
                                 std::string(hiveName(m_hive))};
            return *m_damage;
        }
    }
    auto tree = std::make_shared<RegTree>();
    applyOperations(*tree, m_hive, *operations);
    m_tree = std::move(tree);
    m_damage.reset();
    return std::shared_ptr<const RegTree>(m_tree);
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
    // The cached content that became the working copy, and the stamp it had.
    std::optional<FileStamp> taken;
    {
        std::lock_guard lock(m_cacheMutex);
        if (auto current = refreshLocked(); !current) {
            Error error = current.error();
            if (error.code == registry_error::badDatabase) {
                error.message += " (changes are refused until the file is repaired)";
            }
            return error;
        }
        if (m_tree.use_count() == 1) {
            // No reader holds the content: it is changed in place rather than copied.
            tree = std::move(*m_tree);
            m_tree.reset();
            taken = m_stamp;
            m_stamp.reset();
        } else {
            tree = *m_tree;
        }
    }

    auto changed = change(tree);
    if (!changed || !*changed) {
        std::lock_guard lock(m_cacheMutex);
        if (taken && changed && !m_tree) {
            // Nothing changed, so the content is still the file's.
            m_tree = std::make_shared<RegTree>(std::move(tree));
            m_stamp = taken;
        }
        // After an error the next read goes to the file.
        return changed ? Status::success() : changed.status();
    }

    const std::string text = utf8ToCp1252(writeRegText(m_hive, tree, {}));
    if (Status written = writeFileAtomically(m_file, text); !written) {
        return Error{registry_error::ioFailed, written.message()};
    }

    std::lock_guard lock(m_cacheMutex);
    struct stat info {};
    if (::stat(m_file.c_str(), &info) == 0) {
        m_stamp = stampOf(info);
        m_tree = std::make_shared<RegTree>(std::move(tree));
        m_damage.reset();
    } else {
        m_stamp.reset(); // the next read goes to the file
    }
    return Status::success();
}

} // namespace platform::internal
