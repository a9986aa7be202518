// Finding the deepest existing level of a remembered folder.
#include <data-server/files/dialogs/dialog_folder.h>

#include <data-server/core/working_folder.h>

namespace ostra {

// Rebuilds the resolved path level by level from its root and stops at the first that cannot be
// entered: with b gone, /data/a/b gives /data/a. An empty folder gives an empty result.
std::string DeepestExistingFolder(const std::string& folder) {
    if (folder.empty())
        return {};
    const std::filesystem::path full = ResolveLocalPath(folder);
    std::filesystem::path level;
    std::string deepest;
    for (const std::filesystem::path& part : full) {
        level /= part;
        if (!IsEnterableDirectory(level))
            break;
        deepest = level.string();
    }
    return deepest;
}

} // namespace ostra
