// The program's registry settings in one table, with the read-or-create-default rule they share.
#include <hardware-control/core/registry_settings.h>

#include <hardware-control/core/registry_access.h>

#include <cassert>
#include <iterator>

namespace mavik {

namespace {

constexpr RegistrySetting kAll[] = {
    settings::kDatabasePath,         settings::kErrorLog,         settings::kDay,
    settings::kScannerShutterOffset, settings::kScsiDelayMs,      settings::kUvThreshold,
    settings::kIrThreshold,          settings::kAutoLaserStandby,
};

bool writesDefault(const RegistrySetting& s) {
    return s.missing == MissingSetting::WriteDefault;
}

} // namespace

std::span<const RegistrySetting> AllRegistrySettings() {
    return {std::begin(kAll), std::end(kAll)};
}

std::string ReadStringSetting(const RegistrySetting& setting) {
    assert(setting.kind == SettingKind::String && "setting is not text");
    const CRegistryAccess registry(setting.root);
    if (registry.ValueExists(setting.subKey, setting.name))
        return registry.ReadString(setting.subKey, setting.name);
    if (writesDefault(setting))
        registry.WriteString(setting.subKey, setting.name, setting.stringDefault);
    return setting.stringDefault;
}

std::int32_t ReadDwordSetting(const RegistrySetting& setting) {
    assert(setting.kind == SettingKind::Dword && "setting is not a DWORD");
    const CRegistryAccess registry(setting.root);
    if (registry.ValueExists(setting.subKey, setting.name))
        return registry.ReadDword(setting.subKey, setting.name);
    if (writesDefault(setting))
        registry.WriteDword(setting.subKey, setting.name, setting.dwordDefault);
    return setting.dwordDefault;
}

double ReadDoubleSetting(const RegistrySetting& setting) {
    assert(setting.kind == SettingKind::Double && "setting is not a number");
    const CRegistryAccess registry(setting.root);
    if (registry.ValueExists(setting.subKey, setting.name))
        return registry.ReadDouble(setting.subKey, setting.name);
    if (writesDefault(setting))
        registry.WriteDouble(setting.subKey, setting.name, setting.doubleDefault);
    return setting.doubleDefault;
}

} // namespace mavik
