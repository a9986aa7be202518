// The data server's current folder.
#include <data-server/core/working_folder.h>

#include <platform/base/paths.h>

#include <mutex>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace ostra {

namespace {

// The lock guards both other fields; folder means something only once set is true.
struct WorkingFolder {
    std::mutex lock;
    std::filesystem::path folder;
    bool set = false;
};

WorkingFolder& workingFolder() {
    static WorkingFolder state;
    return state;
}

// The caller holds state.lock. Taking it here again would deadlock, since std::mutex is not
// recursive.
std::filesystem::path currentFolderLocked(WorkingFolder& state) {
    if (!state.set) {
        // The error_code overload reports a failure instead of throwing; the root then stands in,
        // so the folder is absolute either way.
        std::error_code error;
        state.folder = std::filesystem::current_path(error);
        if (error)
            state.folder = "/";
        state.set = true;
    }
    return state.folder;
}

} // namespace

std::string GetWorkingFolder() {
    WorkingFolder& state = workingFolder();
    std::lock_guard guard(state.lock);
    return currentFolderLocked(state).string();
}

std::filesystem::path ResolveLocalPath(std::string_view path) {
    std::filesystem::path local = platform::pathFromStored(path);
    if (local.is_absolute())
        return local.lexically_normal();
    WorkingFolder& state = workingFolder();
    std::lock_guard guard(state.lock);
    // Purely textual, the disk is not consulted: "a/../b" below "/data" gives "/data/b".
    return (currentFolderLocked(state) / local).lexically_normal();
}

bool IsEnterableDirectory(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as one. For a folder, X_OK asks
    // for the right to enter it, not to list it.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool SetWorkingFolder(std::string_view path) {
    if (path.empty())
        return false;
    // Must stay ahead of the guard below, because ResolveLocalPath takes the same lock for a
    // relative path.
    std::filesystem::path folder = ResolveLocalPath(path);
    if (!IsEnterableDirectory(folder))
        return false;
    // Keep the form without a trailing separator ("/data", not "/data/"), as the directory queries
    // report it.
    std::string text = folder.string();
    // The size test keeps the root "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    WorkingFolder& state = workingFolder();
    std::lock_guard guard(state.lock);
    state.folder = text;
    state.set = true;
    return true;
}

} // namespace ostra
