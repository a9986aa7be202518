// Values as recorded macro source writes them: strings as Visual Basic expressions that give
// back exactly the string, and doubles as numbers that read back as the same value.
#pragma once

#include <string>
#include <string_view>

namespace kyr7vba {

// The string between double quotes with its quotes doubled; control characters, which a
// literal cannot hold, are joined in as Chr(n): "a" & Chr(10) & "b". "" for the empty string.
std::string MacroStringLiteral(std::string_view text);

// "%lf" (2.500000) when that reads back as the value, else the shortest text that does, in the
// language's exponent form (4.48E-06).
std::string MacroNumberText(double value);

} // namespace kyr7vba
