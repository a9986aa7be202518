// The registry access and window positions of CTools.
#include <automation/object-model/tools/tools.h>

#include <platform/base/cformat.h>
#include <platform/base/strings.h>

#include <algorithm>

namespace kyr7vba {

namespace {
std::string FullPath(std::string_view subKey) {
    return std::string(kSettingsRoot) + std::string(subKey);
}
std::string WindowKey(std::string_view windowName) {
    return std::string(kWindowPositionKey) + "\\" + std::string(windowName);
}
} // namespace

CTools::CTools(std::shared_ptr<platform::RegistryStore> store)
    : m_store(store ? std::move(store) : platform::RegistryStore::defaultStore()) {}

platform::Expected<platform::RegistryKey> CTools::Open(std::string_view subKey, bool create) const {
    return platform::RegistryKey::open(m_store, platform::Hive::CurrentUser, FullPath(subKey),
                                       create);
}

bool CTools::CreateKey(std::string_view subKey) const {
    return Open(subKey, true).ok();
}

bool CTools::ExistKey(std::string_view subKey) const {
    return Open(subKey, false).ok();
}

std::int32_t CTools::CountSubKeys(std::string_view subKey) const {
    const auto key = Open(subKey, false);
    if (!key)
        return 0;
    const auto names = key->subKeys();
    return names ? static_cast<std::int32_t>(names->size()) : 0;
}

std::string CTools::SubKeyName(std::int32_t index, std::string_view subKey) const {
    const auto key = Open(subKey, false);
    if (!key || index < 0)
        return {};
    const auto names = key->subKeys();
    if (!names || static_cast<std::size_t>(index) >= names->size())
        return {};
    return (*names)[static_cast<std::size_t>(index)];
}

bool CTools::DeleteKey(std::string_view subKey) const {
    if (subKey.empty() || !ExistKey(subKey))
        return false;
    return platform::deleteKeyTree(*m_store, platform::Hive::CurrentUser, FullPath(subKey)).ok();
}

bool CTools::ExistValue(std::string_view subKey, std::string_view valueName) const {
    const auto key = Open(subKey, false);
    if (!key)
        return false;
    const auto names = key->valueNames();
    return names && std::any_of(names->begin(), names->end(), [&](const std::string& name) {
               return platform::equalsNoCase(name, valueName);
           });
}

std::string CTools::GetString(std::string_view subKey, std::string_view valueName) const {
    const auto key = Open(subKey, true);
    if (!key)
        return {};
    return key->queryString(valueName).valueOr(std::string());
}

bool CTools::SetString(std::string_view subKey, std::string_view valueName,
                       std::string_view text) const {
    auto key = Open(subKey, true);
    if (!key)
        return false;
    if (text.empty()) {
        (void)key->deleteValue(valueName);
        return true;
    }
    return key->setString(valueName, text).ok();
}

std::int32_t CTools::GetLong(std::string_view subKey, std::string_view valueName) const {
    const auto key = Open(subKey, true);
    if (!key)
        return 0;
    return static_cast<std::int32_t>(key->queryDword(valueName).valueOr(0));
}

bool CTools::SetLong(std::string_view subKey, std::string_view valueName,
                     std::int32_t value) const {
    auto key = Open(subKey, true);
    return key && key->setDword(valueName, static_cast<std::uint32_t>(value)).ok();
}

double CTools::GetDouble(std::string_view subKey, std::string_view valueName) const {
    return platform::parseDouble(GetString(subKey, valueName)).value_or(0.0);
}

bool CTools::SetDouble(std::string_view subKey, std::string_view valueName, double value) const {
    return SetString(subKey, valueName, platform::formatC("%le", value));
}

bool CTools::ReadWindowPosition(std::string_view windowName, std::int32_t& top,
                                std::int32_t& left) const {
    top = GetLong(WindowKey(windowName), "Top");
    left = GetLong(WindowKey(windowName), "Left");
    return true;
}

bool CTools::WriteWindowPosition(std::string_view windowName, std::int32_t top,
                                 std::int32_t left) const {
    (void)SetLong(WindowKey(windowName), "Top", top);
    (void)SetLong(WindowKey(windowName), "Left", left);
    return true;
}

} // namespace kyr7vba
