// The macro host of a headless run.
#include "console_host.h"

#include <platform/base/answers.h>

#include <array>
#include <atomic>
#include <csignal>
#include <vector>

namespace platform::macro {

namespace {

std::atomic<bool> g_stopSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Static as well as in the unnamed namespace: a function of C language linkage keeps its plain
// name in the dynamic symbol table otherwise, and another library's handler of the same name
// (the windowed programs' one) would be installed in its place.
extern "C" {
static void onMacroStopSignal(int signal) {
    if (g_stopSignalled.exchange(true)) {
        // The second one: the default action, which ends the process.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}
}

} // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onMacroStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the run notices the stop at its next check.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool ConsoleHost::stopRequested() {
    return g_stopSignalled.load(std::memory_order_relaxed);
}

std::int32_t defaultButtonAnswer(std::int32_t buttons) {
    const auto flags = static_cast<unsigned>(buttons);
    std::vector<int> answers;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        answers = {IDOK, IDCANCEL};
        break;
    case MB_ABORTRETRYIGNORE:
        answers = {IDABORT, IDRETRY, IDIGNORE};
        break;
    case MB_YESNOCANCEL:
        answers = {IDYES, IDNO, IDCANCEL};
        break;
    case MB_YESNO:
        answers = {IDYES, IDNO};
        break;
    case MB_RETRYCANCEL:
        answers = {IDRETRY, IDCANCEL};
        break;
    default:
        answers = {IDOK};
        break;
    }
    const std::size_t chosen = (flags & MB_DEFMASK) >> 8;
    return answers[chosen < answers.size() ? chosen : 0];
}

void ConsoleHost::debugPrint(std::string_view line) {
    std::fprintf(m_out, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(m_out);
}

std::int32_t ConsoleHost::msgBox(std::string_view prompt, std::int32_t buttons,
                                 std::string_view title) {
    const std::int32_t answer = defaultButtonAnswer(buttons);
    std::fprintf(m_log, "MsgBox \"%.*s\" \"%.*s\" -> %d\n", static_cast<int>(title.size()),
                 title.data(), static_cast<int>(prompt.size()), prompt.data(), answer);
    return answer;
}

std::string ConsoleHost::inputBox(std::string_view prompt, std::string_view title,
                                  std::string_view defaultText) {
    std::fprintf(m_log, "InputBox \"%.*s\" \"%.*s\" -> \"%.*s\"\n", static_cast<int>(title.size()),
                 title.data(), static_cast<int>(prompt.size()), prompt.data(),
                 static_cast<int>(defaultText.size()), defaultText.data());
    return std::string(defaultText);
}

} // namespace platform::macro
