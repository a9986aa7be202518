// Where the guided-mode and dye databases live: "GUIDED" beside the program, or the same folder
// under the per-user data folder when the program folder cannot be written. An existing copy is
// used where it is found (user folder first); a missing one is made where it can be written.
#pragma once

namespace ostra {

class CSafeString;

bool GetGuidedModeDatabaseLocation(CSafeString& out);
bool GetFluorescenceDatabaseLocation(CSafeString& out);

} // namespace ostra
