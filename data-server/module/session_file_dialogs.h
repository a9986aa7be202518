// The file dialogs a session's command executor runs in a program with a display: "Save Image
// and Parameter" for saves that need it, and the import and export dialog, which remember
// their folders in the session's options. The recording windows there also give the pictures
// that exports of window contents write.
#pragma once

namespace ostra {

class COstraSessionRoot;
class CSessionCommands;

// Gives `commands` the dialogs, owned by the host's active window and listing the databases
// that `root` knows, and the recording windows' pictures for exports of window contents.
void InstallSessionFileDialogs(CSessionCommands& commands, COstraSessionRoot& root);
// The correlation documents' Save, export and open dialogs (session_fcs_dialogs.cpp).
void InstallSessionFcsDialogs(CSessionCommands& commands, COstraSessionRoot& root);

} // namespace ostra
