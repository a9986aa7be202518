// CXString: the text editing and parsing the pinhole adjustment needs, as operations on a
// std::string that edit it in place and return it. Positions are 0-based byte indexes; a start
// position must lie within the text or at its end (one outside finds nothing). Searches compare
// case-sensitively unless their name says otherwise; without case, ASCII letters are folded,
// which leaves UTF-8 sequences whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pinhole {

class CXString : public std::string {
public:
    using std::string::string;
    CXString() = default;
    CXString(std::string text) : std::string(std::move(text)) {}

    // Empty text: no change. A position inside the text inserts before the character there; one
    // at or beyond the end first extends the text with blanks up to it, then appends.
    CXString& InsertAt(std::int32_t position, std::string_view text);
    CXString& InsertAt(std::int32_t position, char character);
    // Removes `count` characters from the position; a negative count, or one beyond the end,
    // takes the rest. A position at or beyond the end (or below 0) changes nothing.
    CXString& DeleteAt(std::int32_t position, std::int32_t count);
    // DeleteAt, then InsertAt at the same position.
    CXString& ReplaceAt(std::int32_t position, std::int32_t count, std::string_view text);
    // Replaces occurrences from left to right, each search resuming behind the inserted text;
    // only the first unless `all`. Returns the number of replacements; an empty old text
    // replaces nothing.
    std::int32_t ReplaceAll(std::string_view oldText, std::string_view newText, bool all);
    std::int32_t ReplaceAllNoCase(std::string_view oldText, std::string_view newText, bool all);
    // Every blank goes.
    CXString& RemoveSpaces();
    // Inserts blanks in front up to the width.
    CXString& PadLeft(std::int32_t width);
    // Appends blanks up to the width; a text of that width or longer stays as it is.
    CXString& PadRight(std::int32_t width);
    // Only blanks (code 32) are removed: tabs and line ends stay, and stop the trimming.
    CXString& TrimLeftSpaces();
    CXString& TrimRightSpaces();
    CXString& TrimSpaces();

    // An empty text is always contained.
    bool Contains(std::string_view text) const;
    // The first occurrence at or after `start`; -1 when none.
    std::int32_t FindCharFrom(char character, std::int32_t start) const;
    std::int32_t FindFrom(std::string_view text, std::int32_t start) const;
    std::int32_t FindNoCase(std::string_view text, std::int32_t start) const;
    // The earlier of the lower- and the upper-case form of the character at or after `start`.
    std::int32_t FindCharNoCase(char character, std::int32_t start) const;
    // The last occurrence beginning at or before `start` (-1, or one beyond the end, means the
    // last character); -1 when none or when either text is empty.
    std::int32_t ReverseFindFrom(std::string_view text, std::int32_t start) const;
    std::int32_t ReverseFindNoCase(std::string_view text, std::int32_t start) const;
    std::int32_t ReverseFindNoCase(char character, std::int32_t start) const;

    // Field n (0-based) of the text cut at every separator; the last field runs to the end, a
    // number beyond it gives the empty text. An empty separator cuts nothing.
    CXString GetField(std::int32_t n, std::string_view separator) const;
    CXString GetFieldByChar(std::int32_t n, char separator) const;
    // The occurrences of the separator plus one (1 for an empty text or an empty separator).
    std::int32_t CountPieces(std::string_view separator) const;
    std::int32_t CountPieces(char separator) const;
    // The text between the (n+1)-th start marker and the first end marker after it; each further
    // start marker is looked for behind the end marker found before. Empty when one is missing.
    CXString Between(std::string_view startMarker, std::string_view endMarker,
                     std::int32_t n) const;
};

// The library's name of the class.
using xString = CXString;

} // namespace pinhole
