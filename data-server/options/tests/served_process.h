// Test servers in processes of their own, reached over a socket they inherit as descriptor 3:
// `<server> 3 <registry folder>`. The test holds the client end (ServedProcess), the server's
// main the other (ServingProcess).
#pragma once

#include <data-server/core/profile.h>

#include <platform/automation/remote/connection.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The server's side: the user-interface queue on the calling thread and the profile in the
// registry folder, for as long as the object lives.
class ServingProcess {
public:
    ServingProcess(const ServingProcess&) = delete;
    ServingProcess& operator=(const ServingProcess&) = delete;
    ServingProcess(int argc, char** argv) {
        if (argc != 3) {
            std::fprintf(stderr, "usage: %s <socket fd> <registry folder>\n", argv[0]);
            return;
        }
        m_socket = std::atoi(argv[1]);
        platform::uiQueue().attachToCurrentThread();
        platform::remote::setUiSocketLoop(true);
        SetProfileStore(std::make_shared<platform::RegistryStore>(argv[2]));
    }
    ~ServingProcess() { SetProfileStore(nullptr); }

    // False when the arguments were wrong (main then ends with 2).
    bool IsReady() const { return m_socket >= 0; }
    // Serves the client's calls until it closes the connection.
    void ServeUntilClosed(platform::remote::Connection::Activator activate) {
        auto connection = platform::remote::Connection::open(
            m_socket, platform::remote::Role::Server, std::move(activate));
        while (connection->isOpen())
            platform::remote::runUiSocketStep(200);
    }

private:
    int m_socket = -1;
};

} // namespace ostra::testing
