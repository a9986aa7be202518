// The texts of the printing code: its own table first, then the data server's string table.
#pragma once

#include <cstdint>

namespace ostra {

namespace PrintStringId {
#define OSTRA_PRINT_STRING(name, id, text) inline constexpr std::int32_t name = id;
#include <data-server/printing/print_strings.def>
#undef OSTRA_PRINT_STRING
} // namespace PrintStringId

// Null when neither table has the id.
const char* PrintText(std::int32_t id);

} // namespace ostra
