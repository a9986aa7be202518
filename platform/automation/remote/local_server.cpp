// Serving classes and running objects to other processes: listening sockets, accepting
// same-user peers, and ending when idle.
#include <platform/automation/remote/local_server.h>

#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/connection.h>
#include <platform/automation/remote/peer_check.h>
#include <platform/automation/remote/qt_socket_watch.h>
#include <platform/automation/remote/server_registration.h>
#include <platform/automation/remote/unix_socket.h>
#include <platform/automation/running_object_table.h>
#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform::remote {

namespace {

constexpr std::int64_t kIdleRecheckMs = 10;

struct Listener {
    int fd = -1;
    std::filesystem::path path;
    ino_t inode = 0;
    Connection::Activator activator;
    std::uint32_t cookie = 0; // the running object it hands out; 0 for a class
    bool removed = false;     // closed by the accept thread, which alone touches fd
};

// Removes the socket file only while it is still ours: a new server may have bound the name.
void unlinkIfOurs(const Listener& listener) {
    struct stat info {};
    if (::lstat(listener.path.c_str(), &info) == 0 && info.st_ino == listener.inode) {
        ::unlink(listener.path.c_str());
    }
}

} // namespace

struct LocalServer::Impl {
    struct Class {
        std::string progId;
        std::string classId;
    };

    std::mutex mutex;
    std::vector<std::shared_ptr<Listener>> listeners; // guarded by mutex
    std::vector<Class> classes;                       // guarded by mutex
    std::function<void()> onIdle;                     // guarded by mutex
    int wakeFd = -1;
    std::thread acceptThread;
    std::atomic<bool> stopping{false};
    std::atomic<bool> ending{false}; // set once: no more objects are created
    std::atomic<bool> exitRequested{false};
    std::atomic<bool> forcedExit{false};
    std::atomic<bool> everServed{false};
    std::shared_ptr<void> qtWatch; // set while Qt's event loop reads the sockets

    void wake() const {
        const std::uint64_t one = 1;
        (void)!::write(wakeFd, &one, sizeof one);
    }

    Status addListener(const std::filesystem::path& path, Connection::Activator activator,
                       std::uint32_t cookie) {
        auto fd = listenAt(path);
        if (!fd) {
            return fd.error();
        }
        auto listener = std::make_shared<Listener>();
        listener->fd = *fd;
        listener->path = path;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0) {
            listener->inode = info.st_ino;
        }
        listener->activator = std::move(activator);
        listener->cookie = cookie;
        {
            std::lock_guard lock(mutex);
            listeners.push_back(std::move(listener));
        }
        wake();
        return {};
    }

    void removeListeners(bool classesOnly, std::uint32_t cookie) {
        {
            std::lock_guard lock(mutex);
            for (auto& listener : listeners) {
                const bool match =
                    classesOnly ? listener->cookie == 0 : cookie == 0 || listener->cookie == cookie;
                if (match && !listener->removed) {
                    listener->removed = true;
                    unlinkIfOurs(*listener);
                }
            }
        }
        wake();
    }

    void acceptLoop() {
        std::vector<std::shared_ptr<Listener>> live;
        while (!stopping.load()) {
            {
                std::lock_guard lock(mutex);
                std::erase_if(listeners, [](const auto& l) {
                    if (l->removed) {
                        ::close(l->fd);
                    }
                    return l->removed;
                });
                live = listeners;
            }
            std::vector<pollfd> fds{{wakeFd, POLLIN, 0}};
            for (const auto& listener : live) {
                fds.push_back({listener->fd, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
                break;
            }
            if (fds[0].revents & POLLIN) {
                std::uint64_t count;
                (void)!::read(wakeFd, &count, sizeof count);
            }
            for (std::size_t i = 0; i < live.size(); ++i) {
                if (fds[i + 1].revents & POLLIN) {
                    accept(*live[i]);
                }
            }
        }
        std::lock_guard lock(mutex);
        for (const auto& listener : listeners) {
            ::close(listener->fd);
            if (!listener->removed) {
                unlinkIfOurs(*listener);
            }
        }
        listeners.clear();
    }

    void accept(const Listener& listener) {
        const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        auto uid = peerUid(fd);
        if (!uid || !peerAllowed(*uid, ::geteuid())) {
            ::close(fd); // another user: not a single byte is read from it
            return;
        }
        Connection::open(fd, Role::Server, listener.activator);
    }

    // New clients must not reach a server on its way out, nor get an object from it: they
    // start a new one.
    void stopServing() {
        ending.store(true);
        removeListeners(true, 0);
    }

    void becameIdle() {
        if (classRegistry().objectCount() != 0 || classRegistry().lockCount() != 0) {
            return;
        }
        stopServing();
        exitRequested.store(true);
        uiQueue().wake();
        wakeUiThread();
        std::function<void()> callback;
        {
            std::lock_guard lock(mutex);
            callback = onIdle;
        }
        if (callback) {
            callback();
        }
    }
};

LocalServer::LocalServer() : m_impl(std::make_shared<Impl>()) {
    m_impl->wakeFd = ::eventfd(0, EFD_CLOEXEC);
}

LocalServer::~LocalServer() {
    classRegistry().setIdleCallback(nullptr);
    m_impl->qtWatch.reset();
    m_impl->stopping.store(true);
    m_impl->wake();
    if (m_impl->acceptThread.joinable()) {
        m_impl->acceptThread.join();
    }
    ::close(m_impl->wakeFd);
    closeAllConnections();
}

Status LocalServer::registerClass(std::string_view progId, std::string_view classId,
                                  Instancing instancing, ClassFactory factory) {
    if (Status s = classRegistry().registerClass(progId, classId, instancing, std::move(factory));
        !s) {
        return s;
    }
    std::lock_guard lock(m_impl->mutex);
    m_impl->classes.push_back({std::string(progId), normalizeClassId(classId).value()});
    return {};
}

Status LocalServer::writeRegistration(const std::filesystem::path& executable) const {
    std::lock_guard lock(m_impl->mutex);
    for (const auto& c : m_impl->classes) {
        if (Status s = registerLocalServer(c.progId, c.classId, executable); !s) {
            return s;
        }
    }
    return {};
}

Status LocalServer::removeRegistration() const {
    std::lock_guard lock(m_impl->mutex);
    for (const auto& c : m_impl->classes) {
        if (Status s = unregisterLocalServer(c.progId, c.classId); !s) {
            return s;
        }
    }
    return {};
}

Status LocalServer::listen() {
    std::vector<Impl::Class> classes;
    {
        std::lock_guard lock(m_impl->mutex);
        classes = m_impl->classes;
    }
    for (const auto& c : classes) {
        auto path = serverSocketPath(c.classId);
        if (!path) {
            return path.error();
        }
        std::weak_ptr<Impl> weak = m_impl;
        auto activator = [classId = c.classId,
                          weak](MessageKind kind,
                                const std::string& name) -> Expected<ComPtr<IUnknown>> {
            auto asked = normalizeClassId(name);
            if (kind != MessageKind::CreateObject || !asked || *asked != classId) {
                return automationError(REGDB_E_CLASSNOTREG, "Class not served here: " + name);
            }
            auto impl = weak.lock();
            if (!impl || impl->ending.load()) {
                return automationError(CO_E_SERVER_STOPPING,
                                       "The server of " + name + " is ending; ask again");
            }
            impl->everServed.store(true);
            return classRegistry().createInstance(classId);
        };
        if (Status s = m_impl->addListener(*path, activator, 0); !s) {
            return s;
        }
    }
    std::weak_ptr<Impl> weak = m_impl;
    classRegistry().setIdleCallback([weak] {
        // Released objects go on the UI thread, but a lock may be dropped anywhere.
        uiQueue().post([weak] {
            if (auto impl = weak.lock()) {
                impl->becameIdle();
            }
        });
    });
    if (!m_impl->acceptThread.joinable()) {
        m_impl->acceptThread = std::thread([impl = m_impl.get()] { impl->acceptLoop(); });
    }
    if (!m_impl->qtWatch) {
        // Under Qt's event loop the UI thread reads its clients itself; otherwise run() does.
        m_impl->qtWatch = watchUiSocketsInQtLoop();
    }
    return {};
}

Expected<std::uint32_t> LocalServer::registerActiveObject(std::string_view progId,
                                                          std::string_view classId,
                                                          ComPtr<IUnknown> object) {
    auto id = normalizeClassId(classId);
    if (!id) {
        return id.error();
    }
    auto cookie = runningObjectTable().registerObject(*id, std::move(object));
    if (!cookie) {
        return cookie.error();
    }
    auto activator = [key = *id](MessageKind kind,
                                 const std::string& name) -> Expected<ComPtr<IUnknown>> {
        if (kind != MessageKind::GetActive) {
            return automationError(REGDB_E_CLASSNOTREG, "Class not served here: " + name);
        }
        return runningObjectTable().find(key);
    };
    std::vector<std::string> names{*id};
    if (!progId.empty()) {
        names.emplace_back(progId);
    }
    for (const std::string& name : names) {
        auto path = activeObjectSocketPath(name);
        Status s = path ? m_impl->addListener(*path, activator, *cookie) : Status(path.error());
        if (!s) {
            (void)revokeActiveObject(*cookie);
            return s.error();
        }
    }
    if (!m_impl->acceptThread.joinable()) {
        m_impl->acceptThread = std::thread([impl = m_impl.get()] { impl->acceptLoop(); });
    }
    return *cookie;
}

Status LocalServer::revokeActiveObject(std::uint32_t cookie) {
    if (cookie == 0) {
        return automationError(E_INVALIDARG, "No running object registered as 0");
    }
    m_impl->removeListeners(false, cookie);
    return runningObjectTable().revoke(cookie);
}

void LocalServer::onIdle(std::function<void()> callback) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->onIdle = std::move(callback);
}

int LocalServer::run(std::int64_t startGraceMs) {
    uiQueue().attachToCurrentThread();
    const std::int64_t start = tickCountMilliseconds();
    Impl& impl = *m_impl;
    auto done = [&] {
        if (impl.forcedExit.load()) {
            return true;
        }
        const bool idle = classRegistry().objectCount() == 0 && classRegistry().lockCount() == 0;
        if (impl.exitRequested.load() && idle) {
            return true;
        }
        // Started for a client that never came (it died, or gave up waiting).
        return !impl.everServed.load() && idle && tickCountMilliseconds() - start > startGraceMs;
    };
    // The UI thread reads its clients' sockets itself and sleeps on them and on posted work.
    uiQueue().setWakeHook(&wakeUiThread);
    setUiSocketLoop(true);
    for (;;) {
        uiQueue().processPending();
        if (done()) {
            break;
        }
        // done() may change without a post (a count dropped elsewhere): look again this often.
        runUiSocketStep(kIdleRecheckMs);
    }
    m_impl->stopServing();
    setUiSocketLoop(false);
    uiQueue().setWakeHook(nullptr);
    m_impl->removeListeners(false, 0);
    closeAllConnections();
    return 0;
}

void LocalServer::stopServing() {
    m_impl->stopServing();
}

void LocalServer::requestExit() {
    m_impl->stopServing();
    m_impl->forcedExit.store(true);
    uiQueue().wake();
    wakeUiThread();
}

} // namespace platform::remote
