// A registry key with its values and subkeys, made in memory and put in place in one change of
// its root's file: a reader, in this process or another, sees the key as it was or as the draft
// made it, never a part of either, and a draft that was never put in place changed nothing.
// readKeyTree is the reading half: a key and its subkeys taken whole from one state of the file.
//
// Usage:
//   RegistryDraft draft;
//   if (!draft.setString("", "Name", "Cells") || !draft.setDword("0\\DCh1", "Color", 255))
//       ...                                     // a refused name or text
//   Status s = replaceKeyTree(store, Hive::CurrentUser, "Software\\Maker\\Cells", draft);
#pragma once

#include <platform/base/result.h>
#include <platform/registry/registry.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

namespace internal {
class RegTree;
} // namespace internal

class RegistryDraft {
public:
    RegistryDraft();
    ~RegistryDraft();
    RegistryDraft(RegistryDraft&&) noexcept;
    RegistryDraft& operator=(RegistryDraft&&) noexcept;

    // `subKey` is a path below the draft's key ("" the key itself); missing keys are made.
    // Names and texts are checked as RegistryKey checks them.
    Status createKey(std::string_view subKey);
    Status setString(std::string_view subKey, std::string_view name, std::string_view value);
    Status setDword(std::string_view subKey, std::string_view name, std::uint32_t value);
    Status setMultiString(std::string_view subKey, std::string_view name,
                          const std::vector<std::string>& value);
    // Any type the store keeps as bytes (RegistryKey::setTypedBytes), REG_BINARY among them.
    Status setTypedBytes(std::string_view subKey, std::string_view name, RegistryValueType type,
                         std::span<const std::uint8_t> value);
    // Nothing to remove is no error.
    Status deleteValue(std::string_view subKey, std::string_view name);
    // A DWORD the draft holds; fileNotFound when the key or value is missing, unsupportedType
    // when the value has another type.
    Expected<std::uint32_t> queryDword(std::string_view subKey, std::string_view name) const;

    // The keys and values, the draft's key being the root.
    const internal::RegTree& content() const { return *m_content; }

private:
    friend Expected<RegistryDraft> readKeyTree(RegistryStore& store, Hive hive,
                                               std::string_view path);

    std::unique_ptr<internal::RegTree> m_content;
};

// Puts the draft in the place of the key `path` (never the root) in one change of the root's
// file: whatever the key held before is gone, values keep the order they were set in.
Status replaceKeyTree(RegistryStore& store, Hive hive, std::string_view path,
                      const RegistryDraft& draft);

// Adds the draft to the key `path` ("" the root itself) in one change of the root's file: the
// draft's keys are made where missing and its values set, replacing values of the same name;
// whatever else the key and its subkeys held stays. A reader sees the key as it was or with the
// whole draft added.
Status mergeKeyTree(RegistryStore& store, Hive hive, std::string_view path,
                    const RegistryDraft& draft);

// The key `path` with its values and subkeys as one state of the root's file holds them, the
// key being the draft's root: a key that another program replaces meanwhile is read as it was or
// as it became, never as a part of each. fileNotFound when the key does not exist.
Expected<RegistryDraft> readKeyTree(RegistryStore& store, Hive hive, std::string_view path);

} // namespace platform
