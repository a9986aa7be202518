// Reading the answers of the focus stands that are not plain numbers: the status word of the
// motor focus, and the position and motion answers of the "RADedover" stand.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mavik::focus_answer {

// The status answer of "Zm1\r": one decimal number from the third character on (the first
// two are the link's prefix). Empty when no number follows.
std::optional<std::int32_t> StatusWord(std::string_view answer);

// The position answer of "#1?P", "...P<W>.<FF>": the position in motor steps is
// -(W x 50 + FF), W the signed number between "P" and ".", FF the last two characters.
// Empty for an answer without that shape.
std::optional<std::int32_t> FsPosition(std::string_view answer);

// The motion word of a "#1?Z" answer: 1 when it holds "M", plus 2 when an "E" is followed by
// "+", plus 4 when an "E" is followed by "-".
std::int32_t FsMotionWord(std::string_view answer);

} // namespace mavik::focus_answer
