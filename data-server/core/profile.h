// The data server's per-user settings: values under HKEY_CURRENT_USER\Software\<maker>\Ostra,
// one key per section, every value (numbers too) stored as a string.
//
// Reads never fail visibly: a missing, unreadable or unparsable value gives the default.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <memory>

namespace platform {
class RegistryStore;
}

namespace ostra {

class CSafeString;

// The key below HKEY_CURRENT_USER that holds the sections.
inline constexpr const char* kProfileMakerKey = "Vebo Halmo Moru GmbH";
inline constexpr const char* kProfileApplicationKey = "Ostra";
OSTRA_EXPORT const char* ProfileRootKey(); // "Software\<maker>\Ostra"

// The registry the profile uses; null restores the default store. For tests and tools.
OSTRA_EXPORT void SetProfileStore(std::shared_ptr<platform::RegistryStore> store);
// The registry the profile uses now (the default store unless one was set).
OSTRA_EXPORT std::shared_ptr<platform::RegistryStore> GetProfileStore();

// out := the stored string, else the default ("" for null); false when it was not read.
OSTRA_EXPORT bool GetProfileStringValue(CSafeString& out, const char* section, const char* key,
                                        const char* defaultValue = nullptr);
// The same in a malloc block; null on failure.
OSTRA_EXPORT char* GetProfileStringAlloc(const char* section, const char* key,
                                         const char* defaultValue);
OSTRA_EXPORT bool WriteProfileStringValue(const char* section, const char* key, const char* text);

// The stored text read as a decimal number (leading blanks and a sign allowed, anything after
// the number ignored). A missing or unparsable value, or one that is no number ("nan"), gives
// the default as it is (not clamped); a parsed value is raised to the minimum, then lowered to
// the maximum.
OSTRA_EXPORT std::int32_t GetProfileLong(const char* section, const char* key,
                                         std::int32_t defaultValue, std::int32_t minimum,
                                         std::int32_t maximum);
OSTRA_EXPORT bool WriteProfileLong(const char* section, const char* key, std::int32_t value);
OSTRA_EXPORT double GetProfileDouble(const char* section, const char* key, double defaultValue,
                                     double minimum, double maximum);
// Writes the value with `precision` decimals ("%.*lf"); false when that needs more than 49
// characters.
OSTRA_EXPORT bool WriteProfileDouble(const char* section, const char* key, double value,
                                     std::int32_t precision);

} // namespace ostra
