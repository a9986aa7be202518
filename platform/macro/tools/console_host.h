// The macro host of a headless run: Debug.Print goes to standard output, message and input
// boxes take their preset answer (the default button, the default text) and are logged to
// standard error.
#pragma once

#include <platform/macro/macro_host.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform::macro {

class ConsoleHost : public MacroHost {
public:
    ConsoleHost(std::FILE* out, std::FILE* log) : m_out(out), m_log(log) {}

    void debugPrint(std::string_view line) override;
    std::int32_t msgBox(std::string_view prompt, std::int32_t buttons,
                        std::string_view title) override;
    std::string inputBox(std::string_view prompt, std::string_view title,
                         std::string_view defaultText) override;

private:
    std::FILE* m_out;
    std::FILE* m_log;
};

// The answer of a message box's default button: the button set and the default-button
// choice of `buttons` (vbYesNo + vbDefaultButton2 gives vbNo).
std::int32_t defaultButtonAnswer(std::int32_t buttons);

} // namespace platform::macro
