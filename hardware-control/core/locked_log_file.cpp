// A text log opened and locked against every other writer of the same file.
#include <hardware-control/core/locked_log_file.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mavik {

namespace {

constexpr int kOpenAttempts = 3;

bool writeAllAt(int fd, std::string_view text, off_t offset) {
    while (!text.empty()) {
        const ssize_t n = ::pwrite(fd, text.data(), text.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

} // namespace

LockedLogFile::LockedLogFile(const std::filesystem::path& path, Open mode) : m_path(path) {
    const int flags = O_RDWR | O_CLOEXEC | (mode == Open::orCreate ? O_CREAT : 0);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int fd = ::open(path.c_str(), flags, 0666);
        if (fd < 0)
            return;
        // A file system without locks still gets its writes, unserialised.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat status {};
        if (::fstat(fd, &status) == 0 && status.st_nlink > 0) {
            m_fd = fd;
            return;
        }
        // Removed while this writer waited for the lock: take the file now under the name.
        ::close(fd);
    }
}

LockedLogFile::~LockedLogFile() {
    if (m_fd >= 0)
        ::close(m_fd); // drops the lock
}

std::optional<std::int64_t> LockedLogFile::Size() const {
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(status.st_size);
}

std::optional<std::string> LockedLogFile::ReadAll() const {
    const auto size = Size();
    if (!size)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(*size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n =
            ::pread(m_fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    content.resize(done);
    return content;
}

bool LockedLogFile::Append(std::string_view text) {
    const auto size = Size();
    return size && writeAllAt(m_fd, text, static_cast<off_t>(*size));
}

bool LockedLogFile::ReplaceFrom(std::int64_t offset, std::string_view tail) {
    if (m_fd < 0 || offset < 0)
        return false;
    if (!writeAllAt(m_fd, tail, static_cast<off_t>(offset)))
        return false;
    return ::ftruncate(m_fd, static_cast<off_t>(offset + static_cast<std::int64_t>(tail.size()))) ==
           0;
}

void LockedLogFile::Remove() {
    if (m_fd >= 0)
        (void)::unlink(m_path.c_str());
}

} // namespace mavik
