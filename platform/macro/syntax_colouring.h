// The colours of the editor's code panes, decided without a window: which stretches of a line
// of source are keywords, strings, comments and numbers.
//
// A line is coloured from the state the line above handed it, and hands on its own: a comment
// that ends in " _" goes on in the next line. Nothing else spans lines. Only the first
// kMaxColouredColumns code units of a line get spans, so that a pasted line of 100,000
// characters costs the window a bounded number of format ranges; the scan that decides the
// state reads the rest without storing anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::macro {

enum class SyntaxKind : std::uint8_t { Keyword, String, Comment, Number };

// A stretch of a line in UTF-16 code units (the editor's text), from `start` on.
struct SyntaxSpan {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    SyntaxKind kind = SyntaxKind::Keyword;
    bool operator==(const SyntaxSpan&) const = default;
};

// What a line hands the next one.
enum class LineState : std::uint8_t {
    Code = 0,
    ContinuedComment = 1, // the line ended inside a comment with " _"
};

inline constexpr std::size_t kMaxColouredColumns = 4096;

// Fills `spans` (cleared first) with the line's coloured stretches in order, none past
// kMaxColouredColumns, and returns the state of the line's end.
LineState colourLine(std::u16string_view line, LineState state, std::vector<SyntaxSpan>& spans);

// Whether `word` (ASCII letters, any case) is a keyword of the language.
bool isKeyword(std::u16string_view word);

} // namespace platform::macro
