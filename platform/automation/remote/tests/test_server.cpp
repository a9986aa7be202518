// A local server for the cross-process tests and the benchmark; also a helper client.
//   remote_test_server /register          write the registration and end
//   remote_test_server -Embedding         serve until the last object is released (under
//                                         Qt's event loop when KYR_REMOTE_TEST_QT is set)
//   remote_test_server client             create a document, print "ready", wait for stdin EOF
//   remote_test_server connect-as UID PATH   setuid(UID), then try to get an object at PATH
#include "test_server_interface.h"

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/event_sink.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/connection.h>
#include <platform/automation/remote/local_server.h>
#include <platform/automation/remote/unix_socket.h>
#include <platform/sync/message_queue.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace platform::remote;
using namespace platform::remote::testing;

namespace {

std::atomic<int> g_liveDocuments{0};

class TestChild : public DispatchObject<TestChild> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map("ITestChild", {
                                                       bind<ITestChild::strName>(&TestChild::name),
                                                       bind<ITestChild::lAdd>(&TestChild::add),
                                                   });
        return map;
    }
    std::string name() { return "Child"; }
    std::int32_t add(std::int32_t a, std::int32_t b) { return a + b; }
};

class TestDocument : public DispatchObject<TestDocument> {
public:
    // The application object is not a client's document and is not counted.
    explicit TestDocument(bool counted = true) : m_counted(counted) { g_liveDocuments += counted; }
    ~TestDocument() override { g_liveDocuments -= m_counted; }

    static const DispatchMap& dispatchMap() {
        static const DispatchMap map(
            "ITestDocument",
            {
                bind<ITestDocument::lProcessId>(&TestDocument::processId),
                bind<ITestDocument::lLiveDocuments>(&TestDocument::liveDocuments),
                bind<ITestDocument::vEcho>(&TestDocument::echo),
                bind<ITestDocument::FillOut>(&TestDocument::fillOut),
                bind<ITestDocument::oChild>(&TestDocument::child),
                bind<ITestDocument::bSetEventHandler>(&TestDocument::setEventHandler),
                bind<ITestDocument::lCallSink>(&TestDocument::callSink),
                bind<ITestDocument::HangAfterSink>(&TestDocument::hangAfterSink),
            });
        return map;
    }

    std::int32_t processId() { return static_cast<std::int32_t>(::getpid()); }
    std::int32_t liveDocuments() { return g_liveDocuments.load(); }
    Variant echo(const Variant& value) { return value; }
    void fillOut(Variant& text, std::int32_t& number) {
        text = Variant("written by the server");
        number = number * 2 + 1;
    }
    ComPtr<IDispatch> child() { return makeCom<TestChild>(); }
    std::int16_t setEventHandler(ComPtr<IDispatch> sink) {
        m_sink.advise(sink);
        return sink ? 1 : 0;
    }
    std::int32_t callSink(std::int32_t code) {
        auto sink = m_sink.sink();
        if (!sink) {
            throw DispatchException(E_FAIL, "no sink");
        }
        auto result = callMethod(sink, ITestSink::lOnEvent.id, code);
        if (!result) {
            throw DispatchException(result.error().code, result.error().message);
        }
        return result->toI4().valueOr(-1);
    }
    void hangAfterSink() {
        (void)callSink(0);
        std::this_thread::sleep_for(std::chrono::seconds(60));
    }

private:
    const bool m_counted;
    EventSink m_sink;
};

int connectAs(uid_t uid, const char* path) {
    if (::setuid(uid) != 0) {
        return 10;
    }
    auto fd = connectTo(path);
    if (!fd) {
        return 0;
    }
    auto connection = Connection::open(*fd, Role::Client);
    auto object = connection->requestObject(MessageKind::CreateObject, kDocumentClassId);
    connection->close();
    return object ? 1 : 0;
}

int runClient() {
    uiQueue().attachToCurrentThread();
    installActivation();
    auto doc = platform::createObject(kDocumentProgId);
    if (!doc) {
        std::fprintf(stderr, "%s\n", doc.error().message.c_str());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char buffer[16];
    while (::read(0, buffer, sizeof buffer) > 0) {
    }
    ::_exit(0); // ends without releasing: the server must notice by itself
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "connect-as" && argc == 4) {
        return connectAs(static_cast<uid_t>(std::strtoul(argv[2], nullptr, 10)), argv[3]);
    }
    if (mode == "client") {
        return runClient();
    }
    // A Qt server: the UI thread runs Qt's event loop, the queue drained from it.
    std::unique_ptr<QCoreApplication> qt;
    if (mode == "-Embedding" && std::getenv("KYR_REMOTE_TEST_QT")) {
        qt = std::make_unique<QCoreApplication>(argc, argv);
        uiQueue().setWakeHook([app = qt.get()] {
            QMetaObject::invokeMethod(
                app, [] { uiQueue().processPending(); }, Qt::QueuedConnection);
        });
    }
    uiQueue().attachToCurrentThread();
    LocalServer server;
    Status s = server.registerClass(kDocumentProgId, kDocumentClassId, Instancing::MultipleUse,
                                    [] { return ComPtr<IUnknown>(makeCom<TestDocument>()); });
    if (!s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        return 1;
    }
    if (mode == "/register") {
        char self[4096];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) {
            return 1;
        }
        self[n] = 0;
        s = server.writeRegistration(self);
        if (!s) {
            std::fprintf(stderr, "%s\n", s.message().c_str());
        }
        return s ? 0 : 1;
    }
    if (mode != "-Embedding") {
        std::fprintf(stderr, "usage: %s /register | -Embedding\n", argv[0]);
        return 2;
    }
    if (s = server.listen(); !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        return 1;
    }
    auto cookie = server.registerActiveObject(kApplicationProgId, kApplicationClassId,
                                              ComPtr<IUnknown>(makeCom<TestDocument>(false)));
    if (!cookie) {
        std::fprintf(stderr, "%s\n", cookie.error().message.c_str());
        return 1;
    }
    // The application object is not a client's: it does not keep the server alive.
    if (qt) {
        server.onIdle([] { QCoreApplication::quit(); });
        const int code = QCoreApplication::exec();
        uiQueue().setWakeHook(nullptr);
        return code;
    }
    return server.run();
}
