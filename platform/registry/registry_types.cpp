// Names of the registry roots and value types.
#include <platform/registry/registry_types.h>

#include <platform/base/strings.h>

namespace platform {

std::string_view hiveName(Hive hive) {
    switch (hive) {
    case Hive::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case Hive::CurrentUser:
        return "HKEY_CURRENT_USER";
    }
    return "HKEY_CURRENT_USER";
}

std::optional<Hive> hiveFromName(std::string_view name) {
    for (Hive hive : {Hive::LocalMachine, Hive::CurrentUser}) {
        if (equalsNoCase(name, hiveName(hive))) {
            return hive;
        }
    }
    return std::nullopt;
}

std::string valueTypeName(RegistryValueType type) {
    switch (type) {
    case RegistryValueType::None:
        return "REG_NONE";
    case RegistryValueType::String:
        return "REG_SZ";
    case RegistryValueType::ExpandString:
        return "REG_EXPAND_SZ";
    case RegistryValueType::Binary:
        return "REG_BINARY";
    case RegistryValueType::Dword:
        return "REG_DWORD";
    case RegistryValueType::MultiString:
        return "REG_MULTI_SZ";
    }
    return "type " + std::to_string(static_cast<std::uint32_t>(type));
}

} // namespace platform
