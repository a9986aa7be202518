// The automation server's start and end in its host program.
#include <automation/object-model/application/kyr7vba_server.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/application/external_interface.h>
#include <automation/object-model/application/type_library_names.h>
#include <automation/object-model/root/kyr.h>

#include <platform/automation/class_registry.h>
#include <platform/sync/message_queue.h>

namespace kyr7vba {

// Brings the server up in order of dependence (application, type library names, root, class
// registration) and takes it down in reverse. The members are set only after the last step has
// succeeded, so a set m_application means serving, and a failed start leaves this object idle.
bool CKyr7VbaServer::InitInstance(CKyr7VbaServerHost host) {
    if (host.ui == nullptr || m_application)
        return false;
    auto application =
        CKyr7VbaApp::Create(host.queue != nullptr ? *host.queue : platform::uiQueue());
    if (!application->InitInstance(std::move(host.store), host.ui))
        return false;
    // The class names and constants of the type library in the scope of the projects' code.
    (void)AddTypeLibraryNames(application->ServerMacroHost().names());
    auto root = CKyr::Create(
        {application, host.ui, host.dialogs, nullptr, std::move(host.loadStartupConfiguration)});
    // The application has already started at this point, so this failure and the next must end it
    // before returning.
    if (!root) {
        application->ExitInstance();
        return false;
    }
    // The factory holds its own references to the application and the root; they stay alive with
    // the registration, which is why ExitInstance revokes the class first.
    const auto registered = platform::classRegistry().registerClass(
        kKyr7ApplicationProgId, kKyr7ApplicationClassId, platform::Instancing::MultipleUse,
        [application, root]() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
            return platform::ComPtr<platform::IUnknown>(
                platform::makeCom<CExternalInterface>(application, root));
        });
    if (!registered.ok()) {
        application->ExitInstance();
        return false;
    }
    m_application = std::move(application);
    m_root = std::move(root);
    return true;
}

// A repeated call, such as the destructor's after an explicit end, finds no application and
// returns.
void CKyr7VbaServer::ExitInstance() {
    if (!m_application)
        return;
    (void)platform::classRegistry().revokeClass(kKyr7ApplicationProgId);
    (void)m_root->UnInitialize();
    m_root.reset();
    m_application->ExitInstance();
    m_application.reset();
}

} // namespace kyr7vba
