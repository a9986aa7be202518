// ServerWindows: the automation server's windows as kyr710 gives them to it, so that the program
// and its process tests start the server alike. The server's boxes (the program's own ServerUi,
// or a test's) are wrapped in its self-closing message window and ratio dialog; its instrument
// dialogs are the Qt ones; once the server runs, the macro host gets its Stop Macros window,
// editor, Macros dialog and host window with the program's About, Boot and Options dialogs.
#pragma once

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/qt_server_ui.h>
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h> // the server's root, which it releases as it goes

#include <memory>

namespace platform {
class RegistryStore;
}

namespace kyr710 {

class ServerWindows {
public:
    // Neither is owned; the server and the boxes must outlive this object.
    ServerWindows(kyr7vba::CKyr7VbaServer& server, kyr7vba::IServerUi& boxes);
    ServerWindows(const ServerWindows&) = delete;
    ServerWindows& operator=(const ServerWindows&) = delete;

    // Starts the server with these windows (null `store`: the user's registry store) and gives
    // its macro host the program's windows; false when the server does not start.
    bool Start(std::shared_ptr<platform::RegistryStore> store = nullptr);

private:
    kyr7vba::CKyr7VbaServer& m_server;
    const kyr7vba::CServerDialogServices m_services;
    kyr7vba::CQtServerUi m_windows;
    kyr7vba::CQtServerDialogs m_dialogs;
};

} // namespace kyr710
