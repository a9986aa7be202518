// The names of the database engine's field-type and query-type codes.
#pragma once

#include <cstdint>
#include <string_view>

namespace irisett {

// 1 "Bool", 2 "Byte", 3 "Integer", 4 "Long", 5 "Currency", 6 "Single", 7 "Double", 8 "Date",
// 10 "Text", 11 "Long Binary", 12 "Memo", 15 "GUID"; any other code "Unknown".
std::string_view FieldTypeName(std::int32_t code);
// 0 "Select", 16 "Crosstab", 32 "Delete", 48 "Update", 64 "Append", 80 "MakeTable", 96 "DDL",
// 112 "SQLPassThrough", 128 "Set Operation", 144 "SPTBulk", 240 "Action"; else "Unknown".
std::string_view QueryTypeName(std::int32_t code);

} // namespace irisett
