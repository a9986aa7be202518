// The names of the settings that the Tools object keeps under a registry key (the named timer,
// marker and bleach settings), in the order the registry lists them.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <platform/automation/member_info.h>

#include <string>
#include <vector>

namespace kyr710 {

// `keyMember` is the Tools member that names the key (GetTimerKey, ...). Throws
// platform::DispatchException when the Tools object cannot be asked.
std::vector<std::string> StoredSettingNames(const Object& tools,
                                            const platform::MemberInfo& keyMember);

} // namespace kyr710
