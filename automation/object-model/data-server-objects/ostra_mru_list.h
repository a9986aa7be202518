// OstraMruList: the data server's list of recently used image databases as macros see it, and
// COstraMruList, its binding object. A name is asked for only at an index inside the list.
#pragma once

#include <automation/object-model/data-server-objects/document_faces.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

class COstraMruList : public COstraItemHelper<MruListFace> {
public:
    COstraMruList() : COstraItemHelper("COstraMruList", "MruList") {}
    // The database name at `index`; "" without asking outside 0 .. Count - 1 or while unbound.
    std::string NameAt(std::int32_t index) const;
};

class OstraMruList : public COstraObject<OstraMruList, COstraMruList> {
public:
    OstraMruList() : COstraObject("OstraMruList") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
