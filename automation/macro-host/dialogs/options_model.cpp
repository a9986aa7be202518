// The Options dialog's values in the host settings.
#include <automation/macro-host/dialogs/options_model.h>

#include <automation/macro-host/vba_host_settings.h>

#include <platform/base/cformat.h>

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
    return platform::parseInt32(text);
}

} // namespace kyr7vba
