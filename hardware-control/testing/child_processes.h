// Child processes of a test: waiting for one to end and listing the ones still running.
#pragma once

#include <platform/base/clock.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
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

// The processes this one started that are still running (activation starts servers as
// children).
inline std::set<pid_t> childrenOfThisProcess() {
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

} // namespace mavik::test_support
