// SIGINT and SIGTERM as a request to stop the program the way File/Exit does.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// The first SIGINT or SIGTERM calls `onStop` on the user-interface thread (through a pipe that
// the signal handler writes one byte into); a second one ends the process at once with
// 128 + the signal number, for a stop that hangs. One instance per process; the destructor
// gives both signals their default action back.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // False when the pipe or the handlers could not be installed (the signals then keep their
    // default action).
    bool IsInstalled() const { return m_installed; }

private:
    void onReadable();

    std::function<void()> m_onStop;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_installed = false;
    bool m_stopping = false;
};

} // namespace platform
