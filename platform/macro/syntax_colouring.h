// The colours of the editor's code panes, decided without a window: which stretches of a line
// of source are keywords, strings, comments and numbers, read as the engine's lexer reads them.
//
// Nothing the lexer reads spans lines (a comment ends with its line, " _" continues statements
// only), so a line is coloured on its own and an edit re-colours its own line alone. Only the
// first kMaxColouredColumns code units of a line get spans, so that a pasted line of 100,000
// characters costs the window a bounded number of format ranges.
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

inline constexpr std::size_t kMaxColouredColumns = 4096;

// Fills `spans` (cleared first) with the line's coloured stretches in order, none past
// kMaxColouredColumns.
void colourLine(std::u16string_view line, std::vector<SyntaxSpan>& spans);

// Whether `word` (ASCII letters, any case) is a keyword of the language.
bool isKeyword(std::u16string_view word);

} // namespace platform::macro
