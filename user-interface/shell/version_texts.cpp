// The version line and the window captions.
#include <user-interface/shell/version_texts.h>

#include <platform/base/version.h>

#include <string_view>

namespace kyr710 {
namespace {

// "major.minor" of the suite's "major.minor.patch".
std::string MajorMinor() {
    const std::string_view version = platform::suiteVersion();
    const auto firstDot = version.find('.');
    const auto secondDot = version.find('.', firstDot == std::string_view::npos ? 0 : firstDot + 1);
    return std::string(version.substr(0, secondDot));
}

} // namespace

std::string SystemDisplayName() {
    return "KYR 710";
}

std::string VersionText(const std::string& productText) {
    return productText + SystemDisplayName() + "      Version  " + MajorMinor() + "  SP2";
}

std::string SwitchboardCaption() {
    return SystemDisplayName() + "  Switchboard";
}

std::string MainWindowCaption(bool correlationOnly) {
    return SystemDisplayName() + (correlationOnly ? " " : "  - Expert Mode") + "  SP2";
}

} // namespace kyr710
