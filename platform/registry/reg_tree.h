// The content of one registry root in memory: keys with their values, names compared without
// regard to case and kept in the case first written.
#pragma once

#include <platform/registry/registry_types.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::internal {

// One value. Which member holds the data depends on the type: String -> text, Dword -> dword,
// MultiString -> strings, every other type (Binary and codes we do not interpret) -> bytes.
struct RegValue {
    std::string name;
    RegistryValueType type = RegistryValueType::None;
    std::string text;
    std::uint32_t dword = 0;
    std::vector<std::string> strings;
    std::vector<std::uint8_t> bytes;

    bool operator==(const RegValue&) const = default;
};

struct RegKeyEntry {
    std::vector<std::string> components; // path below the root, in the case first written
    std::vector<RegValue> values;        // in the order first written

    const RegValue* findValue(std::string_view name) const;
    // Replaces a value of the same name (keeping its place and the case of its name) or appends.
    void setValue(RegValue value);
    bool removeValue(std::string_view name);

    bool operator==(const RegKeyEntry&) const = default;
};

// Invariants: the root (no components) always exists; every key's parent exists; the map key
// is the folded path, so map order lists a key before its subkeys, subkeys sorted by name.
class RegTree {
public:
    RegTree();

    const RegKeyEntry* find(const std::vector<std::string>& components) const;
    RegKeyEntry* find(const std::vector<std::string>& components);
    // The components as the key would be spelled once made: each key that exists keeps the
    // case of its name.
    std::vector<std::string> spelling(const std::vector<std::string>& components) const;
    // Creates the key and any missing parent; an existing key keeps the case of its name.
    RegKeyEntry& create(const std::vector<std::string>& components, bool* created = nullptr);
    // Removes the key and everything below it; false when it does not exist. The root cannot be
    // removed (asking for it is a programming error).
    bool removeTree(const std::vector<std::string>& components);

    // Names of the direct subkeys, sorted without regard to case.
    std::vector<std::string> subKeyNames(const std::vector<std::string>& components) const;
    // The key and every key below it, parents before their subkeys.
    std::vector<const RegKeyEntry*> keysFrom(const std::vector<std::string>& components) const;

    bool operator==(const RegTree&) const = default;

private:
    std::map<std::string, RegKeyEntry> m_keys;
};

} // namespace platform::internal
