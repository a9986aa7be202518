// The placeholder link of the kind "RADedover": a row that names a link nobody built.
#pragma once

#include <hardware-control/core/links/interfaces_ole.h>

namespace mavik {

// Reads nothing (its name stays empty), carries no hardware type, fails Init and keeps every
// default operation, so a device that finds it fails its own initialisation.
class CiLN : public CInterfacesOle {
public:
    explicit CiLN(std::shared_ptr<const LinkEnvironment> environment);

    void ReadFieldsData() override {}
    bool Init() override { return false; }
};

} // namespace mavik
