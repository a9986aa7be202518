// A module's source as numbered lines.
#include <platform/macro/source_lines.h>

#include <cassert>

namespace platform::macro {

namespace {

// Splits source text into lines without their terminators, edits them by 1-based number and joins
// them again with "\n". The marker is shared by descriptionOfLine and descriptionLine, so that
// what one writes the other reads; its closing space is part of the match.
constexpr std::string_view kDescriptionMarker = "'@Description: ";

} // namespace

SourceLines::SourceLines(std::string_view source) {
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < source.size()) {
        const char c = source[at];
        if (c != '\r' && c != '\n') {
            ++at;
            continue;
        }
        m_lines.emplace_back(source.substr(start, at - start));
        // "\r\n" is stepped over as one terminator; taken singly, it would add an empty line and
        // shift every later number.
        at += (c == '\r' && at + 1 < source.size() && source[at + 1] == '\n') ? 2 : 1;
        start = at;
    }
    // A final terminator opens no further line: "a\nb\n" and "a\nb" both give two lines, and an
    // empty source gives none.
    if (start < source.size()) {
        m_lines.emplace_back(source.substr(start));
    }
}

const std::string& SourceLines::at(int line) const {
    assert(line >= 1 && line <= count() && "line outside the source");
    return m_lines[static_cast<std::size_t>(line - 1)];
}

void SourceLines::insert(int before, std::string text) {
    assert(before >= 1 && before <= count() + 1 && "insertion point outside the source");
    m_lines.insert(m_lines.begin() + (before - 1), std::move(text));
}

void SourceLines::erase(int first, int last) {
    assert(first >= 1 && first <= last && last <= count() && "lines outside the source");
    // The end iterator is exclusive, so `last` without the -1 removes that line as well.
    m_lines.erase(m_lines.begin() + (first - 1), m_lines.begin() + last);
}

void SourceLines::replace(int line, std::string text) {
    assert(line >= 1 && line <= count() && "line outside the source");
    m_lines[static_cast<std::size_t>(line - 1)] = std::move(text);
}

int SourceLines::statementEnd(int line) const {
    // The count check keeps a continuation on the last line from reading past the end.
    while (line < count() && at(line).ends_with(" _")) {
        ++line;
    }
    return line;
}

std::string SourceLines::text() const {
    std::string out;
    for (const std::string& line : m_lines) {
        out += line;
        out += '\n';
    }
    return out;
}

std::optional<std::string> descriptionOfLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    // A marker followed by nothing yields an empty description, not nullopt.
    if (first == std::string_view::npos || !line.substr(first).starts_with(kDescriptionMarker)) {
        return std::nullopt;
    }
    return std::string(line.substr(first + kDescriptionMarker.size()));
}

std::string descriptionLine(std::string_view description) {
    return "\t" + std::string(kDescriptionMarker) + std::string(description);
}

} // namespace platform::macro
