// The texts of the format table's messages and their report.
#include <data-server/files/formats/table/format_errors.h>

#include <data-server/core/error_report.h>
#include <data-server/core/text_rows.h>
#include <data-server/files/image-file/image_file_errors.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace ostra {
namespace {

struct FormatString {
    std::uint32_t id;
    const char* text;
};

constexpr FormatString kTexts[] = {
#define OSTRA_FORMAT_STRING(name, id, text) {id, text},
#include <data-server/files/formats/table/format_strings.def>
#undef OSTRA_FORMAT_STRING
};

static_assert(RowsSortedById<FormatString>(kTexts),
              "format_strings.def must be sorted by id without repeats");

} // namespace

const char* FormatText(std::uint32_t id) {
    if (const char* text = FindRowText<FormatString>(kTexts, id))
        return text;
    return ImageFileText(id);
}

bool ReportFormatError(ErrorCodeWord code, const char* argument) {
    const int lastError = errno;
    if (IsQuiet(code))
        return false;
    const char* format = FormatText(StringIdOf(code));
    if (format == nullptr) {
        ReportError(code, argument != nullptr ? argument : "");
        return false;
    }
    // Every text here takes at most the one string argument.
    const char* value = argument != nullptr ? argument : "";
    const int length = std::snprintf(nullptr, 0, format, value);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::snprintf(text.data(), text.size() + 1, format, value);
    // The system's reason goes on a line of its own, as the data server's own reports put it.
    if (WantsSystemText(code) && lastError != 0)
        text += "\n" + std::system_category().message(lastError);
    ShowErrorText(code, text);
    return false;
}

} // namespace ostra
