// Key tree of one registry root.
#include <platform/registry/reg_tree.h>

#include <platform/registry/key_path.h>

#include <algorithm>
#include <cassert>

namespace platform::internal {
namespace {

// Joins folded components with a byte that sorts below every character a name may hold
// (control characters are refused in names), so map order is depth-first by name.
constexpr char sortSeparator = '\x01';

std::string mapKey(const std::vector<std::string>& components) {
    std::string key;
    for (const auto& part : components) {
        if (!key.empty()) {
            key += sortSeparator;
        }
        key += foldName(part);
    }
    return key;
}

std::string childPrefix(const std::string& key) {
    return key.empty() ? std::string() : key + sortSeparator;
}

} // namespace

const RegValue* RegKeyEntry::findValue(std::string_view name) const {
    const std::string folded = foldName(name);
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const RegValue& v) { return foldName(v.name) == folded; });
    return it == values.end() ? nullptr : &*it;
}

void RegKeyEntry::setValue(RegValue value) {
    if (const RegValue* existing = findValue(value.name)) {
        auto& slot = values[static_cast<std::size_t>(existing - values.data())];
        value.name = slot.name;
        slot = std::move(value);
        return;
    }
    values.push_back(std::move(value));
}

bool RegKeyEntry::removeValue(std::string_view name) {
    const RegValue* existing = findValue(name);
    if (existing == nullptr) {
        return false;
    }
    values.erase(values.begin() + (existing - values.data()));
    return true;
}

RegTree::RegTree() {
    m_keys.emplace(std::string(), RegKeyEntry{});
}

const RegKeyEntry* RegTree::find(const std::vector<std::string>& components) const {
    const auto it = m_keys.find(mapKey(components));
    return it == m_keys.end() ? nullptr : &it->second;
}

RegKeyEntry* RegTree::find(const std::vector<std::string>& components) {
    const auto it = m_keys.find(mapKey(components));
    return it == m_keys.end() ? nullptr : &it->second;
}

std::vector<std::string> RegTree::spelling(const std::vector<std::string>& components) const {
    std::vector<std::string> spelled;
    for (const auto& part : components) {
        spelled.push_back(part);
        if (const RegKeyEntry* existing = find(spelled)) {
            spelled.back() = existing->components.back();
        }
    }
    return spelled;
}

RegKeyEntry& RegTree::create(const std::vector<std::string>& components, bool* created) {
    if (created != nullptr) {
        *created = false;
    }
    RegKeyEntry* entry = &m_keys.at(std::string());
    for (const auto& part : components) {
        // The parent's spelling wins over the caller's for parts that exist already.
        std::vector<std::string> next = entry->components;
        next.push_back(part);
        auto [it, inserted] = m_keys.try_emplace(mapKey(next));
        if (inserted) {
            it->second.components = std::move(next);
            if (created != nullptr) {
                *created = true;
            }
        }
        entry = &it->second;
    }
    return *entry;
}

bool RegTree::removeTree(const std::vector<std::string>& components) {
    assert(!components.empty() && "the root of a registry cannot be removed");
    const std::string key = mapKey(components);
    const auto first = m_keys.find(key);
    if (first == m_keys.end()) {
        return false;
    }
    const std::string prefix = childPrefix(key);
    auto last = std::next(first);
    while (last != m_keys.end() && last->first.starts_with(prefix)) {
        ++last;
    }
    m_keys.erase(first, last);
    return true;
}

std::vector<std::string> RegTree::subKeyNames(const std::vector<std::string>& components) const {
    std::vector<std::string> names;
    const std::string prefix = childPrefix(mapKey(components));
    for (auto it = m_keys.lower_bound(prefix); it != m_keys.end(); ++it) {
        if (!it->first.starts_with(prefix)) {
            break;
        }
        const bool direct = it->second.components.size() == components.size() + 1;
        if (direct) {
            names.push_back(it->second.components.back());
        }
    }
    return names;
}

std::vector<const RegKeyEntry*>
RegTree::keysFrom(const std::vector<std::string>& components) const {
    std::vector<const RegKeyEntry*> keys;
    const std::string key = mapKey(components);
    const auto first = m_keys.find(key);
    if (first == m_keys.end()) {
        return keys;
    }
    keys.push_back(&first->second);
    const std::string prefix = childPrefix(key);
    for (auto it = std::next(first); it != m_keys.end() && it->first.starts_with(prefix); ++it) {
        keys.push_back(&it->second);
    }
    return keys;
}

} // namespace platform::internal
