// Objective revolvers: binding and position counts, selections by position, name, magnification
// and catalogue number, the motorised change on the worker with the focus lowered, coded and
// polled turrets, events, reboot, and the objectives read from the database.
#include <hardware-control/devices/objective/objective_revolver.h>
#include <hardware-control/devices/objective/revolver_focus.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/objective_revolver_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/clock.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mavik {
namespace {

using ObjectiveRevolverCommon = FamilyCommonRows<kObjRevIds>;
using platform::ComPtr;
using platform::IDispatch;

// "OBJREV" of the offline database: 5 positions on CANH sub-address 4, motorised, the focus
// lowered before a change; its objectives are 10x, 20x, 40x W, 63x and 100x at 1 to 5.
constexpr const char* kTurretAtTwo = "Cr4,1\r";

// A focus drive that records its moves and is idle at once.
class FakeFocus : public CKyrObject, public IRevolverFocus {
public:
    FakeFocus() : CKyrObject("FakeFocus") {}
    bool WorkPosition(bool work) override {
        // The revolver moves the focus from its worker while the test thread reads the list, so
        // entries are added under the lock.
        std::lock_guard lock(mutex);
        moves.push_back(work ? "work" : "load");
        return true;
    }
    bool IsBusy() override { return false; }
    // The entry puts the type before the mode: mode 2 for type 1 is recorded as "mode 1=2". Tests
    // that compare the whole list therefore also fail on an unexpected mode change.
    bool SetFocusMode(std::int16_t mode, std::int16_t type) override {
        std::lock_guard lock(mutex);
        moves.push_back("mode " + std::to_string(type) + "=" + std::to_string(mode));
        focusMode = mode;
        return true;
    }
    // Answers the mode set last, whatever type is asked for, and 0 until one has been set.
    bool GetFocusMode(std::int16_t& mode, std::int16_t) override {
        mode = focusMode;
        return true;
    }
    // Returns a copy made under the lock, so a test can compare it while the worker goes on
    // recording.
    std::vector<std::string> Moves() {
        std::lock_guard lock(mutex);
        return moves;
    }

    std::mutex mutex;
    std::vector<std::string> moves;
    std::int16_t focusMode = 0;
};

using platform::testing::WaitUntil;

// SetUp scripts the link and registers the focus but creates no revolver. Tests call Boot() or
// build the family themselves, which lets them change scripts and database rows before the objects
// are created.
class ObjectiveRevolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        can.Script("Cr4,0\r", {"PH1"});
        // The digit after PH is the number of positions the device claims. It has to match the 5
        // of the database, or the revolver reports an error, as the test with PH6 shows.
        can.Script("Cr4,2\r", {"PH5"});
        // The constant is only the question for the position; the scripted answer decides where
        // the turret stands. PH2 puts it at 2, and tests script other answers for the same
        // question.
        can.Script(kTurretAtTwo, {"PH2"});
        root.AddObject(IRevolverFocus::kTable, IRevolverFocus::kName, focus.get());
    }

    // Creates the family as the program would and then forgets the traffic, events and reports of
    // the start, so that a test sees only what it causes itself. Scripts meant for the start must
    // be set before this call.
    void Boot() {
        family = platform::makeCom<CObjRevOle>();
        family->SetClock(&clock);
        root.AddCollection(CObjRevColl::kTable, family);
        // A failed assertion returns from Boot() only; the calling test carries on, without the
        // clearing below.
        ASSERT_TRUE(family->CreateObjects());
        can.ClearCalls();
        root.clearEvents();
        root.clearReports();
    }
    // Looks the revolver up by table and name on each call, so the fixture holds no pointer to it
    // across a reboot.
    CObjectivRevolver& Revolver() {
        auto* revolver = dynamic_cast<CObjectivRevolver*>(
            root.FindObject(CObjRevColl::kTable, CObjRevColl::kRevolverName));
        EXPECT_NE(revolver, nullptr);
        return *revolver;
    }
    // The same object as Revolver(), but for calls through the automation interface, the way a
    // client makes them.
    ComPtr<IDispatch> Dispatch() { return ComPtr<IDispatch>(&Revolver()); }
    std::vector<std::string> Moves() const {
        std::vector<std::string> moves;
        // Keeps the commands that begin with "send CR". The comparison is case-sensitive: "send
        // CR4,3\r" counts as a move, while the questions written with "Cr" do not.
        for (const auto& call : can.Commands())
            if (call.rfind("send CR", 0) == 0)
                moves.push_back(call);
        return moves;
    }
    std::vector<test_support::FiredEvent> Events() const { return root.events(); }

    // Members are destroyed in reverse order, so the clock, whose address the family is given, has
    // to be declared before the family.
    platform::ManualClock clock{0, 1'000'000};
    test_support::DeviceTestRoot root;
    // A reference to the link that root hands out, so root must be declared above it.
    test_support::FakeDeviceLink& can = root.AddLink("CANH", hwtype::kCanBusMk1);
    ComPtr<FakeFocus> focus = platform::makeCom<FakeFocus>();
    ComPtr<CObjRevOle> family;
};

TEST_F(ObjectiveRevolverTest, BootReadsTheObjectivesAndTheTurretPosition) {
    Boot();
    auto revolver = Dispatch();
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::strStatus>(revolver).valueOr(""),
              "connected");
    EXPECT_EQ(platform::call<IObjRev::lPositionCount>(revolver).valueOr(0), 5);
    EXPECT_EQ(platform::call<IObjRev::lGetPosition>(revolver).valueOr(0), 2);
    // Kind 2 is the motorised turret; the revolver on the null link further down reads 0.
    EXPECT_EQ(platform::call<IObjRev::lKind>(revolver).valueOr(-1), 2);
    EXPECT_EQ(platform::call<IObjRev::bUseLoadPosition>(revolver).valueOr(0), 1);
    // The ObjectiveID of this interface is the name of the lens, while IDPotential is its
    // catalogue number.
    EXPECT_EQ(platform::call<IObjRev::strGetCurrentObjectiveID>(revolver).valueOr(""),
              "Plan 20x/0.50");
    EXPECT_EQ(platform::call<IObjRev::strGetCurrentIDPotential>(revolver).valueOr(""),
              "OBJ-0020-050");

    auto objective = platform::call<IObjRev::pObjectiveByPosition>(revolver, 3).valueOr(nullptr);
    ASSERT_TRUE(objective);
    EXPECT_EQ(platform::call<IObjective::strName>(objective).valueOr(""), "Apo 40x/1.20 W");
    EXPECT_DOUBLE_EQ(platform::call<IObjective::dMagnification>(objective).valueOr(0.0), 40.0);
    EXPECT_DOUBLE_EQ(platform::call<IObjective::dImmersionRefraction>(objective).valueOr(0.0),
                     1.33);
    // The fallback is the opposite of the expected value, so a failed call cannot pass for an
    // inactive objective. The turret stands at 2, so the lens at 3 is not active.
    EXPECT_EQ(platform::call<IObjective::bIsActive>(objective).valueOr(1), 0);
    auto current = platform::call<IObjRev::pCurrentObjective>(revolver).valueOr(nullptr);
    ASSERT_TRUE(current);
    EXPECT_EQ(platform::call<IObjective::bIsActive>(current).valueOr(0), 1);
    EXPECT_FALSE(
        platform::call<IObjRev::pObjectiveByID>(revolver, std::string("none")).valueOr(nullptr));
}

TEST_F(ObjectiveRevolverTest, ADeviceWithAnotherPositionCountIsReported) {
    // Replaces the PH5 of SetUp before the start, when the count is compared with the 5 positions
    // in the database.
    can.Script("Cr4,2\r", {"PH6"});
    Boot();
    auto revolver = Dispatch();
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::strStatus>(revolver).valueOr(""),
              "Has 6 Positions, should be 5");
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::lStatus>(revolver).valueOr(0), 4);
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::lGetLastErrorCode>(revolver).valueOr(0), 20);
}

TEST_F(ObjectiveRevolverTest, SelectionsThatMoveNothing) {
    Boot();
    auto revolver = Dispatch();
    struct Case {
        const char* name;
        std::int16_t result;
        std::int32_t error;
    };
    // An empty name, a blank one and the lens already in place count as success and leave error 0.
    // Only the unknown name gives 0, with error 26.
    for (const Case& c : {Case{"", 1, 0}, Case{" ", 1, 0}, Case{"Plan 20x/0.50", 1, 0},
                          Case{"no such objective", 0, 26}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            platform::call<IObjRev::bSetByObjectiveID>(revolver, std::string(c.name)).valueOr(-1),
            c.result);
        EXPECT_EQ(platform::call<ObjectiveRevolverCommon::lGetLastErrorCode>(revolver).valueOr(-1),
                  c.error);
    }
    EXPECT_TRUE(Moves().empty());
    // The worker starts with the first change that has to move the turret, so none of these
    // selections has started it.
    EXPECT_FALSE(Revolver().IsWorkerRunning());

    // Position 0 is no turret position: refused, nothing changes.
    EXPECT_EQ(platform::call<IObjRev::bSetByPosition>(revolver, 0).valueOr(-1), 0);
    EXPECT_TRUE(root.Reported("Wrong Position"));
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::lGetLastErrorCode>(revolver).valueOr(0), 23);
    EXPECT_EQ(platform::call<IObjRev::lGetPosition>(revolver).valueOr(0), 2);
    // 40.02 is no objective's magnification: refused without a report.
    root.clearReports();
    // 40.02 is 0.02 away from the 40x lens, more than the 0.01 a match allows. The reports were
    // cleared first because the refused position 0 had left one.
    EXPECT_EQ(platform::call<IObjRev::bSetByMagnification>(revolver, 40.02).valueOr(-1), 0);
    EXPECT_TRUE(root.reports().empty());
    EXPECT_TRUE(Moves().empty());
    EXPECT_TRUE(Events().empty());
}

TEST_F(ObjectiveRevolverTest, AMotorisedChangeRunsOnTheWorkerWithTheFocusLowered) {
    // The answers are used in order: PH2 while starting, PH3 once the turret has been sent to 3.
    can.Script(kTurretAtTwo, {"PH2", "PH3"});
    Boot();
    auto revolver = Dispatch();
    // 40.005 is within 0.01 of the 40x objective.
    EXPECT_EQ(platform::call<IObjRev::bSetByMagnification>(revolver, 40.005).valueOr(0), 1);
    // The worker may already have finished by the time this line runs, so an event counts as well
    // as a busy revolver.
    EXPECT_TRUE(Revolver().IsBusy() || !Events().empty());
    ASSERT_TRUE(WaitUntil([&] { return !Revolver().IsBusy(); }));
    EXPECT_EQ(Moves(), std::vector<std::string>{"send CR4,3\r"});
    // The focus is lowered once and stays down on this stand; a "work" entry would make the
    // comparison fail.
    EXPECT_EQ(focus->Moves(), std::vector<std::string>{"load"});
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, eEventObjectiveRevolver);
    EXPECT_EQ(events[0].name, "OBJREV");
    // Value 1 marks a change of objective and the data carries the new position. The announcement
    // after a reboot has value 2.
    EXPECT_EQ(events[0].value, 1);
    EXPECT_EQ(events[0].data.toI4().valueOr(0), 3);
    EXPECT_EQ(platform::call<IObjRev::lGetPosition>(revolver).valueOr(0), 3);
    EXPECT_EQ(platform::call<IObjRev::bIsBusy>(revolver).valueOr(-1), 0);
    // The worker stays alive after the change and waits for further requests; a reboot stops it.
    EXPECT_TRUE(Revolver().IsWorkerRunning());

    // On the Quintelo stand the focus goes back to work once the turret stands.
    root.information.quintelo = true;
    // The list is cleared without its lock, which relies on the wait above having seen the
    // revolver idle.
    focus->moves.clear();
    // Scripted before the selection, so that the worker reads 5 after the move, the position of
    // the 100x lens with this catalogue number.
    can.Script(kTurretAtTwo, {"PH5"});
    ASSERT_TRUE(Revolver().SelectObjectivefromPotentialID("OBJ-0100-130"));
    ASSERT_TRUE(WaitUntil([&] { return !Revolver().IsBusy(); }));
    EXPECT_EQ(focus->Moves(), (std::vector<std::string>{"load", "work"}));
}

TEST_F(ObjectiveRevolverTest, TheNewestRequestHoldsAndTheCurrentObjectiveIsTheOneInPlace) {
    Boot();
    auto revolver = Dispatch();
    // Back to where it stands before (or after) the worker took the first change.
    ASSERT_TRUE(Revolver().SelectObjectivefromName("Plan 63x/1.40 Oil"));
    // Whether the worker has already begun the change to 4 depends on timing, so the test checks
    // only the final state and not the number of moves.
    ASSERT_TRUE(Revolver().SelectObjectivefromName("Plan 20x/0.50"));
    ASSERT_TRUE(WaitUntil([&] { return !Revolver().IsBusy(); }));
    EXPECT_EQ(platform::call<IObjRev::lGetPosition>(revolver).valueOr(0), 2);
    EXPECT_EQ(platform::call<IObjRev::strGetCurrentObjectiveID>(revolver).valueOr(""),
              "Plan 20x/0.50");

    // Chosen by position afterwards, the objective in place is the one reported.
    EXPECT_EQ(platform::call<IObjRev::bSetByPosition>(revolver, 1).valueOr(0), 1);
    EXPECT_EQ(platform::call<IObjRev::lGetPosition>(revolver).valueOr(0), 1);
    EXPECT_EQ(platform::call<IObjRev::strGetCurrentObjectiveID>(revolver).valueOr(""),
              "Plan 10x/0.30");
}

TEST_F(ObjectiveRevolverTest, RebootStopsTheWorkerAndAnnouncesThePosition) {
    // PH4 answers the read after the change to the 63x lens at position 4, and the reboot must
    // find the turret there too.
    can.Script(kTurretAtTwo, {"PH2", "PH4"});
    Boot();
    ASSERT_TRUE(Revolver().SelectObjectivefromName("Plan 63x/1.40 Oil"));
    ASSERT_TRUE(WaitUntil([&] { return !Revolver().IsBusy(); }));
    // Drops the event of the change itself, so that the single event expected below can only come
    // from the reboot.
    root.clearEvents();
    auto revolver = Dispatch();
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::bReboot>(revolver).valueOr(0), 1);
    EXPECT_FALSE(Revolver().IsWorkerRunning());
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value, 2);
    EXPECT_EQ(events[0].data.toI4().valueOr(0), 4);
    EXPECT_EQ(Revolver().ReadPosition(), 4);

    // The collection object reboots every revolver; its own reboot is the misuse stub.
    ComPtr<IDispatch> collection(family.get());
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::bRebootAll>(collection).valueOr(0), 1);
    // The fallback of -1 separates a call that was not served from the stub's own answer of 0.
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::bReboot>(collection).valueOr(-1), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CObjRevColl::RebootRevolver()"));
}

TEST_F(ObjectiveRevolverTest, ACodedTurretAsksTheUserAndReportsTheTargetUntilItArrives) {
    // Has to run before Boot(), since the revolver takes its motorisation from this row when it is
    // created.
    root.Sql(R"sql(UPDATE "Mavik ObjectivRevolvers" SET "Motorization" = 'coded',
                  "Control Manual" = -1 WHERE "ID Available" = 'OBJREV';)sql");
    Boot();
    auto revolver = Dispatch();
    EXPECT_TRUE(root.listed(Revolver()));
    EXPECT_EQ(platform::call<IObjRev::bSetByObjectiveID>(revolver, std::string("Plan 10x/0.30"))
                  .valueOr(0),
              1);
    // Shown by the program's window later; the call did not wait for it.
    EXPECT_TRUE(root.Reported("Select Objective Plan 10x/0.30"));
    EXPECT_TRUE(Moves().empty());
    EXPECT_FALSE(Revolver().IsWorkerRunning());
    // The two answers differ until the user has turned the turret: the name is already that of the
    // requested lens, while the position is still the 2 last read.
    EXPECT_EQ(platform::call<IObjRev::strGetCurrentObjectiveID>(revolver).valueOr(""),
              "Plan 10x/0.30");
    EXPECT_EQ(platform::call<IObjRev::lGetPosition>(revolver).valueOr(0), 2);

    // The user turns it: polling reads the new position and announces it once.
    can.Script(kTurretAtTwo, {"PH1"});
    Revolver().Update();
    // The second poll reads PH1 again and finds no change, so the event count stays at one.
    Revolver().Update();
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data.toI4().valueOr(0), 1);
    EXPECT_EQ(platform::call<IObjRev::lGetPosition>(revolver).valueOr(0), 1);
}

TEST_F(ObjectiveRevolverTest, ARevolverOnTheNullLinkIsManualAndInaccessible) {
    // The link must exist before the family is created, because the changed row refers to it by
    // name.
    root.AddLink("NONE", hwtype::kNull);
    root.Sql(R"sql(UPDATE "Mavik ObjectivRevolvers" SET "Control Position" = 'NONE'
                  WHERE "ID Available" = 'OBJREV';)sql");
    family = platform::makeCom<CObjRevOle>();
    root.AddCollection(CObjRevColl::kTable, family);
    ASSERT_TRUE(family->CreateObjects());
    // Init() succeeds even though there is no device to talk to; only the status, 2, tells that
    // the revolver is inaccessible.
    EXPECT_TRUE(Revolver().Init());
    auto revolver = Dispatch();
    EXPECT_EQ(platform::call<IObjRev::lKind>(revolver).valueOr(-1), 0);
    EXPECT_EQ(platform::call<ObjectiveRevolverCommon::lStatus>(revolver).valueOr(0), 2);
    // Manual: a selection by position is taken as done.
    EXPECT_EQ(platform::call<IObjRev::bSetByPosition>(revolver, 4).valueOr(0), 1);
    EXPECT_EQ(platform::call<IObjRev::lGetPosition>(revolver).valueOr(0), 4);
    EXPECT_EQ(platform::call<IObjRev::bIsBusy>(revolver).valueOr(-1), 0);
}

TEST_F(ObjectiveRevolverTest, AnObjectiveBeyondThePositionsIsDroppedAndFailsTheReboot) {
    Boot();
    // Added after Boot(), so the first start succeeds and the reboot, which reads the objectives
    // again, is what meets position 7 on a turret with 5.
    root.Sql(R"sql(INSERT INTO "Available Objective Lenses" ("ID Available", "ID Revolver",
                  "Revolver Position", "ID Potential", "Magnification", "Numerical Aperture")
                  VALUES ('Extra', 'OBJREV', 7, 'OBJ-0005-015', 5.0, 0.15);)sql");
    EXPECT_FALSE(Revolver().RebootRevolver());
    EXPECT_TRUE(root.Reported("Create Objective\nPosition 7 not available"));
    EXPECT_EQ(Revolver().GetLastErrorCode(), 19);
    ComPtr<CObjectiveOle> extra;
    // The lens was not kept in spite of the error, so a search by its name finds nothing.
    EXPECT_FALSE(Revolver().ReturnObjective(extra, "Extra"));
}

TEST_F(ObjectiveRevolverTest, ObjectivesKeptByAClientAnswerInactiveOnceTheRevolverRebuiltThem) {
    Boot();
    auto current = platform::call<IObjRev::pCurrentObjective>(Dispatch()).valueOr(nullptr);
    ASSERT_TRUE(current);
    ASSERT_TRUE(Revolver().RebootRevolver());
    // The turret has not moved, but the active objective at position 2 is now a new object. The
    // one held here is kept alive by the client's reference and still answers its name, though no
    // longer as active.
    EXPECT_EQ(platform::call<IObjective::bIsActive>(current).valueOr(-1), 0);
    EXPECT_EQ(platform::call<IObjective::strName>(current).valueOr(""), "Plan 20x/0.50");
}

} // namespace
} // namespace mavik
