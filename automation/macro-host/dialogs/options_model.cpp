// The Options dialog's values in the host settings.
#include <automation/macro-host/dialogs/options_model.h>

#include <automation/macro-host/vba_host_settings.h>

#include <charconv>

namespace kyr7vba {

OptionsValues ReadOptions(const CVbaHostSettings& settings) {
    return {settings.GetAutoStart() != 0, settings.GetDontShowLogo() != 0,
            settings.GetDialogDisplayTime()};
}

void WriteOptions(CVbaHostSettings& settings, const OptionsValues& values) {
    settings.SetAutoStart(values.autoStart ? 1 : 0);
    settings.SetDontShowLogo(values.dontShowLogo ? 1 : 0);
    settings.SetDialogDisplayTime(values.dialogDisplayTime);
}

std::optional<std::int32_t> ParseDisplayTime(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace kyr7vba
