// The session's "Camera" window: made on IOstra.CameraDialog, kept in the session's list of
// modeless dialogs until the user or the session closes it, grabbing through the session.
#pragma once

namespace ostra {

class COstraSessionRoot;
class CSessionCommands;

void InstallSessionCameraDialog(CSessionCommands& commands, COstraSessionRoot& root);

} // namespace ostra
