// The program's registry settings in one table, with the read-or-create-default rule they share.
#pragma once

#include <platform/registry/registry.h>

#include <cstdint>
#include <span>
#include <string>

namespace mavik {

enum class SettingKind { String, Dword, Double };

// What a missing value means.
enum class MissingSetting {
    WriteDefault, // the default is written on first use, so the value appears for editing
    UseDefault,   // the default is used and nothing is written
};

struct RegistrySetting {
    platform::Hive root;
    const char* subKey; // below the maker key
    const char* name;
    SettingKind kind;
    MissingSetting missing;
    std::int32_t dwordDefault;
    double doubleDefault;
    const char* stringDefault;
};

namespace settings {
using platform::Hive;
// Full path of the configuration database; missing or empty means the offline database.
inline constexpr RegistrySetting kDatabasePath{Hive::LocalMachine,
                                               "Mavik\\Database",
                                               "Path",
                                               SettingKind::String,
                                               MissingSetting::UseDefault,
                                               0,
                                               0.0,
                                               ""};
// Non-zero: the error-log window is shown when an error arrives.
inline constexpr RegistrySetting kErrorLog{
    Hive::CurrentUser,          "Mavik", "ErrorLog", SettingKind::Dword,
    MissingSetting::UseDefault, 1,       0.0,        ""};
// The first day the error log was used ("%d.%m.%Y"); written once, by the error handler.
inline constexpr RegistrySetting kDay{
    Hive::LocalMachine,         "Mavik", "Day", SettingKind::String,
    MissingSetting::UseDefault, 0,       0.0,   ""};
inline constexpr RegistrySetting kScannerShutterOffset{Hive::LocalMachine,
                                                       "Mavik",
                                                       "ScannerShutterOffset",
                                                       SettingKind::Dword,
                                                       MissingSetting::WriteDefault,
                                                       600,
                                                       0.0,
                                                       ""};
inline constexpr RegistrySetting kScsiDelayMs{
    Hive::LocalMachine,           "Mavik", "SCSIDelay_ms", SettingKind::Double,
    MissingSetting::WriteDefault, 0,       0.05,           ""};
inline constexpr RegistrySetting kUvThreshold{
    Hive::LocalMachine,           "Mavik", "UVthreshold", SettingKind::Dword,
    MissingSetting::WriteDefault, 420,     0.0,           ""};
inline constexpr RegistrySetting kIrThreshold{
    Hive::LocalMachine,           "Mavik", "IRthreshold", SettingKind::Dword,
    MissingSetting::WriteDefault, 650,     0.0,           ""};
// Non-zero: lasers go to standby on their own.
inline constexpr RegistrySetting kAutoLaserStandby{Hive::CurrentUser,
                                                   "Mavik",
                                                   "AutoLaserStandby",
                                                   SettingKind::Dword,
                                                   MissingSetting::WriteDefault,
                                                   1,
                                                   0.0,
                                                   ""};
} // namespace settings

// Every setting above, for checks and listings.
std::span<const RegistrySetting> AllRegistrySettings();

// The stored value when it exists; otherwise the default, written first when the setting says
// so. A setting of another kind is a programming error.
std::string ReadStringSetting(const RegistrySetting& setting);
std::int32_t ReadDwordSetting(const RegistrySetting& setting);
double ReadDoubleSetting(const RegistrySetting& setting);

} // namespace mavik
