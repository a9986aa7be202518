// The Options dialog's values: macro autostart, the logo switch and how long the self-closing
// message window stays open, read from and written to the macro host's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kyr7vba {

class CVbaHostSettings;

struct OptionsValues {
    bool autoStart = false;
    bool dontShowLogo = false;
    std::int32_t dialogDisplayTime = 0; // seconds; any whole number is kept
};

OptionsValues ReadOptions(const CVbaHostSettings& settings);
void WriteOptions(CVbaHostSettings& settings, const OptionsValues& values);

// The display time field: a whole number in the 32-bit range, blanks around it allowed; none
// for anything else.
std::optional<std::int32_t> ParseDisplayTime(std::string_view text);

} // namespace kyr7vba
