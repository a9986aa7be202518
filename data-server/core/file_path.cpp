// CFilePath: a path held whole and split into drive, directory, name and extension.
#include <data-server/core/file_path.h>

#include <data-server/core/working_folder.h>

#include <filesystem>
#include <system_error>

#include <dlfcn.h>

namespace ostra {

// Holds a path in two forms, whole and in parts, that are synchronised only on request: a changed
// part reaches the full path through MakePath, and a newly assigned full path reaches the parts
// through SplitPath.
bool CFilePath::MakePath() {
    return m_fullPath.MakePath(m_drive, m_directory, m_name, m_extension);
}

bool CFilePath::SplitPath() {
    return m_fullPath.SplitPath(&m_drive, &m_directory, &m_name, &m_extension);
}

bool CFilePath::SetModuleFileName(const void* addressInModule) {
    std::error_code error;
    std::filesystem::path file;
    if (!addressInModule) {
        file = std::filesystem::read_symlink("/proc/self/exe", error);
    } else {
        Dl_info info{};
        if (::dladdr(addressInModule, &info) == 0 || !info.dli_fname)
            return false;
        // dladdr may report a relative name, which absolute completes against the process's
        // current directory.
        file = std::filesystem::absolute(info.dli_fname, error);
    }
    if (error || file.empty())
        return false;
    return m_fullPath.Assign(file.string().c_str());
}

bool CFilePath::GetCurrentDirectory() {
    return m_fullPath.Assign(GetWorkingFolder().c_str());
}

bool CFilePath::SetCurrentDirectory() {
    return SetWorkingFolder(m_fullPath.View());
}

} // namespace ostra
