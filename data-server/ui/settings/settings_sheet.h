// The Settings dialog as the options store's options dialog.
#pragma once

namespace ostra {

// Makes COptionsStore::OptionsDialog run the Settings dialog. Until the correlation controller
// can be reached from here, correlation panels are served by an unconnected controller (three
// velocities, no offsets); a request that names a controller also shows the offsets panel.
void RegisterSettingsSheet();

} // namespace ostra
