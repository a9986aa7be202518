// A module's source as numbered lines, for edits by whole lines: procedures inserted, removed
// and appended to, and the description line a procedure carries below its header.
//
// Lines are numbered from 1 as the lexer numbers them: "\r\n", "\r" and "\n" each end one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::macro {

class SourceLines {
public:
    explicit SourceLines(std::string_view source);

    int count() const { return static_cast<int>(m_lines.size()); }
    // Line `line`, 1 to count().
    const std::string& at(int line) const;
    // Puts `text` before line `before` (count() + 1 appends).
    void insert(int before, std::string text);
    void erase(int first, int last);
    void replace(int line, std::string text);
    // The last line of the statement that starts on `line`: a line ending in " _" goes on in
    // the next one.
    int statementEnd(int line) const;
    // The lines joined with "\n", each ended by one.
    std::string text() const;

private:
    std::vector<std::string> m_lines;
};

// The description a procedure keeps in its first body line, "'@Description: text": the
// comment travels with the source into files and copies.
std::optional<std::string> descriptionOfLine(std::string_view line);
std::string descriptionLine(std::string_view description);

} // namespace platform::macro
