// The About window's list of versions, built without the window: one line per software component
// and per unit of the instrument, each a label padded to 17 characters, two tabs and the value;
// the signal processor's version may take several lines, the later ones under the first value.
// The members that ask the server throw platform::DispatchException (a run-time error), except
// the correlation module's, whose failure only drops its line.
#pragma once

#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/version_texts.h>

#include <string>
#include <string_view>
#include <vector>

namespace kyr710 {

// `label` (padded as the list has it), two tabs and `value`.
std::string AboutLine(std::string_view label, std::string_view value);
// "3.02.29" for 3, 2 and 29, then three blanks and the stand's subtype.
std::string UserInterfaceVersion(const ProgramVersion& version, std::string_view standSubType);
// The signal processor's lines: one per part of `text` before a CR; an LF after a CR belongs to
// it, and a CR that ends the text adds no empty line. The first line has the label, the others
// three tabs.
std::vector<std::string> DspVersionLines(std::string_view text);

// Every line in the list's order.
std::vector<std::string> AboutListLines(const ShellState& state, const ProgramVersion& version);

} // namespace kyr710
