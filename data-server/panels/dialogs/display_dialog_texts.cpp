// The palette and shading-model texts and their report.
#include <data-server/panels/dialogs/display_dialog_texts.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_rows.h>

#include <string>

namespace ostra {
namespace {

// One row pairs a string id with its text; the .def file is expanded into these rows here and into
// the named ids in the header, so both stay in step.
struct DisplayDialogString {
    std::uint32_t id;
    const char* text;
};

constexpr DisplayDialogString kDialogTexts[] = {
#define OSTRA_DIALOG_STRING(name, id, text) {id, text},
#include <data-server/panels/dialogs/display_dialog_strings.def>
#undef OSTRA_DIALOG_STRING
};

// Checked at compile time, so a misplaced or repeated id stops the build.
static_assert(RowsSortedById<DisplayDialogString>(kDialogTexts),
              "display_dialog_strings.def must be sorted by id without repeats");

} // namespace

// This table is searched first, so its text wins where the string table has the same id.
const char* DisplayDialogText(std::uint32_t id) {
    if (const char* text = FindRowText<DisplayDialogString>(kDialogTexts, id))
        return text;
    return FindResourceText(id);
}

// The result is false on both paths, so a failing caller can return it directly.
bool ReportDisplayDialogError(ErrorCodeWord code, std::string_view path) {
    if (IsQuiet(code))
        return false;
    const char* format = DisplayDialogText(StringIdOf(code));
    // A code without a text is still shown, with an empty text.
    std::string text = format ? format : "";
    // Replaced, not formatted: a path may hold a "%" of its own.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, path);
    ShowErrorText(code, text);
    return false;
}

} // namespace ostra
