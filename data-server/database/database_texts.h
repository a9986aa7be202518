// The texts of the image databases (database_strings.def) by number, beside the data server's
// string table.
#pragma once

#include <data-server/core/error_code.h>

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

// Reports the code (see ReportError) with its database text formatted with the arguments (each
// "%s" a text, "%ld" a long); always false, so that a failing operation can return it.
bool ReportDatabaseError(ErrorCodeWord code, ...);
// The same for a question: the button pressed (IDYES 6 ...); 1 when the code is quiet.
int AskDatabaseQuestion(ErrorCodeWord code, ...);

} // namespace ostra
