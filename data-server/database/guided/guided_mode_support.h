// CGuidedModeSupport: what a session keeps for guided mode: the session's guided-mode database
// browser (made on first use) and the one open dye list. Opening another dye database
// disconnects the previous list, whose dyes stay with the clients that hold them.
#pragma once

#include <data-server/database/guided/flurescence_collection.h>
#include <data-server/database/guided/guided_mode_database.h>

#include <platform/automation/unknown.h>

namespace ostra {

class CGuidedModeSupport {
public:
    explicit CGuidedModeSupport(MavikFactory makeMavik = DefaultMavikFactory())
        : m_makeMavik(std::move(makeMavik)) {}
    ~CGuidedModeSupport();
    CGuidedModeSupport(const CGuidedModeSupport&) = delete;
    CGuidedModeSupport& operator=(const CGuidedModeSupport&) = delete;

    // Drops the open list, then opens the dye database at `path` (the default one when the path
    // is null or empty) with the caller's query. The new list, or null when it cannot be opened.
    platform::ComPtr<COleFlurescenceCollection> OpenFluorescenceDatabase(const char* path,
                                                                         const char* sql);

    // The session's browser of the guided-mode database; null only when memory runs out.
    platform::ComPtr<CGuidedModeDatabase> GetGuidedModeDatabase();
    // The guided-mode database's path once its file can be read (made when missing or damaged).
    bool GetGuidedModeDatabasePathChecked(CSafeString& path);
    // A new browser of any image database, which only reads it.
    platform::ComPtr<CGuidedModeDatabase> OpenImageDatabaseForReadAccess(const char* file);

private:
    void DropDyes();

    MavikFactory m_makeMavik;
    platform::ComPtr<CGuidedModeDatabase> m_database;
    platform::ComPtr<COleFlurescenceCollection> m_dyes;
};

} // namespace ostra
