// Prepares a sandbox so that the mavik started in it boots mode 1 on the simulated instrument:
// its configuration database (a copy of the staged System_Configurations_Simulated.mdb in the
// sandbox's program folder) and the scan-controller board named "simulated" in the registry.
#pragma once

#include <hardware-control/testing/sandbox.h>

#include <filesystem>

namespace mavik::test_support {

// The copied database; empty (and a failed test) when a step fails.
std::filesystem::path ConfigureSimulatedInstrument(const Sandbox& sandbox);

// What the simulated instrument's focus drive does from now on, in a mavik already running too:
// answer as it should, report a move in progress for ever, or take every move and stay. The
// sandbox's registry keeps it; false (and a failed test) when it cannot be written.
enum class SimulatedFocus { Answers, Busy, Stuck };
bool SetSimulatedFocus(SimulatedFocus behaviour);

} // namespace mavik::test_support
