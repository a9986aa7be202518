// Cross-process automation with real processes: activation, calls, callbacks, failures.
#include "test_server_interface.h"

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/connection.h>
#include <platform/automation/remote/peer_check.h>
#include <platform/automation/remote/server_registration.h>
#include <platform/automation/remote/unix_socket.h>
#include <platform/automation/remote/wire_format.h>
#include <platform/automation/running_object_table.h>
#include <platform/automation/safe_array.h>
#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform::remote::testing {
namespace {

// A count of milliseconds, passed both to runUntil and to std::chrono::milliseconds, for waits
// that normally end much sooner.
constexpr std::int64_t kGenerous = platform::testing::kWaitDeadline.count();

// Starts args[0] with the given arguments and returns its pid, optionally handing back the
// parent's ends of pipes to its output and input. `args` is taken by value because argv points
// into its strings, which must live until posix_spawn returns. The caller has to close the pipe
// ends and reap the process.
pid_t spawn(std::vector<std::string> args, int* stdoutFd = nullptr, int* stdinFd = nullptr) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int out[2] = {-1, -1};
    int in[2] = {-1, -1};
    if (stdoutFd) {
        // Close-on-exec keeps the pipe's own descriptors out of the started program. The copy that
        // dup2 makes on descriptor 1 doesn't carry the flag, so that one survives.
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    }
    if (stdinFd) {
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    }
    pid_t pid = -1;
    // The child gets the environment as it is at this moment, which is how the folders set in
    // SetUp reach it.
    EXPECT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its copy of the child's end. If it kept the writing end, a read from the
    // pipe would not see the end of the output even after the child is gone.
    if (stdoutFd) {
        ::close(out[1]);
        *stdoutFd = out[0];
    }
    if (stdinFd) {
        ::close(in[0]);
        *stdinFd = in[1];
    }
    return pid;
}

// Blocks until the process ends and reaps it, trying again when a signal interrupts the wait. A
// normal end gives the exit code and a death by signal gives 128 plus its number, so SIGKILL gives
// 137.
int waitExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether `pid` ended within the time; reaps it (this test process is their subreaper).
bool exitsWithin(pid_t pid, std::int64_t ms) {
    int status = 0;
    // WNOHANG makes waitpid return 0 while the process still runs, so the poll goes on. Once this
    // gives true the pid is reaped and must not be waited for again.
    return platform::testing::WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; },
                                        std::chrono::milliseconds(ms));
}

// The kernel lists children per thread, so the lists of all of this process's threads are merged.
// Detached servers show up too once their starter has ended, because SetUpTestSuite makes this
// process their subreaper.
std::set<pid_t> childrenOfThisProcess() {
    std::set<pid_t> pids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream file(task.path() / "children");
        pid_t pid;
        while (file >> pid) {
            pids.insert(pid);
        }
    }
    return pids;
}

// A client's sink: answers OnEvent with code + 1000, after running an optional action.
class TestSink : public DispatchObject<TestSink> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map("ITestSink", {bind<ITestSink::lOnEvent>(&TestSink::onEvent)});
        return map;
    }
    std::int32_t onEvent(std::int32_t code) {
        // The code is recorded before the action runs, so `codes` shows the call whatever the
        // action does. An action replaces the default answer: without one, 7 is answered with
        // 1007.
        codes.push_back(code);
        if (action) {
            return action(code);
        }
        return code + 1000;
    }
    std::vector<std::int32_t> codes;
    std::function<std::int32_t(std::int32_t)> action;
};

// Every case runs against a server whose UI thread runs the plain loop, and against one that
// runs Qt's event loop (the parameter).
class RemoteProcessTest : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() {
        // Servers are started detached; as subreaper this process can still reap them.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        installActivation();
    }

    // Gives each test a fresh folder for sockets and registrations, so no test finds a server or
    // class left by another. The environment has to be complete before the registration command is
    // spawned, since that process inherits it.
    void SetUp() override {
        char pattern[] = "/tmp/kyr-remote-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        std::filesystem::create_directory(m_folder / "run");
        std::filesystem::permissions(m_folder / "run", std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", (m_folder / "run").c_str(), 1);
        ::setenv("KYR_REGISTRY_DIR", (m_folder / "reg").c_str(), 1);
        // The variable is removed in the other case because it would otherwise persist in this
        // process from an earlier test that set it.
        if (GetParam()) {
            ::setenv("KYR_REMOTE_TEST_QT", "1", 1);
        } else {
            ::unsetenv("KYR_REMOTE_TEST_QT");
        }
        uiQueue().attachToCurrentThread();
        ASSERT_EQ(waitExit(spawn({REMOTE_TEST_SERVER, "/register"})), 0);
    }

    void TearDown() override {
        // Let released objects and closed connections settle, then end every child.
        (void)uiQueue().runUntil([] { return liveConnectionCount() == 0; }, kGenerous);
        // Each child is reaped as well as killed, so the next test starts without children. The
        // test with the folder that is too deep for sockets counts on that.
        for (pid_t pid : childrenOfThisProcess()) {
            ::kill(pid, SIGKILL);
            waitExit(pid);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // A failure is recorded but doesn't stop the test, and null is returned, so callers assert on
    // the result before they use it.
    ComPtr<IDispatch> create() {
        auto doc = platform::createObject(kDocumentProgId);
        EXPECT_TRUE(doc.ok()) << (doc ? "" : doc.error().message);
        return doc ? *doc : nullptr;
    }

    // Gives -1 both for a failed call and for a value that doesn't convert to an integer. Only the
    // failed call is recorded as a test failure here.
    static std::int32_t intOf(const Expected<Variant>& v) {
        EXPECT_TRUE(v.ok()) << (v ? "" : v.error().message);
        return v ? v->toI4().valueOr(-1) : -1;
    }

    // The server's count of documents, once it reached `expected` or the time ran out.
    static std::int32_t liveDocumentsOnceSettled(const ComPtr<IDispatch>& doc,
                                                 std::int32_t expected) {
        // Declared outside the poll so that the last count seen is returned even when the time
        // runs out, and the caller's comparison then shows it.
        std::int32_t count = -1;
        (void)platform::testing::WaitUntil([&] {
            count = intOf(getProperty(doc, ITestDocument::lLiveDocuments.id));
            return count == expected;
        });
        return count;
    }

    // Root of the test's runtime and registry folders, created in SetUp and removed with
    // everything in it in TearDown.
    std::filesystem::path m_folder;
};

TEST_P(RemoteProcessTest, ClientsGetTheirOwnDocumentsFromOneServerStartedOnDemand) {
    ComPtr<IDispatch> first = create();
    ComPtr<IDispatch> second = create();
    ASSERT_TRUE(first && second);
    const std::int32_t pid = intOf(getProperty(first, ITestDocument::lProcessId.id));
    // A pid other than our own shows that the object really lives in another process and was not
    // created in this one.
    EXPECT_NE(pid, ::getpid());
    EXPECT_EQ(intOf(getProperty(second, ITestDocument::lProcessId.id)), pid);
    EXPECT_EQ(intOf(getProperty(first, ITestDocument::lLiveDocuments.id)), 2);
    EXPECT_NE(first.get(), second.get());
}

TEST_P(RemoteProcessTest, ClientsStartingAtOnceShareOneServer) {
    ComPtr<IDispatch> docs[2];
    // Both threads may find no server running and try to start one. Each writes its own slot, and
    // the slots are read after both joins, so they need no lock.
    std::thread a([&] { docs[0] = platform::createObject(kDocumentProgId).valueOr(nullptr); });
    std::thread b([&] { docs[1] = platform::createObject(kDocumentProgId).valueOr(nullptr); });
    a.join();
    b.join();
    ASSERT_TRUE(docs[0] && docs[1]);
    EXPECT_EQ(intOf(getProperty(docs[0], ITestDocument::lProcessId.id)),
              intOf(getProperty(docs[1], ITestDocument::lProcessId.id)));
}

TEST_P(RemoteProcessTest, EveryValueAndArrayKindRoundTrips) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    // Each pair is an element count and a lower bound: three elements from index 1 by two from
    // index -5. That makes six elements, filled with 0, 7, 14 up to 35.
    auto grid = SafeArray::create2D(VarType::I4, {3, 1}, {2, -5}).value();
    for (std::size_t i = 0; i < grid.elementCount(); ++i) {
        grid.data<std::int32_t>()[i] = static_cast<std::int32_t>(i * 7);
    }
    auto shorts = SafeArray::create1D(VarType::I2, 3, -1).value();
    // data() counts positions from 0 whatever the lower bound is. Position 2 is therefore the
    // element with index 1 here, the last of three starting at -1.
    shorts.data<std::int16_t>()[2] = -7;
    auto reals = SafeArray::create2D(VarType::R8, {2, 0}, {2, 10}).value();
    reals.data<double>()[3] = 3.5;
    auto texts = SafeArray::create1D(VarType::Bstr, 2, 1).value();
    // put() takes the array's own index, which runs from 1 to 2 here. The first text is left as it
    // was created, so an unset element makes the trip too.
    ASSERT_TRUE(texts.put(2, Variant("zwei")).ok());
    auto mixed = SafeArray::create2D(VarType::Variant, {2, 0}, {1, 0}).value();
    // An array inside a variant inside an array, which makes the encoding nest.
    ASSERT_TRUE(mixed.put(1, 0, Variant(SafeArray::fromBytes(std::vector<std::uint8_t>{9}))).ok());
    // 60000 and 3000000000 lie above the signed 16-bit and 32-bit ranges, so a mix-up of signed
    // and unsigned types would show. The text is built with its length of 25 bytes because it
    // holds a zero byte, at which a plain C string would end after 17.
    std::vector<Variant> values =
        makeArgs(Variant(), Variant::null(), std::int8_t{-5}, std::uint8_t{250}, std::int16_t{-300},
                 std::uint16_t{60000}, std::int32_t{123456789}, std::uint32_t{3000000000u}, 0.1f,
                 1e-300, true, Variant::fromDate(44000.5), Currency{987654321},
                 Variant::fromError(E_FAIL), std::string("text with \xc3\xa9 and \0 inside", 25),
                 Variant(SafeArray::fromBytes(std::vector<std::uint8_t>{0, 1, 2, 255})),
                 Variant(shorts), Variant(grid), Variant(reals), Variant(texts), Variant(mixed));
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto echoed = callMethod(doc, ITestDocument::vEcho.id, values[i]);
        ASSERT_TRUE(echoed.ok()) << i << ": " << echoed.error().message;
        // The type is compared on its own as well, so a value that changed type on the way is
        // reported as that.
        EXPECT_EQ(echoed->vt(), values[i].vt()) << "value " << i;
        EXPECT_TRUE(*echoed == values[i]) << "value " << i;
    }
}

TEST_P(RemoteProcessTest, ByReferenceOutputsReachTheCallersVariants) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    Variant text;
    Variant number(std::int32_t{20});
    auto result =
        callMethod(doc, ITestDocument::FillOut.id, Variant::byRef(text), Variant::byRef(number));
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_TRUE(text == Variant("written by the server"));
    EXPECT_TRUE(number == Variant(std::int32_t{41}));
}

TEST_P(RemoteProcessTest, ChildObjectsAreCalledByIdAndByName) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    auto child = getProperty(doc, ITestDocument::oChild.id);
    ASSERT_TRUE(child.ok()) << child.error().message;
    ComPtr<IDispatch> device = child->toDispatch().value();
    ASSERT_TRUE(device);
    EXPECT_EQ(intOf(callMethod(device, ITestChild::lAdd.id, std::int32_t{2}, std::int32_t{40})),
              42);
    // The member is declared as strName, so finding it by this spelling shows that names are
    // matched without regard to case.
    auto id = dispIdOfName(device.get(), "STRNAME");
    ASSERT_TRUE(id.ok()) << id.error().message;
    EXPECT_EQ(*id, ITestChild::strName.id);
    EXPECT_EQ(getProperty(device, *id)->toString().valueOr(""), "Child");
    auto unknown = dispIdOfName(device.get(), "NoSuchMember");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().code, DISP_E_UNKNOWNNAME);
    // The text "x" doesn't convert to an integer. The refusal has to arrive with its own error
    // code instead of as a broken connection.
    auto mismatch = callMethod(device, ITestChild::lAdd.id, "x", std::int32_t{1});
    ASSERT_FALSE(mismatch.ok());
    EXPECT_EQ(mismatch.error().code, DISP_E_TYPEMISMATCH);
}

TEST_P(RemoteProcessTest, ServerCallsTheSinkWhileTheClientWaitsAndTheSinkCallsBack) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    auto sink = makeCom<TestSink>();
    // Three levels deep: client -> server -> client sink -> server -> ...
    sink->action = [&](std::int32_t code) {
        return code + intOf(getProperty(doc, ITestDocument::lLiveDocuments.id)) * 100;
    };
    EXPECT_EQ(intOf(callMethod(doc, ITestDocument::bSetEventHandler.id, ComPtr<IDispatch>(sink))),
              1);
    // One document is live, so the action answers 7 + 1 * 100 = 107. The sink's default answer
    // would have been 1007, so this also shows that the nested call reached the server while it
    // was waiting for the sink.
    EXPECT_EQ(intOf(callMethod(doc, ITestDocument::lCallSink.id, std::int32_t{7})), 107);
    EXPECT_EQ(sink->codes, std::vector<std::int32_t>{7});
    // Handing the sink back releases the server's proxy, and with it our export.
    EXPECT_EQ(intOf(callMethod(doc, ITestDocument::bSetEventHandler.id, ComPtr<IDispatch>())), 0);
    // A count of 1 means that only this test's own pointer is left. The queue is run while
    // waiting, so work posted to this thread can still be done.
    EXPECT_TRUE(uiQueue().runUntil([&] { return sink->refCount() == 1; }, kGenerous));
}

TEST_P(RemoteProcessTest, KilledServerFailsThePendingCallPromptly) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    // The pid has to be known beforehand, because the action needs it while the call is pending
    // and a dead server can't be asked.
    const pid_t server = intOf(getProperty(doc, ITestDocument::lProcessId.id));
    auto sink = makeCom<TestSink>();
    // The server calls the sink and then hangs: the sink kills it while our call is pending.
    sink->action = [&](std::int32_t) {
        ::kill(server, SIGKILL);
        return 0;
    };
    ASSERT_EQ(intOf(callMethod(doc, ITestDocument::bSetEventHandler.id, ComPtr<IDispatch>(sink))),
              1);
    const std::int64_t start = tickCountMilliseconds();
    auto result = callMethod(doc, ITestDocument::HangAfterSink.id);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, RPC_E_DISCONNECTED) << result.error().message;
    // The bound shows that the lost connection itself ended the call, not some long timeout.
    EXPECT_LT(tickCountMilliseconds() - start, 5000);
    // A later call through the same pointer must give the same error. It doesn't quietly start a
    // new server, in which the document would not exist.
    auto later = getProperty(doc, ITestDocument::lProcessId.id);
    ASSERT_FALSE(later.ok());
    EXPECT_EQ(later.error().code, RPC_E_DISCONNECTED);
    EXPECT_TRUE(exitsWithin(server, kGenerous));
}

TEST_P(RemoteProcessTest, ObjectsOfAClientProcessThatEndedAreReleased) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    int out = -1;
    int in = -1;
    const pid_t client = spawn({REMOTE_TEST_SERVER, "client"}, &out, &in);
    // One byte more than is read and zeroed, so the five letters end up as a terminated string.
    char ready[6] = {};
    // Blocks until the client reports, so the count below is not taken before it is ready. The
    // expected 2 is our document plus the client's.
    ASSERT_EQ(::read(out, ready, 5), 5);
    EXPECT_STREQ(ready, "ready");
    EXPECT_EQ(intOf(getProperty(doc, ITestDocument::lLiveDocuments.id)), 2);
    ::kill(client, SIGKILL);
    waitExit(client);
    ::close(out);
    ::close(in);
    // The server learns of the death through the closed connection, at a moment of its own, so the
    // count is polled until it falls from 2 to 1.
    EXPECT_EQ(liveDocumentsOnceSettled(doc, 1), 1);
}

TEST_P(RemoteProcessTest, ServerEndsAfterTheLastReleaseAndANewOneStartsOnDemand) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    const pid_t first = intOf(getProperty(doc, ITestDocument::lProcessId.id));
    // This was the only reference, so the server has nothing left to serve and must end without
    // being killed.
    doc.reset();
    EXPECT_TRUE(exitsWithin(first, kGenerous));
    ComPtr<IDispatch> again = create();
    ASSERT_TRUE(again);
    EXPECT_NE(intOf(getProperty(again, ITestDocument::lProcessId.id)), first);
}

TEST_P(RemoteProcessTest, RunningObjectIsFoundFromAnotherProcess) {
    // Asked before anything has started a server, so there is no running object yet. The lookup
    // must say so and not start one to satisfy the request.
    auto missing = platform::getActiveObject(kApplicationProgId);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, MK_E_UNAVAILABLE);
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    // The object has to be found both by its program name and by its class id, and in the same
    // process as the document.
    for (const char* name : {kApplicationProgId, kApplicationClassId}) {
        auto app = platform::getActiveObject(name);
        ASSERT_TRUE(app.ok()) << name << ": " << app.error().message;
        EXPECT_EQ(intOf(getProperty(*app, ITestDocument::lProcessId.id)),
                  intOf(getProperty(doc, ITestDocument::lProcessId.id)));
    }
}

TEST_P(RemoteProcessTest, UnregisteredClassAndUnstartableServerGiveClearErrors) {
    auto none = platform::createObject("KyrRemoteTest.Nothing");
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().code, REGDB_E_CLASSNOTREG);
    // The registration succeeds although the program doesn't exist in the folder. The error is
    // expected only when an object is asked for, and it differs from that of an unknown class.
    ASSERT_TRUE(registerLocalServer("KyrRemoteTest.Broken",
                                    "{6A0D2C41-7E35-4B8F-9A51-3C2E8D4F1B09}",
                                    m_folder / "missing-program")
                    .ok());
    auto broken = platform::createObject("KyrRemoteTest.Broken");
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().code, CO_E_SERVER_EXEC_FAILURE) << broken.error().message;
}

// A bare client socket to the server, used to send bytes that the normal client would not produce.
// A failed connect leaves the descriptor at -1, so tests check fd() before relying on it. The
// destructor closes it.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& path) : m_fd(connectTo(path).valueOr(-1)) {}
    ~RawConnection() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int fd() const { return m_fd; }
    // The result is ignored because the server may cut the connection while bytes are still being
    // sent. MSG_NOSIGNAL keeps that from ending the test process.
    void write(const std::vector<std::uint8_t>& bytes) const {
        (void)::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // True when the server closed its end (read gives 0 or a reset).
    bool closedByPeer() const {
        // Limits each receive to whole seconds, so a server that keeps the connection open yields
        // false instead of a hang.
        timeval timeout{kGenerous / 1000, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        std::uint8_t buffer[256];
        for (;;) {
            // Data that is still queued is read and dropped until the end of the stream appears. A
            // timeout comes back as a negative result other than a reset and means the connection
            // is still open.
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno == ECONNRESET)) {
                return true;
            }
            if (n < 0) {
                return false;
            }
        }
    }

private:
    int m_fd;
};

// A marshaller for messages that carry no object references: exports give an empty reference and
// imports an error.
class NoObjects : public ObjectMarshaller {
public:
    Ref exportObject(IUnknown*) override { return {}; }
    Expected<ComPtr<IUnknown>> importObject(Ref) override { return Error{1, "no objects"}; }
};

std::vector<std::uint8_t> frameOf(std::vector<std::uint8_t> body) {
    // A little-endian length prefix, then the body.
    const auto length = static_cast<std::uint32_t>(body.size());
    std::vector<std::uint8_t> frame;
    frame.reserve(4 + body.size());
    // Writes the lowest byte first, independent of the machine's byte order: a length of 300
    // becomes 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(static_cast<std::uint8_t>(length >> shift));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

TEST_P(RemoteProcessTest, MalformedMessagesCloseOnlyTheirOwnConnection) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    const auto socket = serverSocketPath(kDocumentClassId).value();
    const std::vector<std::uint8_t> oversized{0x00, 0x00, 0x00, 0x10, 1}; // 256 MiB announced
    std::vector<std::uint8_t> unknownKind(25, 0);
    unknownKind[0] = 0x42;
    std::vector<std::uint8_t> truncatedCall(25, 0);
    truncatedCall[0] = 1;  // Invoke
    truncatedCall[17] = 1; // object 1, but no dispid and arguments
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool closeAfterWrite;
    };
    // The garbage is refused by its length alone: "GET " read as a little-endian number is
    // 542,393,671, far above the 64 MiB limit. The last case announces 100 bytes and sends 3, so
    // nothing is wrong with it until the stream ends.
    const Case cases[] = {
        {"oversized length", oversized, false},
        {"unknown kind", frameOf(unknownKind), false},
        {"truncated call", frameOf(truncatedCall), false},
        {"garbage",
         {'G', 'E', 'T', ' ', '/', ' ', 'H', 'T', 'T', 'P', '\r', '\n', 0, 0, 0, 0},
         false},
        {"frame cut short", std::vector<std::uint8_t>{100, 0, 0, 0, 1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        RawConnection raw(socket);
        ASSERT_GE(raw.fd(), 0);
        raw.write(c.bytes);
        // Closing only the writing side tells the server that no more bytes will come, while this
        // side can still read and so see the server close its end.
        if (c.closeAfterWrite) {
            ::shutdown(raw.fd(), SHUT_WR);
        }
        EXPECT_TRUE(raw.closedByPeer()) << c.what;
        // Asked after every case, so the test names the input that harmed the other client. A
        // count of 1 also shows that no document came from the bad bytes.
        EXPECT_EQ(intOf(getProperty(doc, ITestDocument::lLiveDocuments.id)), 1) << c.what;
    }
}

TEST_P(RemoteProcessTest, CallToAnObjectTheServerDoesNotExportFailsCleanly) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    RawConnection raw(serverSocketPath(kDocumentClassId).value());
    Message call;
    call.kind = MessageKind::Invoke;
    call.callId = 1;
    // The server has handed out no object on this connection, so this id refers to nothing there.
    call.objectId = 999;
    call.dispId = 1;
    call.invokeKind = InvokeKind::PropertyGet;
    NoObjects marshaller;
    raw.write(encodeMessage(call, marshaller).value());
    auto body = readFrame(raw.fd());
    ASSERT_TRUE(body.ok()) << body.error().message;
    auto reply = decodeMessage(*body, marshaller);
    ASSERT_TRUE(reply.ok()) << reply.error().message;
    // The message is well formed, so it gets an ordinary reply carrying the caller's id and an
    // error code. Only input that can't be decoded costs a peer its connection.
    EXPECT_EQ(reply->kind, MessageKind::Reply);
    EXPECT_EQ(reply->callId, 1u);
    EXPECT_EQ(reply->hr, CO_E_OBJNOTCONNECTED);
}

TEST_P(RemoteProcessTest, AnotherUsersConnectionIsRefused) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    // Changing to another user needs root, so without it the test is skipped instead of counted as
    // passed.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can act as another user";
    }
    // Open the folder's traversal so that the refusal comes from the peer check itself.
    std::filesystem::permissions(m_folder, std::filesystem::perms::all);
    const auto socket = serverSocketPath(kDocumentClassId).value();
    const int code = waitExit(spawn({REMOTE_TEST_SERVER, "connect-as", "65534", socket.string()}));
    // This exit code means that the helper could not change its user, which says nothing about the
    // server, so the test is skipped.
    if (code == 10) {
        GTEST_SKIP() << "setuid(65534) failed";
    }
    EXPECT_EQ(code, 0) << "a process of another user got an object";
    EXPECT_EQ(intOf(getProperty(doc, ITestDocument::lLiveDocuments.id)), 1);
}

// Resident memory of a process, from /proc.
std::size_t residentBytes(pid_t pid) {
    // Reads the file word by word until the VmRSS key. The kernel gives the value in kilobytes, so
    // 5120 becomes 5,242,880 bytes. A process that is gone or a file without that line gives 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        // Drops the rest of the line, so the next word read is a key again and not part of a
        // value.
        status.ignore(4096, '\n');
    }
    return 0;
}

TEST_P(RemoteProcessTest, APeerThatNeverReadsItsRepliesDoesNotDelayOtherClients) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    auto flooder = std::make_unique<RawConnection>(serverSocketPath(kDocumentClassId).value());
    ASSERT_GE(flooder->fd(), 0);
    // 20,000 calls whose replies (an error text each) are never read: megabytes of them.
    Message call;
    call.kind = MessageKind::Invoke;
    call.objectId = 999;
    call.dispId = 1;
    call.invokeKind = InvokeKind::PropertyGet;
    NoObjects marshaller;
    std::vector<std::uint8_t> flood;
    // Every call gets its own id, and they are joined into one block so that a single send can
    // deliver the whole flood.
    for (std::uint64_t id = 1; id <= 20000; ++id) {
        call.callId = id;
        const auto frame = encodeMessage(call, marshaller).value();
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    // The send blocks once the server stops taking bytes, so it needs its own thread. `flood` is
    // captured by reference and must outlive that thread, which the join below ensures.
    std::thread writer(
        [&, fd = flooder->fd()] { (void)::send(fd, flood.data(), flood.size(), MSG_NOSIGNAL); });
    // Gives unread replies time to pile up before the other client's call is timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The call runs on a thread of its own, so that a stalled server fails the test instead of
    // hanging it: closing the flooder then frees the server.
    std::atomic<bool> answered{false};
    std::int32_t pid = 0;
    const std::int64_t start = tickCountMilliseconds();
    std::thread caller([&] {
        pid = getProperty(doc, ITestDocument::lProcessId.id)->toI4().valueOr(0);
        answered.store(true);
    });
    (void)platform::testing::WaitUntil([&] { return answered.load(); },
                                       std::chrono::milliseconds(kGenerous));
    // The time and the outcome are both taken before the shutdown below. That shutdown may release
    // a stalled server, and an answer that came because of it must not count as one in time.
    const std::int64_t elapsed = tickCountMilliseconds() - start;
    const bool inTime = answered.load();
    ::shutdown(flooder->fd(), SHUT_RDWR);
    // Both joins come after the shutdown, which ends a send that is still blocked. The descriptor
    // is closed only when `flooder` goes out of scope, so its number stays valid while the writer
    // uses it. `pid` is a plain variable and is read after the join.
    caller.join();
    writer.join();
    EXPECT_TRUE(inTime) << "another client's call waited for the peer that never reads";
    EXPECT_LT(elapsed, 5000);
    EXPECT_GT(pid, 0);
}

// Takes every object reference as given and remembers the last id.
class RememberObjects : public ObjectMarshaller {
public:
    Ref exportObject(IUnknown*) override { return {}; }
    Expected<ComPtr<IUnknown>> importObject(Ref ref) override {
        lastId = ref.id;
        // An empty pointer is returned as a success, so decoding goes on although no proxy is
        // made.
        return ComPtr<IUnknown>();
    }
    // 0 until a reference has been seen, which is what the test checks before it uses the id.
    std::uint64_t lastId = 0;
};

TEST_P(RemoteProcessTest, APeerThatLetsItsRepliesPileUpIsCutOff) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    RawConnection raw(serverSocketPath(kDocumentClassId).value());
    ASSERT_GE(raw.fd(), 0);
    RememberObjects marshaller;
    // This local hides the fixture's create(), so the document has to be made before it.
    Message create;
    create.kind = MessageKind::CreateObject;
    create.callId = 1;
    create.text = kDocumentClassId;
    raw.write(encodeMessage(create, marshaller).value());
    auto body = readFrame(raw.fd());
    ASSERT_TRUE(body.ok()) << body.error().message;
    // Decoding the reply passes its object reference to importObject, which is how the id gets
    // into `marshaller`. From here on the server holds two documents, ours and that of this
    // connection.
    ASSERT_TRUE(decodeMessage(*body, marshaller).ok());
    ASSERT_NE(marshaller.lastId, 0u);
    // Echoes of 1 MiB each, far more of them than the server keeps for a peer that reads none.
    Message echo;
    echo.kind = MessageKind::Invoke;
    echo.objectId = marshaller.lastId;
    echo.dispId = ITestDocument::vEcho.id;
    echo.args.emplace_back(SafeArray::fromBytes(std::vector<std::uint8_t>(1024 * 1024, 7)));
    // Goes with the single argument above.
    echo.byRef.push_back(0);
    // Id 1 was used for the creation, so these are 2 to 79: 78 echoes of 1 MiB. Writes that fail
    // after the server has cut the connection are ignored by write().
    for (std::uint64_t id = 2; id < 80; ++id) {
        echo.callId = id;
        raw.write(encodeMessage(echo, marshaller).value());
    }
    // Cut off, it loses the document it held; only then is the socket read, which would
    // otherwise take the replies off the server's hands.
    EXPECT_EQ(liveDocumentsOnceSettled(doc, 1), 1);
    EXPECT_TRUE(raw.closedByPeer());
}

TEST_P(RemoteProcessTest, ConnectionsAnnouncingHugeFramesCostTheServerOnlyWhatTheySent) {
    ComPtr<IDispatch> doc = create();
    ASSERT_TRUE(doc);
    const pid_t server = intOf(getProperty(doc, ITestDocument::lProcessId.id));
    // Taken before the connections exist, so only the growth they cause is measured and not the
    // server's normal size.
    const std::size_t before = residentBytes(server);
    ASSERT_GT(before, 0u);
    // Each announces a frame of 64 MiB and sends the first 21 bytes of its body.
    std::vector<std::unique_ptr<RawConnection>> connections;
    std::vector<std::uint8_t> start(25, 0);
    const std::uint32_t length = static_cast<std::uint32_t>(kMaxFrameBody);
    std::memcpy(start.data(), &length, sizeof length);
    // The first byte of the body, right after the four bytes of length. With a valid kind there,
    // the frame looks like a call that is still on its way.
    start[4] = static_cast<std::uint8_t>(MessageKind::Invoke);
    for (int i = 0; i < 16; ++i) {
        // Kept in the vector so that all 16 stay open during the measurement. They are held by
        // pointer because a copied RawConnection would close the same descriptor twice.
        connections.push_back(
            std::make_unique<RawConnection>(serverSocketPath(kDocumentClassId).value()));
        ASSERT_GE(connections.back()->fd(), 0);
        connections.back()->write(start);
    }
    // The server has read them once it answers again; give it a little more time all the same.
    std::size_t most = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(intOf(getProperty(doc, ITestDocument::lProcessId.id)), server);
        // The peak is kept, so memory that is taken and given back between two samples' lower
        // values still counts if any sample saw it.
        most = std::max(most, residentBytes(server));
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Both sizes are unsigned, and a server that shrank would otherwise wrap round to a huge
    // growth.
    const std::size_t grown = most > before ? most - before : 0;
    // Sixteen full buffers would come to 1 GiB. The bound equals one announced frame, which leaves
    // room for ordinary growth. Resident memory counts pages in use, so address space merely
    // reserved doesn't show.
    EXPECT_LT(grown, 64u * 1024 * 1024) << "16 frames announced of 64 MiB each, 25 bytes sent";
}

TEST_P(RemoteProcessTest, ARuntimeFolderTooDeepForSocketsFailsAtOnceWithItsReason) {
    // A Unix socket address on Linux holds a path of 108 bytes, which this folder name of 120
    // characters exceeds by itself.
    const std::filesystem::path deep = m_folder / std::string(120, 'd');
    std::filesystem::create_directories(deep);
    std::filesystem::permissions(deep, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    const std::int64_t start = tickCountMilliseconds();
    auto doc = platform::createObject(kDocumentProgId);
    const std::int64_t elapsed = tickCountMilliseconds() - start;
    ASSERT_FALSE(doc.ok());
    EXPECT_EQ(doc.error().code, CO_E_SERVER_EXEC_FAILURE);
    // The reason has to reach the caller in the message, because the error code is the same as for
    // a program that can't be started.
    EXPECT_NE(doc.error().message.find("too long"), std::string::npos) << doc.error().message;
    EXPECT_LT(elapsed, 5000);
    // The registration command from SetUp was already reaped and no document was created, so any
    // child found here would be a server started by this attempt.
    EXPECT_TRUE(childrenOfThisProcess().empty()) << "a server was started for nothing";
}

// Runs every case above twice, once per event loop, and puts the loop's name into the test's name
// so that a failure shows which server it met.
INSTANTIATE_TEST_SUITE_P(Servers, RemoteProcessTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "QtLoop" : "PlainLoop"; });

TEST(PeerCheck, OnlyTheSameUserIsAllowed) {
    struct Case {
        uid_t peer;
        uid_t self;
        bool allowed;
    };
    // Root gets no exception in either direction: a peer with uid 0 is refused by a server running
    // as 1000, and a peer with uid 1000 by one running as root. Only equal ids pass.
    const Case cases[] = {{1000, 1000, true}, {0, 0, true},     {1001, 1000, false},
                          {0, 1000, false},   {1000, 0, false}, {65534, 1000, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(peerAllowed(c.peer, c.self), c.allowed) << c.peer << " -> " << c.self;
    }
}

} // namespace
} // namespace platform::remote::testing
