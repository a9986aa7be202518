// One socket between two processes: calls in both directions, the table of objects this side
// exports, and the proxies of the objects the other side exported.
//
// Threads (the rules callers follow):
//  1. A request the peer makes on its own (top-level) runs on this process's UI thread: it is
//     posted to uiQueue(), one at a time, as calls into a single-threaded apartment.
//  2. A request the peer makes while serving one of our calls (a sink called back during our
//     call) runs on the thread that waits for that call. So a server calling a client's sink
//     while the client waits in a call to that server never deadlocks, at any depth.
//  3. While the UI thread waits for a reply it also runs what is posted to uiQueue(), as a modal
//     loop would; other threads wait only for their reply and the requests nested in it.
//  4. Any thread may call through any proxy: calls on one connection are matched to their
//     replies by id, writes are serialised, and the peer's UI thread runs them one at a time.
//     A thread that is not the UI thread of its process serves only the nested requests of
//     its own calls, so sinks it hands out are called on the UI thread otherwise.
//  5. A peer that closes or dies fails every pending and later call with RPC_E_DISCONNECTED.
//     A call to an object the peer no longer exports fails with CO_E_OBJNOTCONNECTED.
//
// Lifetime: a connection stays open while the peer keeps it open; a client connection also
// closes itself once this side holds no proxies and exports nothing. When the peer closes, the
// objects it held here are released (on the UI thread).
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/remote/wire_format.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::remote {

class RemoteProxy;
void closeAllConnections();

enum class Role { Client, Server };

class Connection : public std::enable_shared_from_this<Connection>, private ObjectMarshaller {
public:
    // Serves CreateObject and GetActive requests (on the UI thread).
    using Activator = std::function<Expected<ComPtr<IUnknown>>(MessageKind, const std::string&)>;

    // Takes over `fd` (a connected socket whose peer was checked) and starts reading it.
    static std::shared_ptr<Connection> open(int fd, Role role, Activator activator = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Asks the peer for a new object of a class (CreateObject) or its running object.
    Expected<ComPtr<IDispatch>> requestObject(MessageKind kind, std::string_view name);

    // The calls a proxy forwards.
    Status invoke(std::uint64_t objectId, DispId id, InvokeKind kind, std::span<Variant> args,
                  Variant* result);
    Expected<DispId> idOfName(std::uint64_t objectId, std::string_view name);

    bool isOpen() const;
    // Closes the socket; the peer sees the connection end.
    void close();
    // A client connection with nothing left to carry closes itself.
    void closeIfIdle();
    std::size_t exportCount() const;
    std::size_t proxyCount() const;

private:
    friend class RemoteProxy;
    friend void closeAllConnections();
    struct PendingCall;
    struct ReaderState;

    Connection(int fd, Role role, Activator activator);
    void startReader();
    static void readLoop(std::weak_ptr<Connection> weak, std::shared_ptr<ReaderState> state);
    void route(Message message);
    void peerClosed();
    void dropExports();
    void post(std::function<void()> work);

    Status roundTrip(Message& request, Message& reply);
    Status send(const Message& message);
    void serve(Message& request);
    void serveInto(Message& request, Message& reply);

    // ObjectMarshaller
    Ref exportObject(IUnknown* object) override;
    Expected<ComPtr<IUnknown>> importObject(Ref ref) override;
    void releaseExport(std::uint64_t id, std::uint32_t count);
    void proxyGone(RemoteProxy& proxy);

    struct Export {
        ComPtr<IUnknown> object;
        std::uint64_t count = 0; // references the peer holds
    };

    const Role m_role;
    const Activator m_activator;
    std::shared_ptr<ReaderState> m_reader;
    std::thread m_thread;
    std::mutex m_writeMutex; // one frame at a time on the socket

    mutable std::mutex m_tableMutex;
    std::map<std::uint64_t, Export> m_exports;                // guarded by m_tableMutex
    std::unordered_map<IUnknown*, std::uint64_t> m_exportIds; // guarded by m_tableMutex
    std::map<std::uint64_t, RemoteProxy*> m_proxies;          // guarded by m_tableMutex
    std::uint64_t m_nextExportId = 1;                         // guarded by m_tableMutex
    std::shared_ptr<Connection> m_keepAlive; // guarded by m_tableMutex; reset when it ends

    // Guarded by the apartment's mutex (connection.cpp): the calls waiting for replies, and
    // whether the socket is still usable.
    std::map<std::uint64_t, PendingCall*> m_pending;
    bool m_open = true;
    std::uint64_t m_nextCallId = 1;
};

// Connections of this process that still exist, open or waiting to release what their peer
// held (for tests and orderly ends: a closed connection is freed on the UI thread).
std::size_t liveConnectionCount();
// Ends every connection of the process and releases what their peers held: a server calls it
// before it returns from main.
void closeAllConnections();

} // namespace platform::remote
