// Texts of the window toolkit by string-table id: the data server's string table, unless a
// loader is installed (tests, other languages).
#pragma once

#include <data-server/core/string_table.h>

#include <functional>
#include <optional>
#include <string>

namespace ostra {

constexpr unsigned kTextUnableToDetermineValue = StringId::kUnableToDetermineEditValue;
constexpr unsigned kTextValueOutOfRange = StringId::kValueOutOfRange;
constexpr unsigned kTextProductName = StringId::kProductName;

// The text of an id: the installed loader's, else the toolkit's own; "" when neither has it.
std::string LoadUiText(unsigned id);
// Installs the string table's loader (nullopt from it falls back to the toolkit's texts).
void SetUiTextLoader(std::function<std::optional<std::string>(unsigned id)> loader);

} // namespace ostra
