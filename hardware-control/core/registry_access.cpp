// Reading and writing the program's settings below the maker key of the registry.
#include <hardware-control/core/registry_access.h>

#include <hardware-control/core/string_table.h>
#include <platform/base/strings.h>

#include <charconv>

namespace mavik {

std::string CRegistryAccess::GetBaseKey() {
    return std::string(LoadResourceString(ids::kMakerKey)) + "\\";
}

platform::Expected<platform::RegistryKey> CRegistryAccess::openKey(std::string_view subKey) const {
    return platform::RegistryKey::open(m_root, GetBaseKey() + std::string(subKey),
                                       m_access == Access::Full);
}

bool CRegistryAccess::ValueExists(std::string_view subKey, std::string_view valueName) const {
    auto key = platform::RegistryKey::open(m_root, GetBaseKey() + std::string(subKey), false);
    if (!key)
        return false;
    auto names = key->valueNames();
    if (!names)
        return false;
    for (const std::string& name : *names)
        if (platform::equalsNoCase(name, valueName))
            return true;
    return false;
}

std::string CRegistryAccess::ReadString(std::string_view subKey, std::string_view valueName) const {
    auto key = openKey(subKey);
    if (!key)
        return {};
    auto text = key->queryString(valueName);
    return text ? std::move(text).value() : std::string();
}

void CRegistryAccess::WriteString(std::string_view subKey, std::string_view valueName,
                                  std::string_view text) const {
    if (m_access != Access::Full)
        return;
    auto key = openKey(subKey);
    if (!key)
        return;
    if (text.empty()) {
        (void)key->deleteValue(valueName);
        return;
    }
    (void)key->setString(valueName, text);
}

std::int32_t CRegistryAccess::ReadDword(std::string_view subKey, std::string_view valueName) const {
    auto key = openKey(subKey);
    if (!key)
        return 0;
    auto value = key->queryDword(valueName);
    return value ? static_cast<std::int32_t>(*value) : 0;
}

void CRegistryAccess::WriteDword(std::string_view subKey, std::string_view valueName,
                                 std::int32_t value) const {
    if (m_access != Access::Full)
        return;
    auto key = openKey(subKey);
    if (!key)
        return;
    (void)key->setDword(valueName, static_cast<std::uint32_t>(value));
}

double CRegistryAccess::ReadDouble(std::string_view subKey, std::string_view valueName) const {
    const std::string text = ReadString(subKey, valueName);
    // Like scanf's "%lf": leading blanks skipped, the number read from the front, the rest
    // ignored; always in the C locale.
    std::string_view rest = platform::trimLeft(text);
    if (!rest.empty() && rest.front() == '+')
        rest.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    (void)end;
    return ec == std::errc() ? value : 0.0;
}

void CRegistryAccess::WriteDouble(std::string_view subKey, std::string_view valueName,
                                  double value) const {
    // "%le": six digits after the point and a signed two-digit (or longer) exponent.
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    if (ec != std::errc())
        return;
    WriteString(subKey, valueName,
                std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

} // namespace mavik
