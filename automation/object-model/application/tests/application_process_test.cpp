// "Kyr7Vba.Application" as the user interface uses it: the data server in this process, the
// hardware control program in a process of its own on the offline instrument. Start-up, login
// with the default recording and the start-up configuration, one event handler, the events of
// two entry objects in order, the objects the root hands out, and nothing left behind.
#include <automation/object-model/application/kyr7vba_server.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_project_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/application/tests/event_receiver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/tests/message_ui.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/base/paths.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::Variant;
using Shutters = mavik::FamilyCommonRows<mavik::kShutterIds>;
using test_support::Heard;

// Drives the server through its automation interfaces, as a client does, and looks inside it only
// to check what a client cannot see. The base fixture starts the data server and then the macro
// server, and its receivers write into one shared list, so that the order of events across objects
// can be compared. One derived fixture adds the printed lines of macros, the other swaps the
// start-up loader for the server's own. Events and macros arrive through the user-interface queue,
// so the tests have to run that queue before they check results.
constexpr std::int64_t kGenerous = platform::testing::kWaitDeadline.count();
// The hardware program's event code of a shutter.
constexpr std::int32_t kShutterEvent = 4;

// Tells when the object it was given to is destroyed.
std::weak_ptr<void> WatchDestruction(const ComPtr<IDispatch>& object) {
    // The object becomes the only owner of the token once this function returns, so the weak
    // pointer expires when the object drops it at its destruction. Watching this way adds no
    // reference to the object itself. The object must not be null.
    auto token = std::make_shared<int>(0);
    object->holdUntilDestroyed(token);
    return token;
}

class ApplicationProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    // The order matters: the queue belongs to this thread before a server can use it, and the
    // hardware program and the data server are ready before the macro server starts.
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        // No dialogs are given, so none open. The store lies in the temporary folder, which keeps
        // the user's own settings out of the test, and the null queue makes InitInstance take the
        // queue attached above.
        ASSERT_TRUE(m_server.InitInstance(
            {&m_ui, nullptr, StartupLoader(),
             std::make_shared<platform::RegistryStore>(m_folder.path()), nullptr}));
    }
    // This fixture watches what the login reset before the start-up configuration; empty: the
    // server's own loader, which loads the configuration the options name.
    virtual StartupConfigurationLoader StartupLoader() {
        // Runs inside a login, long after InitInstance has set the root, so Root() is valid here.
        // Returning true reports the start-up configuration as loaded, although nothing is loaded.
        return [this](const std::shared_ptr<IKyrRoot>&) {
            m_tracksAtStartup = m_server.Root()->Links()->recording.TrackCount();
            return true;
        };
    }
    // Ends the servers in the reverse of their start. A test may have ended m_server itself; the
    // second ExitInstance then returns without doing anything.
    void TearDown() override {
        m_server.ExitInstance();
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    // Every call goes through the registered factory and so makes a new entry object on the same
    // application and root; a failed creation gives null.
    static ComPtr<IDispatch> NewEntryObject() {
        return platform::classRegistry().createObject(kKyr7ApplicationProgId).valueOr(nullptr);
    }
    // A failed call and an answer that is no object both end as null, so one check by the caller
    // covers both.
    static ComPtr<IDispatch> Object(const ComPtr<IDispatch>& from, DispId id) {
        return platform::callMethod(from, id).valueOr(Variant()).toDispatch().valueOr(nullptr);
    }
    static Variant Answer(const ComPtr<IDispatch>& from, DispId id) {
        return platform::callMethod(from, id).valueOr(Variant("error"));
    }
    // All receivers write into the same list, so the position of an entry tells who was called
    // before whom.
    ComPtr<test_support::EventReceiver> NewReceiver(const std::string& name) {
        return platform::makeCom<test_support::EventReceiver>(name, &m_heard);
    }
    // Who heard of the shutter, in order.
    Heard HeardOfTheShutter() const {
        Heard shutter;
        // The colon belongs to the suffix, so that only the whole event number matches: "later:4"
        // gives "later", while "later:14" ends in "14" and is passed over.
        const std::string suffix = ":" + std::to_string(kShutterEvent);
        for (const std::string& h : m_heard)
            if (h.size() > suffix.size() && h.ends_with(suffix))
                shutter.push_back(h.substr(0, h.size() - suffix.size()));
        return shutter;
    }

    // Declared first and therefore destroyed last of these members, so the folder outlives the
    // servers whose settings lie in it.
    platform::testing::TempFolder m_folder;
    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    test_support::MessageUi m_ui;
    CKyr7VbaServer m_server;
    // Stays -1 until the loader runs, which tells a login that never called the loader from one
    // that found no tracks.
    std::int32_t m_tracksAtStartup = -1;
    Heard m_heard;
};

TEST_F(ApplicationProcessTest, AClientStartsLogsInHearsEventsInOrderAndLeavesNothingBehind) {
    using I = IKyr7;
    // Created before the handlers and before the second entry object, because the order in which
    // the entry objects came into being is part of what is checked below.
    ComPtr<IDispatch> earlier = NewEntryObject();
    ASSERT_NE(earlier, nullptr);
    ComPtr<IDispatch> kyr7 = platform::getProperty(earlier, IKyr7Application::Kyr7.id)
                                 .valueOr(Variant())
                                 .toDispatch()
                                 .valueOr(nullptr);
    ASSERT_NE(kyr7, nullptr);

    // The facts come from the root's own system-information document, before any login.
    ASSERT_TRUE(Answer(kyr7, I::Initialize.id).toBool().valueOr(false));
    ComPtr<IDispatch> info = Object(kyr7, I::Info.id);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(Answer(info, 2).toString().valueOr("").empty()) << "VersionMavik";
    EXPECT_TRUE(Answer(info, 15).toBool().valueOr(false)) << "IsKYR";
    // Taken before the login, so this is the document of the root's system link and not the
    // login's, which is watched separately below. Only the weak token is kept.
    std::weak_ptr<void> systemDocument =
        WatchDestruction(m_server.Root()->Links()->systemLink.Mavik().GetDispatch());

    ASSERT_TRUE(platform::callMethod(kyr7, I::Login.id, std::int16_t{-1})
                    .valueOr(Variant())
                    .toBool()
                    .valueOr(false));
    EXPECT_TRUE(Answer(kyr7, I::IsLoggedIn.id).toBool().valueOr(false));
    // The loader counted the tracks during the login, so a count of 3 shows that the default
    // recording was in place before the start-up configuration had its turn.
    EXPECT_EQ(m_tracksAtStartup, 3) << "the default recording came first";
    EXPECT_NE(Object(kyr7, I::OstraRecording.id), nullptr);

    // One handler per server: the later one replaces the first.
    ComPtr<IDispatch> later = NewEntryObject();
    auto handlerA = NewReceiver("A");
    auto handlerB = NewReceiver("B");
    ASSERT_EQ(platform::callMethod(earlier, IKyr7Application::SetEventHandler.id,
                                   ComPtr<IDispatch>(handlerA))
                  .valueOr(Variant())
                  .toI4()
                  .valueOr(0),
              1);
    // This call goes to the other entry object, yet it replaces handler A, because the handler is
    // kept in the shared application. The order checked below therefore names B and not A.
    ASSERT_EQ(platform::callMethod(later, IKyr7Application::SetEventHandler.id,
                                   ComPtr<IDispatch>(handlerB))
                  .valueOr(Variant())
                  .toI4()
                  .valueOr(0),
              1);
    // Each sink is connected to its own entry object and carries that object's name. Advise is
    // reached by a cast because it belongs to the event source interface and not to the dispatch
    // table; a cookie of 0 would mean no connection.
    for (const auto& [entry, name] : {std::pair{earlier, "earlier"}, std::pair{later, "later"}})
        ASSERT_NE(dynamic_cast<IKyr7ApplicationEventSource*>(entry.get())
                      ->Advise(ComPtr<IDispatch>(NewReceiver(name))),
                  0u);

    // A shutter moved in the hardware program.
    ComPtr<IDispatch> mavikDocument = Object(kyr7, I::ExternalMavikObject.id);
    ASSERT_NE(mavikDocument, nullptr);
    std::weak_ptr<void> loginDocument = WatchDestruction(mavikDocument);
    {
        // The wrappers live in a block of their own, so that they are gone before the test checks
        // that the login's document was destroyed.
        CDispatchDriver<MavikFace> mavik;
        mavik.AttachDispatch(mavikDocument);
        const auto shutters = mavik.Step<HardwareFace, mavik::IMavik::pHardwareObjects>()
                                  .Step<ShutterFace, mavik::IHardware::pShutters>();
        ASSERT_GT(shutters.Call<Shutters::lCount>(), 0);
        const auto shutter = shutters.Step<ShutterFace, Shutters::pItem>(Variant(std::int32_t{0}));
        const std::int32_t position = shutter.Call<mavik::IShutter::lValue>();
        // Cleared right before the move, so that events left from the login do not count as
        // answers to it.
        m_heard.clear();
        // Writes the position the shutter is not in: 0 becomes 1, and any other value becomes 0.
        // Writing the present position could pass without an event.
        shutter.Put<mavik::IShutter::lValue>(position == 0 ? 1 : 0);
    }
    // The test's own reference has to go as well, or the watched document could not be destroyed
    // at the end.
    mavikDocument.reset();
    // The move happens in another process and its event comes back through this thread's queue, so
    // the queue is run until three receivers have been heard or the deadline passes.
    ASSERT_TRUE(
        platform::uiQueue().runUntil([&] { return HeardOfTheShutter().size() >= 3; }, kGenerous))
        << m_heard.size() << " heard";
    const Heard shutter = HeardOfTheShutter();
    // The sink of the entry object created last hears first, then the earlier one's, then the
    // handler. Only the first three are compared, so further shutter events do not disturb the
    // check.
    EXPECT_EQ(Heard(shutter.begin(), shutter.begin() + 3), (Heard{"later", "earlier", "B"}));

    // The objects the root hands out answer.
    ComPtr<IDispatch> hardware = Object(kyr7, I::Hardware.id);
    ASSERT_NE(hardware, nullptr);
    // A name that is not found gives the id -1, the call with it fails, and the null object is
    // caught by the next check.
    ComPtr<IDispatch> shutters =
        Object(hardware, hardware->GetIDsOfNames("MavikShutters").valueOr(-1));
    ASSERT_NE(shutters, nullptr);
    EXPECT_TRUE(platform::callByName(shutters, "InterfaceName").ok());
    EXPECT_FALSE(Answer(info, 3).toString().valueOr("").empty()) << "VersionOstra";
    ComPtr<IDispatch> tools = Object(kyr7, I::Tools.id);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(platform::callByName(tools, "RegCreateKey", "Root69").ok());

    // The user interface's way out.
    EXPECT_TRUE(Answer(kyr7, I::Logout.id).toBool().valueOr(false));
    EXPECT_TRUE(Answer(kyr7, I::UnInitialize.id).toBool().valueOr(false));
    // The objects handed out go first, then the root, then the entry objects. The release of the
    // entry objects runs their Cleanup, which switches the events off as checked next.
    for (ComPtr<IDispatch>* object : {&shutters, &hardware, &tools, &info, &kyr7, &later, &earlier})
        object->reset();
    // This reference keeps the application object alive beyond ExitInstance below, so the
    // documents checked there must be let go by the shutdown itself and not by the application's
    // destruction.
    const std::shared_ptr<CKyr7VbaApp> application = m_server.Application();
    EXPECT_FALSE(application->EventsEnabled()) << "nothing more is queued";
    m_heard.clear();
    // Raises the same event from inside the server. The call itself must still succeed; that
    // nobody hears of it, even after the queue has run, shows that disabled events are dropped
    // before they are queued.
    ASSERT_TRUE(platform::callMethod(ComPtr<IDispatch>(application->EventObject()), 2,
                                     kShutterEvent, "Shutter", std::int32_t{1},
                                     Variant(std::int32_t{0}))
                    .ok());
    platform::uiQueue().processPending();
    EXPECT_TRUE(m_heard.empty());
    // The one reference left is the test's own, so neither the application nor an entry object
    // still holds the handler.
    EXPECT_EQ(handlerB->refCount(), 1u) << "the handler was let go";

    // Called here and not left to TearDown, because the two documents can only be checked once the
    // server has ended.
    m_server.ExitInstance();
    EXPECT_TRUE(systemDocument.expired()) << "the root's own hardware document is let go";
    EXPECT_TRUE(loginDocument.expired()) << "the login's hardware document is let go";
}

// Macro projects as the user interface drives them: a project's code reaches the macro entry
// object's members and the root without an object in front of them.
class MacroProjectProcessTest : public ApplicationProcessTest {
protected:
    void SetUp() override {
        ApplicationProcessTest::SetUp();
        // The sink captures the fixture, so it must not outlast it; TearDown takes it away.
        m_server.Application()->ServerMacroHost().SetDebugSink(
            [this](std::string_view line) { m_printed.emplace_back(line); });
    }
    void TearDown() override {
        // Comes before the base's TearDown, after which Application() is null and the sink could
        // no longer be reached.
        m_server.Application()->ServerMacroHost().SetDebugSink(nullptr);
        ApplicationProcessTest::TearDown();
    }
    // A project of that title, holding Module1 of that source, saved in the test's folder and
    // closed; its path.
    std::string SavedProject(const std::string& title, const std::string& source) {
        std::int16_t success = 0;
        const auto document = m_server.Application()->NewProjectDocument(success);
        EXPECT_TRUE(document->Project().addModule("Module1", source));
        const std::string path = platform::pathToStored(m_folder.path() / (title + ".kvb"));
        EXPECT_TRUE(document->OnSaveDocument(path));
        // Closed again so that the test has to open the project from its file, and so that it does
        // not add to the project count.
        m_server.Application()->CloseProject(document);
        return path;
    }
    static ComPtr<IDispatch> RootOf(const ComPtr<IDispatch>& entry) {
        return platform::getProperty(entry, IKyr7Application::Kyr7.id)
            .valueOr(Variant())
            .toDispatch()
            .valueOr(nullptr);
    }
    bool RunUntilPrinted(std::size_t lines) {
        // A started macro prints while the queue is run, so the lines are awaited here; false
        // means that the deadline passed with too few of them.
        return platform::uiQueue().runUntil([&] { return m_printed.size() >= lines; }, kGenerous);
    }

    std::vector<std::string> m_printed;
};

TEST_F(MacroProjectProcessTest, AClientLoadsAProjectWhoseMacroReachesTheEntryObjectUnqualified) {
    using A = IKyr7Application;
    // Kept to the end of the test, because the last release of an entry object closes the macro
    // projects, among them the one loaded below.
    const ComPtr<IDispatch> entry = NewEntryObject();
    const ComPtr<IDispatch> kyr7 = RootOf(entry);
    ASSERT_TRUE(Answer(kyr7, IKyr7::Initialize.id).toBool().valueOr(false));
    const std::string path = SavedProject("Report", R"(Sub Main()
    Debug.Print ProjectCount
    Debug.Print Kyr7.Info.VersionIs
End Sub
)");
    // Passed by reference as the method's second result. It starts at 0, so the 1 read afterwards
    // can only have been written by ProjectLoad.
    Variant success(std::int16_t{0});
    const ComPtr<IDispatch> project =
        platform::callMethod(entry, A::ProjectLoad.id, path, Variant::byRef(success))
            .valueOr(Variant())
            .toDispatch()
            .valueOr(nullptr);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(success.toI2().valueOr(0), 1);
    ASSERT_TRUE(platform::callMethod(project, IKyr7VbaProject::MacroRun.id, "Main").ok());
    ASSERT_TRUE(RunUntilPrinted(2)) << m_ui.shown.size() << " boxes";
    const ComPtr<IDispatch> info = Object(kyr7, IKyr7::Info.id);
    // Debug.Print puts a space before a positive number, in place of the sign, and one after it,
    // hence " 1 ". The count is 1 because SavedProject closed its project before this one was
    // loaded.
    EXPECT_EQ(m_printed,
              (std::vector<std::string>{
                  " 1 ", Answer(info, IKyr7Info::VersionIs.id).toString().valueOr("?")}));
    // The comparison above would also hold if both texts were empty, so the version is checked for
    // content separately.
    EXPECT_FALSE(m_printed[1].empty());
    (void)Answer(kyr7, IKyr7::UnInitialize.id);
}

// The recorder writes into the project that a macro made, and the recorded macro, run by the
// project's title after the recording was reset, sets the recording up again.
TEST_F(MacroProjectProcessTest, AMacroRecordsIntoANewProjectAndReplaysTheRecording) {
    // The entry object is a temporary and gone before any project exists, so its Cleanup cannot
    // close the projects of this test, which are reached through the application instead.
    const ComPtr<IDispatch> kyr7 = RootOf(NewEntryObject());
    ASSERT_TRUE(Answer(kyr7, IKyr7::Initialize.id).toBool().valueOr(false));
    ASSERT_TRUE(platform::callMethod(kyr7, IKyr7::Login.id, std::int16_t{-1})
                    .valueOr(Variant())
                    .toBool()
                    .valueOr(false));
    // If the recorder does not start, the macro leaves without printing, and the wait for two
    // lines reports it. The values are set while recording, then reset, and the replay is
    // requested last, so that the second printed line shows the state between reset and replay.
    const std::string path = SavedProject("Driver", R"(Sub Main()
    Dim ok As Integer
    Dim target As Object
    Dim r As Object
    Set target = ProjectNew(ok)
    If MacroRecordStart(target.ProjectName, "Replayed", "zoom and frame") = 0 Then Exit Sub
    DoEvents
    Set r = Kyr7.OstraRecording
    r.SamplesPerLine = 256
    r.LinesPerFrame = 128
    r.ZoomX = 2.5
    MacroRecordEnd 0
    DoEvents
    Debug.Print target.MacroExist("Replayed"); target.MacroName(0)
    Kyr7.Tools.ResetRecordData
    Debug.Print r.SamplesPerLine; r.LinesPerFrame; r.ZoomX
    MacroRunByTitle target.ProjectName, "Replayed"
End Sub
)");
    ASSERT_EQ(m_server.Application()->RunMacro(path, "Main"), 1);
    ASSERT_TRUE(RunUntilPrinted(2)) << m_ui.shown.size() << " boxes";
    EXPECT_EQ(m_printed[0], " 1 Replayed");
    // Each number is printed with a space on both sides, which makes two between neighbours. This
    // text would mean that the recorded values were still in place, and the replay would then
    // prove nothing.
    EXPECT_NE(m_printed[1], " 256  128  2.5 ") << "the reset changed the recording";
    // The replay is the next request on the queue.
    platform::uiQueue().processPending();
    const ComPtr<IDispatch> recording = Object(kyr7, IKyr7::OstraRecording.id);
    // Reads whole and fractional properties alike as doubles. A failed read gives -1, which
    // matches none of the expected values.
    const auto value = [&](const platform::MemberInfo& row) {
        return platform::getProperty(recording, row.id).valueOr(Variant()).toR8().valueOr(-1.0);
    };
    // Exact comparison is sound here: 256, 128 and 2.5 all have exact binary representations.
    EXPECT_EQ(value(IOstraRecording::SamplesPerLine), 256.0);
    EXPECT_EQ(value(IOstraRecording::LinesPerFrame), 128.0);
    EXPECT_EQ(value(IOstraRecording::ZoomX), 2.5);
    EXPECT_EQ(m_server.Application()->ProjectCount(), 2) << "the driver and the new project";
    (void)Answer(kyr7, IKyr7::Logout.id);
    (void)Answer(kyr7, IKyr7::UnInitialize.id);
}

class StartupConfigurationProcessTest : public ApplicationProcessTest {
protected:
    StartupConfigurationLoader StartupLoader() override { return {}; }

    static ComPtr<IDispatch> FirstTrack(const ComPtr<IDispatch>& kyr7) {
        // The success flag is passed by reference and must live until Invoke has returned. A
        // missing recording or a failed call gives null.
        Variant success(std::int16_t{0});
        auto args = platform::makeArgs(std::int32_t{0}, Variant::byRef(success));
        Variant result;
        ComPtr<IDispatch> recording = Object(kyr7, IKyr7::OstraRecording.id);
        if (!recording || !recording->Invoke(IOstraRecording::TrackObjectByMultiplexOrder.id,
                                             platform::InvokeKind::Method, args, &result))
            return nullptr;
        return result.toDispatch().valueOr(nullptr);
    }
    // The first illumination channel of the first track.
    static ComPtr<IDispatch> FirstLight(const ComPtr<IDispatch>& kyr7) {
        Variant success(std::int16_t{0});
        auto args = platform::makeArgs(std::int32_t{0}, Variant::byRef(success));
        Variant result;
        // The track is fetched anew from the root each time, so after another login the channel
        // belongs to the recording of that login and not to an object kept from before.
        ComPtr<IDispatch> track = FirstTrack(kyr7);
        if (!track || !track->Invoke(IOstraTrack::IlluminationObjectByIndex.id,
                                     platform::InvokeKind::Method, args, &result))
            return nullptr;
        return result.toDispatch().valueOr(nullptr);
    }
    static double FirstLightPower(const ComPtr<IDispatch>& kyr7) {
        return platform::getProperty(FirstLight(kyr7), IOstraIlluminationChannel::Power.id)
            .valueOr(Variant())
            .toR8()
            .valueOr(-1.0);
    }
    static std::string FirstTrackName(const ComPtr<IDispatch>& kyr7) {
        return platform::getProperty(FirstTrack(kyr7), IOstraTrack::Name.id)
            .valueOr(Variant())
            .toString()
            .valueOr("?");
    }
    static bool LogIn(const ComPtr<IDispatch>& kyr7) {
        return platform::callMethod(kyr7, IKyr7::Login.id, std::int16_t{-1})
            .valueOr(Variant())
            .toBool()
            .valueOr(false);
    }
    static bool LogOut(const ComPtr<IDispatch>& kyr7) {
        return Answer(kyr7, IKyr7::Logout.id).toBool().valueOr(false);
    }
};

// Stores a changed track, logs in with its name in the options, then logs in with "None". The last
// login is the control: it shows that a login by itself brings back the default name and power, so
// the values seen before it came from the configuration.
TEST_F(StartupConfigurationProcessTest, TheLoginLoadsTheTrackConfigurationTheOptionsName) {
    ComPtr<IDispatch> kyr7 = platform::getProperty(NewEntryObject(), IKyr7Application::Kyr7.id)
                                 .valueOr(Variant())
                                 .toDispatch()
                                 .valueOr(nullptr);
    ASSERT_NE(kyr7, nullptr);
    ASSERT_TRUE(Answer(kyr7, IKyr7::Initialize.id).toBool().valueOr(false));
    ASSERT_TRUE(LogIn(kyr7));
    const std::string defaultName = FirstTrackName(kyr7);
    // If the default track already had this name, finding it after the login would not show that a
    // configuration was loaded.
    ASSERT_NE(defaultName, "Lab start");

    // Store the first track, one laser line at another power, under a name that the options
    // then give as the start-up configuration; a loaded track takes the configuration's name.
    const double defaultPower = FirstLightPower(kyr7);
    // Picks a power that differs from the default whatever that is: a default of 37 gives 63, and
    // any other default, such as 20, gives 37.
    const double storedPower = defaultPower == 37.0 ? 63.0 : 37.0;
    ASSERT_TRUE(
        platform::putProperty(FirstLight(kyr7), IOstraIlluminationChannel::Power.id, storedPower)
            .ok());
    ComPtr<IDispatch> tools = Object(kyr7, IKyr7::Tools.id);
    ASSERT_EQ(platform::callMethod(tools, IKyr7Tools::SaveConfigurationSetting.id, FirstTrack(kyr7),
                                   std::string("Lab start"))
                  .valueOr(Variant())
                  .toI4()
                  .valueOr(0),
              1);
    ComPtr<IDispatch> options = Object(kyr7, IKyr7::Options.id);
    // The option is found by its name, and the id is used for both writes below; an unknown name
    // gives -1, with which the first write fails.
    const DispId startup =
        platform::dispIdOfName(options.get(), "StartupConfiguration").valueOr(DispId{-1});
    ASSERT_TRUE(platform::putProperty(options, startup, std::string("Lab start")).ok());
    // The start-up configuration is loaded during a login, so the new option takes effect only
    // after logging out and in again.
    ASSERT_TRUE(LogOut(kyr7));
    ASSERT_TRUE(LogIn(kyr7));
    EXPECT_EQ(FirstTrackName(kyr7), "Lab start");
    EXPECT_EQ(FirstLightPower(kyr7), storedPower) << "the record check keeps the loaded power";

    // "None" names no configuration: the login leaves the default recording.
    ASSERT_TRUE(platform::putProperty(options, startup, std::string("None")).ok());
    ASSERT_TRUE(LogOut(kyr7));
    ASSERT_TRUE(LogIn(kyr7));
    EXPECT_EQ(FirstTrackName(kyr7), defaultName);
    EXPECT_EQ(FirstLightPower(kyr7), defaultPower);
    (void)LogOut(kyr7);
    (void)Answer(kyr7, IKyr7::UnInitialize.id);
}

} // namespace
} // namespace kyr7vba
