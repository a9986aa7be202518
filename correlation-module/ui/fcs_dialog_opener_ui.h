// The module's windows for the document: installs the opener through which FcsDoc runs the
// Method Selection, Beam Path Definition and Carrier Definition dialogs modal over the program.
// A program with windows calls it once at its start.
#pragma once

namespace fluctor {

void InstallFcsDialogs();

} // namespace fluctor
