// The image databases' texts.
#include <data-server/database/database_texts.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_rows.h>

#include <platform/base/cformat.h>

#include <cstdarg>

namespace ostra {
namespace {

// Finds message texts by number, first in a table built at compile time from database_strings.def,
// then in the data server's string table, and formats them for display. Both variadic functions go
// through ShowFormatted and differ in their result: one gives a constant false, the other the
// answer.
struct DatabaseString {
    std::uint32_t id;
    const char* text;
};

constexpr DatabaseString kTexts[] = {
#define OSTRA_DATABASE_STRING(name, id, text) {id, text},
#include <data-server/database/database_strings.def>
#undef OSTRA_DATABASE_STRING
};

static_assert(RowsSortedById<DatabaseString>(kTexts),
              "database_strings.def must be sorted by id without repeats");

} // namespace

const char* DatabaseText(std::uint32_t id) {
    if (const char* text = FindRowText<DatabaseString>(kTexts, id))
        return text;
    const char* common = FindResourceText(id);
    return common ? common : "";
}

namespace {
int ShowFormatted(ErrorCodeWord code, va_list args) {
    // A quiet code answers 1 before any text is looked up or formatted. A caller that compares the
    // answer with IDYES (6) therefore takes a quiet question as not confirmed.
    if (IsQuiet(code))
        return 1;
        // The formats are this table's own; the arguments never become formats.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const std::string text = platform::formatCv(DatabaseText(StringIdOf(code)), args);
#pragma GCC diagnostic pop
    return ShowErrorText(code, text);
}
} // namespace

bool ReportDatabaseError(ErrorCodeWord code, ...) {
    va_list args;
    va_start(args, code);
    (void)ShowFormatted(code, args);
    // The list is ended before returning, as va_start requires in the same function.
    va_end(args);
    return false;
}

int AskDatabaseQuestion(ErrorCodeWord code, ...) {
    va_list args;
    va_start(args, code);
    const int answer = ShowFormatted(code, args);
    va_end(args);
    return answer;
}

} // namespace ostra
