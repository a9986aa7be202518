// The entries of the acquisition forms' trigger lists: the nothing string first ("None", from the
// automation server's constants), then the hardware's input or output trigger names.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <string>
#include <vector>

namespace kyr710 {

enum class TriggerKind : std::uint8_t { Input, Output };

// Throws platform::DispatchException when the constants cannot be read; without the trigger
// list (no hardware) only the nothing string is offered.
std::vector<std::string> TriggerListEntries(const ShellState& state, TriggerKind kind);
// IKyr7Constants.GetNothingString.
std::string NothingString(const ShellState& state);

} // namespace kyr710
