// COleFlurescenceCollection: the dyes that one query of a dye database returned. The list is
// read-only towards the database: AddNew and Remove change the list alone.
#pragma once

#include <data-server/acquisition/acquisition_collection.h>

namespace ostra {

class COleFlurescenceCollection : public COleCollectionCommandTarget {
public:
    static const platform::DispatchMap& dispatchMap();

    COleFlurescenceCollection() : COleCollectionCommandTarget(nullptr) {}

    Element CreateElement() override;
    // Makes sure the database file exists (creating the empty dye database when it is missing),
    // runs the caller's query read-only and replaces the list by its rows. FALSE for a null path
    // or query, a query that cannot run or writes, or a row whose name cannot be read (the list
    // is then empty).
    bool Open(const char* path, const char* sql);

protected:
    const platform::DispatchMap& MemberTable() const override { return dispatchMap(); }
};

} // namespace ostra
