// Whole-file mappings: temporary image memory shared by name, and files at a path.
#include <data-server/recording/temp_file_mapping.h>

#include <data-server/core/error_report.h>
#include <data-server/recording/recording_errors.h>
#include <data-server/recording/temp_file_placement.h>

#include <platform/mapping/named_mapping.h>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostra {

namespace {

// Holds one mapped byte range at a time, either a new temporary mapping or a file at a path. Open
// releases what is held and then chooses: a null path leads to openTemporary, whose storage
// belongs to m_temporary and m_view, and any other path to openNamedFile, which keeps m_fd and
// m_region. Both set m_data, m_dataOffset and m_dataLength, and Contains and GetMappingName treat
// a null m_data as closed. Close releases either kind and returns to the empty state.
constexpr int kTempNameAttempts = 16;

std::uint64_t pageSize() {
    static const auto size = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

bool isFullDisk(int error) {
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

} // namespace

CTempFileMapping::CTempFileMapping() = default;

// A file opened by path stays on disk; only CloseAndDelete removes it.
CTempFileMapping::~CTempFileMapping() {
    Close();
}

// Only proposes a name and creates nothing, so the name may be taken by the time it is used. On
// failure the path is left unchanged.
bool CTempFileMapping::CreateTempFileName(std::string& path, bool quiet, std::uint64_t size) {
    const auto folder = TemporaryImageFolder();
    if (!folder || !HasMoreFreeBytesThan(*folder, size)) {
        ReportError(QuietIf(quiet, RecordingError::kNoDriveWithFreeSpace));
        return false;
    }
    path = NextTemporaryFileName(*folder);
    return true;
}

// The old mapping goes first, so earlier pointers into it are invalid even when this call fails.
std::byte* CTempFileMapping::Open(const char* path, bool read, bool write, bool /*shareWrite*/,
                                  bool deleteFirst, std::uint64_t offset, std::uint64_t size,
                                  bool quiet) {
    Close();
    if (path == nullptr)
        return openTemporary(offset, size, quiet);
    m_path = path;
    m_mappingName = MappingNameOfPath(m_path);
    return openNamedFile(read, write, deleteFirst, offset, size, quiet);
}

std::byte* CTempFileMapping::openTemporary(std::uint64_t offset, std::uint64_t size, bool quiet) {
    // The second test rejects a range whose end would wrap past 64 bits; the sums below rely on
    // it.
    if (size == 0 || offset > std::numeric_limits<std::uint64_t>::max() - size) {
        errno = EINVAL;
        ReportError(QuietIf(quiet, RecordingError::kCannotOpenFile), "");
        return nullptr;
    }
    // Only a name that already exists leads to another try. Any other error ends the loop at once.
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::string name;
        // CreateTempFileName has already reported the error.
        if (!CreateTempFileName(name, quiet, offset + size))
            return nullptr;
        auto created = platform::NamedMapping::create(name, offset + size);
        if (!created) {
            if (created.error().code == EEXIST)
                continue; // another process holds that number
            errno = created.error().code;
            ReportError(QuietIf(quiet, isFullDisk(errno) ? RecordingError::kNoDriveWithFreeSpace
                                                         : RecordingError::kCannotOpenFile),
                        name.c_str());
            return nullptr;
        }
        auto view = (*created)->view(offset, size);
        if (!view) {
            errno = view.error().code;
            ReportError(QuietIf(quiet, RecordingError::kCannotOpenFile), name.c_str());
            return nullptr; // the mapping object goes and takes its file with it
        }
        // Members are set only once both the mapping and its view exist, so a failed attempt
        // leaves the object closed.
        m_temporary = std::move(*created);
        m_view = std::move(*view);
        m_mappingName = m_temporary->name();
        m_path = m_temporary->backingFile().string();
        m_data = m_view.data();
        m_dataOffset = offset;
        m_dataLength = size;
        return m_data;
    }
    errno = EEXIST;
    ReportError(QuietIf(quiet, RecordingError::kCannotOpenFile), "");
    return nullptr;
}

std::byte* CTempFileMapping::openNamedFile(bool read, bool write, bool deleteFirst,
                                           std::uint64_t offset, std::uint64_t size, bool quiet) {
    // errno and the path are saved first, because Close clears m_path and its system calls may
    // change errno.
    const auto fail = [&](ErrorCodeWord code) -> std::byte* {
        const int error = errno;
        const std::string path = m_path;
        Close();
        errno = error;
        ReportError(QuietIf(quiet, code), path.c_str());
        return nullptr;
    };
    // Removing the file instead of truncating it leaves the old contents to those who still have
    // it mapped. A failure, such as no file being there, is ignored.
    if (deleteFirst && write)
        ::unlink(m_path.c_str());
    const int flags = (write ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC;
    (void)read; // a mapping can always be read
    m_fd = ::open(m_path.c_str(), flags, 0644);
    if (m_fd < 0)
        return fail(RecordingError::kCannotOpenFile);
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        return fail(RecordingError::kUnableToReadImageFile);
    const auto fileSize = static_cast<std::uint64_t>(info.st_size < 0 ? 0 : info.st_size);
    // Maps from the offset to the end of the file, or size bytes if that is more. For a 10000-byte
    // file and offset 4096, size 0 gives 5904 bytes, while size 8192 gives 8192 and reaches past
    // the end. An offset beyond the end counts as 0 bytes left, not as a wrapped number.
    std::uint64_t length = (fileSize > offset ? fileSize : offset) - offset;
    if (length < size)
        length = size;
    if (length == 0 || offset > std::numeric_limits<std::uint64_t>::max() - length) {
        errno = EINVAL;
        return fail(RecordingError::kCannotOpenFile);
    }
    if (offset + length > fileSize) {
        // Pages past the end of a file fault when touched: a reader is refused, a writer's file
        // grows with its blocks reserved.
        if (!write) {
            errno = ERANGE;
            return fail(RecordingError::kCannotOpenFile);
        }
        // posix_fallocate returns its error and does not set errno, hence the copy below. A full
        // disk shows up here and not at a later write to the memory.
        if (const int error = ::posix_fallocate(m_fd, 0, static_cast<off_t>(offset + length));
            error != 0) {
            errno = error;
            return fail(RecordingError::kCannotOpenFile);
        }
    }
    // mmap takes only page-aligned offsets. With 4096-byte pages and offset 10000, headroom is
    // 1808: the region starts at 8192 in the file and m_data points 1808 bytes into it.
    const std::uint64_t headroom = offset % pageSize();
    if (headroom + length > std::numeric_limits<std::size_t>::max()) {
        errno = ENOMEM;
        return fail(RecordingError::kCannotOpenFile);
    }
    void* region = ::mmap(nullptr, static_cast<std::size_t>(headroom + length),
                          PROT_READ | (write ? PROT_WRITE : 0), MAP_SHARED, m_fd,
                          static_cast<off_t>(offset - headroom));
    if (region == MAP_FAILED)
        return fail(RecordingError::kCannotOpenFile);
    m_region = region;
    // munmap needs the region's own start and length with the headroom, not m_data and
    // m_dataLength.
    m_regionLength = static_cast<std::size_t>(headroom + length);
    m_data = static_cast<std::byte*>(region) + headroom;
    m_dataOffset = offset;
    m_dataLength = length;
    return m_data;
}

// The view goes before the mapping object it was taken from. Resetting every member makes a second
// call harmless.
void CTempFileMapping::Close() {
    m_view.unmap();
    m_temporary.reset(); // the owner's name and file go with it
    if (m_region != nullptr)
        ::munmap(m_region, m_regionLength);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_region = nullptr;
    m_regionLength = 0;
    m_mappingName.clear();
    m_path.clear();
    m_data = nullptr;
    m_dataOffset = 0;
    m_dataLength = 0;
}

// m_fd is open only for a file at a path. The path is copied because Close clears it.
void CTempFileMapping::CloseAndDelete() {
    const bool atPath = m_fd >= 0;
    const std::string path = m_path;
    Close();
    if (atPath && !path.empty())
        ::unlink(path.c_str());
}

bool CTempFileMapping::Contains(const void* pointer, std::uint64_t length) const {
    if (m_data == nullptr || pointer == nullptr)
        return false;
    const auto p = reinterpret_cast<std::uintptr_t>(pointer);
    const auto base = reinterpret_cast<std::uintptr_t>(m_data);
    if (p < base)
        return false;
    // Compares with the room left instead of adding, so a huge length cannot wrap. In a range of
    // 100 bytes, 10 bytes at 90 are inside and 11 are not; length 0 at the very end is inside.
    const std::uint64_t at = p - base;
    return at <= m_dataLength && length <= m_dataLength - at;
}

bool CTempFileMapping::GetMappingName(std::string& name) const {
    if (m_data == nullptr)
        return false;
    name = m_mappingName;
    return true;
}

} // namespace ostra
