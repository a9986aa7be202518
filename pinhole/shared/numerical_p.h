// What the numerical module's sources share: the message that goes to the handler.
#pragma once

#include <string_view>

namespace pinhole {

// The text goes to the installed handler, or as a problem line to the log without one.
void ShowMathMessage(std::string_view text);

} // namespace pinhole
