// The module `tool`'s registry routines: values below the maker's key, read and written in the
// manner of the registry functions of the ANSI character set. Nothing here reports a failure:
// a string reader gives "", the number reader 0, and a writer leaves the value unwritten.
#pragma once

#include <platform/registry/registry_types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace filterdb {

// The maker's key; the routines other than the string readers take a sub key below it that
// begins with a backslash ("\Filter\Files").
inline constexpr std::string_view kMakerKey = "Software\\Vebo Halmo Moru GmbH";
// Where the hardware control program's database path is kept (HKEY_LOCAL_MACHINE, "Path").
inline constexpr std::string_view kDatabaseKey = "SOFTWARE\\Vebo Halmo Moru GmbH\\Mavik\\Database";
inline constexpr std::string_view kDatabasePathValue = "Path";
// Below HKEY_CURRENT_USER: the last workbooks ("Browse", "BrowseImport").
inline constexpr std::string_view kFilesKey = "SOFTWARE\\Vebo Halmo Moru GmbH\\Filter\\Files";

// The value's data, of any type, read into a buffer of 249 bytes: the text up to its first zero.
// A missing key or value, or data longer than the buffer (a text of more than 248 characters in
// Windows-1252 with its zero), gives "". `key` is the full key below the root.
inline constexpr std::size_t kReadStringBufferBytes = 249;
std::string ReadRegString(platform::Hive root, std::string_view key, std::string_view valueName);
std::string ReadRegStringLM(std::string_view key, std::string_view valueName);
std::string ReadRegStringCU(std::string_view key, std::string_view valueName);

// The first 4 bytes of the value, of any type, little-endian; 0 when the key or value is
// missing or holds fewer than 4 bytes.
std::int32_t ReadRegLong(platform::Hive root, std::string_view subKey, std::string_view valueName);
std::int32_t ReadRegLongCU(std::string_view subKey, std::string_view valueName);

// Opens the sub key, creating it when it is missing; true when it existed.
bool EnsureRegKey(platform::Hive root, std::string_view subKey);
bool EnsureRegKeyCU(std::string_view subKey);

// The key must exist: a missing key leaves the value unwritten.
void WriteRegLong(platform::Hive root, std::string_view subKey, std::string_view valueName,
                  std::int32_t value);
void WriteRegLongCU(std::string_view subKey, std::string_view valueName, std::int32_t value);
void WriteRegString(platform::Hive root, std::string_view subKey, std::string_view valueName,
                    std::string_view text);
void WriteRegStringCU(std::string_view subKey, std::string_view valueName, std::string_view text);

} // namespace filterdb
