// The texts of the image databases (database_strings.def) by number, beside the data server's
// string table.
#pragma once

#include <cstdint>

namespace ostra {

namespace DatabaseStringId {
#define OSTRA_DATABASE_STRING(name, id, text) inline constexpr std::uint32_t name = id;
#include <data-server/database/database_strings.def>
#undef OSTRA_DATABASE_STRING
} // namespace DatabaseStringId

// The text of a database string, else of the data server's string table; "" when neither has
// it.
const char* DatabaseText(std::uint32_t id);

} // namespace ostra
