// Opening, appending to and closing raw photon files.
#include <platform/correlator/raw_photon_file.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

// Records photon words to a file through a POSIX descriptor that one object owns. Opening goes in
// a fixed order: get the descriptor, lock it, check the identification of an existing file, empty
// it, write the identification. Only when all of that succeeds is the descriptor stored, so after
// a failed open the object is closed and append() refuses to write.
Status failure(RawPhotonFileError kind, std::string message) {
    return Status::failure(static_cast<int>(kind), std::move(message));
}

// Reads errno, so it must be called before any other call that may change it, such as the
// ::close() on the error paths.
std::string describe(const std::filesystem::path& path, const char* what) {
    return std::string(what) + " \"" + path.string() + "\": " + std::strerror(errno);
}

// write() may take only part of the data or be interrupted by a signal, so it is repeated from
// where it stopped. Bytes written before a failure stay in the file.
bool writeAll(int fd, const std::byte* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// True when the file starts with the identification text.
bool hasOurId(int fd) {
    char head[kRawPhotonFileId.size()];
    std::size_t got = 0;
    while (got < sizeof head) {
        // pread() leaves the file offset alone. A file shorter than the identification, an empty
        // one included, ends in n = 0 and does not match.
        const ssize_t n = ::pread(fd, head + got, sizeof head - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return std::string_view(head, sizeof head) == kRawPhotonFileId;
}

} // namespace

// The source is left with -1, so its destructor does not close the descriptor that moved here.
RawPhotonFile::RawPhotonFile(RawPhotonFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

RawPhotonFile& RawPhotonFile::operator=(RawPhotonFile&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

RawPhotonFile::~RawPhotonFile() {
    close();
}

Status RawPhotonFile::open(const std::filesystem::path& path) {
    close();
    // O_CLOEXEC keeps a program started by this process from inheriting the descriptor, and the
    // lock with it.
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
    bool created = false;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        // With O_EXCL this fails if another process created the file since the first try, so
        // `created` is true only for a file made here, which can skip the identification check.
        fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
    }
    if (fd < 0) {
        return failure(RawPhotonFileError::CannotOpen,
                       describe(path, "cannot open raw photon file"));
    }
    // Held exclusively, as another recorder must not interleave its words with ours.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        Status status =
            failure(RawPhotonFileError::CannotOpen, describe(path, "raw photon file is in use"));
        ::close(fd);
        return status;
    }
    if (!created) {
        // Checked under the lock and before truncating, so neither a foreign file nor one being
        // recorded loses its content.
        if (!hasOurId(fd)) {
            ::close(fd);
            return failure(RawPhotonFileError::WrongId,
                           "\"" + path.string() + "\" exists and is not a raw photon file");
        }
        if (::ftruncate(fd, 0) != 0) {
            Status status = failure(RawPhotonFileError::CannotOpen,
                                    describe(path, "cannot truncate raw photon file"));
            ::close(fd);
            return status;
        }
    }
    const auto* id = reinterpret_cast<const std::byte*>(kRawPhotonFileId.data());
    if (::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, id, kRawPhotonFileId.size())) {
        Status status = failure(RawPhotonFileError::CannotWrite,
                                describe(path, "cannot write raw photon file"));
        ::close(fd);
        ::unlink(path.c_str());
        return status;
    }
    m_fd = fd;
    return Status::success();
}

Status RawPhotonFile::append(std::span<const std::byte> bytes) {
    // The codes of append() are errno values, unlike those of open(), which are
    // RawPhotonFileError.
    if (m_fd < 0) {
        return Status::failure(EBADF, "no raw photon file is open");
    }
    if (!writeAll(m_fd, bytes.data(), bytes.size())) {
        return Status::failure(errno, std::string("cannot append to raw photon file: ") +
                                          std::strerror(errno));
    }
    return Status::success();
}

void RawPhotonFile::close() noexcept {
    // Closing also gives up the lock. Setting m_fd to -1 makes a repeated call do nothing.
    if (m_fd >= 0) {
        ::close(std::exchange(m_fd, -1));
    }
}

} // namespace platform
