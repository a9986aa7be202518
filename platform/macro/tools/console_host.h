// The macro host of a headless run: Debug.Print goes to standard output, message and input
// boxes take their preset answer (the default button, the default text) and are logged to
// standard error, and SIGINT or SIGTERM is its Stop button.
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
    // True once a stop signal came (installStopSignals).
    bool stopRequested() override;
    std::size_t memoryBudget() const override { return m_memoryBudget; }
    void setMemoryBudget(std::size_t bytes) { m_memoryBudget = bytes; }

private:
    std::FILE* m_out;
    std::FILE* m_log;
    std::size_t m_memoryBudget = kDefaultMemoryBudget;
};

// Makes SIGINT and SIGTERM the Stop button of the process's console hosts: the run ends with
// error 18 a few statements later, as from a Stop button. A second signal ends the process at
// once.
void installStopSignals();

// The answer of a message box's default button: the button set and the default-button
// choice of `buttons` (vbYesNo + vbDefaultButton2 gives vbNo).
std::int32_t defaultButtonAnswer(std::int32_t buttons);

} // namespace platform::macro
