// The session's guided-mode support: the dye list.
#include <data-server/database/guided/guided_mode_support.h>

#include <data-server/core/safe_string.h>
#include <data-server/database/guided/guided_files.h>

#include <new>

namespace ostra {

CGuidedModeSupport::~CGuidedModeSupport() {
    DropDyes();
}

void CGuidedModeSupport::DropDyes() {
    if (m_dyes)
        m_dyes->Disconnect();
    m_dyes = nullptr;
}

platform::ComPtr<COleFlurescenceCollection>
CGuidedModeSupport::OpenFluorescenceDatabase(const char* path, const char* sql) {
    DropDyes();
    CSafeString file;
    const bool located = path && *path ? file.Assign(path) : GetFluorescenceDatabaseLocation(file);
    if (!located)
        return nullptr;
    platform::ComPtr<COleFlurescenceCollection> dyes;
    try {
        dyes = platform::makeCom<COleFlurescenceCollection>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!dyes->Open(file, sql))
        return nullptr;
    m_dyes = dyes;
    return dyes;
}

} // namespace ostra
