// The entries of libtolven.
#include <pinhole/library/tolven_exports.h>

#include <pinhole/engine/adjust_host.h>
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tolven_app.h>
#include <pinhole/library/tolven_doc.h>
#include <pinhole/library/tolven_registration.h>
#include <pinhole/library/ui/qt_adjust_host.h>
#include <pinhole/library/ui/qt_shell.h>

#include <platform/automation/class_registry.h>
#include <platform/sync/report.h>

#include <exception>
#include <string>

namespace {

// Answers a host's four requests: to start the library for a class id, to say whether it can be
// unloaded, and to write or remove its registration. Each entry runs its body through Guarded,
// which turns a thrown exception into a report and E_UNEXPECTED. A registration failure that comes
// back as a Status goes through LogFailure instead, so it is reported while the entry still
// returns S_OK.
void LogFailure(const platform::Status& status, const char* what) {
    if (!status)
        platform::reportProblem(std::string("Tolven: ") + what + ": " + status.message());
}

// No exception leaves an entry: a failure becomes its code.
template <class F>
platform::HResult Guarded(const char* entry, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        platform::reportProblem(std::string("Tolven: ") + entry + " failed: " + e.what());
    } catch (...) {
        platform::reportProblem(std::string("Tolven: ") + entry + " failed");
    }
    // Reached only after a catch, as a body that ends normally has returned its own code from
    // inside the try.
    return platform::E_UNEXPECTED;
}

} // namespace

extern "C" {

platform::HResult DllGetClassObject(const char* classId) {
    return Guarded("DllGetClassObject", [&] {
        // A null id becomes an empty text first, and a text that yields no class id is refused
        // just like the id of another class.
        const auto wanted = platform::normalizeClassId(classId != nullptr ? classId : "");
        if (!wanted || *wanted != tolven::kTolvenDocumentClassId)
            return platform::CLASS_E_CLASSNOTAVAILABLE;
        // The id is checked before this, so a request for another class starts nothing.
        if (!tolven::CTolvenApp::Instance().InitInstance(tolven::CQtShell::Instance()))
            return platform::E_FAIL;
        pinhole::InstallAdjustHost(&tolven::CQtAdjustHost::Instance());
        return platform::S_OK;
    });
}

platform::HResult DllCanUnloadNow() {
    return Guarded("DllCanUnloadNow", [] {
        // Either one holds the library: one live document and no locks still gives S_FALSE, and
        // only zero of both gives S_OK.
        const bool held =
            tolven::CTolvenDoc::LiveCount() > 0 || platform::classRegistry().lockCount() > 0;
        return held ? platform::S_FALSE : platform::S_OK;
    });
}

platform::HResult DllRegisterServer() {
    return Guarded("DllRegisterServer", [] {
        LogFailure(tolven::RegisterTolvenServer(tolven::LibraryPath()),
                   "the registration cannot be written");
        return platform::S_OK;
    });
}

platform::HResult DllUnregisterServer() {
    return Guarded("DllUnregisterServer", [] {
        LogFailure(tolven::UnregisterTolvenServer(), "the registration cannot be removed");
        return platform::S_OK;
    });
}

} // extern "C"
