// A test server started in a process of its own, reached over a socket it inherits as
// descriptor 3: `<server> 3 <registry folder>`. The test holds the client end.
#pragma once

#include <platform/automation/remote/connection.h>

#include <cerrno>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ostra::testing {

class ServedProcess {
public:
    static constexpr int kServerSocket = 3;

    ServedProcess() = default;
    ServedProcess(const ServedProcess&) = delete;
    ServedProcess& operator=(const ServedProcess&) = delete;
    ~ServedProcess() { (void)Stop(); }

    // The client end, or null when the server could not be started.
    std::shared_ptr<platform::remote::Connection> Start(std::string server,
                                                        std::string registryFolder) {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            return nullptr;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kServerSocket);
        std::string socket = std::to_string(kServerSocket);
        char* argv[] = {server.data(), socket.data(), registryFolder.data(), nullptr};
        const int spawned = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            m_pid = -1;
            ::close(fds[0]);
            return nullptr;
        }
        m_connection = platform::remote::Connection::open(fds[0], platform::remote::Role::Client);
        return m_connection;
    }

    // Closes the connection and waits for the server; true when it ended cleanly.
    bool Stop() {
        if (m_connection) {
            m_connection->close();
            m_connection.reset();
        }
        if (m_pid < 0)
            return true;
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t m_pid = -1;
    std::shared_ptr<platform::remote::Connection> m_connection;
};

} // namespace ostra::testing
