// Where a client connection serves the requests its peer makes while the UI thread waits in
// calls of its own: the peer is scripted frame by frame, so each order of frames is exact.
#include "test_server_interface.h"

#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/remote/connection.h>
#include <platform/automation/remote/frame_reader.h>
#include <platform/automation/remote/wire_format.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform::remote::testing {
namespace {

// The members of the scripted peer's object.
constexpr DispId kRun = 1; // Run(sink): the peer calls the sink while this call waits
constexpr DispId kAsk = 2; // Ask(): answered once the peer has what it waits for

constexpr std::uint64_t kPeerObject = 7;

class NoMembers : public DispatchObject<NoMembers> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map("INoMembers", {});
        return map;
    }
};

// The client's sink: notes each code; code 0 asks the peer something before it answers.
class AskingSink : public DispatchObject<AskingSink> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map("ITestSink",
                                     {bind<ITestSink::lOnEvent>(&AskingSink::onEvent)});
        return map;
    }
    std::int32_t onEvent(std::int32_t code) {
        codes.push_back(code);
        if (code != 0) {
            return code;
        }
        const auto answer = callMethod(peer, kAsk);
        return answer ? answer->toI4().valueOr(-1) : -1;
    }
    ComPtr<IDispatch> peer;
    std::vector<std::int32_t> codes;
};

// The peer's side of the socket, run by the test's peer thread: reads and writes whole
// frames, hands out kPeerObject and notes the object ids the client sends.
class ScriptedPeer : private ObjectMarshaller {
public:
    explicit ScriptedPeer(int fd) : m_fd(fd) {}
    ~ScriptedPeer() override { ::close(m_fd); }

    // The next request or reply (releases are skipped), or nothing when none came in time or
    // the socket ended.
    std::optional<Message> read() {
        const auto until = std::chrono::steady_clock::now() + platform::testing::kWaitDeadline;
        for (;;) {
            while (auto body = m_in.frame()) {
                auto message = decodeMessage(*body, *this);
                m_in.consume();
                if (!message) {
                    return std::nullopt;
                }
                if (message->kind != MessageKind::Release) {
                    return std::move(*message);
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd fd{m_fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            if (m_in.fill(m_fd) != FrameReader::Fill::Read) {
                return std::nullopt;
            }
        }
    }

    // Writes the messages with one write, so that the client reads them together.
    bool write(const std::vector<Message>& messages) {
        std::vector<std::uint8_t> bytes;
        for (const Message& message : messages) {
            auto frame = encodeMessage(message, *this);
            if (!frame) {
                return false;
            }
            bytes.insert(bytes.end(), frame->begin(), frame->end());
        }
        return ::write(m_fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

    // Ends the connection: the client's waiting calls fail instead of hanging.
    void hangUp() { ::shutdown(m_fd, SHUT_RDWR); }

    std::vector<std::uint64_t> clientObjects;

private:
    Ref exportObject(IUnknown*) override { return {1, kPeerObject}; }
    Expected<ComPtr<IUnknown>> importObject(Ref ref) override {
        if (ref.owner == 1) {
            clientObjects.push_back(ref.id);
        }
        return ComPtr<IUnknown>(makeCom<NoMembers>());
    }

    const int m_fd;
    FrameReader m_in;
};

Message reply(const Message& request, Variant result) {
    Message answer;
    answer.kind = MessageKind::Reply;
    answer.callId = request.callId;
    answer.result = std::move(result);
    return answer;
}

Message sinkCall(std::uint64_t sink, std::uint64_t callId, std::uint64_t nestedIn,
                 std::int32_t code) {
    Message call;
    call.kind = MessageKind::Invoke;
    call.callId = callId;
    call.nestedIn = nestedIn;
    call.objectId = sink;
    call.dispId = ITestSink::lOnEvent.id;
    call.args = {Variant(code)};
    call.byRef = {0};
    return call;
}

class ConnectionNestingTest : public ::testing::Test {
protected:
    void SetUp() override {
        uiQueue().attachToCurrentThread();
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        m_connection = Connection::open(fds[0], Role::Client);
        m_peer.emplace(fds[1]);
    }

    void TearDown() override {
        if (m_script.joinable()) {
            m_script.join();
        }
        m_sink.reset();
        m_connection->close();
        m_connection.reset();
        m_peer.reset();
        EXPECT_TRUE(uiQueue().runUntil([] { return liveConnectionCount() == 0; },
                                       platform::testing::kWaitDeadline.count()));
    }

    // The client gets the peer's object, then calls Run(sink) on it while the peer thread plays
    // `script` (given Run's request); Run's answer.
    std::int32_t runWith(std::function<bool(ScriptedPeer&, const Message& run)> script) {
        m_script = std::thread([this, script = std::move(script)] {
            ScriptedPeer& peer = *m_peer;
            auto create = peer.read();
            if (!create ||
                !peer.write({reply(*create, Variant(ComPtr<IDispatch>(makeCom<NoMembers>())))})) {
                peer.hangUp();
                return;
            }
            auto run = peer.read();
            if (!run || run->dispId != kRun || peer.clientObjects.empty() || !script(peer, *run)) {
                peer.hangUp();
            }
        });
        auto object = m_connection->requestObject(MessageKind::CreateObject, "{peer}");
        EXPECT_TRUE(object.ok());
        if (!object) {
            return -1;
        }
        m_sink = makeCom<AskingSink>();
        m_sink->peer = *object;
        auto answer = callMethod(*object, kRun, ComPtr<IDispatch>(m_sink));
        m_sink->peer.reset();
        EXPECT_TRUE(answer.ok()) << (answer ? "" : answer.error().message);
        return answer ? answer->toI4().valueOr(-1) : -1;
    }

    std::shared_ptr<Connection> m_connection;
    std::optional<ScriptedPeer> m_peer;
    std::thread m_script;
    ComPtr<AskingSink> m_sink;
};

// The peer calls the sink for Run (code 0); the sink asks the peer (Ask, made for that call);
// before the peer answers Ask it calls the sink again for Run (code 1), and it answers Ask only
// once it has the answer of that call. The client serves it while it waits for Ask.
TEST_F(ConnectionNestingTest, ARequestForAnOuterCallIsServedWhileTheThreadWaitsInAnInnerOne) {
    const std::int32_t answer = runWith([](ScriptedPeer& peer, const Message& run) {
        const std::uint64_t sink = peer.clientObjects.back();
        if (!peer.write({sinkCall(sink, 100, run.callId, 0)})) {
            return false;
        }
        auto ask = peer.read();
        if (!ask || ask->dispId != kAsk || ask->nestedIn != 100 ||
            !peer.write({sinkCall(sink, 101, run.callId, 1)})) {
            return false;
        }
        auto second = peer.read();
        if (!second || second->kind != MessageKind::Reply || second->callId != 101 ||
            !peer.write({reply(*ask, Variant(std::int32_t{5}))})) {
            return false;
        }
        auto first = peer.read();
        return first && first->callId == 100 && first->result.toI4().valueOr(0) == 5 &&
               peer.write({reply(run, Variant(std::int32_t{42}))});
    });
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(m_sink->codes, (std::vector<std::int32_t>{0, 1}));
}

} // namespace
} // namespace platform::remote::testing
