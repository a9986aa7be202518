// The name-to-item map of one device family, shared by its collection object and its items.
#include <hardware-control/core/family_name_map.h>

#include <hardware-control/core/kyr_object.h>

namespace mavik {

CKyrObject* FamilyNameMap::At(std::int32_t index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return m_entries[static_cast<std::size_t>(index)].second.get();
}

CKyrObject* FamilyNameMap::Find(std::string_view name) const {
    for (const auto& [key, item] : m_entries)
        if (key == name)
            return item.get();
    return nullptr;
}

void FamilyNameMap::Insert(std::string name, platform::ComPtr<CKyrObject> item) {
    for (auto& entry : m_entries) {
        if (entry.first == name) {
            std::swap(entry.second, item); // `item` now holds the replaced one, released below
            return;
        }
    }
    m_entries.emplace_back(std::move(name), std::move(item));
}

std::vector<platform::ComPtr<CKyrObject>> FamilyNameMap::Items() const {
    std::vector<platform::ComPtr<CKyrObject>> items;
    items.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        items.push_back(entry.second);
    return items;
}

bool FamilyNameMap::Remove(std::string_view name) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == name) {
            platform::ComPtr<CKyrObject> released = std::move(it->second);
            m_entries.erase(it);
            return true; // released after the map is consistent again
        }
    }
    return false;
}

void FamilyNameMap::Clear() {
    auto released = std::move(m_entries);
    m_entries.clear();
    released.clear();
}

} // namespace mavik
