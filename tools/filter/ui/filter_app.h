// The program `filter`: one copy per desktop, the start form on the configuration database the
// registry names, in user mode (no argument) or maintenance mode ("/S" or "/s").
#pragma once

#include <string>

namespace filterdb {

// The command line the program's rules see: the arguments Qt left, joined by one blank, without
// the platform's "-noninteractive" switch.
std::string FilterCommandLine(int argc, const char* const* argv);

// Runs the program; returns its exit code.
int FilterMain(int argc, char** argv);

} // namespace filterdb
