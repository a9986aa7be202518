// Finds the mapping folder, claims and releases names in it and sweeps leftovers.
#include <platform/mapping/mapping_files_p.h>

#include <platform/base/paths.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::internal {

namespace {

std::string mappingFilesErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

Status writeNewFile(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return Error{errno,
                     "cannot create '" + file.string() + "': " + mappingFilesErrnoText(errno)};
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            const int error = put < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(file.c_str());
            return Error{error,
                         "cannot write '" + file.string() + "': " + mappingFilesErrnoText(error)};
        }
        done += static_cast<std::size_t>(put);
    }
    ::close(fd);
    return {};
}

// Writes the record beside the final name under a name of its own, so that no reader ever
// sees a half-written owner file.
Expected<std::filesystem::path> writePendingRecord(const std::filesystem::path& folder,
                                                   const OwnerRecord& self) {
    static std::atomic<unsigned> counter{0};
    const std::string text = formatOwnerRecord(self);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto pending =
            folder / (std::to_string(self.pid) + "-" + std::to_string(counter.fetch_add(1)) +
                      std::string(kPendingSuffix));
        Status written = writeNewFile(pending, text);
        if (written.ok()) {
            return pending;
        }
        // Left behind by an ended process that had our id.
        if (written.code() != EEXIST) {
            return written.error();
        }
        ::unlink(pending.c_str());
    }
    return Error{EEXIST, "cannot write an owner record in '" + folder.string() + "'"};
}

void removeMappingFiles(const MappingFiles& files) {
    // The data file first: a data file without owner file is always a leftover.
    ::unlink(files.map.c_str());
    ::unlink(files.owner.c_str());
}

bool isOwnerAliveIn(const std::filesystem::path& ownerFile) {
    const auto record = readOwnerRecord(ownerFile);
    return record && ownerIsAlive(*record);
}

std::optional<pid_t> pendingPid(std::string_view fileName) {
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(fileName.data(), fileName.data() + fileName.size(), pid);
    if (ec != std::errc() || end == fileName.data() || *end != '-') {
        return std::nullopt;
    }
    return pid;
}

// Serialises the steps that decide a name's owner is gone and remove its files, between
// all processes: without it, two of them could judge the same leftover, and the slower one
// would remove what the faster one had just created. The kernel drops the lock with its
// holder, so a crash never leaves the folder locked.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

private:
    int m_fd;
};

} // namespace

Expected<std::filesystem::path> mappingFolder() {
    std::filesystem::path folder;
    if (auto runtime = userRuntimeFolder()) {
        folder = *runtime / "mappings";
    } else {
        // The data folder itself may be shared with other files; only this folder is private.
        folder = userDataFolder() / "mappings";
    }
    if (Status status = ensurePrivateFolder(folder); !status) {
        return status.error();
    }
    return folder;
}

MappingFiles mappingFiles(const std::filesystem::path& folder, std::string_view stem) {
    return {folder / (std::string(stem) + std::string(kMapSuffix)),
            folder / (std::string(stem) + std::string(kOwnerSuffix))};
}

Status claimOwnership(const std::filesystem::path& folder, const MappingFiles& files,
                      const OwnerRecord& self, std::string_view displayName) {
    auto pending = writePendingRecord(folder, self);
    if (!pending) {
        return pending.error();
    }
    Status result;
    const FolderLock lock(folder);
    for (int attempt = 0;; ++attempt) {
        if (::link(pending->c_str(), files.owner.c_str()) == 0) {
            break;
        }
        const int error = errno;
        if (error != EEXIST) {
            result = Error{error, "cannot create the mapping '" + std::string(displayName) +
                                      "': " + mappingFilesErrnoText(error)};
            break;
        }
        const auto holder = readOwnerRecord(files.owner);
        if (attempt > 0 || (holder && ownerIsAlive(*holder))) {
            result = Error{EEXIST,
                           "a mapping named '" + std::string(displayName) + "' already exists" +
                               (holder ? " (owned by process " + std::to_string(holder->pid) + ")"
                                       : std::string())};
            break;
        }
        removeMappingFiles(files);
    }
    ::unlink(pending->c_str());
    return result;
}

void releaseOwnership(const MappingFiles& files, const OwnerRecord& self) {
    const auto holder = readOwnerRecord(files.owner);
    if (holder && *holder == self) {
        ::unlink(files.owner.c_str());
    }
}

std::size_t sweepFolder(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    const FolderLock lock(folder);
    const auto removeFile = [&removed](const std::filesystem::path& file) {
        if (::unlink(file.c_str()) == 0) {
            ++removed;
        }
    };
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto path = it->path();
        const std::string fileName = path.filename().string();
        if (endsWith(fileName, kOwnerSuffix)) {
            if (isOwnerAliveIn(path)) {
                continue;
            }
            const auto stem = fileName.substr(0, fileName.size() - kOwnerSuffix.size());
            const auto files = mappingFiles(folder, stem);
            removeFile(files.map);
            removeFile(files.owner);
        } else if (endsWith(fileName, kMapSuffix)) {
            const auto stem = fileName.substr(0, fileName.size() - kMapSuffix.size());
            // The owner file is written before the data file and removed after it, so a data
            // file without one belongs to nobody.
            if (::access(mappingFiles(folder, stem).owner.c_str(), F_OK) != 0 && errno == ENOENT) {
                removeFile(path);
            }
        } else if (endsWith(fileName, kPendingSuffix)) {
            const auto pid = pendingPid(fileName);
            if (!pid || !ownerIsAlive(OwnerRecord{*pid, 0})) {
                removeFile(path);
            }
        }
    }
    return removed;
}

} // namespace platform::internal
