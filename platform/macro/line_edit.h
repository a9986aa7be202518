// How an edit of a module's text moves its lines, so that what is kept per line (break points)
// stays with the line it was set on when lines are typed, pasted or removed above it.
//
// Lines are numbered from 1; "\r\n", "\r" and "\n" each end one, and a text of n line breaks
// has n + 1 lines (the last may be empty).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace platform::macro {

// One edit of a text by lines: starting on line `line` (at its first column or not),
// `removedBreaks` line breaks went and `insertedBreaks` came. `tailKept`: the last old line the
// edit touched keeps text after the edit (only read when line breaks were removed).
struct LineEdit {
    int line = 1;
    bool atLineStart = false;
    int removedBreaks = 0;
    int insertedBreaks = 0;
    bool tailKept = false;
};

// Where `lines` are after the edit, sorted and each once. A line keeps its number above the
// edit and shifts below it; a line the edit touched follows the part of its text that stays (the
// start of the line, else its end), and goes when none of its text stays.
std::vector<int> followEdit(std::span<const int> lines, const LineEdit& edit);

// The edit that replaces `removed` characters at `position` of `before` by `inserted`
// (position and count clamped to the text).
LineEdit lineEditAt(std::string_view before, std::size_t position, std::size_t removed,
                    std::string_view inserted);

// The one edit that turns `before` into `after`: what lies between their common start and
// their common end.
LineEdit lineEditBetween(std::string_view before, std::string_view after);

// The number of lines of a text.
int lineCount(std::string_view text);

// Sets or clears `line` among the sorted `lines`: true when it is set now.
bool toggleLine(std::vector<int>& lines, int line);

} // namespace platform::macro
