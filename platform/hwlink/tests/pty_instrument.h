// A simulated serial instrument on the master side of a pseudo-terminal: it collects command
// lines ending in a carriage return and answers each through a function the test gives.
#pragma once

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform::hwlink::testing {

class PtyInstrument {
public:
    // Returns the answer to write back, or nothing to stay silent.
    using Responder = std::function<std::optional<std::string>(const std::string& command)>;

    explicit PtyInstrument(Responder responder) : m_responder(std::move(responder)) {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
            return;
        }
        char name[128] = {};
        if (::ptsname_r(m_master, name, sizeof name) != 0) {
            return;
        }
        m_slavePath = name;
        // Held open so that the master never sees a hang-up while the port under test is
        // closed and reopened.
        m_slaveKeeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
            return;
        }
        m_thread = std::thread([this] { run(); });
    }

    ~PtyInstrument() {
        if (m_thread.joinable()) {
            (void)::write(m_stopPipe[1], "x", 1);
            m_thread.join();
        }
        for (int fd : {m_master, m_slaveKeeper, m_stopPipe[0], m_stopPipe[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    bool ready() const { return m_thread.joinable() && m_slaveKeeper >= 0; }
    const std::string& slavePath() const { return m_slavePath; }

    // Writes bytes to the port as if the instrument sent them unasked.
    void send(const std::string& bytes) { writeAll(bytes); }

    std::vector<std::string> commands() const {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }

private:
    void run() {
        std::string line;
        for (;;) {
            pollfd fds[2] = {{m_master, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            if (fds[1].revents != 0) {
                return;
            }
            char buffer[256];
            ssize_t got = ::read(m_master, buffer, sizeof buffer);
            if (got <= 0) {
                continue;
            }
            for (ssize_t i = 0; i < got; ++i) {
                line.push_back(buffer[i]);
                if (buffer[i] != '\r') {
                    continue;
                }
                {
                    std::lock_guard lock(m_mutex);
                    m_commands.push_back(line);
                }
                if (std::optional<std::string> answer = m_responder(line)) {
                    writeAll(*answer);
                }
                line.clear();
            }
        }
    }

    void writeAll(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }

    Responder m_responder;
    int m_master = -1;
    int m_slaveKeeper = -1;
    int m_stopPipe[2] = {-1, -1};
    std::string m_slavePath;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_commands; // guarded by m_mutex
    std::thread m_thread;
};

} // namespace platform::hwlink::testing
