// The four entries of libtolven, the in-process server of "Tolven.Document", with C linkage (see
// platform/automation/remote/inproc_activation.h). Nothing else of the library is exported.
#pragma once

#include <platform/automation/hresult.h>

#define TOLVEN_EXPORT __attribute__((visibility("default")))

extern "C" {

// The class id in any case, braces optional. The first request starts the library on the
// caller's thread, which must be the thread of the program's QApplication.
TOLVEN_EXPORT platform::HResult DllGetClassObject(const char* classId);
// S_OK when no document lives and no client holds a lock of the process's class registry.
TOLVEN_EXPORT platform::HResult DllCanUnloadNow();
// Both answer S_OK whatever the outcome; a failure is logged.
TOLVEN_EXPORT platform::HResult DllRegisterServer();
TOLVEN_EXPORT platform::HResult DllUnregisterServer();
}
