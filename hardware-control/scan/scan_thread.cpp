// The scan thread: its passes, its stop and its end.
#include <hardware-control/scan/scan_thread.h>

#include <platform/base/exception_text.h>
#include <platform/sync/event.h>
#include <platform/sync/report.h>

#include <atomic>
#include <string>
#include <system_error>

namespace mavik {

struct CScanThread::Signals {
    platform::Event stop{false};           // auto reset: the one thread takes it
    platform::Event finished{true, false}; // set once the thread let go of its owner
    std::atomic<std::thread::id> id;       // the thread's, set first thing on it
};

bool CScanThread::IsThisThread() const {
    return m_signals && m_signals->id.load() == std::this_thread::get_id();
}

CScanThread::~CScanThread() {
    if (!m_thread.joinable())
        return;
    if (IsThisThread()) {
        m_thread.detach(); // the owner goes on this thread; it ends right after
        return;
    }
    (void)Stop(-1);
}

bool CScanThread::Start(std::function<bool()> pass, platform::ComPtr<platform::IUnknown> owner,
                        std::int64_t passMs) {
    if (m_thread.joinable() || !pass)
        return false;
    m_signals = std::make_shared<Signals>();
    try {
        m_thread = std::thread([signals = m_signals, pass = std::move(pass),
                                owner = std::move(owner), passMs]() mutable {
            signals->id.store(std::this_thread::get_id());
            try {
                while (!signals->stop.wait(passMs))
                    if (!pass())
                        break;
            } catch (...) {
                platform::reportProblem("the scan thread ended by an exception: " +
                                        platform::describeCurrentException());
            }
            pass = nullptr;
            // May be the last reference: the owner, and this thread's object, go here.
            owner.reset();
            signals->finished.set();
        });
    } catch (const std::system_error&) {
        m_signals.reset();
        return false;
    }
    return true;
}

bool CScanThread::Stop(std::int64_t timeoutMs) {
    if (!m_thread.joinable())
        return true;
    m_signals->stop.set();
    if (IsThisThread())
        return false;
    if (m_signals->finished.wait(timeoutMs)) {
        m_thread.join();
        return true;
    }
    platform::reportProblem("the scan thread did not end within " + std::to_string(timeoutMs) +
                            " ms of a stop request; it is left running");
    m_thread.detach();
    return false;
}

} // namespace mavik
