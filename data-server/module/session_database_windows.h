// The windows of a session's image database documents in a program with a display: each
// document in its database window, owned by the host's window when it gave one; the "Open
// Database" and "Create New Database" file dialogs; and copies of image files shown in
// "Copying...".
#pragma once

#include <data-server/module/session_database_set.h>

#include <memory>

namespace ostra {

std::unique_ptr<IDatabaseWindows> MakeSessionDatabaseWindows();

} // namespace ostra
