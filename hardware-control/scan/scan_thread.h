// The scan thread of a time series: a pass every 100 ms until a pass says to end or a stop is
// asked for. It holds its owner by counted reference while it runs, so that a thread that did
// not end in time never works on a freed owner.
#pragma once

#include <platform/automation/unknown.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace mavik {

// States: created --Start--> running --a pass returns false or Stop--> ended. A Stop that
// times out reports the thread and leaves it to end by itself (no thread is ever killed); it
// keeps its owner alive until then. When the thread's reference is the owner's last, the owner
// goes on this thread, and the thread object it destroys lets the thread end by itself.
// Start, Stop and the destructor belong to the owner's threads; a pass runs on this thread.
class CScanThread {
public:
    static constexpr std::int64_t kPassMs = 100;

    CScanThread() = default;
    ~CScanThread();
    CScanThread(const CScanThread&) = delete;
    CScanThread& operator=(const CScanThread&) = delete;

    // Runs `pass` on a new thread while it returns true; false when the thread cannot be made.
    // The owner calls it while a reference of its caller keeps it alive.
    bool Start(std::function<bool()> pass, platform::ComPtr<platform::IUnknown> owner,
               std::int64_t passMs = kPassMs);
    // Asks the thread to end and waits up to `timeoutMs` (negative: for ever); false when it
    // did not end in time or when called on the thread itself.
    bool Stop(std::int64_t timeoutMs);
    bool IsThisThread() const;

private:
    struct Signals;
    std::shared_ptr<Signals> m_signals; // shared with the thread, which may outlive this object
    std::thread m_thread;
};

} // namespace mavik
