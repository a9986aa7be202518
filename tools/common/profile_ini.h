// Ini files read and written as the Windows profile functions do, for Resquire.ini and
// Setupvet.ini:
//   [Section]          sections and keys are found without regard to case, the first of a
//   key=value          name winning; blanks around names and values are dropped, and one pair
//   ; comment          of quotes around a value
// Reads of a missing file, section or key give the default. A write replaces the key's value
// in its line, or adds the key at the end of its section (the section at the end of the file),
// and keeps every other line as it stands: comments, other keys and their order. The file is
// Windows-1252 with CR LF line ends (texts here are UTF-8); it is written whole to a temporary
// file and renamed into place while its folder is locked, so that writers in several processes
// keep each other's keys and readers see the file before or after a write.
#pragma once

#include <platform/base/result.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tools_common {

class ProfileFile {
public:
    // A missing or unreadable file reads as an empty one.
    static ProfileFile read(const std::filesystem::path& file);
    // The file's bytes (Windows-1252).
    static ProfileFile parse(std::string_view bytes);

    // The value (UTF-8), or nothing when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // As GetPrivateProfileString and GetPrivateProfileInt below, on this copy of the file.
    std::string text(std::string_view section, std::string_view key, std::string_view fallback,
                     std::size_t bufferSize) const;
    std::int32_t number(std::string_view section, std::string_view key,
                        std::int32_t fallback) const;
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes as a write leaves them.
    std::string bytes() const;

private:
    // The line of each section's key (both folded to upper case), the first of a name winning;
    // made on the first look-up after a change.
    using KeyLines = std::unordered_map<std::string, std::size_t>;
    const std::unordered_map<std::string, KeyLines>& Index() const;

    std::vector<std::string> m_lines; // Windows-1252, without line ends
    mutable std::unordered_map<std::string, KeyLines> m_index;
    mutable bool m_indexed = false;
};

// Reads the file, lets `change` change it and writes it back, all while the folder is locked.
platform::Status updateProfile(const std::filesystem::path& file,
                               const std::function<void(ProfileFile&)>& change);

// At most `bufferSize` - 1 characters of the value, or of `fallback` when it is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::size_t bufferSize,
                                    const std::filesystem::path& file);
// The value's leading decimal number (with its sign; 0 when it has no digit), or `fallback`
// when the key is missing.
std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                  std::int32_t fallback, const std::filesystem::path& file);
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::filesystem::path& file);

} // namespace tools_common
