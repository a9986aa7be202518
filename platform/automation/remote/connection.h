// One socket between two processes: calls in both directions, the table of objects this side
// exports, and the proxies of the objects the other side exported.
//
// Threads (the rules callers follow):
//  1. A request the peer makes on its own (top-level) runs on this process's UI thread, one
//     at a time, as calls into a single-threaded apartment.
//  2. A request the peer makes while serving one of our calls (a sink called back during our
//     call) runs on the thread that waits for that call, in whichever of its waits runs: also
//     while the thread waits in a later call. So a server calling a client's sink while the
//     client waits in a call to that server never deadlocks, at any depth.
//  3. While the UI thread waits for a reply it also runs what connections post to uiQueue()
//     and the requests other peers send, as a modal loop would; other threads wait only for
//     their reply and the requests nested in it.
//  4. Any thread may call through any proxy: calls on one connection are matched to their
//     replies by id, writes are serialised, and the peer's UI thread runs them one at a time.
//     A thread that is not the UI thread of its process serves only the nested requests of
//     its own calls, so sinks it hands out are called on the UI thread otherwise.
//  5. A peer that closes or dies fails every pending and later call with RPC_E_DISCONNECTED.
//     A call to an object the peer no longer exports fails with CO_E_OBJNOTCONNECTED.
//
// Reading: one thread at a time reads a connection's socket (it holds the read side) and
// routes what arrives: a reply or nested request to the thread waiting for it, anything else
// to the UI thread. The reader is a thread waiting for its own reply whenever one waits, so a
// call costs one wake on each side; otherwise the UI thread's socket loop (a server's plain
// loop, see runUiSocketStep) or, where no such loop runs, a background thread of the
// connection.
//
// Writing never blocks: what the socket does not take waits in a bounded queue that the
// reader sends on; a peer that lets the queue overflow is cut off. So no peer can stall
// another's calls.
//
// Lifetime: a connection stays open while the peer keeps it open; a client connection also
// closes itself once this side holds no proxies and exports nothing. When the peer closes, the
// objects it held here are released (on the UI thread).
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/remote/frame_reader.h>
#include <platform/automation/remote/outgoing_queue.h>
#include <platform/automation/remote/wire_format.h>

#include <atomic>
#include <condition_variable>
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
    friend void runUiSocketStep(std::int64_t timeoutMs);
    friend void setUiSocketLoop(bool on);
    struct PendingCall;
    struct Socket;
    using Inbox = std::vector<Message>; // top-level requests and releases, for the UI thread

    Connection(int fd, Role role, Activator activator);
    void startBackgroundReader();
    // One wait of the UI thread on the sockets it reads (and on `primary`, the connection of
    // the call it waits for), then what arrived, served.
    static void uiStep(std::int64_t timeoutMs, Connection* primary);
    static void backgroundLoop(std::shared_ptr<Connection> self);

    // The read side (held by at most one thread).
    bool tryTakeReader();
    void releaseReader();
    void askReaderToYield();
    // Waits on the socket (as the holder of the read side) until `pending` got its reply or a
    // nested request, the connection ended, or (background reader) another thread asks for it.
    void drive(PendingCall* pending);
    // Reads what the socket has and routes it; false when the connection ended.
    bool readAvailable(Inbox& inbox, const PendingCall* pending);
    void route(Message message, Inbox& inbox);
    void deliver(Inbox& inbox, bool onUiThread);
    // With m_mutex held: the call of `thread` on this connection whose nested request is served
    // next (the innermost that has one), or null.
    PendingCall* nestedToServe(std::thread::id thread);
    void handleTopLevel(Message& message);
    void flushOutput();
    bool outputWaiting() const { return m_outputWaiting.load(std::memory_order_relaxed); }
    void cutOff();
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
    const std::shared_ptr<Socket> m_socket;
    std::atomic<bool> m_watchedByUiLoop{false}; // the UI thread's socket loop reads it
    std::thread m_background;                   // started at most once, under m_mutex

    // Guarded by m_mutex: calls waiting for replies, whether the socket is still usable, and
    // who reads it. Invariants, with m_mutex held:
    //  1. m_reader names at most one thread; only that thread uses m_in or sleeps on the
    //     socket, and it routes every reply and nested request to its waiting call.
    //  2. The background reader takes the read side only while no thread is inside
    //     roundTrip() (m_callers == 0), so a waiting caller reads its own reply.
    //  3. Every call in m_pending belongs to a thread inside roundTrip() on this connection;
    //     once m_open is false no call is added, and every waiting one was woken.
    mutable std::mutex m_mutex;
    std::map<std::uint64_t, PendingCall*> m_pending;
    bool m_open = true;
    std::uint64_t m_nextCallId = 1;
    std::thread::id m_reader;          // the thread holding the read side, or none
    bool m_readerIsBackground = false; // it is the background thread, which yields on request
    bool m_yieldAsked = false;
    bool m_backgroundStop = false; // the UI loop took over
    int m_callers = 0;             // threads inside roundTrip()
    std::condition_variable m_backgroundMayRead;
    FrameReader m_in; // used only by the holder of the read side

    std::mutex m_writeMutex; // one frame at a time into the socket
    OutgoingQueue m_out;     // guarded by m_writeMutex
    EncodedFrame m_encoded;  // guarded by m_writeMutex; reused for every frame
    std::atomic<bool> m_outputWaiting{false};

    mutable std::mutex m_tableMutex;
    std::map<std::uint64_t, Export> m_exports;                // guarded by m_tableMutex
    std::unordered_map<IUnknown*, std::uint64_t> m_exportIds; // guarded by m_tableMutex
    std::map<std::uint64_t, RemoteProxy*> m_proxies;          // guarded by m_tableMutex
    std::uint64_t m_nextExportId = 1;                         // guarded by m_tableMutex
    std::shared_ptr<Connection> m_keepAlive; // guarded by m_tableMutex; reset when it ends
};

// The UI thread's socket loop, for a program without Qt's event loop (a headless server):
// while it is on, server connections are read by the UI thread itself, which then serves each
// request without a hand-over. One step waits (at most timeoutMs, negative: until something
// happens) for a request, a reply or a wakeUiThread(), and handles what came.
void setUiSocketLoop(bool on);
void runUiSocketStep(std::int64_t timeoutMs);
// Makes a waiting runUiSocketStep() return (thread-safe; cheap).
void wakeUiThread();
// Readable whenever runUiSocketStep(0) has something to do: what an event loop of another
// kind (Qt's, see qt_socket_watch.h) watches to run the steps itself.
int uiSocketLoopDescriptor();

// Connections of this process that still exist, open or waiting to release what their peer
// held (for tests and orderly ends: a closed connection is freed on the UI thread).
std::size_t liveConnectionCount();
// Ends every connection of the process and releases what their peers held: a server calls it
// before it returns from main.
void closeAllConnections();

} // namespace platform::remote
