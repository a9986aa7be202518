// The data server's application lock count: every session root, hardware event object and
// acquisition-parameter object holds one while it exists, so that the library is not unloaded
// under them.
#pragma once

#include <data-server/core/ostra_export.h>

namespace ostra {

OSTRA_EXPORT void LockApp();
OSTRA_EXPORT void UnlockApp();
OSTRA_EXPORT long AppLockCount();

// Holds one lock for its lifetime.
class CAppLock {
public:
    CAppLock() { LockApp(); }
    ~CAppLock() { UnlockApp(); }
    CAppLock(const CAppLock&) = delete;
    CAppLock& operator=(const CAppLock&) = delete;
};

} // namespace ostra
