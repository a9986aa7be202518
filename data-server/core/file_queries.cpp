// Questions about files, folders and drives, and finding a file name that is not taken yet.
#include <data-server/core/file_queries.h>

#include <data-server/core/directories.h>
#include <data-server/core/file_path.h>
#include <data-server/core/heap_strings.h>
#include <data-server/core/path_parts.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/working_folder.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ostra {

namespace {

// Answers questions about paths by asking the file system on each call. The name search builds
// candidates in a CFilePath, and IsNewFileName tests each one by creating and removing a probe
// file. The drive queries climb to the nearest existing parent, so they also work for a path that
// is yet to be created. Reading goes through OpenRegularFileForReading, which judges the opened
// descriptor rather than the path, and ReadWholeRegularFile builds on it to return all the bytes
// or none.
constexpr std::int32_t kLastNumber = 32766;
constexpr std::int32_t kShortBaseLength = 4;

// The path itself when it exists, else its nearest existing parent.
std::filesystem::path nearestExisting(std::filesystem::path path) {
    // With the error argument, exists answers false instead of throwing, so a path that cannot be
    // examined is climbed past like a missing one.
    std::error_code error;
    while (!path.empty() && !std::filesystem::exists(path, error)) {
        // The root is its own parent, and without this test the loop would never end there. A
        // relative path with no existing part ends as an empty path instead.
        if (path == path.parent_path())
            return {};
        path = path.parent_path();
    }
    return path;
}

// Tries base + number for every number from `first` on (0: the base name alone) and returns
// the first new path.
bool findNewName(CFilePath& file, const std::string& base, std::int32_t first, CSafeString& out) {
    for (std::int32_t n = first; n <= kLastNumber; ++n) {
        const bool named = n == 0
                               ? file.m_name.Assign(base.c_str())
                               : file.m_name.Format("%s%0ld", base.c_str(), static_cast<long>(n));
        if (!named || !file.MakePath())
            return false;
        // For the base "scan" and first 0 the candidates are "scan", "scan1", "scan2" and so on.
        // `out` is written only once a candidate has passed.
        if (IsNewFileName(file.m_fullPath)) {
            CSafeString full(file.m_fullPath);
            return MakeFullPath(full) && out.AssignShared(full);
        }
    }
    return false;
}

} // namespace

bool IsNewFileName(const char* path) {
    if (!path || SplitPathParts(path).name.empty())
        return false;
    const std::filesystem::path local = ResolveLocalPath(path);
    struct stat info {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as a taken
    // name.
    if (::lstat(local.c_str(), &info) == 0)
        return false;
    // O_EXCL makes the open fail if a file has appeared since the lstat, so the unlink below
    // removes only a file created here.
    const int probe = ::open(local.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (probe < 0)
        return false;
    ::close(probe);
    ::unlink(local.c_str());
    return true;
}

bool MakeUniqueFileName(CSafeString& out, const char* folderPattern, const char* extension,
                        const char* baseName) {
    if (!folderPattern || !extension || !baseName)
        return false;
    CSafeString base(baseName);
    if (!base.RemoveInvalidFileNameChars())
        return false;
    CFilePath file;
    if (!file.SetPath(folderPattern) || !file.SplitPath() || !file.m_extension.Assign(extension) ||
        !file.MakePath())
        return false;
    // The full path still carries the pattern's own name here, such as "*"; findNewName replaces
    // that part afterwards.
    if (!CreateDirectoryPath(file.m_fullPath, true))
        return false;
    if (findNewName(file, std::string(base.View()), 0, out))
        return true;
    // A base of 4 characters or fewer would only repeat the names just tried. The second round
    // starts at 1, so "overview" goes on with "over1" and never tries "over" alone.
    if (base.GetLength() > kShortBaseLength)
        return findNewName(file, std::string(base.View().substr(0, kShortBaseLength)), 1, out);
    return false;
}

bool DirectoryExists(const char* path) {
    return !IsEmptyString(path) && IsEnterableDirectory(ResolveLocalPath(path));
}

bool IsReadOnlyFile(const char* path) {
    if (IsEmptyString(path))
        return false;
    struct stat info {};
    // 0222 covers the write bits of owner, group and others: mode 0444 gives true, 0644 false. The
    // bits alone decide, not what this process may do.
    return ::stat(ResolveLocalPath(path).c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

std::uint32_t GetFileSizeByName(const char* path) {
    if (IsEmptyString(path))
        return 0;
    struct stat info {};
    if (::stat(ResolveLocalPath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    // Sizes wrap at 4 GiB: a file of 5368709120 bytes gives 1073741824, and one of exactly 4 GiB
    // gives 0, the same as a missing file.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(info.st_size) & 0xFFFFFFFFu);
}

std::uint32_t GetPathDriveType(const char* path) {
    if (IsEmptyString(path))
        return DRIVE_UNKNOWN;
    const std::filesystem::path existing = nearestExisting(ResolveLocalPath(path));
    struct statfs info {};
    if (existing.empty() || ::statfs(existing.c_str(), &info) != 0)
        return DRIVE_NO_ROOT_DIR;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
        return DRIVE_REMOTE;
    case 0x9660:     // ISO 9660
    case 0x15013346: // UDF
        return DRIVE_CDROM;
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
        return DRIVE_RAMDISK;
    default:
        // DRIVE_REMOVABLE is never returned: a removable disk with an ordinary file system counts
        // as fixed.
        return DRIVE_FIXED;
    }
}

std::uint64_t GetPathFreeSpace(const char* path) {
    if (IsEmptyString(path))
        return 0;
    const std::filesystem::path existing = nearestExisting(ResolveLocalPath(path));
    struct statvfs info {};
    if (existing.empty() || ::statvfs(existing.c_str(), &info) != 0)
        return 0;
    // f_bavail counts blocks of f_frsize bytes, so 1000 blocks of 4096 give 4096000. Widening
    // before the multiplication keeps the product in 64 bits.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

ReadableFile CheckReadableFile(const char* path) {
    struct stat info {};
    // Every failure of stat ends here, so a file behind a folder that may not be searched is also
    // reported as missing.
    if (path == nullptr || *path == '\0' || ::stat(path, &info) != 0)
        return ReadableFile::kMissing;
    if (!S_ISREG(info.st_mode))
        return ReadableFile::kNotRegular;
    return info.st_size == 0 ? ReadableFile::kEmpty : ReadableFile::kRegular;
}

int OpenRegularFileForReading(const char* path, std::uint64_t* size) {
    // Non-blocking, so that a pipe put in the file's place since it was looked at cannot hold
    // the open; the flag goes again once the file is known to be regular. The open sets no
    // other status flag, so clearing them all takes one call and no question for them first.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after the close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    if (::fcntl(fd, F_SETFL, 0) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (size != nullptr)
        *size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

std::optional<std::string> ReadWholeRegularFile(const char* path, std::uint64_t mostBytes,
                                                WholeFileFault& fault) {
    std::uint64_t size = 0;
    const int fd = OpenRegularFileForReading(path, &size);
    if (fd < 0) {
        fault = WholeFileFault::kCannotOpen;
        return std::nullopt;
    }
    // Closes the descriptor on every return below, and also if allocating the string throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (size > mostBytes) {
        fault = WholeFileFault::kTooLarge;
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 before the expected size means the file has shrunk since it was opened. With
        // 10 bytes expected and 6 delivered, the result is kCannotRead, not a short text. Bytes
        // added after the open are not read.
        if (n <= 0) {
            fault = WholeFileFault::kCannotRead;
            return std::nullopt;
        }
        done += static_cast<std::size_t>(n);
    }
    fault = WholeFileFault::kNone;
    return bytes;
}

} // namespace ostra
