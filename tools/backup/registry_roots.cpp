// The predefined roots' names and their places in the registry store.
#include <tools/backup/registry_roots.h>

namespace resquire {

namespace {

// Maps the predefined roots to their names and back, and to their places in the store, from
// constant data. A path below a root is resolved in two steps: storedRoot picks the hive and
// prefix, or nothing for a root without a place, and storedPath then joins that prefix with the
// path.
struct RootEntry {
    RootKey root;
    std::string_view name;
};

constexpr RootEntry kRoots[] = {
    {RootKey::ClassesRoot, "HKEY_CLASSES_ROOT"},
    {RootKey::CurrentUser, "HKEY_CURRENT_USER"},
    {RootKey::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {RootKey::Users, "HKEY_USERS"},
    {RootKey::PerformanceData, "HKEY_PERFORMANCE_DATA"},
    {RootKey::CurrentConfig, "HKEY_CURRENT_CONFIG"},
    {RootKey::DynData, "HKEY_DYN_DATA"},
};

} // namespace

std::string_view rootKeyName(RootKey root) {
    for (const RootEntry& entry : kRoots) {
        if (entry.root == root) {
            return entry.name;
        }
    }
    return "HKEY Unknown";
}

std::optional<RootKey> rootKeyFromName(std::string_view name) {
    for (const RootEntry& entry : kRoots) {
        if (entry.name == name) {
            return entry.root;
        }
    }
    return std::nullopt;
}

std::optional<StoredRoot> storedRoot(RootKey root) {
    // There is no default label, so a compiler can warn when a new RootKey has no case here.
    switch (root) {
    case RootKey::ClassesRoot:
        return StoredRoot{platform::Hive::LocalMachine, "Software\\Classes"};
    case RootKey::LocalMachine:
        return StoredRoot{platform::Hive::LocalMachine, ""};
    case RootKey::CurrentUser:
        return StoredRoot{platform::Hive::CurrentUser, ""};
    case RootKey::Users:
    case RootKey::PerformanceData:
    case RootKey::CurrentConfig:
    case RootKey::DynData:
        break;
    }
    return std::nullopt;
}

std::string storedPath(const StoredRoot& root, std::string_view path) {
    std::string full(root.prefix);
    // The separator goes only between two non-empty parts: "Software\Classes" and "CLSID" give
    // "Software\Classes\CLSID", while an empty prefix leaves "Software" without a leading
    // backslash.
    if (!full.empty() && !path.empty()) {
        full += '\\';
    }
    full += path;
    return full;
}

} // namespace resquire
