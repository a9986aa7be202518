// SIGINT and SIGTERM as a request to stop the program the way File/Exit does.
#include <platform/ui/stop_signals.h>

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

// Written by the signal handler, read on the user-interface thread.
int g_pipe[2] = {-1, -1};
std::atomic<int> g_received{0};

// Static as well as in the unnamed namespace: a function of C language linkage keeps its plain
// name in the dynamic symbol table otherwise, and another library's handler of the same name
// would be installed in its place.
extern "C" {
static void onProgramStopSignal(int signalNumber) {
    if (g_received.fetch_add(1) > 0)
        ::_exit(128 + signalNumber);
    const int saved = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}
}

} // namespace

StopSignals::StopSignals(std::function<void()> onStop) : m_onStop(std::move(onStop)) {
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_received.store(0);
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { onReadable(); });
    struct sigaction action {};
    action.sa_handler = onProgramStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_installed = true;
    for (int signalNumber : kStopSignals)
        m_installed = ::sigaction(signalNumber, &action, nullptr) == 0 && m_installed;
}

StopSignals::~StopSignals() {
    for (int signalNumber : kStopSignals)
        ::signal(signalNumber, SIG_DFL);
    m_notifier.reset();
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void StopSignals::onReadable() {
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (m_stopping || !m_onStop)
        return;
    m_stopping = true;
    m_onStop();
}

} // namespace platform
