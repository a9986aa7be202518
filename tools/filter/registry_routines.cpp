// The registry routines over the registry store.
#include <tools/filter/registry_routines.h>

#include <platform/base/codepage.h>
#include <platform/registry/registry.h>

#include <algorithm>
#include <optional>

namespace filterdb {
namespace {

std::string BelowMakerKey(std::string_view subKey) {
    return std::string(kMakerKey) + std::string(subKey);
}

std::optional<platform::RegistryKey> OpenExisting(platform::Hive root, std::string_view path) {
    auto key = platform::RegistryKey::open(root, path, false);
    if (!key)
        return std::nullopt;
    return std::move(key).value();
}

} // namespace

std::string ReadRegString(platform::Hive root, std::string_view key, std::string_view valueName) {
    const auto opened = OpenExisting(root, key);
    if (!opened)
        return {};
    const auto data = opened->queryData(valueName);
    if (!data || data->bytes.size() > kReadStringBufferBytes)
        return {};
    const auto& bytes = data->bytes;
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return platform::cp1252ToUtf8(std::string(bytes.begin(), end));
}

std::string ReadRegStringLM(std::string_view key, std::string_view valueName) {
    return ReadRegString(platform::Hive::LocalMachine, key, valueName);
}

std::string ReadRegStringCU(std::string_view key, std::string_view valueName) {
    return ReadRegString(platform::Hive::CurrentUser, key, valueName);
}

std::int32_t ReadRegLong(platform::Hive root, std::string_view subKey, std::string_view valueName) {
    const auto opened = OpenExisting(root, BelowMakerKey(subKey));
    if (!opened)
        return 0;
    const auto data = opened->queryData(valueName);
    if (!data || data->bytes.size() < 4)
        return 0;
    const auto& b = data->bytes;
    const std::uint32_t value =
        b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(value);
}

std::int32_t ReadRegLongCU(std::string_view subKey, std::string_view valueName) {
    return ReadRegLong(platform::Hive::CurrentUser, subKey, valueName);
}

bool EnsureRegKey(platform::Hive root, std::string_view subKey) {
    const std::string path = BelowMakerKey(subKey);
    if (OpenExisting(root, path))
        return true;
    (void)platform::RegistryKey::open(root, path, true);
    return false;
}

bool EnsureRegKeyCU(std::string_view subKey) {
    return EnsureRegKey(platform::Hive::CurrentUser, subKey);
}

void WriteRegLong(platform::Hive root, std::string_view subKey, std::string_view valueName,
                  std::int32_t value) {
    if (auto key = OpenExisting(root, BelowMakerKey(subKey)))
        (void)key->setDword(valueName, static_cast<std::uint32_t>(value));
}

void WriteRegLongCU(std::string_view subKey, std::string_view valueName, std::int32_t value) {
    WriteRegLong(platform::Hive::CurrentUser, subKey, valueName, value);
}

void WriteRegString(platform::Hive root, std::string_view subKey, std::string_view valueName,
                    std::string_view text) {
    if (auto key = OpenExisting(root, BelowMakerKey(subKey)))
        (void)key->setString(valueName, text);
}

void WriteRegStringCU(std::string_view subKey, std::string_view valueName, std::string_view text) {
    WriteRegString(platform::Hive::CurrentUser, subKey, valueName, text);
}

} // namespace filterdb
