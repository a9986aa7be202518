// Creating, opening and closing named mappings and reaching their bytes.
#include <platform/mapping/named_mapping.h>

#include <platform/mapping/mapping_files_p.h>
#include <platform/mapping/mapping_name.h>
#include <platform/mapping/owner_record_p.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Backs each mapping name with a data file and an owner record, and reaches the bytes through one
// descriptor kept for the object's lifetime. create() claims the name first, then makes the data
// file and reserves its space; open() accepts an existing file only while its recorded owner is
// alive. view(), write() and read() all pass checkRange(), which compares the request with the
// file's current size as well as the size noted at the start. The destructor removes the files
// only in the process that created them, and then closes the descriptor.
std::string namedMappingErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string inQuotes(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// Sizes and offsets are cast to off_t further down; a larger value would turn negative there.
constexpr auto kMaxFileSize = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());

// Gives the new file its length and its disk blocks in one step. With blocks allocated up front, a
// full disk shows up here as an error code instead of as a fault on a later store through a view.
// posix_fallocate returns its error and does not set errno, so the loop and the caller look at the
// result.
int reserve(int fd, std::uint64_t size) {
    int result;
    do {
        result = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    } while (result == EINTR);
    return result;
}

} // namespace

NamedMapping::NamedMapping(int fd, std::string name, std::filesystem::path file,
                           std::filesystem::path ownerFile, std::uint64_t size, bool owner)
    : m_fd(fd), m_name(std::move(name)), m_file(std::move(file)), m_ownerFile(std::move(ownerFile)),
      m_size(size), m_owner(owner) {
    // Remembers which file the descriptor refers to, so that the destructor can tell it from
    // another file that has since appeared under the same path.
    struct stat info {};
    if (::fstat(m_fd, &info) == 0) {
        m_device = info.st_dev;
        m_inode = info.st_ino;
    }
}

Expected<std::filesystem::path> NamedMapping::folder() {
    return internal::mappingFolder();
}

Expected<std::unique_ptr<NamedMapping>> NamedMapping::create(std::string_view name,
                                                             std::uint64_t size) {
    auto stem = mappingFileStem(name);
    if (!stem) {
        return stem.error();
    }
    if (size == 0) {
        return Error{EINVAL, "the mapping " + inQuotes(name) + " cannot be created with 0 bytes"};
    }
    if (size > kMaxFileSize) {
        return Error{EFBIG, "the mapping " + inQuotes(name) + " cannot be created with " +
                                std::to_string(size) + " bytes: no file can be that large"};
    }
    auto folder = internal::mappingFolder();
    if (!folder) {
        return folder.error();
    }
    const auto files = internal::mappingFiles(*folder, *stem);
    const auto self = internal::currentProcessRecord();
    // Claiming comes before any work on the data file: once it succeeds, a file found at files.map
    // can be treated as a leftover. A failure up to here returns directly, as there is nothing to
    // undo yet.
    if (Status claimed = internal::claimOwnership(*folder, files, self, name); !claimed) {
        return claimed.error();
    }
    // Undoes the claim for failures after it. The data file goes before the owner record, because
    // the name stays taken until the record is gone; in the opposite order, another process could
    // claim the name and have its new data file deleted here.
    const auto giveUp = [&](int error, const std::string& what) -> Error {
        ::unlink(files.map.c_str());
        internal::releaseOwnership(files, self);
        return Error{error, "cannot create the mapping " + inQuotes(name) + " with " +
                                std::to_string(size) + " bytes: " + what};
    };

    int fd = -1;
    // O_EXCL makes sure the file is a new one, never an old file with old contents. The unlink
    // runs on the first pass only, so after the loop errno still belongs to the last open.
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        fd = ::open(files.map.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        // A data file under a name we now own has no owner left: a leftover.
        if (fd < 0 && errno == EEXIST && attempt == 0) {
            ::unlink(files.map.c_str());
        }
    }
    if (fd < 0) {
        const int error = errno;
        return giveUp(error, namedMappingErrnoText(error));
    }
    if (const int error = reserve(fd, size); error != 0) {
        ::close(fd);
        return giveUp(error, namedMappingErrnoText(error));
    }
    std::unique_ptr<NamedMapping> mapping(new NamedMapping(
        fd, normaliseMappingName(name), files.map, files.owner, size, /*owner=*/true));
    // The destructor compares the process id and hands both values to releaseOwnership(), which
    // removes the record only if it matches them. From here on the object does the cleanup, no
    // longer giveUp.
    mapping->m_ownerPid = self.pid;
    mapping->m_ownerStartTime = self.startTime;
    return mapping;
}

Expected<std::unique_ptr<NamedMapping>> NamedMapping::open(std::string_view name) {
    auto stem = mappingFileStem(name);
    if (!stem) {
        return stem.error();
    }
    auto folder = internal::mappingFolder();
    if (!folder) {
        return folder.error();
    }
    const auto files = internal::mappingFiles(*folder, *stem);
    // There is no O_CREAT, so opening an unknown name never leaves a file behind, and O_NOFOLLOW
    // makes a symbolic link at this path an error.
    const int fd = ::open(files.map.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            return Error{ENOENT, "no mapping named " + inQuotes(name)};
        }
        return Error{error, "cannot open the mapping " + inQuotes(name) + ": " +
                                namedMappingErrnoText(error)};
    }
    const auto fail = [fd](int error, std::string message) -> Error {
        ::close(fd);
        return Error{error, std::move(message)};
    };
    // The checks use the open descriptor and not the path, so they describe the very file that
    // will be mapped, even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        return fail(error, "cannot open the mapping " + inQuotes(name) + ": " +
                               namedMappingErrnoText(error));
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        return fail(EACCES, "the file of the mapping " + inQuotes(name) +
                                " is not a file of this user: " + files.map.string());
    }
    const auto owner = internal::readOwnerRecord(files.owner);
    // A data file whose owner has ended or has no readable record counts as no mapping, so callers
    // get the same ENOENT as for a name that was never created. The files stay in place; create()
    // or sweepLeftovers() removes them.
    if (!owner || !internal::ownerIsAlive(*owner)) {
        return fail(ENOENT, "no mapping named " + inQuotes(name) +
                                (owner ? " (a leftover of ended process " +
                                             std::to_string(owner->pid) + " was found)"
                                       : std::string()));
    }
    // create() makes the file empty and sizes it afterwards, so an opener that arrives in between
    // ends up here.
    if (info.st_size <= 0) {
        return fail(EINVAL, "the mapping " + inQuotes(name) + " has no bytes");
    }
    // The owner path stays empty and the owner flag false, so destroying this object closes the
    // descriptor and leaves the files alone.
    return std::unique_ptr<NamedMapping>(
        new NamedMapping(fd, normaliseMappingName(name), files.map, std::filesystem::path(),
                         static_cast<std::uint64_t>(info.st_size), /*owner=*/false));
}

// Best effort: a folder that cannot be reached and the number of removed files both go unreported.
void NamedMapping::sweepLeftovers() {
    if (auto folder = internal::mappingFolder()) {
        internal::sweepFolder(*folder);
    }
}

NamedMapping::~NamedMapping() {
    // A child forked from the owner holds a copy of this object but owns nothing.
    if (m_owner && m_ownerPid == ::getpid()) {
        // Device and inode must match those noted at construction, so a file that replaced ours
        // under this path is left alone. The record is released after the data file, which keeps
        // the name claimed until then.
        struct stat info {};
        if (::lstat(m_file.c_str(), &info) == 0 && info.st_dev == m_device &&
            info.st_ino == m_inode) {
            ::unlink(m_file.c_str());
        }
        internal::releaseOwnership({m_file, m_ownerFile},
                                   internal::OwnerRecord{m_ownerPid, m_ownerStartTime});
    }
    ::close(m_fd);
}

Status NamedMapping::checkRange(const char* operation, std::uint64_t offset,
                                std::uint64_t length) const {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        return Error{error, "cannot read the size of the mapping " + inQuotes(m_name) + ": " +
                                namedMappingErrnoText(error)};
    }
    const auto fileSize = static_cast<std::uint64_t>(info.st_size < 0 ? 0 : info.st_size);
    // The smaller size wins. If a 100-byte mapping's file was cut to 60, 20 bytes at offset 50
    // fail because 50 > 60 - 20; if the file grew, the limit remains 100.
    const std::uint64_t limit = std::min(fileSize, m_size);
    if (length <= limit && offset <= limit - length) {
        return {};
    }
    std::string message = std::string(operation) + " of " + std::to_string(length) +
                          " bytes at offset " + std::to_string(offset) + " passes the end of the " +
                          std::to_string(m_size) + "-byte mapping";
    if (fileSize < m_size) {
        message += " (its file was cut to " + std::to_string(fileSize) + " bytes)";
    }
    return Error{ERANGE, std::move(message)};
}

Expected<MappedView> NamedMapping::view(std::uint64_t offset, std::uint64_t length) {
    // mmap rejects a length of 0, so this case gets its own message.
    if (length == 0) {
        return Error{EINVAL,
                     "a view of the mapping " + inQuotes(m_name) + " needs at least 1 byte"};
    }
    if (Status status = checkRange("view", offset, length); !status) {
        return status.error();
    }
    static const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // mmap takes only page-aligned file offsets, so the region starts at the page boundary below.
    // With 4096-byte pages, offset 5000 and length 100 give headroom 904, a region of 1004 bytes
    // and a file offset of 4096; the view's data then begins 904 bytes in.
    const std::uint64_t headroom = offset % pageSize;
    const std::uint64_t regionLength = headroom + length;
    if (regionLength > std::numeric_limits<std::size_t>::max()) {
        return Error{ENOMEM, "a view of " + std::to_string(length) + " bytes does not fit"};
    }
    void* region = ::mmap(nullptr, static_cast<std::size_t>(regionLength), PROT_READ | PROT_WRITE,
                          MAP_SHARED, m_fd, static_cast<off_t>(offset - headroom));
    if (region == MAP_FAILED) {
        const int error = errno;
        return Error{error, "cannot map " + std::to_string(length) + " bytes at offset " +
                                std::to_string(offset) + " of the mapping " + inQuotes(m_name) +
                                ": " + namedMappingErrnoText(error)};
    }
    return MappedView(region, static_cast<std::size_t>(regionLength),
                      static_cast<std::size_t>(headroom), length, offset);
}

Expected<MappedView> NamedMapping::wholeView() {
    return view(0, m_size);
}

Status NamedMapping::write(std::uint64_t offset, std::span<const std::byte> source) {
    // pwrite past the end would enlarge the file, so the range has to be settled before the first
    // byte is written.
    if (Status status = checkRange("write", offset, source.size()); !status) {
        return status;
    }
    // pwrite may take fewer bytes than asked, so the loop resumes after those already written. On
    // an error, the earlier part stays in the file.
    std::size_t done = 0;
    while (done < source.size()) {
        const ssize_t put = ::pwrite(m_fd, source.data() + done, source.size() - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A return of 0 sets no errno, so EIO stands in for it; this also keeps the loop from
            // spinning without progress.
            const int error = put < 0 ? errno : EIO;
            return Error{error, "cannot write to the mapping " + inQuotes(m_name) + ": " +
                                    namedMappingErrnoText(error)};
        }
        done += static_cast<std::size_t>(put);
    }
    return {};
}

Status NamedMapping::read(std::uint64_t offset, std::span<std::byte> target) const {
    if (Status status = checkRange("read", offset, target.size()); !status) {
        return status;
    }
    // Short reads are continued in the same way; on failure, target may already be partly filled.
    std::size_t done = 0;
    while (done < target.size()) {
        const ssize_t got = ::pread(m_fd, target.data() + done, target.size() - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // 0 means the file was cut while we read.
            const int error = got < 0 ? errno : ERANGE;
            return Error{error, "cannot read from the mapping " + inQuotes(m_name) + ": " +
                                    namedMappingErrnoText(error)};
        }
        done += static_cast<std::size_t>(got);
    }
    return {};
}

// Works on the whole file through the descriptor, whereas MappedView::flush() covers the pages of
// one view.
Status NamedMapping::flush() {
    if (::fdatasync(m_fd) != 0) {
        const int error = errno;
        return Error{error, "cannot flush the mapping " + inQuotes(m_name) + ": " +
                                namedMappingErrnoText(error)};
    }
    return {};
}

} // namespace platform
