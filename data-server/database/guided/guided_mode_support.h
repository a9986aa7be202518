// CGuidedModeSupport: what a session keeps for guided mode. Today that is the one open dye list:
// opening another dye database disconnects the previous list, whose dyes stay with the clients
// that hold them.
#pragma once

#include <data-server/database/guided/flurescence_collection.h>

#include <platform/automation/unknown.h>

namespace ostra {

class CGuidedModeSupport {
public:
    CGuidedModeSupport() = default;
    ~CGuidedModeSupport();
    CGuidedModeSupport(const CGuidedModeSupport&) = delete;
    CGuidedModeSupport& operator=(const CGuidedModeSupport&) = delete;

    // Drops the open list, then opens the dye database at `path` (the default one when the path
    // is null or empty) with the caller's query. The new list, or null when it cannot be opened.
    platform::ComPtr<COleFlurescenceCollection> OpenFluorescenceDatabase(const char* path,
                                                                         const char* sql);

private:
    void DropDyes();

    platform::ComPtr<COleFlurescenceCollection> m_dyes;
};

} // namespace ostra
