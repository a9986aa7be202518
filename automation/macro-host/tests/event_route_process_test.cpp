// The whole road of a hardware event into this server: the data server runs in this process
// with the server's event object as its client handler, mavik runs offline in its own process;
// a shutter moved in mavik reaches a listener, a project whose macro waits for it, and the user
// interface's handler as a full property event, delivered from the main frame's queue.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/server_functions.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/class_registry.h>
#include <platform/base/answers.h>
#include <platform/macro/tests/memory_host.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using Shutters = mavik::FamilyCommonRows<mavik::kShutterIds>;

constexpr std::int64_t kGenerous = platform::testing::kWaitDeadline.count();
// The hardware event code of a shutter.
constexpr std::int32_t kPropertyEventShutters = 4;

struct Seen {
    std::int32_t eventNr;
    std::string objectName;
    std::int32_t propertyNr;
};

class Listener : public CSystemEventListener {
public:
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, Variant&) override {
        seen.push_back({eventNr, std::string(objectName), propertyNr});
    }
    std::vector<Seen> seen;
};

class UiHandler : public platform::DispatchObject<UiHandler> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventInferface", {platform::bind<ostra::IEventInferface::ThrowEvent>(
                                    [](UiHandler& h, std::int32_t number, const Variant&) {
                                        h.plain.push_back(number);
                                    }),
                                platform::bind<ostra::IEventInferface::ThrowObjectPropertyChanged>(
                                    [](UiHandler& h, std::int32_t number, std::string name,
                                       std::int32_t property, const Variant&) {
                                        h.seen.push_back({number, std::move(name), property});
                                    })});
        return map;
    }
    std::vector<Seen> seen;
    std::vector<std::int32_t> plain;
};

bool HasShutterEvent(const std::vector<Seen>& seen, const std::string& name) {
    return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
        return s.eventNr == kPropertyEventShutters && s.objectName == name;
    });
}

class EventRouteProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(dataServer.InitInstance(&host));
    }
    void TearDown() override {
        session.ReleaseDispatch();
        dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }

    // The session logged in on the offline instrument with the application's event object as
    // its handler, and its first shutter.
    void Boot(CKyr7VbaApp& app) {
        ASSERT_TRUE(CreateDispatchByProgID(session, "OSTRA.DOCUMENT"))
            << "any case reaches the class";
        app.SetEventsEnabled(true);
        ASSERT_EQ(
            session.Call<ostra::IOstra::SetEventHandler>(ComPtr<IDispatch>(app.EventObject())), -1);
        ASSERT_EQ(session.Call<ostra::IOstra::Login>(), -1);
        ASSERT_EQ(session.Call<ostra::IOstra::BootHardware>(std::int16_t{1}), -1)
            << (host.shown.empty() ? "" : host.shown.back());
        // The hardware document as the data server hands it out, and a walk to a shutter.
        const auto mavik = session.Step<MavikFace, ostra::IOstra::Mavik>();
        const auto shutters = mavik.Step<HardwareFace, mavik::IMavik::pHardwareObjects>()
                                  .Step<ShutterFace, mavik::IHardware::pShutters>();
        ASSERT_GT(shutters.Call<Shutters::lCount>(), 0);
        shutter = shutters.Step<ShutterFace, Shutters::pItem>(Variant(std::int32_t{0}));
        shutterName = shutter.Call<Shutters::strName>();
    }
    void MoveShutter() {
        const std::int32_t position = shutter.Call<mavik::IShutter::lValue>();
        shutter.Put<mavik::IShutter::lValue>(position == 0 ? 1 : 0);
    }
    void LogOut() {
        shutter.ReleaseDispatch();
        (void)session.Call<ostra::IOstra::Logout>();
        session.Call<ostra::IOstra::ReleaseEventHandler>();
    }

    ostra::testing::SilentDataServerHost host;
    ostra::CDataServerApp dataServer;
    CDispatchDriver<OstraFace> session;
    CDispatchDriver<ShutterFace> shutter;
    std::string shutterName;
};

TEST_F(EventRouteProcessTest, AShutterMovedInMavikReachesAListenerAndTheUserInterface) {
    std::shared_ptr<CKyr7VbaApp> app = CKyr7VbaApp::Create();
    Listener listener;
    app->Listeners().AddDialog(&listener);
    auto ui = platform::makeCom<UiHandler>();
    app->SetClientEventHandler(ComPtr<IDispatch>(ui));
    ASSERT_NO_FATAL_FAILURE(Boot(*app));
    const std::string name = shutterName;
    listener.seen.clear();
    ui->seen.clear();

    MoveShutter();
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] { return HasShutterEvent(listener.seen, name) && HasShutterEvent(ui->seen, name); },
        kGenerous))
        << "listener saw " << listener.seen.size() << ", the user interface " << ui->seen.size()
        << " events";

    app->Listeners().RemoveDialog(&listener);
    LogOut();
}

TEST_F(EventRouteProcessTest, AProjectMacroWaitingInDoEventsHearsTheShutterAndTheInterfaceItsEnd) {
    platform::testing::TempFolder folder;
    std::shared_ptr<CKyr7VbaApp> app = CKyr7VbaApp::Create();
    ASSERT_TRUE(app->InitInstance(std::make_shared<platform::RegistryStore>(folder.path())));
    platform::macro::testing::MemoryHost macroHost;
    macroHost.clockInUse = &platform::systemClock(); // the macro gives up after a minute
    app->SetMacroHost(&macroHost);
    auto ui = platform::makeCom<UiHandler>();
    app->SetClientEventHandler(ComPtr<IDispatch>(ui));
    ASSERT_NO_FATAL_FAILURE(Boot(*app));

    std::int16_t success = 0;
    const auto project = app->NewProjectDocument(success);
    ASSERT_TRUE(project->Project().removeModule("Kyr7VbaDocFile"));
    ASSERT_TRUE(project->Project().addModule(
        "Kyr7VbaDocFile",
        "Private Sub Kyr7VbaDocFile_FullSystemEvent(EventNr As Long, ObjName As String, "
        "PropertyNr As Long, Param As Variant)\n"
        "    If EventNr = 4 And ObjName = \"" +
            shutterName +
            "\" Then Seen = ObjName\n"
            "End Sub\n",
        platform::macro::ModuleKind::Document));
    ASSERT_TRUE(project->Project().addModule("Module1",
                                             "Public Seen As String\n"
                                             "Sub WaitForShutter()\n"
                                             "    Dim t As Double\n"
                                             "    t = Timer\n"
                                             "    Do While Seen = \"\" And Timer - t < 60\n"
                                             "        DoEvents\n"
                                             "    Loop\n"
                                             "    Debug.Print \"seen \" & Seen\n"
                                             "End Sub\n"));
    // Moved once the macro waits: the event comes while it pumps.
    macroHost.onDoEvents = [&] {
        if (macroHost.eventPumps == 1)
            MoveShutter();
    };
    ASSERT_EQ(project->RequestRun("WaitForShutter"), 1);
    const auto ended = [&] {
        return std::find(ui->plain.begin(), ui->plain.end(), 1000) != ui->plain.end();
    };
    ASSERT_TRUE(platform::uiQueue().runUntil(ended, kGenerous));
    EXPECT_EQ(macroHost.output(), "seen " + shutterName);
    EXPECT_TRUE(HasShutterEvent(ui->seen, shutterName));

    LogOut();
    app->ExitInstance();
}

} // namespace
} // namespace kyr7vba
