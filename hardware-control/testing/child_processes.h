// Child processes of a test: waiting for one to end, listing the ones still running and ending
// them all.
#pragma once

#include <platform/base/clock.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>

namespace mavik::test_support {

// Whether `pid` ended within the time; reaps it and gives its exit code (128 + the signal when
// a signal ended it).
inline bool exitsWithin(pid_t pid, std::int64_t ms, int* code = nullptr) {
    const std::int64_t deadline = platform::tickCountMilliseconds() + ms;
    while (platform::tickCountMilliseconds() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (code) {
                *code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The processes this one started and has not reaped yet, running or ended (activation starts
// servers as children; as subreaper this process also receives what a server left behind).
inline std::set<pid_t> unreapedChildren() {
    std::set<pid_t> pids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream file(task.path() / "children");
        pid_t pid;
        while (file >> pid) {
            pids.insert(pid);
        }
    }
    return pids;
}

// Whether `pid` has ended: it is gone or waits to be reaped (a zombie).
inline bool hasEnded(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // "pid (name) state ...": the name may hold any character, so the state follows the last ')'.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) {
        return true;
    }
    const char state = stat[close + 2];
    return state == 'Z' || state == 'X';
}

// The processes this one started that are still running; an ended child that waits to be
// reaped does not count.
inline std::set<pid_t> childrenOfThisProcess() {
    std::set<pid_t> running;
    for (pid_t pid : unreapedChildren()) {
        if (!hasEnded(pid)) {
            running.insert(pid);
        }
    }
    return running;
}

// Ends every child of this process: running ones are killed, and all are reaped.
inline void endChildProcesses(std::int64_t ms) {
    for (pid_t pid : unreapedChildren()) {
        if (!hasEnded(pid)) {
            ::kill(pid, SIGKILL);
        }
        (void)exitsWithin(pid, ms);
    }
}

} // namespace mavik::test_support
