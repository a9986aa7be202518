// The seven predefined registry roots by their Windows names, and where the registry store keeps
// the three that exist here: HKEY_CLASSES_ROOT is the local machine's "Software\Classes" (where
// local servers register), HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER are the store's roots.
#pragma once

#include <platform/registry/registry_types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace resquire {

// Handle values as Windows numbers them.
enum class RootKey : std::uint32_t {
    ClassesRoot = 0x80000000,
    CurrentUser = 0x80000001,
    LocalMachine = 0x80000002,
    Users = 0x80000003,
    PerformanceData = 0x80000004,
    CurrentConfig = 0x80000005,
    DynData = 0x80000006,
};

// Access masks of OpenKey and CreateKey. The store has no key security: they are kept, not
// enforced.
constexpr std::uint32_t KEY_READ = 0x20019;
constexpr std::uint32_t KEY_WRITE = 0x20006;
constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// CreateKey's dispositions.
constexpr std::uint32_t REG_CREATED_NEW_KEY = 1;
constexpr std::uint32_t REG_OPENED_EXISTING_KEY = 2;

// "HKEY_CLASSES_ROOT", ...; "HKEY Unknown" for a value that is no predefined root.
std::string_view rootKeyName(RootKey root);
// The root of that name, compared exactly and with case.
std::optional<RootKey> rootKeyFromName(std::string_view name);

// Where the store keeps a root: its hive and the path of the root's key in it ("" the hive's
// own root). None for the roots that do not exist here.
struct StoredRoot {
    platform::Hive hive;
    std::string_view prefix;
};
std::optional<StoredRoot> storedRoot(RootKey root);

// The store's path of `path` below the root: the prefix and the path joined with "\".
std::string storedPath(const StoredRoot& root, std::string_view path);

} // namespace resquire
