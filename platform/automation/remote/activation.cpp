// Activation across processes: connect to a local server or start it, and find running
// objects of other processes.
#include <platform/automation/remote/activation.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/remote/connection.h>
#include <platform/automation/remote/inproc_activation.h>
#include <platform/automation/remote/process_spawn.h>
#include <platform/automation/remote/server_registration.h>
#include <platform/automation/remote/unix_socket.h>
#include <platform/automation/running_object_table.h>
#include <platform/base/clock.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform::remote {

namespace {

// Getting an object here means finding its server's socket path, obtaining a connected descriptor,
// and sending one request over a new Connection. Creation may start the registered executable and
// retries while a server is ending, whereas looking up a running object only connects and never
// starts anything. This time-out in milliseconds is the one setting both waits share. It is atomic
// because it can be set while other threads are activating.
std::atomic<std::int64_t> g_startTimeoutMs{10000};

// An exclusive flock on a file beside the socket, released when it goes out of scope.
class StartLock {
public:
    // Polls with a non-blocking flock because a blocking one could not honour the deadline, which
    // is an absolute tick count. The lock is tried before the clock is checked, so a free lock is
    // taken even when the deadline has passed.
    static Expected<StartLock> take(const std::filesystem::path& path, std::int64_t deadline) {
        // O_CLOEXEC matters: a flock belongs to the open file description, so a server that
        // inherited the descriptor would keep the lock after this client closes it.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            return Error{errno, "Cannot open " + path.string() + ": " + std::strerror(errno)};
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                // Saved first, because close may change errno.
                const int code = errno;
                ::close(fd);
                return Error{code, "Cannot lock " + path.string() + ": " + std::strerror(code)};
            }
            if (tickCountMilliseconds() > deadline) {
                ::close(fd);
                return automationError(CO_E_SERVER_EXEC_FAILURE,
                                       "Another client is still starting the server (" +
                                           path.string() + ")");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return StartLock(fd);
    }
    // The source is left with -1, so only one destructor closes the descriptor and drops the lock.
    StartLock(StartLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    StartLock& operator=(StartLock&&) = delete;
    ~StartLock() {
        if (m_fd >= 0) {
            ::close(m_fd); // closing drops the lock
        }
    }

private:
    explicit StartLock(int fd) : m_fd(fd) {}
    int m_fd;
};

// stat follows symbolic links, so a link to a regular executable file passes. The mode is read
// only after stat has succeeded.
Status checkExecutable(const std::filesystem::path& path) {
    struct stat info {};
    if (!path.is_absolute() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::access(path.c_str(), X_OK) != 0) {
        return automationError(CO_E_SERVER_EXEC_FAILURE,
                               "The registered server is no executable file: " + path.string());
    }
    return {};
}

// Returns a connected descriptor that the caller must take over. One deadline covers both waits:
// with 10000 ms, a client that waits 4000 ms for the lock has 6000 ms left for the server to
// listen.
Expected<int> connectOrStart(const LocalServerEntry& entry, const std::filesystem::path& socket) {
    if (auto fd = connectTo(socket)) {
        return fd;
    }
    const std::int64_t deadline = tickCountMilliseconds() + g_startTimeoutMs.load();
    std::filesystem::path lockPath = socket;
    // Derived from the socket path, so clients of the same socket meet at the same lock file.
    lockPath.replace_extension(".lock");
    // Held until this function returns, including the wait for the server to listen. If it were
    // dropped right after the start, another client would find no socket yet and start a second
    // server.
    auto lock = StartLock::take(lockPath, deadline);
    if (!lock) {
        return lock.error();
    }
    // Whoever held the lock before may have started it meanwhile.
    if (auto fd = connectTo(socket)) {
        return fd;
    }
    if (Status s = checkExecutable(entry.executable); !s) {
        return s.error();
    }
    std::filesystem::path log = socket;
    log.replace_extension(".log");
    auto pid = startDetached(entry.executable, {"-Embedding"}, log);
    if (!pid) {
        return automationError(CO_E_SERVER_EXEC_FAILURE, pid.error().message);
    }
    // Connects before looking at the clock, so a started server gets at least one attempt.
    for (;;) {
        if (auto fd = connectTo(socket)) {
            return fd;
        }
        if (tickCountMilliseconds() > deadline) {
            return automationError(CO_E_SERVER_EXEC_FAILURE,
                                   "The server " + entry.executable.string() + " (process " +
                                       std::to_string(*pid) + ") did not listen within " +
                                       std::to_string(g_startTimeoutMs.load()) + " ms");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The first code is an outright refusal, the second a connection that closed before the answer.
// Any other error is final and is not retried.
bool isServerEnding(HResult code) {
    return code == CO_E_SERVER_STOPPING || code == RPC_E_DISCONNECTED;
}

// The connection takes over fd. A returned proxy keeps it open past closeIfIdle; after a failed
// request nothing uses it, so it closes here.
Expected<ComPtr<IDispatch>> ask(int fd, MessageKind kind, const std::string& name) {
    auto connection = Connection::open(fd, Role::Client);
    auto object = connection->requestObject(kind, name);
    connection->closeIfIdle();
    return object;
}

} // namespace

Expected<ComPtr<IDispatch>> createLocalServerObject(std::string_view progIdOrClassId) {
    auto entry = findLocalServer(progIdOrClassId);
    if (!entry) {
        // Passed on unchanged, since createRegisteredObject decides by this code whether to try
        // in-process.
        return entry.error();
    }
    auto socket = serverSocketPath(entry->classId);
    if (!socket) {
        return automationError(CO_E_SERVER_EXEC_FAILURE, socket.error().message);
    }
    // A server that is ending (its last object went) refuses to create, or accepts and then
    // closes: it has stopped listening by then, so connecting again starts a fresh one.
    const std::int64_t deadline = tickCountMilliseconds() + g_startTimeoutMs.load();
    for (;;) {
        // Each round computes its own start deadline, so a retry begun shortly before the outer
        // deadline can run beyond it.
        auto fd = connectOrStart(*entry, *socket);
        if (!fd) {
            return automationError(fd.error().code == CO_E_SERVER_EXEC_FAILURE
                                       ? CO_E_SERVER_EXEC_FAILURE
                                       : fd.error().code,
                                   fd.error().message);
        }
        auto object = ask(*fd, MessageKind::CreateObject, entry->classId);
        if (object || !isServerEnding(object.error().code) || tickCountMilliseconds() > deadline) {
            return object;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Expected<ComPtr<IDispatch>> createRegisteredObject(std::string_view progIdOrClassId) {
    auto local = createLocalServerObject(progIdOrClassId);
    // Only REGDB_E_CLASSNOTREG leads to the in-process server; a registered server that fails to
    // start reports its own error. A running server that does not serve the class answers with the
    // same code and also leads there.
    if (local || local.error().code != REGDB_E_CLASSNOTREG) {
        return local;
    }
    return createInprocServerObject(progIdOrClassId);
}

Expected<ComPtr<IDispatch>> createObject(std::string_view progIdOrClassId) {
    // A class available in this process wins, and if its creation fails, that error is returned
    // without trying a server.
    if (classRegistry().isAvailable(progIdOrClassId)) {
        return classRegistry().createObject(progIdOrClassId);
    }
    return createRegisteredObject(progIdOrClassId);
}

Expected<ComPtr<IDispatch>> getActiveObject(std::string_view progIdOrClassId) {
    auto local = platform::getActiveObject(progIdOrClassId, runningObjectTable(), classRegistry());
    if (local || local.error().code != MK_E_UNAVAILABLE) {
        return local;
    }
    // The class ID socket first (the server publishes both), then the one named by the name.
    std::vector<std::string> keys;
    if (auto id = classRegistry().classIdOf(progIdOrClassId)) {
        keys.push_back(*id);
    } else if (auto stored = registeredClassId(progIdOrClassId)) {
        keys.push_back(*stored);
    }
    keys.emplace_back(progIdOrClassId);
    for (const std::string& key : keys) {
        auto socket = activeObjectSocketPath(key);
        if (!socket) {
            return socket.error();
        }
        // A socket that cannot be reached just moves on to the next key. Once connected, that
        // process's answer is final, even if it is an error.
        if (auto fd = connectTo(*socket)) {
            return ask(*fd, MessageKind::GetActive, std::string(progIdOrClassId));
        }
    }
    // Still holds MK_E_UNAVAILABLE from the local lookup.
    return local;
}

// Affects only deadlines computed afterwards; waits already running keep theirs.
void setServerStartTimeout(std::int64_t milliseconds) {
    g_startTimeoutMs.store(milliseconds);
}

void installActivation() {
    // createRegisteredObject rather than createObject, as it leaves out the lookup in this
    // process's class registry.
    setActivationFallback(&createRegisteredObject);
    setActiveObjectFallback(&getActiveObject);
}

} // namespace platform::remote
