// Detached start of server programs through a double fork (async-signal-safe calls only in the
// children, since the caller has threads).
#include <platform/automation/remote/process_spawn.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::remote {

namespace {

bool readAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void runGrandchild(const char* path, char* const* argv, const char* log, int report) {
    const int in = ::open("/dev/null", O_RDWR);
    const int err = ::open(log, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in >= 0) {
        ::dup2(in, 0);
        ::dup2(in, 1);
    }
    ::dup2(err >= 0 ? err : in, 2);
    ::execv(path, argv);
    const int code = errno;
    (void)!::write(report, &code, sizeof code);
    ::_exit(127);
}

} // namespace

Expected<pid_t> startDetached(const std::filesystem::path& executable,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& logFile) {
    // Everything the children need is prepared here: after fork they may not allocate.
    const std::string path = executable.string();
    const std::string log = logFile.string();
    std::vector<std::string> storage;
    storage.push_back(path);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : storage) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return Error{errno, std::string("Cannot create a pipe: ") + std::strerror(errno)};
    }
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int code = errno;
        ::close(report[0]);
        ::close(report[1]);
        return Error{code, std::string("Cannot fork: ") + std::strerror(code)};
    }
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t server = ::fork();
        if (server == 0) {
            runGrandchild(path.c_str(), argv.data(), log.c_str(), report[1]);
        }
        (void)!::write(report[1], &server, sizeof server);
        ::_exit(server > 0 ? 0 : 1);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    pid_t server = -1;
    int execError = 0;
    const bool gotPid = readAll(report[0], &server, sizeof server);
    const bool execFailed = gotPid && readAll(report[0], &execError, sizeof execError);
    ::close(report[0]);
    if (!gotPid || server <= 0) {
        return Error{EAGAIN, "Cannot start " + path + ": the second fork failed"};
    }
    if (execFailed) {
        return Error{execError, "Cannot start " + path + ": " + std::strerror(execError)};
    }
    return server;
}

} // namespace platform::remote
