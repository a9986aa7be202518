// The texts of the own image file and their report.
#include <data-server/files/image-file/image_file_errors.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_rows.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace ostra {
namespace {

// Turns an error code word into a message. A quiet code returns 1 at once; otherwise the code's
// string id is looked up in the sorted table here and then in the resource texts. The file name
// and, where the code asks for it, the system's reason are filled in before the text is shown.
struct ImageFileString {
    std::uint32_t id;
    const char* text;
};

constexpr ImageFileString kTexts[] = {
#define OSTRA_IMAGE_FILE_STRING(name, id, text) {id, text},
#include <data-server/files/image-file/image_file_strings.def>
#undef OSTRA_IMAGE_FILE_STRING
};

static_assert(RowsSortedById<ImageFileString>(kTexts),
              "image_file_strings.def must be sorted by id without repeats");

} // namespace

const char* ImageFileText(std::uint32_t id) {
    if (const char* text = FindRowText<ImageFileString>(kTexts, id))
        return text;
    return FindResourceText(id);
}

int ReportImageFileError(ErrorCodeWord code, const char* fileName) {
    if (IsQuiet(code))
        return 1;
    // Saved before the lookup and the string work, which may change errno.
    const int lastError = errno;
    const char* format = ImageFileText(StringIdOf(code));
    if (format == nullptr)
        return ReportError(code, fileName != nullptr ? fileName : "");
    // The formats take at most the one file name.
    const std::string name = fileName != nullptr ? fileName : "";
    std::string formatted;
    for (const char* p = format; *p != '\0'; ++p) {
        // At a lone % at the end, p[1] is the terminating zero, so the % is copied like other
        // characters.
        if (p[0] == '%' && p[1] == 's') {
            formatted += name;
            ++p;
        } else {
            formatted += *p;
        }
    }
    if (WantsSystemText(code) && lastError != 0) {
        char system[256];
        const char* reason = ::strerror_r(lastError, system, sizeof system);
        if (reason != nullptr)
            formatted.append("\n").append(reason);
    }
    return ShowErrorText(code, formatted);
}

} // namespace ostra
