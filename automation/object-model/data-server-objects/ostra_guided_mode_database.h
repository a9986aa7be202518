// OstraGuidedModeDatabase: the data server's guided-mode database (or an image database opened
// for reading) as macros see it: the current recording with its identity and names, moving
// through the recordings and deleting one; and COstraGuidedModeDatabase, its binding object.
// Its properties are read-only.
#pragma once

#include <automation/object-model/data-server-objects/document_faces.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

namespace kyr7vba {

class COstraGuidedModeDatabase : public COstraItemHelper<GuidedModeDatabaseFace> {
public:
    COstraGuidedModeDatabase()
        : COstraItemHelper("COstraGuidedModeDatabase", "GuidedModeDatabase") {}
};

class OstraGuidedModeDatabase
    : public COstraObject<OstraGuidedModeDatabase, COstraGuidedModeDatabase> {
public:
    OstraGuidedModeDatabase() : COstraObject("OstraGuidedModeDatabase") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
