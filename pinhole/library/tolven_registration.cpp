// Writing and removing the library's registration.
#include <pinhole/library/tolven_registration.h>

#include <pinhole/library/interface/tolven_interface.h>

#include <platform/registry/registry.h>

#include <dlfcn.h>

namespace tolven {

namespace {

const std::string kClassesKey = "Software\\Classes\\";

platform::Status SetDefault(const std::string& key, const std::string& value) {
    auto opened = platform::RegistryKey::open(platform::Hive::LocalMachine, key, true);
    if (!opened)
        return opened.status();
    return opened->setString("", value);
}

platform::Status DeleteTree(const std::string& key) {
    platform::Status status = platform::deleteKeyTree(platform::Hive::LocalMachine, key);
    if (!status && status.code() == platform::registry_error::fileNotFound)
        return {};
    return status;
}

} // namespace

std::string LibraryPath() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&LibraryPath), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

platform::Status RegisterTolvenServer(const std::string& library) {
    const std::string classKey = kClassesKey + "CLSID\\" + kTolvenDocumentClassId;
    platform::Status status =
        SetDefault(kClassesKey + kTolvenDocumentProgId + "\\CLSID", kTolvenDocumentClassId);
    if (status)
        status = SetDefault(classKey, kTolvenDocumentName);
    if (status)
        status = SetDefault(classKey + "\\ProgID", kTolvenDocumentProgId);
    if (status)
        status = SetDefault(classKey + "\\InprocServer32", library);
    return status;
}

platform::Status UnregisterTolvenServer() {
    platform::Status progId = DeleteTree(kClassesKey + kTolvenDocumentProgId);
    platform::Status classId = DeleteTree(kClassesKey + "CLSID\\" + kTolvenDocumentClassId);
    return !progId ? progId : classId;
}

} // namespace tolven
