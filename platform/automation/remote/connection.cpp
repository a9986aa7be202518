// Calls across one socket: who reads it, routing of requests and replies, re-entrant waits,
// export tables.
#include <platform/automation/remote/connection.h>

#include <platform/automation/remote/remote_proxy.h>
#include <platform/automation/remote/unix_socket.h>
#include <platform/sync/message_queue.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <malloc.h>
#include <new>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::remote {

namespace {

// What every connection of the process shares: the UI thread's wake-up, and the lists of
// connections.
struct Apartment {
    Apartment()
        : uiWakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
          uiReadyFd(::epoll_create1(EPOLL_CLOEXEC)) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = uiWakeFd;
        ::epoll_ctl(uiReadyFd, EPOLL_CTL_ADD, uiWakeFd, &event);
    }

    std::mutex mutex;
    std::vector<std::weak_ptr<Connection>> connections; // guarded by mutex
    std::vector<std::weak_ptr<Connection>> uiWatched;   // guarded by mutex
    bool uiSocketLoop = false;                          // guarded by mutex
    const int uiWakeFd; // readable when the UI thread has something to look at
    // Readable when uiWakeFd or a socket the UI loop reads is: one descriptor for an event
    // loop of another kind (Qt's) to watch.
    const int uiReadyFd;
    std::atomic<std::uint64_t> uiPosts{0};        // work connections posted to the UI queue
    std::atomic<std::uint64_t> uiPostsStarted{0}; // of that work, how much has begun to run
};

Apartment& apartment() {
    static Apartment* instance = new Apartment; // never destroyed: readers may outlive main
    return *instance;
}

void drainEventFd(int fd) {
    std::uint64_t count;
    (void)!::read(fd, &count, sizeof count);
}

void signalEventFd(int fd) {
    const std::uint64_t one = 1;
    (void)!::write(fd, &one, sizeof one);
}

// Each thread sleeps on its own condition when it waits for a reply, so that a reply wakes
// only the thread it is for. Shared, so that a waker may notify after unlocking even when the
// waiter has already returned.
struct Waiter {
    std::condition_variable changed;
};

const std::shared_ptr<Waiter>& threadWaiter() {
    thread_local const std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
    return waiter;
}

// The requests this thread is serving, innermost last: a call made while serving one is nested
// in it, so the peer's thread that waits for it serves our call.
std::vector<std::pair<const Connection*, std::uint64_t>>& servingStack() {
    thread_local std::vector<std::pair<const Connection*, std::uint64_t>> stack;
    return stack;
}

std::uint64_t nestedInFor(const Connection* connection) {
    const auto& stack = servingStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->first == connection) {
            return it->second;
        }
    }
    return 0;
}

Error disconnected() {
    return automationError(RPC_E_DISCONNECTED,
                           "The object invoked has disconnected from its clients: the other "
                           "process ended or closed the connection");
}

bool isRequest(MessageKind kind) {
    return kind == MessageKind::Invoke || kind == MessageKind::GetIdOfName ||
           kind == MessageKind::CreateObject || kind == MessageKind::GetActive;
}

bool onUiThread() {
    return uiQueue().isOwnerThread();
}

// Calls that carry large arrays allocate and free them once per call. By default the C
// library hands freed blocks of that size straight back to the kernel and maps fresh pages
// for the next call, whose page faults then cost more than the transfer itself. The process
// keeps a bounded amount of freed memory for reuse instead; larger blocks are still mapped
// and returned one by one.
void keepFreedMemoryForReuse() {
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr int kMappedAbove = 8 * 1024 * 1024;
        constexpr int kKeptAtMost = 32 * 1024 * 1024;
        (void)::mallopt(M_MMAP_THRESHOLD, kMappedAbove);
        (void)::mallopt(M_TRIM_THRESHOLD, kKeptAtMost);
    });
}

// What the UI loop waits for on a socket it reads: input, and room for output that waits.
void watchForUiLoop(int op, int fd, bool output) {
    epoll_event event{};
    event.events =
        static_cast<std::uint32_t>(EPOLLIN) | (output ? static_cast<std::uint32_t>(EPOLLOUT) : 0u);
    event.data.fd = fd;
    ::epoll_ctl(apartment().uiReadyFd, op, fd, &event);
}

} // namespace

int uiSocketLoopDescriptor() {
    return apartment().uiReadyFd;
}

void wakeUiThread() {
    signalEventFd(apartment().uiWakeFd);
}

struct Connection::PendingCall {
    bool done = false;
    Message reply;
    std::deque<Message> nested; // requests made on behalf of this call
    bool uiThread = false;
    std::thread::id thread = std::this_thread::get_id();
    std::shared_ptr<Waiter> waiter = threadWaiter();
};

namespace {

// How to wake the thread of a pending call once the lock is released.
struct Wake {
    bool uiThread = false;
    std::shared_ptr<Waiter> waiter;

    void operator()() const {
        if (uiThread) {
            wakeUiThread();
        } else if (waiter) {
            waiter->changed.notify_one();
        }
    }
};

} // namespace

// The socket and the eventfd that wakes whoever sleeps on it; closed when the connection and
// its background reader are both done, so nobody reads a descriptor number that was reused.
struct Connection::Socket {
    explicit Socket(int descriptor)
        : fd(descriptor), wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Socket() {
        ::close(fd);
        ::close(wakeFd);
    }
    const int fd;
    const int wakeFd;
};

Connection::Connection(int fd, Role role, Activator activator)
    : m_role(role), m_activator(std::move(activator)), m_socket(std::make_shared<Socket>(fd)) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Room for a call with a large array in one go (the kernel caps it at its own maximum), so
    // that it rarely has to wait in the outgoing queue.
    const int sendBuffer = 1024 * 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
}

std::shared_ptr<Connection> Connection::open(int fd, Role role, Activator activator) {
    keepFreedMemoryForReuse();
    std::shared_ptr<Connection> connection(new Connection(fd, role, std::move(activator)));
    connection->m_keepAlive = connection;
    bool background = false;
    {
        Apartment& ap = apartment();
        std::lock_guard lock(ap.mutex);
        std::erase_if(ap.connections, [](const auto& weak) { return weak.expired(); });
        ap.connections.push_back(connection);
        if (role == Role::Server) {
            // A server's requests come on their own: the UI thread's loop reads them, or
            // where none runs, a thread of the connection.
            connection->m_watchedByUiLoop.store(ap.uiSocketLoop);
            background = !ap.uiSocketLoop;
            if (ap.uiSocketLoop) {
                std::erase_if(ap.uiWatched, [](const auto& weak) { return weak.expired(); });
                ap.uiWatched.push_back(connection);
                watchForUiLoop(EPOLL_CTL_ADD, fd, false);
            }
        }
    }
    if (background) {
        connection->startBackgroundReader();
    } else if (connection->m_watchedByUiLoop.load()) {
        wakeUiThread();
    }
    return connection;
}

void Connection::startBackgroundReader() {
    std::lock_guard lock(m_mutex);
    if (m_background.joinable() || !m_open) {
        return;
    }
    m_background = std::thread(&Connection::backgroundLoop, shared_from_this());
}

Connection::~Connection() {
    ::shutdown(m_socket->fd, SHUT_RDWR);
    if (m_background.joinable()) {
        if (m_background.get_id() == std::this_thread::get_id()) {
            m_background.detach(); // the reader held the last reference; it ends by itself
        } else {
            m_background.join();
        }
    }
}

// Reads whenever no caller does, so that requests the peer makes on its own (a client's sink
// called, a server's requests without a UI loop) and the peer's end are seen.
void Connection::backgroundLoop(std::shared_ptr<Connection> self) {
    for (;;) {
        {
            std::unique_lock lock(self->m_mutex);
            self->m_backgroundMayRead.wait(lock, [&] {
                return !self->m_open || self->m_backgroundStop ||
                       (self->m_reader == std::thread::id{} && self->m_callers == 0);
            });
            if (!self->m_open || self->m_backgroundStop) {
                break;
            }
            self->m_reader = std::this_thread::get_id();
            self->m_readerIsBackground = true;
            self->m_yieldAsked = false;
        }
        self->drive(nullptr);
        self->releaseReader();
    }
    // The connection may end here, on this thread, when this was its last reference.
    self.reset();
}

bool Connection::tryTakeReader() {
    std::lock_guard lock(m_mutex);
    if (!m_open || m_reader != std::thread::id{}) {
        return false;
    }
    m_reader = std::this_thread::get_id();
    m_readerIsBackground = false;
    return true;
}

// Hands the read side on: to a caller still waiting for its reply, else to the background
// reader, else to the UI loop.
void Connection::releaseReader() {
    Wake wake;
    bool wakeBackground = false;
    {
        std::lock_guard lock(m_mutex);
        m_reader = {};
        m_readerIsBackground = false;
        for (const auto& [id, pending] : m_pending) {
            if (!pending->done && pending->thread != std::this_thread::get_id()) {
                wake = {pending->uiThread, pending->waiter};
                break;
            }
        }
        wakeBackground = m_callers == 0 || !m_open;
    }
    wake();
    if (wakeBackground) {
        m_backgroundMayRead.notify_one();
    }
    if (m_watchedByUiLoop.load() && !onUiThread()) {
        wakeUiThread();
    }
}

// Called with m_mutex held by a caller that found the background thread reading.
void Connection::askReaderToYield() {
    if (m_readerIsBackground && !m_yieldAsked) {
        m_yieldAsked = true;
        signalEventFd(m_socket->wakeFd);
    }
}

void Connection::drive(PendingCall* pending) {
    Inbox inbox;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_open) {
                return;
            }
            if (pending ? pending->done || nestedToServe(pending->thread)
                        : m_yieldAsked || m_backgroundStop) {
                return;
            }
        }
        pollfd fds[2] = {
            {m_socket->fd, static_cast<short>(POLLIN | (outputWaiting() ? POLLOUT : 0)), 0},
            {m_socket->wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            cutOff();
            return;
        }
        if (fds[1].revents & POLLIN) {
            drainEventFd(m_socket->wakeFd);
        }
        if (fds[0].revents & POLLOUT) {
            flushOutput();
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const bool open = readAvailable(inbox, pending);
            deliver(inbox, false);
            if (!open) {
                return;
            }
        }
    }
}

bool Connection::readAvailable(Inbox& inbox, const PendingCall* pending) {
    bool filled = false;
    try {
        for (;;) {
            // Frames already buffered first: nothing signals them again.
            while (auto body = m_in.frame()) {
                auto message = decodeMessage(*body, *this);
                if (!message) {
                    // A peer that sends what we cannot read is cut off; nobody else is affected.
                    cutOff();
                    return false;
                }
                m_in.consume();
                route(std::move(*message), inbox);
            }
            if (m_in.corrupt()) {
                cutOff();
                return false;
            }
            if (pending) {
                std::lock_guard lock(m_mutex);
                if (pending->done || nestedToServe(pending->thread)) {
                    return true; // what the caller waits for came; the socket can wait
                }
            }
            if (filled && m_in.drained()) {
                // This call's last receive emptied the socket: the wait for more tells when it
                // comes.
                return true;
            }
            switch (m_in.fill(m_socket->fd)) {
            case FrameReader::Fill::Read:
                filled = true;
                break;
            case FrameReader::Fill::WouldBlock:
                return true;
            case FrameReader::Fill::Closed:
                peerClosed();
                return false;
            case FrameReader::Fill::Failed:
                cutOff();
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        cutOff(); // a message too large for the memory left ends only its own connection
        return false;
    }
}

// A reply or a nested request goes to the call it belongs to; anything else to the UI thread.
void Connection::route(Message message, Inbox& inbox) {
    const bool reply = message.kind == MessageKind::Reply;
    const std::uint64_t id = reply ? message.callId : message.nestedIn;
    if (!reply && (id == 0 || !isRequest(message.kind))) {
        inbox.push_back(std::move(message));
        return;
    }
    Wake wake;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_pending.find(id);
        if (it == m_pending.end()) {
            if (!reply) {
                // The call it was made for has ended: served like any other request.
                inbox.push_back(std::move(message));
            }
            return; // a reply nobody waits for any more (its call failed meanwhile)
        }
        PendingCall& pending = *it->second;
        if (reply) {
            pending.reply = std::move(message);
            pending.done = true;
        } else {
            pending.nested.push_back(std::move(message));
        }
        if (pending.thread != std::this_thread::get_id()) {
            wake = {pending.uiThread, pending.waiter};
        }
    }
    wake();
}

// A request the peer made for one of this thread's calls is served by whichever wait of the
// thread runs, the innermost call's own first. The peer may answer the inner call only after
// the request it made for the outer one: it got the inner call while it served the outer.
Connection::PendingCall* Connection::nestedToServe(std::thread::id thread) {
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        PendingCall* call = it->second;
        if (call->thread == thread && !call->nested.empty()) {
            return call;
        }
    }
    return nullptr;
}

// Requests and releases that came on their own run on the UI thread: at once when this is it.
void Connection::deliver(Inbox& inbox, bool uiThread) {
    if (inbox.empty()) {
        return;
    }
    Inbox taken;
    taken.swap(inbox);
    for (Message& message : taken) {
        if (uiThread) {
            handleTopLevel(message);
        } else {
            auto shared = std::make_shared<Message>(std::move(message));
            post([self = shared_from_this(), shared] { self->handleTopLevel(*shared); });
        }
    }
}

void Connection::handleTopLevel(Message& message) {
    if (message.kind == MessageKind::Release) {
        releaseExport(message.objectId, message.count);
        return;
    }
    serve(message);
}

void Connection::post(std::function<void()> work) {
    uiQueue().post([work = std::move(work)] {
        apartment().uiPostsStarted.fetch_add(1);
        work();
    });
    apartment().uiPosts.fetch_add(1);
    wakeUiThread();
}

void Connection::flushOutput() {
    OutgoingQueue::Result result;
    {
        std::lock_guard lock(m_writeMutex);
        result = m_out.flush(m_socket->fd);
        m_outputWaiting.store(!m_out.empty());
        if (m_out.empty() && m_watchedByUiLoop.load()) {
            watchForUiLoop(EPOLL_CTL_MOD, m_socket->fd, false);
        }
    }
    if (result == OutgoingQueue::Result::Failed) {
        cutOff();
    }
}

void Connection::cutOff() {
    ::shutdown(m_socket->fd, SHUT_RDWR);
    peerClosed();
}

void Connection::peerClosed() {
    std::vector<Wake> wakes;
    {
        std::lock_guard lock(m_mutex);
        if (!m_open) {
            return;
        }
        m_open = false;
        for (const auto& [id, pending] : m_pending) {
            if (pending->thread != std::this_thread::get_id()) {
                wakes.push_back({pending->uiThread, pending->waiter});
            }
        }
    }
    for (const Wake& wake : wakes) {
        wake();
    }
    m_backgroundMayRead.notify_all();
    signalEventFd(m_socket->wakeFd);
    if (m_watchedByUiLoop.load()) {
        watchForUiLoop(EPOLL_CTL_DEL, m_socket->fd, false);
    }
    {
        std::lock_guard lock(m_writeMutex);
        m_out.clear();
        m_outputWaiting.store(false);
    }
    if (m_role == Role::Client) {
        // A client's exports are its sinks: released where they live, on the UI thread. A
        // client that never runs its UI queue has nothing exported that needs it.
        std::lock_guard lock(m_tableMutex);
        if (m_exports.empty()) {
            auto dropped = std::move(m_keepAlive);
            return;
        }
    }
    post([self = shared_from_this()] { self->dropExports(); });
}

void Connection::dropExports() {
    std::map<std::uint64_t, Export> released;
    std::shared_ptr<Connection> dropped;
    {
        std::lock_guard lock(m_tableMutex);
        released.swap(m_exports);
        m_exportIds.clear();
        dropped = std::move(m_keepAlive);
    }
    released.clear(); // objects' destructors run outside the lock: they may call out again
}

bool Connection::isOpen() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

void Connection::close() {
    // Whoever reads the socket sees it end and closes the connection's side.
    ::shutdown(m_socket->fd, SHUT_RDWR);
    signalEventFd(m_socket->wakeFd);
}

void Connection::closeIfIdle() {
    if (m_role != Role::Client) {
        return;
    }
    std::shared_ptr<Connection> dropped;
    {
        std::lock_guard lock(m_tableMutex);
        if (!m_exports.empty() || !m_proxies.empty() || !m_keepAlive) {
            return;
        }
        dropped = std::move(m_keepAlive);
    }
    close();
}

std::size_t Connection::exportCount() const {
    std::lock_guard lock(m_tableMutex);
    return m_exports.size();
}

std::size_t Connection::proxyCount() const {
    std::lock_guard lock(m_tableMutex);
    return m_proxies.size();
}

Status Connection::send(const Message& message) {
    OutgoingQueue::Result result;
    {
        std::lock_guard lock(m_writeMutex);
        if (Status encoded = encodeMessage(message, *this, m_encoded); !encoded) {
            return encoded;
        }
        if (!isOpen()) {
            return disconnected();
        }
        result = m_out.send(m_socket->fd, m_encoded);
        m_outputWaiting.store(!m_out.empty());
        if (result == OutgoingQueue::Result::Queued && m_watchedByUiLoop.load()) {
            watchForUiLoop(EPOLL_CTL_MOD, m_socket->fd, true);
        }
    }
    switch (result) {
    case OutgoingQueue::Result::Sent:
        return {};
    case OutgoingQueue::Result::Queued: {
        // Whoever reads the socket also sends what waits: make sure it looks.
        std::unique_lock lock(m_mutex);
        const bool readerSleeps =
            m_reader != std::thread::id{} && m_reader != std::this_thread::get_id();
        lock.unlock();
        if (readerSleeps) {
            signalEventFd(m_socket->wakeFd);
        }
        if (m_watchedByUiLoop.load()) {
            wakeUiThread();
        }
        return {};
    }
    case OutgoingQueue::Result::Overflow:
    case OutgoingQueue::Result::Failed:
        // A peer that takes nothing while its replies pile up, or that went away.
        cutOff();
        return disconnected();
    }
    return disconnected();
}

Status Connection::roundTrip(Message& request, Message& reply) {
    PendingCall pending;
    pending.uiThread = onUiThread();
    std::uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_open) {
            return disconnected();
        }
        id = m_nextCallId++;
        m_pending[id] = &pending; // before sending: the reply may come at once
        ++m_callers;
    }
    auto finish = [&](Status status) {
        {
            std::lock_guard lock(m_mutex);
            m_pending.erase(id);
            --m_callers;
        }
        m_backgroundMayRead.notify_one();
        return status;
    };
    request.callId = id;
    request.nestedIn = nestedInFor(this);
    if (Status sent = send(request); !sent) {
        return finish(sent);
    }
    Apartment& ap = apartment();
    std::uint64_t seenPosts = ap.uiPosts.load();
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (pending.done) {
            break;
        }
        if (PendingCall* owner = nestedToServe(pending.thread)) {
            Message nested = std::move(owner->nested.front());
            owner->nested.pop_front();
            lock.unlock();
            serve(nested);
            lock.lock();
            continue;
        }
        if (!m_open) {
            lock.unlock();
            return finish(disconnected());
        }
        if (pending.uiThread) {
            // A modal loop: posted work, other peers' requests, and this socket.
            const std::uint64_t posts = ap.uiPosts.load();
            askReaderToYield();
            lock.unlock();
            // Requests posted before this call began count too: the peer may be waiting for
            // one of them before it answers this call (it keeps our call for the frame of the
            // call we are serving, below the one it waits in).
            if (posts != seenPosts || ap.uiPostsStarted.load() != posts) {
                seenPosts = posts;
                uiQueue().processPending();
            } else {
                uiStep(-1, this);
            }
            lock.lock();
            continue;
        }
        if (m_reader == std::thread::id{}) {
            m_reader = std::this_thread::get_id();
            m_readerIsBackground = false;
            lock.unlock();
            drive(&pending);
            releaseReader();
            lock.lock();
            continue;
        }
        askReaderToYield();
        pending.waiter->changed.wait(lock);
    }
    lock.unlock();
    Status status = finish({});
    reply = std::move(pending.reply);
    return status;
}

void Connection::uiStep(std::int64_t timeoutMs, Connection* primary) {
    Apartment& ap = apartment();
    // Reused from step to step: a step runs per call a server serves.
    thread_local std::vector<std::shared_ptr<Connection>> candidates;
    thread_local std::vector<pollfd> fds;
    candidates.clear();
    {
        std::lock_guard lock(ap.mutex);
        for (const auto& weak : ap.uiWatched) {
            if (auto connection = weak.lock()) {
                candidates.push_back(std::move(connection));
            }
        }
    }
    if (primary && !primary->m_watchedByUiLoop.load()) {
        candidates.push_back(primary->shared_from_this());
    }
    // Connections another thread reads are left to it: it routes what is ours to us.
    std::erase_if(candidates, [](const auto& connection) { return !connection->tryTakeReader(); });
    fds.assign(1, {ap.uiWakeFd, POLLIN, 0});
    for (const auto& connection : candidates) {
        fds.push_back({connection->m_socket->fd,
                       static_cast<short>(POLLIN | (connection->outputWaiting() ? POLLOUT : 0)),
                       0});
    }
    const int timeout =
        timeoutMs < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(timeoutMs, 1 << 30));
    const int ready = ::poll(fds.data(), fds.size(), timeout);
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        drainEventFd(ap.uiWakeFd);
    }
    std::vector<std::pair<std::shared_ptr<Connection>, Inbox>> arrived;
    for (std::size_t i = 0; ready > 0 && i < candidates.size(); ++i) {
        const short events = fds[i + 1].revents;
        Connection& connection = *candidates[i];
        if (events & POLLOUT) {
            connection.flushOutput();
        }
        if (events & (POLLIN | POLLHUP | POLLERR)) {
            Inbox inbox;
            connection.readAvailable(inbox, nullptr);
            if (!inbox.empty()) {
                arrived.emplace_back(candidates[i], std::move(inbox));
            }
        }
    }
    for (const auto& connection : candidates) {
        connection->releaseReader();
    }
    candidates.clear();
    // Served only now, with no read side held: a request may call back through any socket.
    for (auto& [connection, inbox] : arrived) {
        connection->deliver(inbox, true);
    }
}

void runUiSocketStep(std::int64_t timeoutMs) {
    Connection::uiStep(timeoutMs, nullptr);
}

void setUiSocketLoop(bool on) {
    Apartment& ap = apartment();
    std::vector<std::shared_ptr<Connection>> taken;
    {
        std::lock_guard lock(ap.mutex);
        ap.uiSocketLoop = on;
        if (!on) {
            return; // connections watched so far stay so: they end with the loop's program
        }
        for (const auto& weak : ap.connections) {
            auto connection = weak.lock();
            if (connection && connection->m_role == Role::Server &&
                !connection->m_watchedByUiLoop.load()) {
                connection->m_watchedByUiLoop.store(true);
                ap.uiWatched.push_back(connection);
                watchForUiLoop(EPOLL_CTL_ADD, connection->m_socket->fd,
                               connection->outputWaiting());
                taken.push_back(std::move(connection));
            }
        }
    }
    // Their background readers step aside for good.
    for (const auto& connection : taken) {
        {
            std::lock_guard lock(connection->m_mutex);
            connection->m_backgroundStop = true;
        }
        connection->m_backgroundMayRead.notify_all();
        signalEventFd(connection->m_socket->wakeFd);
    }
}

Expected<ComPtr<IDispatch>> Connection::requestObject(MessageKind kind, std::string_view name) {
    Message request;
    request.kind = kind;
    request.text = std::string(name);
    Message reply;
    if (Status s = roundTrip(request, reply); !s) {
        return s.error();
    }
    if (failed(reply.hr)) {
        return automationError(reply.hr, reply.text);
    }
    auto object = reply.result.toDispatch();
    if (!object || !*object) {
        return automationError(E_NOINTERFACE, std::string(name) + " gave no automation object");
    }
    return object;
}

Status Connection::invoke(std::uint64_t objectId, DispId id, InvokeKind kind,
                          std::span<Variant> args, Variant* result) {
    Message request;
    request.kind = MessageKind::Invoke;
    request.objectId = objectId;
    request.dispId = id;
    request.invokeKind = kind;
    request.callerArgs = args; // encoded from where they are, not copied
    Message reply;
    if (Status s = roundTrip(request, reply); !s) {
        return s;
    }
    if (failed(reply.hr)) {
        return automationError(reply.hr, reply.text);
    }
    for (auto& [index, value] : reply.outs) {
        if (index < args.size() && args[index].isByRef()) {
            args[index].deref() = std::move(value);
        }
    }
    if (result) {
        *result = std::move(reply.result);
    }
    return {};
}

Expected<DispId> Connection::idOfName(std::uint64_t objectId, std::string_view name) {
    Message request;
    request.kind = MessageKind::GetIdOfName;
    request.objectId = objectId;
    request.text = std::string(name);
    Message reply;
    if (Status s = roundTrip(request, reply); !s) {
        return s.error();
    }
    if (failed(reply.hr)) {
        return automationError(reply.hr, reply.text);
    }
    return reply.dispId;
}

void Connection::serve(Message& request) {
    if (!isRequest(request.kind)) {
        return;
    }
    Message reply;
    reply.kind = MessageKind::Reply;
    reply.callId = request.callId;
    servingStack().emplace_back(this, request.callId);
    try {
        serveInto(request, reply);
    } catch (const std::exception& e) {
        reply = Message{};
        reply.callId = request.callId;
        reply.hr = RPC_E_SERVERFAULT;
        reply.text = std::string("The server failed: ") + e.what();
    } catch (...) {
        reply = Message{};
        reply.callId = request.callId;
        reply.hr = RPC_E_SERVERFAULT;
        reply.text = "The server failed";
    }
    servingStack().pop_back();
    request.args.clear(); // release the caller's objects before answering
    if (Status sent = send(reply); !sent && sent.code() != RPC_E_DISCONNECTED) {
        // A result that cannot travel (too large, too deep) still answers the call.
        Message failure;
        failure.callId = request.callId;
        failure.hr = sent.code();
        failure.text = sent.message();
        (void)send(failure);
    }
}

void Connection::serveInto(Message& request, Message& reply) {
    auto fail = [&](HResult code, std::string text) {
        reply.hr = code;
        reply.text = std::move(text);
    };
    if (request.kind == MessageKind::CreateObject || request.kind == MessageKind::GetActive) {
        if (!m_activator) {
            return fail(REGDB_E_CLASSNOTREG, "Class not served here: " + request.text);
        }
        auto object = m_activator(request.kind, request.text);
        if (!object) {
            return fail(object.error().code, object.error().message);
        }
        reply.result = Variant(*object);
        return;
    }
    ComPtr<IDispatch> target;
    {
        std::lock_guard lock(m_tableMutex);
        if (auto it = m_exports.find(request.objectId); it != m_exports.end()) {
            target = comCast<IDispatch>(it->second.object);
        }
    }
    if (!target) {
        return fail(CO_E_OBJNOTCONNECTED,
                    "Object is not connected to server: it was released (object id " +
                        std::to_string(request.objectId) + ")");
    }
    if (request.kind == MessageKind::GetIdOfName) {
        auto id = target->GetIDsOfNames(request.text);
        if (!id) {
            return fail(id.error().code, id.error().message);
        }
        reply.dispId = *id;
        return;
    }
    // By-reference arguments refer to this side's copies; their new values travel back.
    std::vector<Variant> args;
    args.reserve(request.args.size());
    for (std::size_t i = 0; i < request.args.size(); ++i) {
        if (request.byRef[i]) {
            args.push_back(Variant::byRef(request.args[i]));
        } else {
            args.push_back(std::move(request.args[i]));
        }
    }
    Variant result;
    Status status = target->Invoke(request.dispId, request.invokeKind, args, &result);
    args.clear();
    if (!status) {
        return fail(status.code(), status.message());
    }
    reply.result = std::move(result);
    for (std::size_t i = 0; i < request.args.size(); ++i) {
        if (request.byRef[i]) {
            reply.outs.emplace_back(static_cast<std::uint32_t>(i), std::move(request.args[i]));
        }
    }
}

ObjectMarshaller::Ref Connection::exportObject(IUnknown* object) {
    if (auto* proxy = dynamic_cast<RemoteProxy*>(object); proxy && proxy->connection() == this) {
        return {2, proxy->objectId()}; // the peer's own object goes home
    }
    Ref ref{1, 0};
    {
        std::lock_guard lock(m_tableMutex);
        auto [it, added] = m_exportIds.emplace(object, m_nextExportId);
        if (added) {
            m_exports[m_nextExportId++] = Export{ComPtr<IUnknown>(object), 0};
            if (!m_keepAlive) {
                m_keepAlive = shared_from_this();
            }
        }
        ++m_exports[it->second].count;
        ref.id = it->second;
    }
    if (m_role == Role::Client) {
        // The peer may now call this side on its own (a sink): someone must listen.
        startBackgroundReader();
    }
    return ref;
}

Expected<ComPtr<IUnknown>> Connection::importObject(Ref ref) {
    std::lock_guard lock(m_tableMutex);
    if (ref.owner == 2) {
        if (auto it = m_exports.find(ref.id); it != m_exports.end()) {
            return it->second.object;
        }
        return automationError(CO_E_OBJNOTCONNECTED, "unknown object id " + std::to_string(ref.id));
    }
    if (ref.id == 0) {
        return automationError(E_INVALIDARG, "object id 0");
    }
    if (auto it = m_proxies.find(ref.id); it != m_proxies.end() && it->second->tryAddRef()) {
        ++it->second->m_remoteRefs;
        return ComPtr<IUnknown>(ComPtr<RemoteProxy>::adopt(it->second));
    }
    // Either new, or the present proxy is on its way out: it gives back its own references.
    auto* proxy = new RemoteProxy(shared_from_this(), ref.id);
    m_proxies[ref.id] = proxy;
    return ComPtr<IUnknown>(proxy);
}

void Connection::releaseExport(std::uint64_t id, std::uint32_t count) {
    ComPtr<IUnknown> released;
    {
        std::lock_guard lock(m_tableMutex);
        auto it = m_exports.find(id);
        if (it == m_exports.end()) {
            return;
        }
        it->second.count -= std::min<std::uint64_t>(count, it->second.count);
        if (it->second.count == 0) {
            released = std::move(it->second.object);
            m_exportIds.erase(released.get());
            m_exports.erase(it);
        }
    }
    released.reset();
    closeIfIdle();
}

void Connection::proxyGone(RemoteProxy& proxy) {
    std::uint32_t count = 0;
    {
        std::lock_guard lock(m_tableMutex);
        if (auto it = m_proxies.find(proxy.m_objectId);
            it != m_proxies.end() && it->second == &proxy) {
            m_proxies.erase(it);
        }
        count = proxy.m_remoteRefs;
    }
    if (isOpen()) {
        Message release;
        release.kind = MessageKind::Release;
        release.objectId = proxy.m_objectId;
        release.count = count;
        (void)send(release); // a peer that is gone has released everything anyway
    }
    closeIfIdle();
}

std::size_t liveConnectionCount() {
    Apartment& ap = apartment();
    std::lock_guard lock(ap.mutex);
    return static_cast<std::size_t>(
        std::count_if(ap.connections.begin(), ap.connections.end(),
                      [](const auto& weak) { return !weak.expired(); }));
}

void closeAllConnections() {
    Apartment& ap = apartment();
    std::vector<std::shared_ptr<Connection>> live;
    {
        std::lock_guard lock(ap.mutex);
        for (const auto& weak : ap.connections) {
            if (auto c = weak.lock()) {
                live.push_back(std::move(c));
            }
        }
        ap.connections.clear();
        ap.uiWatched.clear();
    }
    for (const auto& connection : live) {
        connection->close();
        connection->peerClosed();
        connection->dropExports();
        // Work still queued for it may keep the object past main; its reader is done with.
        if (connection->m_background.joinable() &&
            connection->m_background.get_id() != std::this_thread::get_id()) {
            connection->m_background.join();
        }
    }
}

} // namespace platform::remote
