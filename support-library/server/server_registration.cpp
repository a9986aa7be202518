// Writing and removing the library's registration.
#include <support-library/server/server_registration.h>

#include <support-library/interface/calivox_classes.h>

#include <platform/automation/remote/server_registration.h>

#include <dlfcn.h>

namespace calivox {

// Finds the file that holds this code and writes or removes the registration of each served class.
// Both loops stop at the first failure and return it, leaving the classes handled before it as
// they then are.
std::string libraryPath() {
    Dl_info info{};
    // dladdr looks up the module that contains the given address, so a function of this file leads
    // to its own library or program.
    if (::dladdr(reinterpret_cast<const void*>(&libraryPath), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

platform::Status registerServer(const std::string& library) {
    for (const ClassIdentity* served : kServedClasses)
        if (auto written = platform::remote::registerInprocServer(served->progId, served->classId,
                                                                  served->name, library);
            !written)
            return written;
    return {};
}

platform::Status unregisterServer() {
    for (const ClassIdentity* served : kServedClasses)
        if (auto removed =
                platform::remote::unregisterInprocServer(served->progId, served->classId);
            !removed)
            return removed;
    return {};
}

} // namespace calivox
