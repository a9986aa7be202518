// The block copy of one file with reserved space, progress, stop and the source's times.
#include <data-server/files/transfer/file_copy_job.h>

#include <data-server/core/error_report.h>
#include <data-server/core/pending_operation_list.h>
#include <data-server/files/transfer/transfer_errors.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ostra {
namespace {

// Closes the descriptor it holds.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // False when the close failed (the last written data may not have reached the file).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The temporary file the copy is written into; removed unless it was renamed into place.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const std::string& destination)
        : m_path(destination + ".copy-XXXXXX"), m_fd(::mkstemp(m_path.data())) {
        if (!m_fd.valid())
            m_path.clear();
    }
    ~TemporaryCopy() {
        m_fd.close();
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    int fd() const { return m_fd.get(); }
    bool valid() const { return m_fd.valid(); }
    bool commit(const std::string& destination) {
        if (!m_fd.close() || ::rename(m_path.c_str(), destination.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    std::string m_path;
    FileDescriptor m_fd;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

ssize_t ReadSome(int fd, std::uint8_t* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

CFileCopyJob::CFileCopyJob(std::string source, std::string destination,
                           std::function<void(int result)> onEnd)
    : m_source(std::move(source)), m_destination(std::move(destination)),
      m_onEnd(std::move(onEnd)) {}

int CFileCopyJob::copy() {
    const auto cannotCopy = [this] {
        ReportError(TransferError::kCannotCopyDataFile, m_source.c_str(), m_destination.c_str());
        return 0;
    };
    // A stored name may name anything: the open must not wait for a writer of a FIFO or for a
    // device, and only a regular file is copied.
    FileDescriptor source(::open(m_source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!source.valid() || ::fstat(source.get(), &info) != 0)
        return cannotCopy();
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return cannotCopy();
    }

    TemporaryCopy target(m_destination);
    if (!target.valid())
        return cannotCopy();
    // The whole size is reserved first: a full disk shows before any byte is copied.
    if (info.st_size > 0) {
        const int reserved = ::posix_fallocate(target.fd(), 0, info.st_size);
        if (reserved == ENOSPC || reserved == EFBIG) {
            errno = reserved;
            ReportError(TransferError::kOutOfDiskSpace, m_destination.c_str());
            return 0;
        }
        // File systems without allocation support still take plain writes.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            errno = reserved;
            return cannotCopy();
        }
    }

    const std::int64_t size = info.st_size;
    SetStep(size > 0 ? 1.0 / double(size) : 0.0);
    std::vector<std::uint8_t> buffer(std::size_t(std::clamp<std::int64_t>(size, 1, kBlockBytes)));
    for (std::int64_t copied = 0; copied < size;) {
        if (WaitForStopRequest(0))
            return -1;
        const ssize_t got = ReadSome(source.get(), buffer.data(), buffer.size());
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the source shrank while it was copied
            return cannotCopy();
        }
        if (!WriteAll(target.fd(), buffer.data(), std::size_t(got)))
            return cannotCopy();
        copied += got;
        Advance(double(got));
    }
    if (WaitForStopRequest(0))
        return -1;
    // The copy keeps the source's permissions, but stays writable for its owner so that it can
    // be replaced or removed through its new database.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (::fchmod(target.fd(), (info.st_mode & 0777) | S_IWUSR) != 0 || ::fsync(target.fd()) != 0 ||
        ::futimens(target.fd(), times) != 0 || !target.commit(m_destination))
        return cannotCopy();
    return 1;
}

std::uint32_t CFileCopyJob::Run() {
    int result = 0;
    try {
        result = copy();
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
    } catch (...) {
        // Whoever waits for the copy learns of its end in every case.
        ReportError(TransferError::kCannotCopyDataFile, m_source.c_str(), m_destination.c_str());
    }
    m_result.store(result);
    SetFinished(true);
    if (m_onEnd)
        m_onEnd(result);
    return result == 1 ? 1 : 0;
}

int CFileCopyJob::WaitForEnd(std::int64_t stallLimitMs) {
    if (CPendingOperationList::WaitWhileProgressing(*this, stallLimitMs))
        return GetResult();
    // Stuck (a source on a server that stopped answering): stopped, or left to end by itself.
    ReportError(TransferError::kCannotCopyDataFile, m_source.c_str(), m_destination.c_str());
    (void)Stop(kDefaultStopTimeoutMs);
    return 0;
}

bool CopyFileWithoutDialog(const char* source, const char* destination, const char* /*text*/) {
    if (source == nullptr || destination == nullptr)
        return false;
    auto* job = new CFileCopyJob(source, destination);
    if (!job->Start()) {
        ReportError(TransferError::kCannotStartFileCopyThread);
        job->Release();
        return false;
    }
    const bool copied = job->WaitForEnd() == 1;
    job->Release();
    return copied;
}

} // namespace ostra
