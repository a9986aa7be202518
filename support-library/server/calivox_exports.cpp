// The entries of libcalivox.
#include <support-library/server/calivox_exports.h>

#include <support-library/interface/calivox_classes.h>
#include <support-library/server/class_registration.h>
#include <support-library/server/server_registration.h>

#include <platform/automation/class_registry.h>
#include <platform/sync/report.h>

#include <exception>
#include <string>

namespace {

// Answers a host's requests for classes, unloading and registration with result codes. The four C
// entries run their bodies inside guarded, which turns an exception into a report and
// E_UNEXPECTED. Statuses that come back as values go through logFailure instead, which writes
// nothing for a success.
void logFailure(const platform::Status& status, const char* what) {
    if (!status)
        platform::reportProblem(std::string("Calivox: ") + what + ": " + status.message());
}

// No exception leaves an entry: a failure becomes its code.
template <class F>
platform::HResult guarded(const char* entry, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        platform::reportProblem(std::string("Calivox: ") + entry + " failed: " + e.what());
    } catch (...) {
        platform::reportProblem(std::string("Calivox: ") + entry + " failed");
    }
    // Reached just after a caught exception, since the body's own result returns from inside the
    // try.
    return platform::E_UNEXPECTED;
}

// Compares the text exactly, so the id has to be in normalized form before it gets here.
bool serves(const std::string& classId) {
    for (const calivox::ClassIdentity* served : calivox::kServedClasses)
        if (classId == served->classId)
            return true;
    return false;
}

} // namespace

extern "C" {

platform::HResult DllGetClassObject(const char* classId) {
    return guarded("DllGetClassObject", [&] {
        // A null pointer is replaced first, because a std::string must not be built from one.
        const auto wanted = platform::normalizeClassId(classId != nullptr ? classId : "");
        // This test precedes registration, so a request for a class not served leaves the registry
        // unchanged.
        if (!wanted || !serves(*wanted))
            return platform::CLASS_E_CLASSNOTAVAILABLE;
        // Repeated requests are harmless, as registerClasses skips a ProgID that is already there.
        if (auto registered = calivox::registerClasses(platform::classRegistry()); !registered) {
            logFailure(registered, "the classes cannot be registered");
            return platform::E_FAIL;
        }
        return platform::S_OK;
    });
}

platform::HResult DllCanUnloadNow() {
    return guarded("DllCanUnloadNow", [] {
        // Either reason is enough to keep the library loaded: a live object or a held lock.
        const bool held =
            calivox::liveObjectCount() > 0 || platform::classRegistry().lockCount() > 0;
        return held ? platform::S_FALSE : platform::S_OK;
    });
}

platform::HResult DllRegisterServer() {
    return guarded("DllRegisterServer", [] {
        logFailure(calivox::registerServer(calivox::libraryPath()),
                   "the registration cannot be written");
        return platform::S_OK;
    });
}

platform::HResult DllUnregisterServer() {
    return guarded("DllUnregisterServer", [] {
        logFailure(calivox::unregisterServer(), "the registration cannot be removed");
        return platform::S_OK;
    });
}

} // extern "C"
