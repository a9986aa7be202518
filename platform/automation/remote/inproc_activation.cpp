// Loading in-process servers and creating their objects.
#include <platform/automation/remote/inproc_activation.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/remote/server_registration.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

namespace platform::remote {

namespace {

std::mutex g_librariesMutex;
std::map<std::string, void*> g_libraries; // guarded by g_librariesMutex; never unloaded

Error inprocActivationNotRegistered(std::string_view name, const std::string& why) {
    return automationError(REGDB_E_CLASSNOTREG,
                           "Class not registered: " + std::string(name) + " (" + why + ")");
}

} // namespace

Expected<void*> loadServerLibrary(const std::filesystem::path& library) {
    struct stat info {};
    // A relative name would be looked for along the loader's search path.
    if (!library.is_absolute() || ::stat(library.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return inprocActivationNotRegistered(library.string(), "no such library file");
    }
    std::lock_guard lock(g_librariesMutex);
    if (auto it = g_libraries.find(library.string()); it != g_libraries.end()) {
        return it->second;
    }
    // Local symbols: the library's names never bind the names of other libraries.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        return inprocActivationNotRegistered(library.string(),
                                             reason ? reason : "it cannot be loaded");
    }
    g_libraries.emplace(library.string(), handle);
    return handle;
}

Expected<HResult> runServerRegistration(const std::filesystem::path& library, bool unregister) {
    auto handle = loadServerLibrary(library);
    if (!handle) {
        return handle.error();
    }
    const char* name = unregister ? kDllUnregisterServer : kDllRegisterServer;
    auto entry = reinterpret_cast<DllServerEntry>(::dlsym(*handle, name));
    if (entry == nullptr) {
        return inprocActivationNotRegistered(library.string(),
                                             std::string("it has no entry ") + name);
    }
    return entry();
}

Expected<ComPtr<IDispatch>> createInprocServerObject(std::string_view progIdOrClassId) {
    auto entry = findInprocServer(progIdOrClassId);
    if (!entry) {
        return entry.error();
    }
    auto handle = loadServerLibrary(entry->library);
    if (!handle) {
        return handle.error();
    }
    auto getClassObject =
        reinterpret_cast<DllGetClassObjectEntry>(::dlsym(*handle, kDllGetClassObject));
    if (getClassObject == nullptr) {
        return inprocActivationNotRegistered(progIdOrClassId,
                                             entry->library.string() + " is no in-process server");
    }
    const HResult answer = getClassObject(entry->classId.c_str());
    if (answer == CLASS_E_CLASSNOTAVAILABLE) {
        return inprocActivationNotRegistered(
            progIdOrClassId, entry->library.string() + " does not serve " + entry->classId);
    }
    if (failed(answer)) {
        return automationError(answer, entry->library.string() + " could not start (" +
                                           describeHResult(answer) + ")");
    }
    return classRegistry().createObject(entry->classId);
}

} // namespace platform::remote
