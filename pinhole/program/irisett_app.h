// The start and end of the pinhole adjustment program `irisett`. Started with "-Automation" or
// "-Embedding" (also after "/") it serves "Irisett.Document" to other processes without a
// window and ends when its last object went; every other start renews the class's registration
// (LocalServer32: this executable) and opens the one fixed window on its document, with the
// data server in this process. SIGINT and SIGTERM close the window as its close box does, after
// a stop request while an adjustment is prepared or runs.
#pragma once

#include <string_view>

namespace irisett {

// "-Automation", "/Embedding" and their kind, in any case.
bool IsAutomationSwitch(std::string_view word);

int IrisettMain(int argc, char** argv);

} // namespace irisett
