// The tool bars' bitmap resources: registered with the platform's picture table when the library
// loads, so that bars and strips load them by id.
#pragma once

namespace ostra {

// Registers every picture; returns how many were registered.
int RegisterPanelBitmaps();
// Registers them unless that was done (at load); the controls call it as they are made, which also
// keeps the registration in every program that uses them.
void EnsurePanelBitmaps();

} // namespace ostra
