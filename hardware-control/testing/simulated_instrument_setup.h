// Prepares a sandbox so that the mavik started in it boots mode 1 on the simulated instrument:
// its configuration database (a copy of the staged System_Configurations_Simulated.mdb in the
// sandbox's program folder) and the scan-controller board named "simulated" in the registry.
#pragma once

#include <hardware-control/testing/sandbox.h>

#include <filesystem>

namespace mavik::test_support {

// The copied database; empty (and a failed test) when a step fails.
std::filesystem::path ConfigureSimulatedInstrument(const Sandbox& sandbox);

} // namespace mavik::test_support
