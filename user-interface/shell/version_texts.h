// Version: the system's display name, the version line and the captions of the program's
// windows, built from the system information (IKyr7Info). The members that ask the server may
// throw platform::DispatchException (a run-time error).
#pragma once

#include <user-interface/shell/shell_state.h>

#include <string>

namespace kyr710 {

// The program's own version numbers: the suite's version "major.minor.revision".
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};
ProgramVersion SuiteProgramVersion();

// The system name as windows show it: "KYR710" becomes "KYR 710", any other stays as it is.
std::string DisplayNameOf(const std::string& systemVersion);
// "major.minor" of the program's version, without leading zeros.
std::string ProgramMajorMinor();

// Empty while `info` is not set.
std::string SystemDisplayName(const Object& info);
// "<product text><name>      Version  <major>.<minor>  SP2"; the About window's is the same.
std::string VersionText(const Object& info, const std::string& productText);
std::string AboutVersionText(const Object& info, const std::string& productText);
// "<name>  Switchboard"
std::string SwitchboardCaption(const Object& info);
// The expert and correlation main windows' caption: "<name>  - Expert Mode  SP2", on a system
// with only the correlation instrument "<name>   SP2".
std::string MainWindowCaption(const Object& info);
// "About <name>  SP2"
std::string AboutCaption(const Object& info);

} // namespace kyr710
