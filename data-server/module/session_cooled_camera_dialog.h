// The window of the session's cooled-camera dialog, and the beep and wait cursor the camera
// code gives through Qt.
#pragma once

namespace ostra {

class CSessionCommands;

// Gives the session's commands the "Camera" dialog's window; installs the Qt feedback of the
// camera code (once per program).
void InstallSessionCooledCameraDialog(CSessionCommands& commands);

} // namespace ostra
