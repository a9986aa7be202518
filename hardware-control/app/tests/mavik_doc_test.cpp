// The document in this process: boot modes, the shared root, events per document, settings.
#include <hardware-control/app/mavik_doc.h>
#include <hardware-control/interface/mavik_interface.h>

#include "scripted_dialogs.h"
#include <hardware-control/testing/sandbox.h>

#include <hardware-control/core/main_frame_events.h>
#include <hardware-control/core/registry_access.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/strings.h>
#include <platform/base/version.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <QCoreApplication>

namespace mavik {
namespace {

using app_test::ScriptedDialogs;
using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::Sandbox;

// Exercises the automation document inside the test process, mostly by calling its members through
// IDispatch as a client would. The fixture passes scripted dialogs, the event object and error
// handler options to CMavikDoc::SetServices before a test makes its documents. What a boot opens
// depends on its mode and on the database path in the registry, so several tests write that path
// first. The documents share one root, and an event fired on it can be checked at a sink only
// after deliverPostedEvents has run.
struct ReceivedEvent {
    std::int32_t code;
    std::string name;
    std::int32_t value;
    Variant data;
};

// A client's sink that keeps the events in order of arrival. The map ties the interface's
// OnHardwareEvent to onEvent, so the document can reach it through plain IDispatch.
class RecordingSink : public platform::DispatchObject<RecordingSink> {
public:
    static const platform::DispatchMap& dispatchMap() {
        // Built at the first call and then shared by all sinks; it has to stay in existence
        // because it is returned by reference.
        static const platform::DispatchMap map(
            "IHardwareEventSink",
            {platform::bind<IHardwareEventSink::OnHardwareEvent>(&RecordingSink::onEvent)});
        return map;
    }
    void onEvent(std::int32_t code, std::string name, std::int32_t value, const Variant& data) {
        events.push_back({code, std::move(name), value, data});
    }
    std::vector<ReceivedEvent> events;
};

void setRegistryPath(const std::string& path) {
    auto key = platform::RegistryKey::open(platform::Hive::LocalMachine,
                                           "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database", true);
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // the path it had.
    ASSERT_TRUE(key.ok());
    ASSERT_TRUE(key->setString("Path", path).ok());
}

void deliverPostedEvents() {
    // Two queues are emptied in turn, the platform's and Qt's. Several rounds are run because work
    // done from one may post to the other.
    for (int i = 0; i < 5; ++i) {
        platform::uiQueue().processPending();
        QCoreApplication::processEvents();
    }
}

class MavikDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        DocumentServices services;
        services.events = &m_events;
        services.rootOptions.dialogs = &m_dialogs;
        services.rootOptions.errorHandler.interactive = false;
        // The log file lies in the sandbox, so errors provoked by a test do not end up in a log
        // outside it.
        services.rootOptions.errorHandler.logFile = m_sandbox.root() / "Error.log";
        CMavikDoc::SetServices(std::move(services));
    }
    void TearDown() override {
        // A document left over would hold on to the shared root and carry it into the next test.
        EXPECT_EQ(CMavikDoc::DocumentCount(), 0) << "a test kept a document";
        // The services hold pointers to m_dialogs and m_events, so they are withdrawn before these
        // members are destroyed with the fixture.
        CMavikDoc::SetServices({});
    }

    static std::int16_t boot(const ComPtr<CMavikDoc>& doc, std::int32_t mode) {
        // -1 marks a failed call and so stays apart from the 0 and 1 that the member itself
        // answers.
        return platform::call<IMavik::bBootAll>(ComPtr<IDispatch>(doc), mode).valueOr(-1);
    }
    static std::int32_t bootMode(const ComPtr<CMavikDoc>& doc) {
        return platform::call<IMavik::lBootMode>(ComPtr<IDispatch>(doc)).valueOr(-1);
    }
    static ComPtr<IDispatch> hardware(const ComPtr<CMavikDoc>& doc) {
        // A failed call and a missing root both come back as null.
        return platform::call<IMavik::pHardwareObjects>(ComPtr<IDispatch>(doc)).valueOr(nullptr);
    }

    Sandbox m_sandbox;
    ScriptedDialogs m_dialogs;
    CMainFrameEvents m_events;
};

TEST(IMavikTable, HasTheSevenMembersWithTheirDispIds) {
    const platform::DispatchMap& map = CMavikDoc::dispatchMap();
    EXPECT_TRUE(map.validate().ok()) << map.validate().message();
    const std::pair<platform::DispId, const char*> rows[] = {{1, "bShowErrorLog"},
                                                             {2, "strMavikVersion"},
                                                             {3, "pHardwareObjects"},
                                                             {4, "bBootAll"},
                                                             {5, "lBootMode"},
                                                             {6, "bOleSetEventHandler"},
                                                             {7, "OleReleaseEventHandler"}};
    // Without the size check an additional member in the map would go unnoticed, since the loop
    // below looks up only the names listed here.
    ASSERT_EQ(map.entries().size(), std::size(rows));
    for (const auto& [id, name] : rows) {
        // -99 is no id of the table, so a name that is not found shows up as a mismatch.
        EXPECT_EQ(map.idOfName(name).valueOr(-99), id) << name;
        // Automation clients may spell a member in any case, so the upper-case name must lead to
        // the same id.
        EXPECT_EQ(map.idOfName(platform::toUpperAscii(name)).valueOr(-99), id) << name;
    }
}

// One row of the boot table: the mode asked for and the state of the registry go in; the answer,
// the mode reported afterwards and the caption of the progress window are expected.
struct BootCase {
    std::int32_t mode;
    bool registryNamesOfflineDatabase; // else the registry holds no path
    std::int16_t result;
    std::int32_t bootModeAfter;
    const char* progressCaption; // null: no tree was built
};

TEST_F(MavikDocTest, BootModesReportTheModeAskedForUnlessTheOfflineDatabaseWasBooted) {
    // The rows pair a mode with both registry states. Mode 1 reports 2 with an empty path and 1
    // with a named database, mode 7 reports 2 and 7 in the same way, and mode 2 reports 2 in both.
    const BootCase cases[] = {
        {0, false, 0, 0, nullptr}, // no root to shut down
        {2, false, 1, 2, "OFF LINE Initialization"},
        {1, false, 1, 2, "OFF LINE Initialization"}, // empty path: the offline database
        {3, false, 1, 3, nullptr},                   // database and system information only
        {7, false, 1, 2, "OFF LINE Initialization"}, // other modes boot like mode 1
        {2, true, 1, 2, "OFF LINE Initialization"},
        {1, true, 1, 1, "Hardware Initialization"}, // a database named: the mode asked for
        {7, true, 1, 7, "Hardware Initialization"},
    };
    for (const BootCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        setRegistryPath(c.registryNamesOfflineDatabase ? m_sandbox.offlineDatabase().string() : "");
        m_dialogs.captions.clear();
        // The document lives for one pass only. Releasing it also releases the root, so each row
        // starts without one and does not see the boot of the row before.
        ComPtr<CMavikDoc> doc = platform::makeCom<CMavikDoc>();
        EXPECT_EQ(boot(doc, c.mode), c.result);
        EXPECT_EQ(bootMode(doc), c.bootModeAfter);
        if (c.progressCaption) {
            EXPECT_EQ(m_dialogs.captions, std::vector<std::string>{c.progressCaption});
        } else {
            EXPECT_TRUE(m_dialogs.captions.empty());
        }
        // Only modes 1 and 2 leave events on. Mode 7 builds the tree as mode 1 does, yet its
        // events stay off, so the mode asked for decides here and not the one reported.
        EXPECT_EQ(doc->AreEventsOff(), !(c.mode == 1 || c.mode == 2));
    }
    EXPECT_TRUE(m_dialogs.messages.empty());
}

TEST_F(MavikDocTest, ModeZeroShutsTheTreeDownAndKeepsTheEmptyRoot) {
    ComPtr<CMavikDoc> doc = platform::makeCom<CMavikDoc>();
    ASSERT_EQ(boot(doc, 2), 1);
    ComPtr<IDispatch> root = hardware(doc);
    ASSERT_TRUE(root);
    // Checked while the tree stands, so that the null after the shutdown can be put down to mode
    // 0.
    EXPECT_TRUE(platform::call<IHardware::pSystemInfo>(root).valueOr(nullptr));

    EXPECT_EQ(boot(doc, 0), 1);
    EXPECT_EQ(bootMode(doc), 0);
    // The very same root object remains, so a pointer a client already holds still names the
    // current root, only without its tree.
    EXPECT_EQ(hardware(doc), root);
    EXPECT_FALSE(CMavikDoc::Root()->IsBooted());
    EXPECT_FALSE(platform::call<IHardware::pSystemInfo>(root).valueOr(nullptr));
    EXPECT_TRUE(doc->AreEventsOff());
}

TEST_F(MavikDocTest, ModeThreeOnAMissingDatabaseFallsThroughToTheOfflineBoot) {
    setRegistryPath((m_sandbox.root() / "moved-away.mdb").string());
    // The database-only attempt is cancelled; the full boot is then given the offline file.
    m_dialogs.files = {"", m_sandbox.offlineDatabase().string()};
    ComPtr<CMavikDoc> doc = platform::makeCom<CMavikDoc>();
    EXPECT_EQ(boot(doc, 3), 1);
    // The fallback is a full boot of the offline file, so mode 2 is reported although 3 was asked
    // for.
    EXPECT_EQ(bootMode(doc), 2);
    // The message comes once for each attempt: the database-only one and then the full boot.
    EXPECT_EQ(m_dialogs.messages, (std::vector<std::string>{"Wrong Database Path in Registry!",
                                                            "Wrong Database Path in Registry!"}));
    EXPECT_TRUE(CMavikDoc::Root()->IsBooted());
    EXPECT_EQ(CMavikDoc::Root()->GetBootedMode(), eBootedOffline);
    EXPECT_EQ(CMavikDoc::Root()->GetDatabasePath(), m_sandbox.offlineDatabase().string());
}

TEST_F(MavikDocTest, AFailedBootReportsModeZeroAndTurnsEventsOff) {
    setRegistryPath((m_sandbox.root() / "moved-away.mdb").string());
    ComPtr<CMavikDoc> doc = platform::makeCom<CMavikDoc>();
    EXPECT_EQ(boot(doc, 2), 0); // both file dialogs cancelled
    EXPECT_EQ(bootMode(doc), 0);
    EXPECT_TRUE(doc->AreEventsOff());
    EXPECT_TRUE(hardware(doc)); // the new, empty root stays
}

TEST_F(MavikDocTest, DocumentsShareOneRootAndTheLastOneReleasesIt) {
    ComPtr<CMavikDoc> first = platform::makeCom<CMavikDoc>();
    ComPtr<CMavikDoc> second = platform::makeCom<CMavikDoc>();
    ASSERT_EQ(boot(first, 2), 1);
    // The second document has not booted anything, yet it hands out the root that the first one
    // made.
    EXPECT_EQ(hardware(second), hardware(first));
    EXPECT_EQ(bootMode(second), 2);

    // Holding the old root keeps it alive, so the new one cannot get the same address and the
    // comparison below is meaningful.
    const ComPtr<IDispatch> old = hardware(first);
    ASSERT_EQ(boot(second, 3), 1);
    EXPECT_NE(hardware(first), old); // the second boot replaced the first document's root
    EXPECT_EQ(hardware(first), hardware(second));
    EXPECT_EQ(bootMode(first), 3);

    // One document is still left after this, so the root has to stay; it goes only with the first
    // document below.
    second.reset();
    EXPECT_TRUE(CMavikDoc::Root());
    first.reset();
    EXPECT_FALSE(CMavikDoc::Root());
    // The core's own lookup must be empty as well, not just the document's pointer, or code that
    // uses it would reach a root that is gone.
    EXPECT_EQ(CurrentRoot(), nullptr);
}

TEST_F(MavikDocTest, EventsReachOnlyDocumentsThatBootedInModeOneOrTwo) {
    ComPtr<CMavikDoc> booted = platform::makeCom<CMavikDoc>();
    ComPtr<CMavikDoc> watcher = platform::makeCom<CMavikDoc>();
    auto bootedSink = platform::makeCom<RecordingSink>();
    auto watcherSink = platform::makeCom<RecordingSink>();
    // Both sinks are set before any root exists, so a registration belongs to the document and has
    // to take effect for the root that the boot makes later.
    ASSERT_EQ(platform::call<IMavik::bOleSetEventHandler>(ComPtr<IDispatch>(booted),
                                                          ComPtr<IDispatch>(bootedSink))
                  .valueOr(-1),
              1);
    ASSERT_EQ(platform::call<IMavik::bOleSetEventHandler>(ComPtr<IDispatch>(watcher),
                                                          ComPtr<IDispatch>(watcherSink))
                  .valueOr(-1),
              1);
    ASSERT_EQ(boot(booted, 2), 1);

    ASSERT_TRUE(
        CMavikDoc::Root()->FireEvent(eEventFilterwheel, "FW1", 1, Variant(std::int32_t{3})));
    // FireEvent accepts this event too, but it does not reach the sink: of the two fired here,
    // only the filter wheel's is counted below.
    ASSERT_TRUE(CMavikDoc::Root()->FireEvent(eEventDspStop, "Dsp1", 0, Variant()));
    deliverPostedEvents();
    ASSERT_EQ(bootedSink->events.size(), 1u);
    EXPECT_EQ(bootedSink->events[0].code, eEventFilterwheel);
    EXPECT_EQ(bootedSink->events[0].name, "FW1");
    EXPECT_EQ(bootedSink->events[0].value, 1);
    EXPECT_EQ(bootedSink->events[0].data.toI4().valueOr(0), 3);
    // The watcher has a sink and shares the root, but it did not boot itself, so its events are
    // still off.
    EXPECT_TRUE(watcherSink->events.empty());

    // A null sink releases the present one and answers 0.
    EXPECT_EQ(
        platform::call<IMavik::bOleSetEventHandler>(ComPtr<IDispatch>(booted), ComPtr<IDispatch>())
            .valueOr(-1),
        0);
    // The one reference left is the test's own pointer, which shows that the document has let go
    // of the sink.
    EXPECT_EQ(bootedSink->refCount(), 1u);
    ASSERT_TRUE(CMavikDoc::Root()->FireEvent(eEventLaser, "Laser1", 2, Variant()));
    deliverPostedEvents();
    // Still the one event from before: the laser event was fired after the release and must not
    // arrive.
    EXPECT_EQ(bootedSink->events.size(), 1u);
}

TEST_F(MavikDocTest, ErrorLogSwitchFollowsTheRootsErrorHandler) {
    ComPtr<CMavikDoc> doc = platform::makeCom<CMavikDoc>();
    const ComPtr<IDispatch> d(doc);
    EXPECT_EQ(platform::call<IMavik::bShowErrorLog>(d).valueOr(-1), 0); // no root
    ASSERT_EQ(boot(doc, 2), 1);
    // The log is on right after a boot, without anyone having set the switch.
    EXPECT_EQ(platform::call<IMavik::bShowErrorLog>(d).valueOr(-1), 1);
    ASSERT_TRUE(platform::put<IMavik::bShowErrorLog>(d, std::int16_t{0}).ok());
    EXPECT_EQ(platform::call<IMavik::bShowErrorLog>(d).valueOr(-1), 0);
    ASSERT_TRUE(platform::put<IMavik::bShowErrorLog>(d, std::int16_t{-1}).ok()); // VB's True
    // Read from the root's error handler itself, so the switch is shown to act there and not
    // merely to echo what was written.
    EXPECT_TRUE(CMavikDoc::Root()->GetErrorHandler()->GetShowLog());
    EXPECT_EQ(platform::call<IMavik::strMavikVersion>(d).valueOr(""), platform::suiteVersion());
}

TEST_F(MavikDocTest, SetSystemDbWritesTheChosenFileAndStartsInTheOldFolder) {
    setRegistryPath("D:\\Old\\Place\\config.mdb");
    // Only one answer is scripted. The first dialog uses it up and the second call below finds
    // none, which counts as a cancel.
    m_dialogs.files = {m_sandbox.offlineDatabase().string()};
    ComPtr<CMavikDoc> doc = platform::makeCom<CMavikDoc>();
    doc->OnSetSystemDb();
    EXPECT_TRUE(CMavikDoc::Root()) << "a root is made for the file dialog";
    // The dialog starts in the part of the old path before its last backslash, so
    // "D:\Old\Place\config.mdb" gives "D:\Old\Place".
    EXPECT_EQ(m_dialogs.folders, std::vector<std::string>{"D:\\Old\\Place"});
    EXPECT_EQ(CMavikDoc::ReadDatabasePath(), m_sandbox.offlineDatabase().string());

    doc->OnSetSystemDb(); // cancelled: the path stays
    EXPECT_EQ(CMavikDoc::ReadDatabasePath(), m_sandbox.offlineDatabase().string());
    EXPECT_TRUE(m_dialogs.messages.empty());
}

} // namespace
} // namespace mavik
