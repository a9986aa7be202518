// The entry a combo box selects for a text, as the forms choose entries by their text.
#pragma once

#include <span>
#include <string>

namespace kyr710 {

// The index of the first entry equal to `text`; 0 when none is and the list is not empty; -1 for
// an empty list.
int SelectComboIndex(std::span<const std::string> entries, const std::string& text);

} // namespace kyr710
