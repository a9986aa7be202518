// The texts of the recording folder and the report routine that formats them.
#include <data-server/recording/recording_errors.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_rows.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace ostra {

namespace {

struct RecordingString {
    std::uint32_t id;
    const char* text;
};

constexpr RecordingString kTexts[] = {
#define OSTRA_RECORDING_STRING(name, id, text) {id, text},
#include <data-server/recording/recording_strings.def>
#undef OSTRA_RECORDING_STRING
};

static_assert(RowsSortedById<RecordingString>(kTexts),
              "recording_strings.def must be sorted by id without repeats");

const char* localText(std::uint32_t id) {
    return FindRowText<RecordingString>(kTexts, id);
}

} // namespace

// An id present in both tables gives the text of this folder.
const char* RecordingText(std::uint32_t id) {
    if (const char* text = localText(id))
        return text;
    return FindResourceText(id);
}

int ReportRecordingError(ErrorCodeWord code, ...) {
    if (IsQuiet(code))
        return 1;
    // Saved before the calls below, which may overwrite errno.
    const int lastError = errno;
    va_list args;
    va_start(args, code);
    const char* format = localText(StringIdOf(code));
    // A code without a text in this folder goes to the general report with its arguments still
    // unread.
    if (format == nullptr) {
        const int answer = ReportErrorV(code, args);
        va_end(args);
        return answer;
    }
    char buffer[1024];
    // The arguments must match the placeholders of the text. Output longer than 1023 characters is
    // cut, and the buffer stays terminated.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string text(buffer);
    // The system's reason is added on a line of its own, only when the code asks for it and errno
    // was set on entry.
    if (WantsSystemText(code) && lastError != 0) {
        char system[256];
        // This form of strerror_r returns the text, which need not lie in the buffer passed, so
        // the returned pointer is the one to use.
        const char* reason = ::strerror_r(lastError, system, sizeof system);
        if (reason != nullptr)
            text.append("\n").append(reason);
    }
    return ShowErrorText(code, text);
}

} // namespace ostra
