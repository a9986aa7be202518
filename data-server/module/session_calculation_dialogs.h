// The windows of the session's calculation dialogs: ratio, arithmetic, filter and channel copy.
#pragma once

namespace ostra {

class CSessionCommands;

// Gives the session's commands the modal and modeless calculation windows and the frame
// windows of its recordings.
void InstallSessionCalculationDialogs(CSessionCommands& commands);

} // namespace ostra
