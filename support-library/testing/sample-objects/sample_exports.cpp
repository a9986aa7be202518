// The entries of the tests' in-process library of "CalivoxSample.Item".
#include <support-library/testing/sample-objects/sample_item.h>

#include <platform/automation/remote/server_registration.h>

#include <dlfcn.h>

#include <string>

#define SAMPLE_EXPORT __attribute__((visibility("default")))

namespace {

std::string libraryPath() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&libraryPath), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

} // namespace

extern "C" {

SAMPLE_EXPORT platform::HResult DllGetClassObject(const char* classId) {
    const auto wanted = platform::normalizeClassId(classId != nullptr ? classId : "");
    if (!wanted || *wanted != calivox_sample::kItemClassId)
        return platform::CLASS_E_CLASSNOTAVAILABLE;
    return calivox_sample::registerSampleClasses(platform::classRegistry()) ? platform::S_OK
                                                                            : platform::E_FAIL;
}

SAMPLE_EXPORT platform::HResult DllCanUnloadNow() {
    return platform::S_FALSE;
}

SAMPLE_EXPORT platform::HResult DllRegisterServer() {
    (void)platform::remote::registerInprocServer(
        calivox_sample::kItemProgId, calivox_sample::kItemClassId, "Item", libraryPath());
    return platform::S_OK;
}

SAMPLE_EXPORT platform::HResult DllUnregisterServer() {
    (void)platform::remote::unregisterInprocServer(calivox_sample::kItemProgId,
                                                   calivox_sample::kItemClassId);
    return platform::S_OK;
}
}
