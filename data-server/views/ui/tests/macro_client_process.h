// A client of this test's session in a process of its own: ostra_macro_client runs a macro with
// the session in scope as `Ostra`, its calls coming over a socket that this process serves, as
// a macro author's program reaches a running data server. The test's user-interface thread
// serves the calls (and runs its events) until the client has ended.
#pragma once

#include <data-server/interface/iostra_interface.h>

#include <platform/automation/hresult.h>
#include <platform/automation/remote/connection.h>
#include <platform/testing/qt_wait_until.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ostra::test_support {

// What one run of the client printed, "name value" a line, and how it ended.
struct MacroClientRun {
    int exitCode = -1; // -1: not started, killed or did not end in time
    std::map<std::string, std::string> printed;
    std::string errors;

    std::string Text(const std::string& name) const {
        const auto found = printed.find(name);
        return found == printed.end() ? std::string("(not printed)") : found->second;
    }
    double Number(const std::string& name) const {
        const auto found = printed.find(name);
        return found == printed.end() ? -1e9 : std::stod(found->second);
    }
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `body` as Sub Main of a module written into `folder`, with `session` answering the
// client's request for the running "Ostra.Document". A client may wait for a scan to start on a
// busy machine: it has a minute.
inline MacroClientRun RunMacroClient(const std::filesystem::path& folder, const std::string& body,
                                     platform::ComPtr<platform::IUnknown> session) {
    constexpr int kClientSocket = 3;
    constexpr std::chrono::milliseconds kClientDeadline{60000};
    const std::filesystem::path module = folder / "Client.bas";
    std::ofstream(module, std::ios::binary) << "Sub Main()\n" << body << "End Sub\n";
    const std::filesystem::path out = folder / "client.out";
    const std::filesystem::path err = folder / "client.err";
    MacroClientRun run;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kClientSocket);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = OSTRA_MACRO_CLIENT;
    std::string socket = std::to_string(kClientSocket);
    std::string file = module.string();
    char* argv[] = {program.data(), socket.data(), file.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return run;
    }
    auto connection = platform::remote::Connection::open(
        fds[0], platform::remote::Role::Server,
        [session](platform::remote::MessageKind, const std::string& name)
            -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
            if (name != kOstraDocumentProgId)
                return platform::Error{platform::REGDB_E_CLASSNOTREG, "no class " + name};
            return session;
        });
    int status = 0;
    const bool ended = platform::testing::WaitProcessingEvents(
        [&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, kClientDeadline);
    if (!ended) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    connection->close();
    run.exitCode = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadWholeFile(out));
    for (std::string line; std::getline(lines, line);) {
        const auto space = line.find(' ');
        if (space != std::string::npos)
            run.printed[line.substr(0, space)] = line.substr(space + 1);
    }
    run.errors = ReadWholeFile(err);
    return run;
}

} // namespace ostra::test_support
