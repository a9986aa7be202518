// The check of recording names before they become image file names.
#include <data-server/files/transfer/recording_file_name.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>

#include <platform/base/paths.h>

#include <cstdarg>
#include <string>

namespace ostra {
namespace {

std::string TextOf(ErrorCodeWord code, ...) {
    va_list args;
    va_start(args, code);
    CSafeString text;
    const bool built = FormatErrorText(text, code, args);
    va_end(args);
    return built ? std::string(text.GetString()) : std::string();
}

} // namespace

bool CheckRecordingFileName(const char* name, ErrorCodeWord code) {
    // A name of blanks alone is as empty as none (a database stores an empty text as " ").
    std::string_view checked(name != nullptr ? name : "");
    if (checked.find_first_not_of(' ') == std::string_view::npos)
        checked = {};
    std::string reason;
    if (const platform::Status plain = platform::checkPlainName(checked); !plain)
        reason = plain.message();
    else if (checked.size() > kLongestRecordingFileName)
        reason = "name is longer than " + std::to_string(kLongestRecordingFileName) + " bytes";
    else
        return true;
    std::string text = TextOf(code, name != nullptr ? name : "");
    if (!text.empty())
        text += "\n";
    text += "The recording's " + reason + ".";
    ShowErrorText(code, text);
    return false;
}

} // namespace ostra
