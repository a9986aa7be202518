// WindowPos for the forms: a form opens where its user left it, under its own name (the form's
// object name), on the desktop that all screens make up. A failing restore or save changes
// nothing and says nothing.
#pragma once

#include <user-interface/shell/shell_state.h>

namespace platform {
class Form;
}

namespace kyr710 {

void RestoreFormPosition(platform::Form& form, const ShellState& state);
// Only a form in its normal state is stored; a minimised or maximised one keeps its stored place.
void SaveFormPosition(const platform::Form& form, const ShellState& state);

} // namespace kyr710
