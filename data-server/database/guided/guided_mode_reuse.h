// Scanning with a stored guided-mode method: its parameters become the session's live scan
// set-up, except for the objective, which stays the one in use.
#pragma once

#include <cstdint>

namespace ostra {

class CGuidedModeDatabase;
class COleRecording;

// Copies method `id` into the live recording, puts the objective it had back and resends the
// whole tree to the hardware. False (the live recording untouched) when the method cannot be
// loaded.
bool ReuseFromGuidedMode(CGuidedModeDatabase& database, COleRecording& live, std::int32_t id);

} // namespace ostra
