// The roots and value types of the registry and their names as the .reg files spell them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Hive { LocalMachine, CurrentUser };

// Type codes as stored in the files ("hex(N):"); codes other than these are kept as raw bytes.
enum class RegistryValueType : std::uint32_t {
    None = 0,
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ (kept, not interpreted)
    Binary = 3,       // REG_BINARY
    Dword = 4,        // REG_DWORD
    MultiString = 7,  // REG_MULTI_SZ
};

// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER".
std::string_view hiveName(Hive hive);
// The root of that name (case-insensitive), if it is one of ours.
std::optional<Hive> hiveFromName(std::string_view name);
// "REG_SZ", "REG_DWORD", ..., or "type 11" for codes without a name.
std::string valueTypeName(RegistryValueType type);

} // namespace platform
