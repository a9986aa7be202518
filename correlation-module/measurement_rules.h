// The rules of the Method Measurement dialog that need no data server: the task name and the
// auto-save directory a user types, the file name shown from them, the list of recent auto-save
// directories kept in the registry (shared with the data server's own automatic saving), and the
// work direction as the measurement parameters store it.
//
// Paths are those of this system: a directory is absolute, "/" separates (a "\" typed is read as
// one), a drive letter with its colon is ignored. Nothing here changes the process's current
// directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RegistryStore;
}

namespace fluctor {

inline constexpr std::size_t kTaskNameLimit = 100;
inline constexpr std::string_view kMeasureFileExtension = ".fcs";

// The trimmed task name, or nothing when it cannot name a file of its own: empty, a character
// of \ : / * ? " < > |, a control character, "..", the device names nul, aux, con, prn and
// clock$ (any case), and com1 .. com9, lpt1 .. lpt9.
std::optional<std::string> CheckTaskName(std::string_view typed);

// The directory as it is stored, or nothing when refused: trimmed, "\" read as "/", a drive
// letter and its colon dropped, a trailing separator dropped ("/" stays). Refused: empty, not
// absolute, one of * ? " < > |, a control character, two separators in a row (a network path).
std::optional<std::string> NormaliseAutoSaveDirectory(std::string_view typed);

// What making sure that the (normalised) directory exists came to. `ask` is asked once, with
// the directory, when it is missing; `failed` then names the first level that could not be
// made.
struct DirectoryCheck {
    enum Kind { Exists, Created, Declined, CannotCreate } kind = Exists;
    std::string failed;
};
DirectoryCheck EnsureAutoSaveDirectory(const std::string& directory,
                                       const std::function<bool(const std::string&)>& ask);

// Directory (trimmed), a "/" unless it ends in a separator, the trimmed task and ".fcs".
std::string AutoSaveFileName(std::string_view directory, std::string_view task);

// 0 row, 1 column; 2 and 3 the same in meander.
inline std::int32_t WorkingDirectionOf(std::int32_t direction, bool meander) {
    return (direction != 0 ? 1 : 0) + (meander ? 2 : 0);
}

// The recent auto-save directories: "Software\Vebo Halmo Moru GmbH\Ostra\FcsAutoSave",
// "Directory1" (most recent) .. "Directory10", each at most 260 bytes.
inline constexpr std::size_t kRecentDirectoryCount = 10;
inline constexpr std::size_t kRecentDirectoryBytes = 260;
inline constexpr std::string_view kAutoSaveDirectoriesKey =
    "Software\\Vebo Halmo Moru GmbH\\Ostra\\FcsAutoSave";

class CAutoSaveDirectories {
public:
    // Null: the user's registry store.
    explicit CAutoSaveDirectories(std::shared_ptr<platform::RegistryStore> store = nullptr)
        : m_store(std::move(store)) {}
    // Up to the first missing (or overlong) value; empty when the key cannot be opened.
    std::vector<std::string> Read() const;
    // `used` as number 1, then the entries other than it in their order while writes succeed,
    // ten at most; a directory of 260 bytes or more is left out (`used` too: nothing is written).
    // False when the key cannot be opened (nothing is written).
    bool Store(const std::string& used, const std::vector<std::string>& entries) const;

private:
    std::shared_ptr<platform::RegistryStore> m_store;
};

} // namespace fluctor
