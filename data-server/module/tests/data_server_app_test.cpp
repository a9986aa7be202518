// The data server's application: the class factory of "Ostra.Document", message boxes asked
// for by worker threads, error texts posted without a frame, scan-stopped notifications that
// outlive their session, the host window, the library's registration and the line profile that
// documents hand out once it started.
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/data_server_exports.h>
#include <data-server/module/session_root_factory.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/line_extraction.h>
#include <data-server/session/session_root.h>

#include <platform/automation/class_registry.h>
#include <platform/base/answers.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;

// Drives the application object against a fake host and a registry directory made for the test.
// FakeHost records the dialogs it is asked for and answers with a preset value, so no real window
// opens. Work for the main thread waits in platform::uiQueue, which the fixture attaches to the
// test's own thread. It runs when a test pumps the queue, so a test can look at the state before
// and after. Tests call InitInstance first unless they check what happens without it.
class FakeHost : public IDataServerHost {
public:
    // Texts and types grow in step, so entry i of both belongs to the same dialog. No lock guards
    // them.
    int ShowMessageDialog(std::string_view text, unsigned type, std::string_view) override {
        shown.emplace_back(text);
        types.push_back(type);
        return answer;
    }
    bool IsWindow(std::int32_t handle) const override { return handle == 4711; }
    std::vector<std::string> shown;
    std::vector<unsigned> types;
    int answer = platform::IDYES;
};

class DataServerAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before InitInstance, so that work posted to the queue belongs to the thread that
        // later pumps it.
        platform::uiQueue().attachToCurrentThread();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ostramodule-XXXXXX").string();
        // mkdtemp writes the real name over the six X in place, so pattern has to be a writable
        // string and holds the directory's path afterwards.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        m_registry = pattern;
        ::setenv("KYR_REGISTRY_DIR", m_registry.c_str(), 1);
    }
    void TearDown() override {
        // Runs after every test, including those that have exited already or never started, so
        // ExitInstance has to accept both.
        app.ExitInstance();
        // Runs leftover work while app and host still exist, and leaves nothing queued for the
        // next test.
        platform::uiQueue().processPending();
        ::unsetenv("KYR_REGISTRY_DIR");
        std::filesystem::remove_all(m_registry);
    }

    // Destroyed after host, which is declared later. The app was handed host's address, so it is
    // ended in TearDown while both are alive.
    CDataServerApp app;
    FakeHost host;
    std::filesystem::path m_registry;
};

TEST_F(DataServerAppTest, EachCreationIsANewSessionAndTheLibraryMayGoWhenAllAreReleased) {
    EXPECT_FALSE(platform::createObject(kOstraDocumentProgId).ok()) << "served before start";
    ASSERT_TRUE(app.InitInstance(&host));
    auto first = platform::createObject(kOstraDocumentProgId);
    // The first object is asked for by ProgID, this one by class id; both must reach the same
    // factory.
    auto second = platform::createObject(kOstraDocumentClassId);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first->get(), second->get());
    EXPECT_EQ(COstraSessionRoot::LiveCount(), 2u);
    EXPECT_FALSE(DllCanUnloadNow());
    first->reset();
    second->reset();
    // The application is still started here: live sessions hold the library, the start alone does
    // not.
    EXPECT_TRUE(DllCanUnloadNow());

    app.ExitInstance();
    EXPECT_FALSE(platform::createObject(kOstraDocumentProgId).ok()) << "still served after exit";
}

TEST_F(DataServerAppTest, OnceStartedDocumentsExtractLines) {
    ASSERT_TRUE(app.InitInstance(&host));
    // The container is reference counted: the test gives up its reference with Release at the end,
    // not with delete.
    auto* image = new CImageContainer;
    const std::int32_t type = SampleType::k8Bit;
    ASSERT_TRUE(
        image->Allocate(1, 1, 1, 1, 4, std::span(&type, 1), AllocationKind::kCommitted, nullptr));
    const std::uint8_t line[] = {5, 6, 7, 8};
    ASSERT_TRUE(image->WriteLine(0, 0, 0, 0, 4, type, line));
    std::vector<std::int32_t> values;
    // Both end points belong to the line: x from 1 to 3 gives the three samples 6, 7 and 8, and
    // the 5 at x = 0 stays out.
    EXPECT_TRUE(ExtractLine(values, image, 0, {1, 0, 0, 0}, {3, 0, 0, 0}));
    EXPECT_EQ(values, (std::vector<std::int32_t>{6, 7, 8}));
    image->Release();
}

TEST_F(DataServerAppTest, AWorkersMessageBoxIsShownOnTheMainThreadAndItsAnswerReturned) {
    ASSERT_TRUE(app.InitInstance(&host));
    auto answer = std::async(std::launch::async,
                             [&] { return app.DoMessageBox("Continue?", platform::MB_YESNO); });
    // The worker is blocked until this thread shows the box, so the queue is pumped while the
    // future is merely polled. Calling get() first would block the thread that has to answer.
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        platform::testing::kWaitDeadline.count()));
    EXPECT_EQ(answer.get(), platform::IDYES);
    EXPECT_EQ(host.shown, std::vector<std::string>{"Continue?"});
    EXPECT_EQ(host.types, std::vector<unsigned>{platform::MB_YESNO});
}

TEST_F(DataServerAppTest, AWorkersMessageBoxNeverWaitsForever) {
    // No frame: 0 at once.
    EXPECT_EQ(std::async(std::launch::async, [&] { return app.DoMessageBox("a", 0); }).get(), 0);

    // A frame whose thread does not take the box up within the pick-up time: 0, and the box is
    // never shown afterwards.
    ASSERT_TRUE(app.InitInstance(&host));
    app.SetMessageBoxPickupTimeout(100);
    // This thread sits in get() and pumps nothing, so the worker has to give up by itself after
    // 100 ms.
    EXPECT_EQ(std::async(std::launch::async, [&] { return app.DoMessageBox("b", 0); }).get(), 0);
    platform::uiQueue().processPending();
    EXPECT_TRUE(host.shown.empty());

    // The frame goes while a worker waits: the worker gets 0.
    app.SetMessageBoxPickupTimeout(60000);
    auto waiting = std::async(std::launch::async, [&] { return app.DoMessageBox("c", 0); });
    // pendingCount only looks and handles nothing, so the exit below meets a worker that is really
    // waiting. With a pick-up time of 60000 the 0 is meant to come from the exit, not from the
    // time running out.
    ASSERT_TRUE(platform::testing::WaitUntil([] { return platform::uiQueue().pendingCount() > 0; }))
        << "the worker's box reached the frame";
    app.ExitInstance();
    EXPECT_EQ(waiting.get(), 0);
}

TEST_F(DataServerAppTest, AnErrorTextPostedWithoutAFrameIsShownOnceAFrameExists) {
    // Posted before InitInstance: the text is kept and counted until a host exists to show it.
    app.PostErrorText("Disk full");
    EXPECT_EQ(app.WaitingErrorTextCount(), 1u);
    ASSERT_TRUE(app.InitInstance(&host));
    platform::uiQueue().processPending();
    EXPECT_EQ(host.shown, std::vector<std::string>{"Disk full"});
    EXPECT_EQ(app.WaitingErrorTextCount(), 0u);
}

TEST_F(DataServerAppTest, AScanStoppedNotificationReachesOnlyALiveSession) {
    ASSERT_TRUE(app.InitInstance(&host));
    auto root = platform::makeCom<COstraSessionRoot>();
    EXPECT_EQ(root->PostScanStopped(), 1);
    // Posting only queues the notification: IsScanning still answers -1, automation's true, until
    // the queue runs.
    EXPECT_EQ(root->IsScanning(), -1);
    platform::uiQueue().processPending();
    EXPECT_EQ(root->IsScanning(), 0);

    // Its session is gone before the frame handles it: dropped.
    EXPECT_EQ(root->PostScanStopped(), 1);
    // Drops the test's reference while the notification is queued, so its handling has to notice
    // that the session is gone.
    root.reset();
    platform::uiQueue().processPending();
    EXPECT_EQ(COstraSessionRoot::LiveCount(), 0u);
}

TEST_F(DataServerAppTest, OnlyAHandleThatNamesAWindowIsKeptAsTheHostWindow) {
    ASSERT_TRUE(app.InitInstance(&host));
    auto root = platform::makeCom<COstraSessionRoot>();
    root->SetParentWindowHandle(4711);
    EXPECT_EQ(app.GetHostParentWindow(), 4711);
    // A refused handle also clears the one kept before: after 4711, setting 99 leaves 0.
    root->SetParentWindowHandle(99);
    EXPECT_EQ(app.GetHostParentWindow(), 0);
}

TEST_F(DataServerAppTest, RegistrationNamesTheClassItsProgIdAndTheLibrary) {
    EXPECT_EQ(DllRegisterServer(), platform::S_OK);
    // Reads a key's default value. A missing key and a missing value both give an empty string,
    // which is what the check after unregistering relies on.
    auto read = [](const std::string& key) {
        auto k = platform::RegistryKey::open(platform::Hive::LocalMachine, key, false);
        return k ? k->queryString("").valueOr("") : std::string();
    };
    const std::string classKey = std::string("Software\\Classes\\CLSID\\") + kOstraDocumentClassId;
    EXPECT_EQ(read("Software\\Classes\\Ostra.Document\\CLSID"), kOstraDocumentClassId);
    EXPECT_EQ(read(classKey + "\\ProgID"), kOstraDocumentProgId);
    EXPECT_FALSE(read(classKey + "\\InprocServer32").empty());

    EXPECT_EQ(DllUnregisterServer(), platform::S_OK);
    EXPECT_EQ(read(classKey + "\\ProgID"), "");
}

TEST_F(DataServerAppTest, TheClassObjectIsHandedOutOnlyForItsClassWhileStarted) {
    EXPECT_EQ(DllGetClassObject(kOstraDocumentClassId), nullptr);
    ASSERT_TRUE(DataServerInitInstance(&host));
    // The class id is accepted in lower case and without braces.
    CSessionRootFactory* factory = DllGetClassObject("4d7ec780-da4c-11cf-9f80-000092902ee9");
    ASSERT_NE(factory, nullptr);
    EXPECT_TRUE(factory->CreateInstance().ok());
    EXPECT_EQ(DllGetClassObject("{00000000-0000-0000-0000-000000000000}"), nullptr);
    // TearDown ends only the fixture's app, so the start made through the library's function is
    // paired with its exit here.
    DataServerExitInstance();
}

} // namespace
} // namespace ostra
