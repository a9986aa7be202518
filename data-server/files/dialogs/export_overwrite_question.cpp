// The overwrite question of an export.
#include <data-server/files/dialogs/export_overwrite_question.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>

#include <platform/base/answers.h>

namespace ostra {

// Formats the question around the path and shows it as a yes/no box, where only Yes gives true.
// When the text cannot be formatted, no box is shown and the result of ReportLowMemory becomes the
// answer; a caption that is not found is replaced by an empty one.
bool AskExportOverwrite(const std::string& path) {
    CSafeString text;
    if (!text.FormatResource(StringId::kExportFileExists, path.c_str()))
        return ReportLowMemory();
    const char* caption = FindResourceText(StringId::kExportCaption);
    return ShowMessageText(text.View(), platform::MB_YESNO | platform::MB_ICONEXCLAMATION,
                           caption != nullptr ? caption : "") == platform::IDYES;
}

} // namespace ostra
