// Texts of the window toolkit by string-table id, with a loader that the data server's string
// table can replace.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ostra {

constexpr unsigned kTextUnableToDetermineValue = 102;
constexpr unsigned kTextValueOutOfRange = 0x7032;
constexpr unsigned kTextProductName = 0x7000;

// The text of an id: the installed loader's, else the toolkit's own; "" when neither has it.
std::string LoadUiText(unsigned id);
// Installs the string table's loader (nullopt from it falls back to the toolkit's texts).
void SetUiTextLoader(std::function<std::optional<std::string>(unsigned id)> loader);

} // namespace ostra
