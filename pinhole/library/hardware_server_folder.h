// The folder of the hardware control program, found through its registration as the local
// server of "Mavik.Document": the registered command up to and including its last "/" or "\".
#pragma once

#include <string>

namespace tolven {

// Empty when the class or its local server is not registered or cannot be read, or the command
// holds no separator. Switches after the program are part of the command, so a separator inside
// them ends the folder there.
std::string GetHardwareServerFolder();

} // namespace tolven
