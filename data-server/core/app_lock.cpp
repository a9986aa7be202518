// The application lock count.
#include <data-server/core/app_lock.h>

#include <atomic>

namespace ostra {
namespace {
std::atomic<long> g_locks{0};
}

void LockApp() {
    g_locks.fetch_add(1);
}
void UnlockApp() {
    g_locks.fetch_sub(1);
}
long AppLockCount() {
    return g_locks.load();
}

} // namespace ostra
