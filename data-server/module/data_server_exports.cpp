// The entry points of the data server library.
#include <data-server/module/data_server_exports.h>

#include <data-server/core/app_lock.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/session_root_factory.h>
#include <data-server/session/session_root.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/remote/server_registration.h>
#include <platform/sync/report.h>

#include <dlfcn.h>

#include <string>

namespace ostra {

namespace {

// The file of this library (of the program, when linked in statically).
std::string libraryPath() {
    // The address of a function in this very library makes the dynamic linker name the file
    // holding it, so no path has to be configured or passed in.
    Dl_info info{};
    // dladdr returns zero on failure, and the file name can be null even on success; both are
    // tested because building a std::string from null is undefined.
    if (::dladdr(reinterpret_cast<const void*>(&DllRegisterServer), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

// A status that tests true is a success and leaves no entry; a failure is reported with its
// message after the given words, as in "The data server's registration failed: ...".
void logFailure(const platform::Status& status, const char* what) {
    if (!status)
        platform::reportProblem(std::string("The data server's ") + what + ": " + status.message());
}

} // namespace

bool DataServerInitInstance(IDataServerHost* host) {
    return CDataServerApp::Instance().InitInstance(host);
}

int DataServerExitInstance() {
    return CDataServerApp::Instance().ExitInstance();
}

// Three tests must pass before the factory is handed out: the application is initialised, the id
// can be parsed, and it is the document's class id.
CSessionRootFactory* DllGetClassObject(std::string_view classId) {
    CDataServerApp& app = CDataServerApp::Instance();
    // Normalising first lets differently written forms of one id compare equal; the result is
    // empty for text that is no class id, so it is tested before it is dereferenced.
    const auto wanted = platform::normalizeClassId(classId);
    if (!app.IsInitialised() || !wanted || *wanted != kOstraDocumentClassId)
        return nullptr;
    return app.Factory();
}

// Both counts must be zero: a live session root keeps the library loaded even when no application
// lock is held, and the reverse.
bool DllCanUnloadNow() {
    return AppLockCount() == 0 && COstraSessionRoot::LiveCount() == 0;
}

platform::HResult DllRegisterServer() {
    // The status goes to the log and no further, so a caller cannot tell a failed registration
    // from the return value.
    logFailure(platform::remote::registerInprocServer(kOstraDocumentProgId, kOstraDocumentClassId,
                                                      kOstraDocumentName, libraryPath()),
               "registration failed");
    return platform::S_OK;
}

platform::HResult DllUnregisterServer() {
    logFailure(
        platform::remote::unregisterInprocServer(kOstraDocumentProgId, kOstraDocumentClassId),
        "registration could not be removed");
    return platform::S_OK;
}

} // namespace ostra
