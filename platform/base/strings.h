// ASCII case folding, case-insensitive comparators and small text helpers for UTF-8 strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Only ASCII letters are folded: names the system compares without case (keys, field names,
// automation members) are ASCII, and folding other bytes would split UTF-8 sequences.
char toLowerAscii(char c);
char toUpperAscii(char c);
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);

bool equalsNoCase(std::string_view a, std::string_view b);
// <0, 0 or >0 as a compares before, equal to or after b, ASCII letters folded to lower case.
int compareNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);
bool endsWithNoCase(std::string_view text, std::string_view suffix);

// Transparent comparator, so std::map<std::string, T, NoCaseLess> can be searched with a
// string_view.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return compareNoCase(a, b) < 0;
    }
};

struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};

struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equalsNoCase(a, b); }
};

// The value 0-15 of an ASCII hexadecimal digit in either case, -1 for any other character.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Blanks are space, tab, CR, LF, vertical tab and form feed.
bool isBlank(char c);
std::string_view trim(std::string_view text);
std::string_view trimLeft(std::string_view text);
std::string_view trimRight(std::string_view text);

// Splits at every separator and keeps empty fields ("a,,b" gives three); an empty text gives
// no fields at all, as VB's Split does.
std::vector<std::string> splitString(std::string_view text, char separator);

std::string joinStrings(const std::vector<std::string>& parts, std::string_view separator);

// Every occurrence of `from` (which must not be empty) replaced by `to`, left to right.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace platform
