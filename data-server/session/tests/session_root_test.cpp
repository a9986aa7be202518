// The session root against an in-process hardware control program: the boot-mode matrix, the
// connection's failure paths, the event relay with and without a client handler, logout and
// the scan-stopped count, and lifetimes a client controls.
#include "fake_mavik.h"

#include <data-server/core/error_box_host.h>
#include <data-server/core/profile.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/ole_options_interface.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/options/options_store.h>
#include <data-server/session/event_inferface.h>
#include <data-server/session/session_root.h>

#include <platform/automation/row_agreement.h>
#include <platform/base/answers.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeMavik;

// The client's event handler: records both calls; may run a reaction during a call.
class ClientHandler : public platform::DispatchObject<ClientHandler> {
public:
    static const platform::DispatchMap& dispatchMap() {
        // Built on the first call and shared by all handlers from then on. The two members are
        // bound under the descriptors of IEventInferface, so a caller reaches them by the same
        // numbers as on the real interface.
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<IEventInferface::ThrowEvent>(&ClientHandler::ThrowEvent),
             platform::bind<IEventInferface::ThrowObjectPropertyChanged>(
                 &ClientHandler::ThrowObjectPropertyChanged)});
        return map;
    }
    void ThrowEvent(std::int32_t number, const Variant& data) {
        // The event is stored before the reaction runs, so it stays on record even when the
        // reaction ends the session that raised it.
        events.push_back({number, "", 0, data});
        if (reaction)
            reaction();
    }
    void ThrowObjectPropertyChanged(std::int32_t number, std::string name, std::int32_t property,
                                    const Variant& data) {
        events.push_back({number, std::move(name), property, data});
        if (reaction)
            reaction();
    }
    struct Event {
        std::int32_t number;
        std::string name;
        std::int32_t property;
        Variant data;
    };
    std::vector<Event> events;
    // Empty by default. It runs inside the call, while the sender is still on the stack.
    std::function<void()> reaction;
};

class RecordingScanSetup : public IScanSetup {
public:
    // Both vectors belong to the fixture, because the set-up itself is handed over to the root and
    // the tests read the records after it is gone from their reach.
    RecordingScanSetup(std::vector<std::string>& log, std::vector<bool>& intervals)
        : m_log(log), m_intervals(intervals) {}
    bool BindToHardware(const CMavikDriver&, const CMavikSystemInfoDriver&) override {
        m_log.push_back("bind");
        m_bound = true;
        return true;
    }
    void UnbindFromHardware() override { m_bound = false; }
    bool IsBound() const override { return m_bound; }
    bool SynchroniseWithHardware() override { return true; }
    // Kept apart from the log, so tests that compare the whole log with "bind" are not disturbed
    // by the interval setting.
    void UseTimeInterval(bool interval) override { m_intervals.push_back(interval); }
    bool IsHardwareScanning() override { return false; }
    bool StopScanAndWait(std::int32_t) override { return true; }
    void ReadAllFromHardware() override { m_log.push_back("read back"); }
    void RefreshTimersFromHardware() override { m_log.push_back("timers"); }
    bool RebootDsp() override { return true; }
    bool IsCorrelationOnSidePort() const override { return false; }

private:
    std::vector<std::string>& m_log;
    std::vector<bool>& m_intervals;
    bool m_bound = false;
};

class RecordingCommands : public ISessionCommands {
public:
    explicit RecordingCommands(std::vector<std::string>& log) : m_log(log) {}
    // A property change of 0 on ScanController is logged as "conclude ScanController 0"; the data
    // is left out.
    void ConcludeScan(const std::string& name, std::int32_t property, const Variant&) override {
        m_log.push_back("conclude " + name + " " + std::to_string(property));
    }

private:
    std::vector<std::string>& m_log;
};

class AnsweringDocuments : public ISessionDocuments {
public:
    AnsweringDocuments(bool& userCancels, int& applied)
        : m_userCancels(userCancels), m_applied(applied) {}
    // The user's refusal counts only when the user is asked: with withoutAsking set the answer is
    // true even while userCancels is true.
    bool CloseImageDocuments(bool withoutAsking) override {
        return withoutAsking || !m_userCancels;
    }
    void CloseDatabaseDocuments() override {}
    void ApplyOptions() override { ++m_applied; }

private:
    bool& m_userCancels;
    int& m_applied;
};

class CapturingErrorHost : public IErrorBoxHost {
public:
    // Only the text is kept. Answering IDOK at once lets the reporting code carry on without a
    // user.
    int ShowMessageBox(std::string_view text, std::string_view, unsigned) override {
        texts.emplace_back(text);
        return platform::IDOK;
    }
    bool HasMainFrame() const override { return true; }
    std::vector<std::string> texts;
};

class SessionRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ostrasession-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer it is given, so pattern has to be a writable
        // string and holds the real folder name only after this call.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        profileFolder = pattern;
        // Profile values go to a folder made for this one test, so nothing written by a test is
        // found by the next one.
        SetProfileStore(std::make_shared<platform::RegistryStore>(profileFolder));
        SessionServices services;
        // The flag is read on each connection attempt, so a test can take the hardware program
        // away after SetUp. Otherwise the same FakeMavik is returned every time, which lets the
        // test inspect it after the root has disconnected.
        services.createHardwareDocument = [this]() -> platform::Expected<ComPtr<IDispatch>> {
            if (!mavikAvailable)
                return platform::Error{platform::REGDB_E_CLASSNOTREG, "no server"};
            return ComPtr<IDispatch>(mavik);
        };
        services.makeScanSetup = [this] {
            return std::make_unique<RecordingScanSetup>(log, intervals);
        };
        services.makeSessionCommands = [this](COstraSessionRoot&) {
            return std::make_unique<RecordingCommands>(log);
        };
        services.makeDocuments = [this](COstraSessionRoot&) {
            return std::make_unique<AnsweringDocuments>(userCancels, optionsApplied);
        };
        // The correlation control is the one part taken from the default services. It talks to the
        // fake controller of FakeMavik, whose recorded calls the focus test compares.
        services.makeFcsControl = DefaultSessionServices().makeFcsControl;
        // The notification is recorded and reported as posted but not delivered. A test plays the
        // message's arrival itself by calling OnScanStoppedPosted.
        services.postSessionNotification = [this](std::uint64_t id) {
            posted.push_back(id);
            return true;
        };
        COstraSessionRoot::SetServices(std::move(services));
        root = platform::makeCom<COstraSessionRoot>();
    }
    void TearDown() override {
        // The root is released while its services, the profile store and the folder are still
        // there, as its end may disconnect the hardware. The store is dropped before its folder is
        // deleted.
        root.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
        SetProfileStore(nullptr);
        std::filesystem::remove_all(profileFolder);
    }

    // Returns the test's own reference, so the recorded events can still be read after the root
    // has let the handler go.
    ComPtr<ClientHandler> registerHandler() {
        auto handler = platform::makeCom<ClientHandler>();
        EXPECT_EQ(root->SetEventHandler(ComPtr<IDispatch>(handler)), -1);
        return handler;
    }

    std::filesystem::path profileFolder;
    ComPtr<FakeMavik> mavik = platform::makeCom<FakeMavik>();
    bool mavikAvailable = true;
    bool userCancels = false;
    int optionsApplied = 0;
    std::vector<std::string> log;
    std::vector<bool> intervals; // what the scan set-up was told of TimeSeries/TimeInterval
    std::vector<std::uint64_t> posted;
    CapturingErrorHost errorHost;
    // Declared after errorHost, since members are built in order and destroyed in reverse: the
    // registration starts after the host exists and ends before the host does.
    CErrorHostRegistration errorRegistration{errorHost, platform::uiQueue()};
    ComPtr<COstraSessionRoot> root;
};

TEST_F(SessionRootTest, BootHardwareShutsDownOnlyAMismatchingModeAndBootsOnlyWhenNeeded) {
    struct Case {
        bool dummy;
        std::int32_t mode;
        std::vector<std::int32_t> boots;
    };
    // Mode 2 is what a dummy boot ends in, mode 1 what a hardware boot ends in, and 0 is shut
    // down. A program already in the wanted mode gets no command. From 0 a single boot is enough,
    // and from any other mode a 0 comes first: a dummy boot from mode 1 gives {0, 2}, and a
    // hardware boot from mode 3 gives {0, 1}.
    const Case cases[] = {
        {true, 0, {2}},  {true, 1, {0, 2}}, {true, 2, {}},      {true, 3, {0, 2}},
        {false, 0, {1}}, {false, 1, {}},    {false, 2, {0, 1}}, {false, 3, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.dummy ? "dummy from mode " : "hardware from mode ") +
                     std::to_string(c.mode));
        // Mode and record are set anew for each row, since the same FakeMavik serves all eight and
        // the previous row left its own boots behind.
        mavik->mode = c.mode;
        mavik->boots.clear();
        ASSERT_EQ(root->BootHardware(c.dummy ? 1 : 0), -1);
        EXPECT_EQ(mavik->boots, c.boots);
        EXPECT_TRUE(mavik->sink) << "the event object is registered";
        EXPECT_TRUE(root->HasScanningHead());
        // Disconnecting is part of every row, so the next BootHardware starts without a connection
        // instead of meeting the old one.
        root->ShutDownHardware();
        EXPECT_FALSE(mavik->sink);
        EXPECT_EQ(mavik->mode, 0) << "a booted program is shut down at the end";
    }
}

TEST_F(SessionRootTest, AFailedConnectionLeavesNothingConnected) {
    // The document is handed out and only the boot fails, so the connection has already begun and
    // has to be undone.
    mavik->failBoot = true;
    EXPECT_EQ(root->BootHardware(1), 0);
    EXPECT_FALSE(root->IsConnected());
    EXPECT_FALSE(mavik->sink) << "the event handler was left registered";
    EXPECT_TRUE(errorHost.texts.empty()) << "the hardware program reports its own boot errors";

    // Now the document cannot be had at all. failBoot is still set but no longer matters, and this
    // failure does produce a message box.
    mavikAvailable = false;
    EXPECT_EQ(root->BootHardware(1), 0);
    ASSERT_EQ(errorHost.texts.size(), 1u);
    EXPECT_EQ(errorHost.texts[0],
              "User interface program unable to connect to hardware control program. ");
}

TEST_F(SessionRootTest, ASystemWithoutScanningHeadConnectsWithoutBindingAScanSetup) {
    // This zero in the system information is what makes HasScanningHead answer false.
    mavik->hardware->info->kyr = 0;
    ASSERT_EQ(root->BootHardware(1), -1);
    EXPECT_FALSE(root->HasScanningHead());
    EXPECT_TRUE(log.empty()) << "a scan set-up was bound";
    EXPECT_EQ(root->Reboot(), 0) << "no scan set-up, nothing sent";
    EXPECT_TRUE(mavik->hardware->scanController->calls.empty());
}

TEST_F(SessionRootTest, AScanningHeadBindsTheScanSetupAndRebootReachesTheController) {
    // The login creates a scan set-up that is bound to nothing. The boot then binds it, and a
    // single "bind" has to be the whole log.
    ASSERT_EQ(root->Login(), -1);
    ASSERT_EQ(root->BootHardware(1), -1);
    EXPECT_EQ(log, std::vector<std::string>{"bind"});
    EXPECT_EQ(root->Reboot(), -1);
}

TEST_F(SessionRootTest, WithoutScanningHeadTheCorrelationFocusIsParkedWhenDisconnecting) {
    // Changed through a reference before the boot, because the root reads the system information
    // when it connects.
    auto& info = *mavik->hardware->info;
    info.kyr = 0;
    info.fcs = 1;
    ASSERT_EQ(root->BootHardware(1), -1);
    ASSERT_TRUE(root->GetFcsControl());
    EXPECT_TRUE(root->GetFcsControl()->Controller());
    root->ShutDownHardware();
    // Readable after the shutdown because the fixture keeps its own reference to FakeMavik. The
    // list has to hold this one call and nothing else.
    EXPECT_EQ(mavik->hardware->fcsController->calls,
              std::vector<std::string>{"MoveFocusToPosition 0.000000"});
    // The control object itself outlives the connection and can still be asked; only its
    // controller is dropped.
    EXPECT_FALSE(root->GetFcsControl()->Controller()) << "the controller proxy was kept";
}

TEST_F(SessionRootTest, HardwareEventsReachTheClientUnchanged) {
    ASSERT_EQ(root->BootHardware(1), -1);
    auto handler = registerHandler();
    // Fired through the sink that the root registered at the boot, so the event takes the whole
    // way: hardware program, event object, root, client handler.
    ASSERT_TRUE(mavik->Fire(5, "Focus", 3, Variant(2.5)).ok());
    ASSERT_EQ(handler->events.size(), 1u);
    EXPECT_EQ(handler->events[0].number, 5);
    EXPECT_EQ(handler->events[0].name, "Focus");
    EXPECT_EQ(handler->events[0].property, 3);
    EXPECT_DOUBLE_EQ(handler->events[0].data.toR8().valueOr(0), 2.5);
}

TEST_F(SessionRootTest, WithoutAClientHandlerHardwareEventsStillHaveTheirSideEffects) {
    ASSERT_EQ(root->Login(), -1);
    ASSERT_EQ(root->BootHardware(1), -1);
    ASSERT_TRUE(root->GetSessionCommands());
    // Throws away the "bind" left by the connection.
    log.clear();
    struct Case {
        std::int32_t code;
        std::int32_t property;
        const char* effect; // null: none
    };
    // The effect hangs on the code, and for 10 on the property too: property 1 leads to a read
    // back and property 0 to nothing. Code 4 has no effect of its own.
    const Case cases[] = {{8, 0, "conclude ScanController 0"},
                          {10, 1, "read back"},
                          {10, 0, nullptr},
                          {12, 4, "timers"},
                          {4, 1, nullptr}};
    for (const Case& c : cases) {
        log.clear();
        // Called on the root directly, because its result is of interest: false says that no
        // client took the event, even in the rows where the side effect did happen.
        EXPECT_FALSE(root->FirePropertyChanged(c.code, "ScanController", c.property, {}));
        EXPECT_EQ(log, c.effect ? std::vector<std::string>{c.effect} : std::vector<std::string>{})
            << c.code << "/" << c.property;
    }
}

TEST_F(SessionRootTest, EventHandlerRegistrationAndTheSessionsOwnEvents) {
    auto handler = registerHandler();
    // The baseline already includes the reference taken by the root, so registering the same
    // handler again must leave the count as it is.
    const std::uint32_t refs = handler->refCount();
    EXPECT_EQ(root->SetEventHandler(ComPtr<IDispatch>(handler)), -1) << "the same one again";
    EXPECT_EQ(handler->refCount(), refs) << "the old reference was not released";
    EXPECT_TRUE(root->FireEventLong(206, 0));
    ASSERT_EQ(handler->events.size(), 1u);
    // The long value travels as a 32-bit integer Variant, not as some other numeric type.
    EXPECT_EQ(handler->events[0].data.type(), platform::VarType::I4);

    root->ReleaseEventHandler();
    // One less than the baseline: the root gave back exactly the reference it held.
    EXPECT_EQ(handler->refCount(), refs - 1);
    EXPECT_FALSE(root->FireEventLong(206, 0));
    EXPECT_EQ(handler->events.size(), 1u);
    // A null handler is answered with FALSE.
    EXPECT_EQ(root->SetEventHandler(nullptr), 0);
}

TEST_F(SessionRootTest, ACancelledLogoutKeepsTheConnectionAndTheSessionCommands) {
    ASSERT_EQ(root->Login(), -1);
    ASSERT_EQ(root->BootHardware(1), -1);
    // Kept as a bare pointer for comparison: after the cancelled logout the root must still have
    // this very object, not a new one.
    ISessionCommands* commands = root->GetSessionCommands();
    ASSERT_TRUE(commands);

    // The documents object reads this flag through a reference at the moment it is asked to close,
    // so flipping it changes the next logout without new services.
    userCancels = true;
    EXPECT_EQ(root->Logout(), 0);
    EXPECT_TRUE(root->IsConnected());
    EXPECT_EQ(root->FindSessionCommands(), commands);

    userCancels = false;
    EXPECT_EQ(root->Logout(), -1);
    EXPECT_FALSE(root->IsConnected());
    EXPECT_FALSE(root->FindSessionCommands());
    EXPECT_EQ(mavik->mode, 0);
}

TEST_F(SessionRootTest, IsScanningHoldsUntilTheLastScanStoppedEventWasRaised) {
    auto handler = registerHandler();
    // The answer is the number of stops still to be handled, so the second post without a handled
    // one in between answers 2.
    EXPECT_EQ(root->PostScanStopped(), 1);
    EXPECT_EQ(root->PostScanStopped(), 2);
    // Each post carries the session's id and not a pointer, so a notification that comes late does
    // not have to refer to a live object.
    EXPECT_EQ(posted, (std::vector<std::uint64_t>{root->GetId(), root->GetId()}));
    EXPECT_EQ(root->IsScanning(), -1);
    // The count falls from 2 to 1, and the session still says it is scanning; only the next call
    // brings it to 0.
    root->OnScanStoppedPosted();
    EXPECT_EQ(root->IsScanning(), -1);
    root->OnScanStoppedPosted();
    EXPECT_EQ(root->IsScanning(), 0);
    // Each handled notification raised its own event, so two stops are not merged into one.
    ASSERT_EQ(handler->events.size(), 2u);
    EXPECT_EQ(handler->events[1].number, DataserverEvent::eRootScanStopped);
}

TEST_F(SessionRootTest, AClientThatLetsTheSessionGoDuringAnEventEndsItSafely) {
    ASSERT_EQ(root->BootHardware(1), -1);
    auto handler = registerHandler();
    // Taken now, because there is no root left to ask once the event has run.
    const std::uint64_t id = root->GetId();
    // Drops the fixture's reference from inside the handler, while Fire and the root's own relay
    // are still on the stack. The call has to finish without touching a destroyed session.
    handler->reaction = [&] { root.reset(); };
    EXPECT_TRUE(mavik->Fire(7, "Laser", 1).ok());
    EXPECT_FALSE(root);
    // The id no longer finds a session, so the object really ended and is not kept alive by a
    // leftover reference.
    EXPECT_EQ(COstraSessionRoot::FindLive(id), nullptr);
    EXPECT_FALSE(mavik->sink) << "the session's end did not disconnect it";
    EXPECT_EQ(mavik->mode, 0);
}

TEST_F(SessionRootTest, AnEventObjectKeptByTheHardwareAfterItsSessionWentDropsCalls) {
    ASSERT_EQ(root->BootHardware(1), -1);
    // This second reference keeps the event object alive after the session's end has cleared the
    // sink.
    ComPtr<IDispatch> kept = mavik->sink; // a server that holds on to it
    root.reset();
    // A late event is answered with success although nobody receives it, so the hardware program
    // sees no error.
    EXPECT_TRUE(
        platform::call<IEventInferface::ThrowObjectPropertyChanged>(kept, 8, "x", 1, Variant())
            .ok());
    // Malformed calls from the other side fail with the call's error and change nothing.
    EXPECT_EQ(
        platform::callMethod(kept, 2, Variant("eight"), Variant("x"), 1, Variant()).status().code(),
        platform::DISP_E_TYPEMISMATCH);
    // Member 2 takes four arguments, as in the call above, so a single one fails on the count.
    EXPECT_EQ(platform::callMethod(kept, 2, 8).status().code(), platform::DISP_E_BADPARAMCOUNT);
    // The event object has no member 3.
    EXPECT_EQ(platform::callMethod(kept, 3).status().code(), platform::DISP_E_MEMBERNOTFOUND);
}

TEST_F(SessionRootTest, ANewDatabaseInTheRecentListIsAnnouncedToTheClient) {
    auto handler = registerHandler();
    root->AddRecentDatabase("/images/a.mdb"); // before the lists exist: announced all the same
    // The lists come into being between the two additions. That is why the client hears of both
    // databases while the list ends up with b.mdb alone.
    ASSERT_TRUE(root->CreateTemplates(true));
    root->AddRecentDatabase("/images/b.mdb");
    ASSERT_EQ(handler->events.size(), 2u);
    EXPECT_EQ(handler->events[1].number, DataserverEvent::eRootRecentFilelistChanged);
    EXPECT_EQ(root->RecentDatabases()->Entries(), std::vector<std::string>{"/images/b.mdb"});
}

TEST_F(SessionRootTest, TheOptionsObjectServesTheSessionsOptionsUntilTheSessionEnds) {
    ComPtr<IDispatch> options = platform::call<IOstra::Options>(root).valueOr(ComPtr<IDispatch>());
    ASSERT_TRUE(options);
    // The same object comes back on every request, so clients share one set of options.
    EXPECT_EQ(platform::call<IOstra::Options>(root).valueOr(ComPtr<IDispatch>()).get(),
              options.get());
    // Written through automation and then read from the store, which shows that the object works
    // on the session's own options and not on a copy.
    ASSERT_TRUE(platform::put<IOleOptions::ShowZoomToolbar>(options, std::int16_t{-1}).ok());
    EXPECT_TRUE(root->GetOptionsStore().GetFlag(OptionId::ShowZoomToolbar));
    COptionsPipe view; // a view's pipe whose chain ends at the session
    // The pipe has no options of its own here; it passes the question on to the session's pipe,
    // where the value just set is found.
    view.SetPeer(&root->GetOptionsPipe());
    EXPECT_TRUE(view.GetShowZoomToolbar());
    ASSERT_TRUE(platform::call<IOleOptions::Apply>(options).ok());
    EXPECT_EQ(optionsApplied, 1);

    root.reset(); // the client keeps the options object
    // The options object is still alive and answers, but with a connection error instead of a
    // value, because the session behind it is gone.
    auto afterEnd = platform::call<IOleOptions::ShowZoomToolbar>(options);
    ASSERT_FALSE(afterEnd.ok());
    EXPECT_EQ(afterEnd.error().code, platform::CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(platform::call<IOleOptions::Apply>(options).code(), platform::CO_E_OBJNOTCONNECTED);
    // Still 1 from the Apply before the session ended: the late one reached no documents.
    EXPECT_EQ(optionsApplied, 1);
}

TEST_F(SessionRootTest, TheChannelColoursObjectServesTheSessionsTableUntilTheSessionEnds) {
    ComPtr<IDispatch> colors = platform::callMethod(ComPtr<IDispatch>(root), 73)
                                   ->toDispatch()
                                   .valueOr(ComPtr<IDispatch>());
    ASSERT_TRUE(colors);
    EXPECT_EQ(
        platform::call<IOstra::PredefinedChannelColors>(root).valueOr(ComPtr<IDispatch>()).get(),
        colors.get());
    // Asking for 0x123456 answers 5, the same index under which the pipe below finds that colour.
    // The fallback -99 stands apart from it.
    EXPECT_EQ(platform::callMethod(colors, 3, std::int32_t{0x123456})->toI4().valueOr(-99), 5);
    CChannelColorPipe window; // a window's pipe whose chain ends at the session's table
    window.SetPeer(&root->GetChannelColorTable());
    ColorRef color = 0;
    EXPECT_TRUE(window.GetColor(5, color));
    EXPECT_EQ(color, 0x123456u);

    root.reset(); // the client keeps the object
    EXPECT_EQ(platform::callMethod(colors, 1).error().code, platform::CO_E_OBJNOTCONNECTED);
}

TEST_F(SessionRootTest, TheTimeIntervalOptionOfTheSessionReachesTheScanSetup) {
    constexpr platform::DispId kTimeIntervalInsteadOfCycleDelay = 129; // IOleOptions
    constexpr platform::DispId kApply = 98;
    // The profile says off while the session is about to say on, so the value that reaches the
    // scan set-up shows which of the two is used.
    WriteProfileLong("TimeSeries", "TimeInterval", 0);
    ComPtr<IDispatch> options = platform::call<IOstra::Options>(root).valueOr(ComPtr<IDispatch>());
    ASSERT_TRUE(options);
    // Set in the session only: the profile still says off.
    ASSERT_TRUE(
        platform::putProperty(options, kTimeIntervalInsteadOfCycleDelay, std::int16_t{-1}).ok());
    ASSERT_EQ(root->Login(), -1);
    ASSERT_EQ(root->BootHardware(1), -1);
    // Exactly one value by the end of the connection, and it is the session's true and not the
    // profile's 0.
    EXPECT_EQ(intervals, std::vector<bool>{true});

    ASSERT_TRUE(
        platform::putProperty(options, kTimeIntervalInsteadOfCycleDelay, std::int16_t{0}).ok());
    ASSERT_TRUE(platform::callMethod(options, kApply).ok());
    // The scan set-up is told again while connected: one more value, now false, without a new
    // boot.
    EXPECT_EQ(intervals, (std::vector<bool>{true, false}));
    EXPECT_EQ(optionsApplied, 1); // the documents still get theirs
}

TEST_F(SessionRootTest, EventsRaisedThroughAnEventPipeChainReachTheClient) {
    CEventPipe view, manager; // a view's pipe, two links away from the session
    // Linked by hand from the view through the manager to the session, so an event raised at the
    // far end has to pass both links.
    view.SetPeer(&manager);
    manager.SetPeer(&root->GetEventPipe());
    // The result of the session travels back along the chain, so the view learns that no client
    // took the event.
    EXPECT_FALSE(view.FireEventLong(DataserverEvent::eRootScanStopped, 1))
        << "no client handler yet";
    auto handler = registerHandler();
    EXPECT_TRUE(view.FireEventLong(DataserverEvent::eRootScanStopped, 1));
    // A null name is allowed and reaches the client as an empty string.
    EXPECT_TRUE(view.FirePropertyChanged(7, nullptr, 3, Variant(std::int32_t{5})));
    ASSERT_EQ(handler->events.size(), 2u);
    EXPECT_EQ(handler->events[0].number, DataserverEvent::eRootScanStopped);
    EXPECT_EQ(handler->events[0].data, Variant(std::int32_t{1}));
    EXPECT_EQ(handler->events[1].property, 3);
    EXPECT_EQ(handler->events[1].name, "");
}

TEST(SessionInterfaces, TheEventObjectServesWhatTheHardwareProgramCalls) {
    // The hardware program calls the sink it was given by DISPID with its own member's types.
    const std::array<const platform::MemberInfo*, 1> called{
        &mavik::IHardwareEventSink::OnHardwareEvent};
    // Both members of the event object are offered for the match, though the hardware program
    // calls just the one above.
    const std::array<const platform::MemberInfo*, 2> served{
        &IEventInferface::ThrowEvent, &IEventInferface::ThrowObjectPropertyChanged};
    // Names are left out of the comparison, because the two interfaces name the same call
    // differently; a call by number depends on the numbers and the types.
    const platform::Status status =
        platform::checkRowsAgree(called, served, platform::NameRule::Ignore);
    EXPECT_TRUE(status.ok()) << status.message();
    // Both dispatch maps are checked for being sound in themselves, which needs neither a session
    // nor a hardware program.
    EXPECT_TRUE(CEventInferface::dispatchMap().validate().ok());
    EXPECT_TRUE(COstraSessionRoot::dispatchMap().validate().ok());
}

} // namespace
} // namespace ostra
