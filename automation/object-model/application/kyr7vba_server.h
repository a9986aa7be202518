// CKyr7VbaServer: the automation server as its host program loads it: the application object,
// the process's one root object, and "Kyr7Vba.Application" registered so that every creation
// request makes a new entry object on them.
//
// States: idle --InitInstance--> serving --ExitInstance--> idle. Serving, the class is
// registered and the root exists; ExitInstance revokes the class and lets the root's
// connections go before the application ends. User-interface thread only.
#pragma once

#include <automation/object-model/root/kyr_links.h>

#include <platform/automation/unknown.h>

#include <memory>

namespace platform {
class MessageQueue;
class RegistryStore;
} // namespace platform

namespace kyr7vba {

class CKyr;
class IServerDialogs;

struct CKyr7VbaServerHost {
    IServerUi* ui = nullptr;
    // Null: the server's dialogs do not open.
    IServerDialogs* dialogs = nullptr;
    StartupConfigurationLoader loadStartupConfiguration;
    // Null: the user's registry store.
    std::shared_ptr<platform::RegistryStore> store;
    // Null: the queue of the user-interface thread.
    platform::MessageQueue* queue = nullptr;
};

class CKyr7VbaServer {
public:
    CKyr7VbaServer() = default;
    CKyr7VbaServer(const CKyr7VbaServer&) = delete;
    CKyr7VbaServer& operator=(const CKyr7VbaServer&) = delete;
    ~CKyr7VbaServer() { ExitInstance(); }

    // False without a user interface, while serving, or when the class is registered already.
    bool InitInstance(CKyr7VbaServerHost host);
    void ExitInstance();

    const std::shared_ptr<CKyr7VbaApp>& Application() const { return m_application; }
    const platform::ComPtr<CKyr>& Root() const { return m_root; }

private:
    std::shared_ptr<CKyr7VbaApp> m_application;
    platform::ComPtr<CKyr> m_root;
};

} // namespace kyr7vba
