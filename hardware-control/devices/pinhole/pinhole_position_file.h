// The stored-position file of a pinhole: one text line per filter combination with the x, y
// and z servo values adjusted for it. The pinhole adjustment programs read the same file.
//
// Layout (text, one line each, "\n" ended):
//   <filter code> <x value> <y value> <z value>     decimal, single blanks
// A line of four characters or fewer reads as code 0 with values 0 0 0; missing tokens read
// as 0. Lines that are not stored positions are kept as they are when the file is rewritten.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mavik {

struct StoredPinholePosition {
    std::int32_t code = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

// "%d %d %d %d\n".
std::string FormatStoredPosition(const StoredPinholePosition& position);
// One line (without its end) as the file's readers take it.
StoredPinholePosition ParseStoredPosition(std::string_view line);
// The first line of the text whose first token, read as a decimal integer, is `code`.
std::optional<StoredPinholePosition> FindStoredPosition(std::string_view text, std::int32_t code);
// The text with the line of the position's code replaced, or the line appended when there is
// none; every other line stays as it was.
std::string ReplaceStoredPosition(std::string_view text, const StoredPinholePosition& position);

// The file itself. Reading a missing file fails; storing creates it. A store writes the whole
// new text to a temporary file beside the target and renames it over the target, so readers
// see the old or the new file, never a part.
class PinholePositionFile {
public:
    explicit PinholePositionFile(std::filesystem::path path) : m_path(std::move(path)) {}

    const std::filesystem::path& path() const { return m_path; }
    platform::Expected<std::optional<StoredPinholePosition>> Find(std::int32_t code) const;
    platform::Status Store(const StoredPinholePosition& position) const;

private:
    std::filesystem::path m_path;
};

} // namespace mavik
