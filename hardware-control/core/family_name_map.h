// The name-to-item map of one device family, shared by its collection object and its items.
#pragma once

#include <platform/automation/unknown.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mavik {

class CKyrObject;

// Keys compare exactly (case-sensitive). The enumeration order, which `pItem` by index
// follows, is the order in which names were first entered: the table's row order.
//
// Threads: filled at boot and emptied at shut-down on the user-interface thread and read there
// by automation calls; no lock.
class FamilyNameMap {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(m_entries.size()); }
    // Null outside 0 .. Count()-1.
    CKyrObject* At(std::int32_t index) const;
    CKyrObject* Find(std::string_view name) const;

    // A name already present keeps its position and gets the new item; the earlier item is
    // released.
    void Insert(std::string name, platform::ComPtr<CKyrObject> item);

    // The items in enumeration order, each with a reference, so that a caller may walk them
    // while items are added or removed.
    std::vector<platform::ComPtr<CKyrObject>> Items() const;

    // Takes the item of that name out of the map and then releases it; false when there is none.
    bool Remove(std::string_view name);

    // Empties the map, then releases the items, so that no item's destructor sees a
    // half-emptied map.
    void Clear();

private:
    std::vector<std::pair<std::string, platform::ComPtr<CKyrObject>>> m_entries;
};

} // namespace mavik
