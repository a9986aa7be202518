// The backup job's look-ups: paths, free disk space, the installation and program folders.
#include <tools/backup/backup_job.h>

#include <tools/backup/registry.h>

#include <platform/base/paths.h>

#include <sys/statvfs.h>

#include <filesystem>

namespace resquire {

bool GetLocalServerPath(std::string_view progId, std::string& path) {
    CRegistry registry;
    std::string classId;
    const bool found = registry.ConnectRoot(RootKey::ClassesRoot) &&
                       registry.OpenKey(std::string(progId) + "\\CLSID", KEY_READ) &&
                       registry.ReadString("", classId) && !classId.empty() &&
                       registry.OpenKey("CLSID\\" + classId + "\\LocalServer32", KEY_READ) &&
                       registry.ReadString("", path) && !path.empty();
    registry.CloseKey();
    (void)registry.Disconnect();
    return found;
}

bool CBackupJob::CheckPath(std::string& path, bool create) {
    // The levels are the prefixes that end before a separator, the first search starting at
    // the second character (past a leading "/"), and last the whole path.
    const std::string whole = platform::toForwardSlashes(path);
    std::string lastGood;
    bool result = false;
    std::size_t from = 1;
    while (true) {
        const std::size_t next = from < whole.size() ? whole.find('/', from) : std::string::npos;
        const std::size_t cut = next == std::string::npos ? whole.size() : next;
        const std::string level = whole.substr(0, cut);
        if (!level.empty()) {
            std::error_code failed;
            if (!std::filesystem::exists(level, failed)) {
                if (!create) {
                    break;
                }
                if (!std::filesystem::create_directory(level, failed)) {
                    result = false;
                    break;
                }
            }
            lastGood = level;
            result = true;
        }
        if (cut >= whole.size()) {
            break;
        }
        from = cut + 1;
    }
    path = lastGood;
    return result;
}

bool CBackupJob::GetFreeDiskSpace(const std::string& path, std::uint64_t& bytes) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) {
        return false;
    }
    bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    return true;
}

bool CBackupJob::GetInstallDirectory(std::string& directory) {
    std::string server;
    if (!GetLocalServerPath("Mavik.Document", server)) {
        return false;
    }
    server = platform::toForwardSlashes(server);
    const std::size_t cut = server.rfind('/');
    directory = cut == std::string::npos ? server : server.substr(0, cut + 1);
    return true;
}

std::string CBackupJob::GetProgramDirectory() const {
    std::string folder = platform::pathToStored(platform::programFolder());
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder;
}

} // namespace resquire
