// The names the configuration database access puts into SQL text, checked before they go there:
// no outside text ever becomes SQL. Values are always bound.
#pragma once

#include <string>
#include <string_view>

namespace irisett {

// A table or field name to go between brackets: not empty, and without "]", ";" or a control
// character.
bool IsPlainName(std::string_view name);
// "[" + name + "]" of a plain name.
std::string Bracketed(std::string_view name);
// A column list: "*", or names separated by commas, each a bracketed plain name or letters,
// digits and "_", with blanks around them.
bool IsColumnList(std::string_view fields);

} // namespace irisett
