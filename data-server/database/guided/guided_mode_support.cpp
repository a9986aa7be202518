// The session's guided-mode support: the dye list.
#include <data-server/database/guided/guided_mode_support.h>

#include <data-server/core/safe_string.h>
#include <data-server/database/guided/guided_files.h>

#include <new>

namespace ostra {

// Hands out the session's browser and dye list and keeps a reference to each. The browser is made
// once and reused, while a request for a dye database first drops the previous list, even if the
// new one then cannot be opened. Browsers of other image databases are not kept here.
CGuidedModeSupport::~CGuidedModeSupport() {
    DropDyes();
}

// Releasing the pointer alone would leave the list filled for a client that still holds it;
// Disconnect is what empties it.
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
    // Stored only after Open has succeeded, so after a failure the session holds no list.
    m_dyes = dyes;
    return dyes;
}

platform::ComPtr<CGuidedModeDatabase> CGuidedModeSupport::GetGuidedModeDatabase() {
    if (!m_database) {
        try {
            // The empty path stands for the default database. The session's factory goes along, so
            // the browser asks the same instrument.
            m_database = platform::makeCom<CGuidedModeDatabase>("", false, m_makeMavik);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return m_database;
}

// The path may already be filled in when the result is false, so callers must go by the result.
bool CGuidedModeSupport::GetGuidedModeDatabasePathChecked(CSafeString& path) {
    auto database = GetGuidedModeDatabase();
    return database && database->ResolvePath(path) && database->EnsureDatabaseFile(path);
}

platform::ComPtr<CGuidedModeDatabase>
CGuidedModeSupport::OpenImageDatabaseForReadAccess(const char* file) {
    // An empty path has to be refused here, because the browser would take it for the default
    // guided-mode database.
    if (!file || !*file)
        return nullptr;
    try {
        return platform::makeCom<CGuidedModeDatabase>(file, true, m_makeMavik);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace ostra
