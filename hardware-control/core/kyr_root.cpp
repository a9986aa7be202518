// The process-wide current hardware root.
#include <hardware-control/core/kyr_root.h>

#include <atomic>

namespace mavik {

namespace {
// Constant-initialised: no constructor runs before main.
constinit std::atomic<IKyrRoot*> g_currentRoot{nullptr};
} // namespace

IKyrRoot* CurrentRoot() {
    return g_currentRoot.load(std::memory_order_acquire);
}

void SetCurrentRoot(IKyrRoot* root) {
    g_currentRoot.store(root, std::memory_order_release);
}

} // namespace mavik
