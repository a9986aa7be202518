// The process-wide source of the simulated drives' faults.
#include <hardware-control/core/simulated_faults.h>

#include <memory>
#include <mutex>
#include <utility>

namespace mavik {

namespace {

using Source = std::function<FocusFault()>;

std::mutex g_faultMutex;
std::shared_ptr<const Source> g_focusFaultSource; // guarded by g_faultMutex

} // namespace

void SetFocusFaultSource(std::function<FocusFault()> source) {
    // An empty function becomes a null pointer, which CurrentFocusFault turns into None.
    auto next = source ? std::make_shared<const Source>(std::move(source)) : nullptr;
    std::lock_guard lock(g_faultMutex);
    g_focusFaultSource = std::move(next);
}

FocusFault CurrentFocusFault() {
    std::shared_ptr<const Source> source;
    {
        // The lock covers only the copying of the pointer. The source runs after it is released,
        // and the copy keeps a source alive that is replaced meanwhile.
        std::lock_guard lock(g_faultMutex);
        source = g_focusFaultSource;
    }
    return source ? (*source)() : FocusFault::None;
}

} // namespace mavik
