// Opening files with Setupvet's share modes.
#include <tools/install-check/file_access.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <utility>

namespace setupvet {

std::optional<OpenFile> OpenFile::forReading(const std::filesystem::path& path, Sharing sharing) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    const int lock = sharing == Sharing::Shared ? LOCK_SH : LOCK_EX;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, lock | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return OpenFile(fd);
}

std::optional<OpenFile> OpenFile::forWriting(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::nullopt;
    }
    // Held before it is emptied, so that a file another program writes is left to it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return OpenFile(fd);
}

OpenFile::OpenFile(OpenFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        (void)close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

OpenFile::~OpenFile() {
    (void)close();
}

std::uint64_t OpenFile::size() const {
    struct stat info {};
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

bool OpenFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OpenFile::close() {
    if (m_fd < 0) {
        return true;
    }
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return closed;
}

} // namespace setupvet
