// The version line and the captions of the program's windows, built from the system's display
// name. Until the captions are read from the system information the name is "KYR 710".
#pragma once

#include <string>

namespace kyr710 {

std::string SystemDisplayName();
// "<product text>KYR 710      Version  <major>.<minor>  SP2"
std::string VersionText(const std::string& productText);
// "KYR 710  Switchboard"
std::string SwitchboardCaption();
// The expert and correlation main windows' caption.
std::string MainWindowCaption(bool correlationOnly);

} // namespace kyr710
