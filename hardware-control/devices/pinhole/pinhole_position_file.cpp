// The stored-position file of a pinhole.
#include <hardware-control/devices/pinhole/pinhole_position_file.h>

#include <platform/base/cformat.h>
#include <platform/base/paths.h>

#include <charconv>
#include <system_error>

namespace mavik {

namespace {

// Keeps servo positions as text lines keyed by a filter code. Free functions format, parse, find
// and replace lines in a string, and the class adds only the reading and writing of the file
// around them. Finding and replacing share one line walker and compare the whole first token as a
// number, so code 12 never meets the line of 123.
constexpr std::size_t kShortestPositionLine = 5;

// The decimal integer at the start of the text; 0 when there is none.
std::int32_t leadingInteger(std::string_view text) {
    // from_chars takes a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Stays 0 when from_chars finds no digits or the number does not fit. Characters after the
    // digits, such as a "\r", are ignored.
    std::int32_t value = 0;
    (void)std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int32_t firstTokenOf(std::string_view line) {
    return leadingInteger(line.substr(0, line.find(' ')));
}

// Calls `visit(line, end)` for every line of the text: the line without its "\n" and the
// offset just past it.
template <class Visit>
void forEachLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        // A last line without "\n" ends at the text's size, so the ranges start to end cover every
        // byte once.
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string_view line =
            text.substr(start, (newline == std::string_view::npos ? text.size() : newline) - start);
        if (!visit(line, end))
            return;
        start = end;
    }
}

} // namespace

std::string FormatStoredPosition(const StoredPinholePosition& p) {
    return platform::formatC("%d %d %d %d\n", p.code, p.x, p.y, p.z);
}

StoredPinholePosition ParseStoredPosition(std::string_view line) {
    StoredPinholePosition position;
    // The length decides before any token is read: "7 1" gives code 0, not 7.
    if (line.size() < kShortestPositionLine)
        return position;
    std::int32_t* fields[] = {&position.code, &position.x, &position.y, &position.z};
    std::size_t at = 0;
    for (std::int32_t* field : fields) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        if (at >= line.size())
            break;
        const std::size_t end = line.find_first_of(" \t", at);
        *field = leadingInteger(line.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return position;
}

std::optional<StoredPinholePosition> FindStoredPosition(std::string_view text, std::int32_t code) {
    std::optional<StoredPinholePosition> found;
    forEachLine(text, [&](std::string_view line, std::size_t) {
        if (line.empty() || firstTokenOf(line) != code)
            return true;
        found = ParseStoredPosition(line);
        // The parser returns code 0 for a line under five characters, so the code that matched is
        // put back: "7 1" found by 7 keeps 7.
        found->code = code;
        return false;
    });
    return found;
}

std::string ReplaceStoredPosition(std::string_view text, const StoredPinholePosition& position) {
    const std::string replacement = FormatStoredPosition(position);
    std::string result;
    result.reserve(text.size() + replacement.size() + 1);
    bool replaced = false;
    std::size_t start = 0;
    forEachLine(text, [&](std::string_view line, std::size_t end) {
        // Does not stop at the first match: every line with this code becomes the replacement.
        if (!line.empty() && firstTokenOf(line) == position.code) {
            result += replacement;
            replaced = true;
        } else {
            // Copied from the text, not from the line, so that its own ending, "\r\n" or none,
            // survives.
            result.append(text.substr(start, end - start));
        }
        start = end;
        return true;
    });
    if (!replaced) {
        // Without this the new line would run on from an unended last one.
        if (!result.empty() && result.back() != '\n')
            result += '\n';
        result += replacement;
    }
    return result;
}

platform::Expected<std::optional<StoredPinholePosition>>
PinholePositionFile::Find(std::int32_t code) const {
    auto text = platform::readWholeFile(m_path);
    // A failed read is an error; a file that lacks the code is a success holding an empty
    // optional.
    if (!text)
        return text.error();
    return FindStoredPosition(text.value(), code);
}

platform::Status PinholePositionFile::Store(const StoredPinholePosition& position) const {
    std::string text;
    std::error_code error;
    if (std::filesystem::exists(m_path, error)) {
        auto read = platform::readWholeFile(m_path);
        // Leaves before the write, so an existing file that can't be read is not replaced by one
        // with a single line.
        if (!read)
            return read.status();
        text = std::move(read.value());
    }
    return platform::writeFileAtomically(m_path, ReplaceStoredPosition(text, position));
}

} // namespace mavik
