// The four entries of libcalivox, the in-process server of the "Calivox." classes, with C
// linkage (see platform/automation/remote/inproc_activation.h). Nothing else is exported.
#pragma once

#include <platform/automation/hresult.h>

#define CALIVOX_EXPORT __attribute__((visibility("default")))

extern "C" {

// The class id in any case, braces optional: S_OK once the library's classes are in the
// process's class registry, CLASS_E_CLASSNOTAVAILABLE for a class the library does not serve.
CALIVOX_EXPORT platform::HResult DllGetClassObject(const char* classId);
// S_OK when no object the library made lives and no client holds a lock of the class registry.
CALIVOX_EXPORT platform::HResult DllCanUnloadNow();
// Both answer S_OK whatever the outcome; a failure is logged.
CALIVOX_EXPORT platform::HResult DllRegisterServer();
CALIVOX_EXPORT platform::HResult DllUnregisterServer();
}
