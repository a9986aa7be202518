// The program kyr710: one copy per user; the data server and the automation server start in its
// process, then the switchboard connects to them; the program ends from the switchboard (or on
// SIGINT and SIGTERM, which exit as the switchboard's Exit does).
#pragma once

#include <string>

namespace kyr710 {

// The program's exit code: 0 after the switchboard's exit and for a second copy, 1 when a
// server cannot be started or the connection fails.
int Kyr710Main(int argc, char** argv);

// The command line as the switchboard reads it: the arguments left after the platform's own
// switches, joined by blanks.
std::string SwitchboardCommandLine(int argc, const char* const* argv);

} // namespace kyr710
