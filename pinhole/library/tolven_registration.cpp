// Writing and removing the library's registration.
#include <pinhole/library/tolven_registration.h>

#include <pinhole/library/interface/tolven_interface.h>

#include <platform/automation/remote/server_registration.h>

#include <dlfcn.h>

namespace tolven {

// Finds the file this code was loaded from, and writes or removes the server's entries. Both
// registration functions pass the same program id and class id, so the removal names the entries
// that were written.
std::string LibraryPath() {
    Dl_info info{};
    // dladdr tells which loaded file holds this function's own address.
    if (::dladdr(reinterpret_cast<const void*>(&LibraryPath), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

platform::Status RegisterTolvenServer(const std::string& library) {
    return platform::remote::registerInprocServer(kTolvenDocumentProgId, kTolvenDocumentClassId,
                                                  kTolvenDocumentName, library);
}

platform::Status UnregisterTolvenServer() {
    return platform::remote::unregisterInprocServer(kTolvenDocumentProgId, kTolvenDocumentClassId);
}

} // namespace tolven
