// The application object of the pinhole adjustment library.
#include <pinhole/library/tolven_app.h>

#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tolven_doc.h>
#include <pinhole/library/tolven_registration.h>
#include <pinhole/library/tolven_shell.h>
#include <pinhole/shared/numerical.h>

#include <platform/automation/class_registry.h>
#include <platform/sync/report.h>

namespace tolven {

namespace {

constexpr const char* kProfileKey = "Vebo Halmo Moru GmbH";

// Serves as the factory callback of the class registry: each request makes a new CTolvenDoc, so
// clients do not share a document's call state.
platform::Expected<platform::ComPtr<platform::IUnknown>> NewDocument() {
    return platform::ComPtr<platform::IUnknown>(platform::makeCom<CTolvenDoc>());
}

} // namespace

CTolvenApp& CTolvenApp::Instance() {
    // Never destroyed: the class registry may call into the library until the process ends.
    static CTolvenApp* const app = new CTolvenApp;
    return *app;
}

// The two steps that can fail the start come first, the class and then the frame. A failed
// registration leaves nothing to undo, while a failed frame has to take the class back.
bool CTolvenApp::InitInstance(ITolvenShell& shell) {
    if (IsInitialised())
        return true;
    m_registryKey = kProfileKey;
    platform::Status registered =
        platform::classRegistry().registerClass(kTolvenDocumentProgId, kTolvenDocumentClassId,
                                                platform::Instancing::MultipleUse, &NewDocument);
    if (!registered) {
        platform::reportProblem("Tolven: the class factory cannot be registered: " +
                                registered.message());
        return false;
    }
    if (!shell.CreateMainFrame()) {
        (void)platform::classRegistry().revokeClass(kTolvenDocumentClassId);
        return false;
    }
    // IsInitialised tests this pointer, so it is set only once the class and the frame both exist.
    m_shell = &shell;
    // The handler keeps a reference to the shell, which must therefore live until ExitInstance
    // replaces the handler with an empty one.
    pinhole::SetMathMessageHandler(
        [&shell](std::string_view text) { shell.ShowMathMessage(text); });
    shell.CallOnQuit([this] { (void)ExitInstance(); });
    // Renewed on every start, so that the registration follows the library wherever it is.
    if (platform::Status written = RegisterTolvenServer(LibraryPath()); !written)
        platform::reportProblem("Tolven: the registration cannot be written: " + written.message());
    // A registration that cannot be written is reported but does not fail the start.
    return true;
}

int CTolvenApp::ExitInstance() {
    if (!IsInitialised())
        return 0;
    // The frame goes while m_shell still points to the shell; clearing the pointer last makes a
    // second call return at once.
    m_shell->DestroyMainFrame();
    (void)pinhole::SetMathMessageHandler({});
    (void)platform::classRegistry().revokeClass(kTolvenDocumentClassId);
    m_shell = nullptr;
    return 0;
}

} // namespace tolven
