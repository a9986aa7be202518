// The version line and the window captions.
#include <user-interface/shell/version_texts.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_info_rows.h>

#include <platform/base/version.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;

// The two leading spaces belong to the text, so it is appended without a separator. After the " "
// of the correlation caption this gives three spaces.
constexpr const char* kServicePack = "  SP2";

// The leading number of `text` from `at` on, and where it ends; 0 when there is none.
int NumberAt(std::string_view text, std::size_t& at) {
    int value = 0;
    // The limit keeps the pointer inside the text when `at` lies beyond its end.
    const char* first = text.data() + std::min(at, text.size());
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // With no digits the end is where the search began, so `at` stays put. A number too large for
    // int is skipped over but counts as 0.
    at = static_cast<std::size_t>(end - text.data());
    return error == std::errc() ? value : 0;
}

} // namespace

std::string DisplayNameOf(const std::string& systemVersion) {
    return systemVersion == "KYR710" ? "KYR 710" : systemVersion;
}

ProgramVersion SuiteProgramVersion() {
    const std::string_view text = platform::suiteVersion();
    ProgramVersion version;
    std::size_t at = 0;
    // Each pass reads one number and steps over one dot, so "7.10.2" gives 7, 10 and 2. Parts that
    // are absent become 0: "7.1" gives 7, 1 and 0.
    for (int* part : {&version.major, &version.minor, &version.revision}) {
        *part = NumberAt(text, at);
        if (at < text.size() && text[at] == '.')
            ++at;
    }
    return version;
}

std::string ProgramMajorMinor() {
    const ProgramVersion version = SuiteProgramVersion();
    // Built from the numbers and not cut from the text, so "7.01.3" becomes "7.1".
    return std::to_string(version.major) + "." + std::to_string(version.minor);
}

std::string SystemDisplayName(const Object& info) {
    // Without the system information the name is not known.
    if (!info)
        return {};
    return DisplayNameOf(Call<IKyr7Info::SystemVersion>(info));
}

std::string VersionText(const Object& info, const std::string& productText) {
    return productText + SystemDisplayName(info) + "      Version  " + ProgramMajorMinor() +
           kServicePack;
}

std::string AboutVersionText(const Object& info, const std::string& productText) {
    return VersionText(info, productText);
}

std::string SwitchboardCaption(const Object& info) {
    return SystemDisplayName(info) + "  Switchboard";
}

std::string MainWindowCaption(const Object& info) {
    // IsKYR is asked only when IsFCS is true. A system with both instruments gets the Expert Mode
    // caption.
    const bool correlationOnly = Call<IKyr7Info::IsFCS>(info) && !Call<IKyr7Info::IsKYR>(info);
    return SystemDisplayName(info) + (correlationOnly ? " " : "  - Expert Mode") + kServicePack;
}

std::string AboutCaption(const Object& info) {
    return "About " + SystemDisplayName(info) + kServicePack;
}

} // namespace kyr710
