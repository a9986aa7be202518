// Stored paths, program and per-user folders, atomic writes.
#include <platform/base/paths.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kAppFolderName = "kyr710";

std::string errnoText(int err) {
    std::error_code ec(err, std::generic_category());
    return ec.message();
}

Error errnoError(int err, const std::string& what, const fs::path& path) {
    return Error{err, what + " '" + path.string() + "': " + errnoText(err)};
}

bool hasDriveLetter(std::string_view s) {
    return s.size() >= 2 && s[1] == ':' &&
           ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path homeFolder() {
    const std::string home = environment("HOME");
    if (!home.empty())
        return home;
    struct passwd pwd;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(geteuid(), &pwd, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are to be
// ignored), else the fallback below the home folder.
fs::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
    const fs::path value = environment(variable);
    if (!value.empty() && value.is_absolute())
        return value / kAppFolderName;
    return homeFolder() / fallbackBelowHome / kAppFolderName;
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a fresh temporary file beside `target`; O_EXCL makes the name ours alone.
int openTemporaryBeside(const fs::path& target, fs::path& tempPath) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A shortened copy of the name keeps the temporary name within NAME_MAX.
        const std::string name = "." + target.filename().string().substr(0, 120) + ".tmp-" +
                                 std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1)) + "-" +
                                 std::to_string(stamp % 1000000007ull);
        tempPath = target.parent_path() / name;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool isWritableFolder(const fs::path& folder) {
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace

std::string toForwardSlashes(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    return out;
}

fs::path pathFromStored(std::string_view stored) {
    if (hasDriveLetter(stored))
        stored.remove_prefix(2);
    return fs::path(toForwardSlashes(stored));
}

std::string pathToStored(const fs::path& path) {
    return toForwardSlashes(path.generic_string());
}

fs::path joinPath(const fs::path& folder, std::string_view stored) {
    std::string part = toForwardSlashes(stored);
    // The part is meant below the folder: a leading separator must not make it absolute.
    std::size_t skip = 0;
    while (skip < part.size() && part[skip] == '/')
        ++skip;
    return folder / fs::path(part.substr(skip));
}

std::string storedFolderPart(std::string_view stored) {
    const std::size_t pos = stored.find_last_of("\\/");
    return pos == std::string_view::npos ? std::string() : std::string(stored.substr(0, pos));
}

std::string storedFileNamePart(std::string_view stored) {
    const std::size_t pos = stored.find_last_of("\\/");
    return std::string(pos == std::string_view::npos ? stored : stored.substr(pos + 1));
}

fs::path programFolder() {
    const std::string home = environment("KYR_HOME");
    if (!home.empty())
        return fs::path(home);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec);
    return exe.parent_path();
}

fs::path userDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

fs::path userConfigFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

Expected<fs::path> userRuntimeFolder() {
    const fs::path runtime = environment("XDG_RUNTIME_DIR");
    fs::path folder;
    if (!runtime.empty() && runtime.is_absolute())
        folder = runtime / kAppFolderName;
    else
        folder =
            fs::path("/tmp") / (std::string(kAppFolderName) + "-" + std::to_string(::geteuid()));
    Status status = ensurePrivateFolder(folder);
    if (!status)
        return status.error();
    return folder;
}

Status ensurePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.has_parent_path())
        fs::create_directories(folder.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errnoError(errno, "cannot create folder", folder);
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0)
        return errnoError(errno, "cannot inspect folder", folder);
    if (S_ISLNK(st.st_mode))
        return Error{EPERM, "folder '" + folder.string() + "' is a symbolic link"};
    if (!S_ISDIR(st.st_mode))
        return Error{ENOTDIR, "'" + folder.string() + "' is not a folder"};
    if (st.st_uid != ::geteuid())
        return Error{EPERM, "folder '" + folder.string() + "' belongs to user " +
                                std::to_string(st.st_uid) + ", not to user " +
                                std::to_string(::geteuid())};
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 0777));
        return Error{EPERM, "folder '" + folder.string() + "' is open to others (mode " +
                                std::string(mode) + ")"};
    }
    return Status::success();
}

Status writeFileAtomically(const fs::path& file, std::string_view bytes,
                           WriteDurability durability) {
    if (file.filename().empty())
        return Error{EINVAL, "no file name in '" + file.string() + "'"};
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return Error{ec.value(), "cannot create folder '" + folder.string() + "': " + ec.message()};

    fs::path tempPath;
    const int fd = openTemporaryBeside(folder / file.filename(), tempPath);
    if (fd < 0)
        return errnoError(errno, "cannot create a temporary file in", folder);

    auto fail = [&](int err, const char* what) -> Status {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return errnoError(err, what, file);
    };
    struct stat existing;
    if (::stat(file.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return fail(errno, "cannot keep the permissions of");
    if (!writeAll(fd, bytes))
        return fail(errno, "cannot write");
    if (durability == WriteDurability::Flushed && ::fsync(fd) != 0)
        return fail(errno, "cannot flush");
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tempPath.c_str());
        return errnoError(err, "cannot close", file);
    }
    if (::rename(tempPath.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(tempPath.c_str());
        return errnoError(err, "cannot replace", file);
    }
    // The rename itself must survive a crash too.
    if (durability == WriteDurability::Flushed)
        syncFolder(folder);
    return Status::success();
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

Expected<std::string> readWholeFile(const fs::path& file) {
    // Opened without blocking, so that a pipe cannot hold the open; only a regular file is read
    // (a pipe or a device could block or never end).
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errnoError(errno, "cannot open", file);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return errnoError(EINVAL, "cannot read what is not a regular file,", file);
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            return errnoError(err, "cannot read", file);
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

fs::path writableFileLocation(const fs::path& relative) {
    if (relative.is_absolute())
        return relative;
    const fs::path userCopy = userDataFolder() / relative;
    std::error_code ec;
    if (fs::exists(userCopy, ec))
        return userCopy;
    const fs::path besideProgram = programFolder() / relative;
    if (fs::exists(besideProgram, ec)) {
        if (::access(besideProgram.c_str(), W_OK) == 0 &&
            isWritableFolder(besideProgram.parent_path()))
            return besideProgram;
    } else if (isWritableFolder(besideProgram.parent_path())) {
        return besideProgram;
    }
    fs::create_directories(userCopy.parent_path(), ec);
    return userCopy;
}

fs::path readableFileLocation(const fs::path& relative) {
    if (relative.is_absolute())
        return relative;
    const fs::path userCopy = userDataFolder() / relative;
    std::error_code ec;
    if (fs::exists(userCopy, ec))
        return userCopy;
    return programFolder() / relative;
}

Status checkPlainName(std::string_view name) {
    if (name.empty())
        return Error{EINVAL, "the name is empty"};
    const std::string quoted = "'" + std::string(name) + "'";
    if (name == "." || name == ".." || name.find("..") != std::string_view::npos)
        return Error{EINVAL, "the name " + quoted + " must not contain \"..\""};
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\')
            return Error{EINVAL, "the name " + quoted + " must not contain \"/\" or \"\\\""};
        if (c == ':')
            return Error{EINVAL, "the name " + quoted + " must not contain \":\""};
        if (u < 0x20 || u == 0x7F)
            return Error{EINVAL, "the name " + quoted + " must not contain control characters"};
    }
    return Status::success();
}

} // namespace platform
