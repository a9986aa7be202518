// The temporary image file and its rename over the target.
#include <data-server/files/image-file/image_file_output.h>

#include <platform/base/paths.h>

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ostra {
namespace {

std::atomic<std::uint32_t> g_serial{0};

// The bytes of the target's name that its temporary file's name begins with.
constexpr std::size_t kTemporaryNameKept = 200;

// After this many bytes written, what the file holds is sent on to the disk without waiting for
// it: writing and flushing then overlap.
constexpr std::uint64_t kFlushEvery = std::uint64_t{16} << 20;

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

ImageFileOutput::ImageFileOutput(std::filesystem::path target) : m_target(std::move(target)) {}

ImageFileOutput::~ImageFileOutput() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.c_str());
    }
}

bool ImageFileOutput::Open() {
    // A shortened copy of the file's name keeps the temporary one within the file system's
    // longest name, for targets whose own name is near it.
    const std::string name = m_target.filename().string().substr(0, kTemporaryNameKept);
    const std::string base =
        (FolderOf(m_target) / name).string() + ".~" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporary = base + std::to_string(g_serial.fetch_add(1));
        // The mode goes through the umask like any new file's.
        m_fd = ::open(m_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    m_lastError = errno;
    return false;
}

bool ImageFileOutput::Reserve(std::uint64_t end) {
    if (end == 0)
        return true;
    const int error = ::posix_fallocate(m_fd, 0, static_cast<off_t>(end));
    // File systems without allocation support still take plain writes.
    if (error == 0 || error == EOPNOTSUPP || error == EINVAL)
        return true;
    m_lastError = errno = error;
    return false;
}

bool ImageFileOutput::WriteAt(std::uint64_t offset, const void* bytes, std::size_t size) {
    const auto* from = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::pwrite(m_fd, from, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_lastError = n < 0 ? errno : ENOSPC;
            errno = m_lastError;
            return false;
        }
        from += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
        m_unflushed += static_cast<std::uint64_t>(n);
    }
    if (m_unflushed >= kFlushEvery) {
        m_unflushed = 0;
        // Only a start: the sync in Commit is what makes the file durable. A file system that
        // cannot do this just flushes everything then.
        (void)::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    return true;
}

bool ImageFileOutput::Commit(std::uint64_t size) {
    if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0 || ::fsync(m_fd) != 0) {
        m_lastError = errno;
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        m_lastError = errno;
        ::unlink(m_temporary.c_str());
        return false;
    }
    // The new name must survive a crash too.
    platform::syncFolder(FolderOf(m_target));
    return true;
}

bool ImageFileOutput::DiskFull() const {
    if (m_lastError == ENOSPC || m_lastError == EDQUOT)
        return true;
    struct statvfs fs {};
    return ::statvfs(FolderOf(m_target).c_str(), &fs) == 0 && fs.f_bavail == 0;
}

} // namespace ostra
