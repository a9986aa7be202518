// Running one Sub of a module file on a host, as the headless runners do: the file read and
// compiled into a project of its own, the Sub named (else the file's first Sub without
// parameters) run, failures told on standard error.
#pragma once

#include <platform/macro/macro_host.h>

#include <string_view>

namespace platform::macro {

// Exit codes of a run.
inline constexpr int kMacroRanExit = 0;
// The Sub ended with a run-time error ("Run-time error 'n': text (in Module.Sub, line l)").
inline constexpr int kMacroRunFailedExit = 1;
// The file could not be read or compiled, or the Sub is missing.
inline constexpr int kMacroNotRunExit = 2;

// Runs `sub` (null or empty: the first Sub without parameters) of the module file on `host`;
// messages other than the run-time error are prefixed with `tool`. Returns the exit code.
int runMacroFile(MacroHost& host, const char* file, const char* sub, std::string_view tool);

} // namespace platform::macro
