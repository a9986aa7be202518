// Calls across one socket: routing of requests and replies, re-entrant waits, export tables.
#include <platform/automation/remote/connection.h>

#include <platform/automation/remote/remote_proxy.h>
#include <platform/automation/remote/unix_socket.h>
#include <platform/sync/message_queue.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::remote {

namespace {

// One lock and one condition for every wait of the process: a waiting thread may be woken by
// its reply, by a request nested in its call, or (on the UI thread) by work posted to the UI
// queue, whichever connection it came through.
struct Apartment {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t uiPosts = 0;                          // guarded by mutex
    std::vector<std::weak_ptr<Connection>> connections; // guarded by mutex
};

Apartment& apartment() {
    static Apartment* instance = new Apartment; // never destroyed: reader threads may outlive main
    return *instance;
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

} // namespace

struct Connection::PendingCall {
    bool done = false;
    Message reply;
    std::deque<Message> nested; // requests made on behalf of this call
};

// Shared by the connection and its reader thread; the socket closes when both are done, so
// the reader never reads a descriptor number that was reused.
struct Connection::ReaderState {
    explicit ReaderState(int descriptor) : fd(descriptor) {}
    ~ReaderState() { ::close(fd); }
    const int fd;
};

Connection::Connection(int fd, Role role, Activator activator)
    : m_role(role), m_activator(std::move(activator)), m_reader(std::make_shared<ReaderState>(fd)) {
}

std::shared_ptr<Connection> Connection::open(int fd, Role role, Activator activator) {
    std::shared_ptr<Connection> connection(new Connection(fd, role, std::move(activator)));
    connection->m_keepAlive = connection;
    {
        Apartment& ap = apartment();
        std::lock_guard lock(ap.mutex);
        std::erase_if(ap.connections, [](const auto& weak) { return weak.expired(); });
        ap.connections.push_back(connection);
    }
    connection->startReader();
    return connection;
}

void Connection::startReader() {
    m_thread = std::thread(&Connection::readLoop, weak_from_this(), m_reader);
}

Connection::~Connection() {
    ::shutdown(m_reader->fd, SHUT_RDWR);
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach(); // the reader held the last reference; it ends by itself
        } else {
            m_thread.join();
        }
    }
}

void Connection::readLoop(std::weak_ptr<Connection> weak, std::shared_ptr<ReaderState> state) {
    for (;;) {
        auto body = readFrame(state->fd);
        std::shared_ptr<Connection> self = weak.lock();
        if (!self) {
            return;
        }
        if (!body) {
            self->peerClosed();
            return;
        }
        auto message = decodeMessage(*body, *self);
        if (!message) {
            // A peer that sends what we cannot read is cut off; nobody else is affected.
            ::shutdown(state->fd, SHUT_RDWR);
            self->peerClosed();
            return;
        }
        self->route(std::move(*message));
    }
}

void Connection::post(std::function<void()> work) {
    uiQueue().post(std::move(work));
    Apartment& ap = apartment();
    {
        std::lock_guard lock(ap.mutex);
        ++ap.uiPosts;
    }
    ap.changed.notify_all();
}

void Connection::route(Message message) {
    Apartment& ap = apartment();
    if (message.kind == MessageKind::Reply) {
        std::lock_guard lock(ap.mutex);
        if (auto it = m_pending.find(message.callId); it != m_pending.end()) {
            it->second->reply = std::move(message);
            it->second->done = true;
            ap.changed.notify_all();
        }
        return;
    }
    if (message.kind == MessageKind::Release) {
        post([self = shared_from_this(), id = message.objectId, count = message.count] {
            self->releaseExport(id, count);
        });
        return;
    }
    if (message.nestedIn != 0) {
        std::lock_guard lock(ap.mutex);
        if (auto it = m_pending.find(message.nestedIn); it != m_pending.end()) {
            it->second->nested.push_back(std::move(message));
            ap.changed.notify_all();
            return;
        }
    }
    auto shared = std::make_shared<Message>(std::move(message));
    post([self = shared_from_this(), shared] { self->serve(*shared); });
}

void Connection::peerClosed() {
    Apartment& ap = apartment();
    {
        std::lock_guard lock(ap.mutex);
        m_open = false;
    }
    ap.changed.notify_all();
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
    Apartment& ap = apartment();
    std::lock_guard lock(ap.mutex);
    return m_open;
}

void Connection::close() {
    ::shutdown(m_reader->fd, SHUT_RDWR);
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
    auto frame = encodeMessage(message, *this);
    if (!frame) {
        return frame.error();
    }
    std::lock_guard lock(m_writeMutex);
    if (!writeAll(m_reader->fd, *frame)) {
        return disconnected();
    }
    return {};
}

Status Connection::roundTrip(Message& request, Message& reply) {
    Apartment& ap = apartment();
    PendingCall pending;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(ap.mutex);
        if (!m_open) {
            return disconnected();
        }
        id = m_nextCallId++;
        m_pending[id] = &pending; // before sending: the reply may come at once
    }
    request.callId = id;
    request.nestedIn = nestedInFor(this);
    auto forget = [&] {
        std::lock_guard lock(ap.mutex);
        m_pending.erase(id);
    };
    if (Status sent = send(request); !sent) {
        forget();
        return sent;
    }
    const bool uiThread = uiQueue().isOwnerThread();
    std::unique_lock lock(ap.mutex);
    std::uint64_t seenPosts = ap.uiPosts;
    for (;;) {
        if (pending.done) {
            break;
        }
        if (!pending.nested.empty()) {
            Message nested = std::move(pending.nested.front());
            pending.nested.pop_front();
            lock.unlock();
            serve(nested);
            lock.lock();
            continue;
        }
        if (!m_open) {
            m_pending.erase(id);
            return disconnected();
        }
        if (uiThread && ap.uiPosts != seenPosts) {
            seenPosts = ap.uiPosts;
            lock.unlock();
            uiQueue().processPending();
            lock.lock();
            continue;
        }
        ap.changed.wait(lock);
    }
    m_pending.erase(id);
    reply = std::move(pending.reply);
    return {};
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
    request.args.reserve(args.size());
    for (const Variant& arg : args) {
        request.args.push_back(arg.deref());
        request.byRef.push_back(arg.isByRef() ? 1 : 0);
    }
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
    std::lock_guard lock(m_tableMutex);
    auto [it, added] = m_exportIds.emplace(object, m_nextExportId);
    if (added) {
        m_exports[m_nextExportId++] = Export{ComPtr<IUnknown>(object), 0};
        if (!m_keepAlive) {
            m_keepAlive = shared_from_this();
        }
    }
    ++m_exports[it->second].count;
    return {1, it->second};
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
    }
    for (const auto& connection : live) {
        connection->close();
        connection->dropExports();
        // Work still queued for it may keep the object past main; its reader is done with.
        if (connection->m_thread.joinable() &&
            connection->m_thread.get_id() != std::this_thread::get_id()) {
            connection->m_thread.join();
        }
    }
}

} // namespace platform::remote
