// Servo motors: calibration and limits, the command texts, moves on the worker with play
// compensation, collapsing targets and time-outs, polling, events and the dummy servo.
#include <hardware-control/devices/servo/servo.h>

#include <hardware-control/core/device_state_observer.h>
#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/servo_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/clock.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using ServoCommon = FamilyCommonRows<kServoIds>;
using platform::ComPtr;
using platform::IDispatch;

// "Lens": a1 0.01, so positions 0..10 are values 0..1000. "Play": 5 values of play. "Hand": a
// type 1 servo moved by hand too. "Short": its device has fewer positions than the row says.
constexpr const char* kServoRows = R"sql(
DELETE FROM "Mavik Servos";
INSERT INTO "Mavik Servos" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Subaddress", "Control Manual", "SubBus Delay", "Maximum Input", "Minimum Input",
    "Default Value", "Max Positioning Time", "ID Potential", "UpperLimit", "LowerLimit", "a0",
    "a1", "Loose", "Control FirmwareOffset") VALUES
  ('Lens', 'Servo', 'connected', 'lens', 'CANI', '11', 0, 0, 1000, 0, 100, 1000, 'ServoKyr', 10.0, 0.0, 0.0, 0.01, 0, ''),
  ('Play', 'Servo', 'connected', 'with play', 'CANI', '12', 0, 0, 1000, 0, 100, 1000, 'ServoQuintelo', 1000.0, 0.0, 0.0, 1.0, 5, ''),
  ('Hand', 'Servo', 'connected', 'moved by hand', 'CANI', '2', 1, 0, 255, 0, 10, 1000, 'ServoF', 255.0, 0.0, 0.0, 1.0, 0, ''),
  ('Short', 'Servo', 'connected', 'wrong count', 'CANI', '13', 0, 0, 6, 0, 3, 1000, 'ServoKyr', 6.0, 0.0, 0.0, 1.0, 0, ''),
  ('Lost', 'Servo', 'connected', 'no such link', 'CANX', '1', 0, 0, 100, 0, 0, 1000, 'ServoKyr', 100.0, 0.0, 0.0, 1.0, 0, '');
)sql";

// Waits in real time for the worker to have nothing left to do.
bool Settles(CServo& servo) {
    // IsSettled alone would not do: a move that timed out also leaves the servo settled while its
    // device still reports busy. Tests that keep the busy flag set must therefore wait on
    // IsSettled themselves.
    return platform::testing::WaitUntil([&] {
        // Only the result of ReadTargetValue counts here; the number itself is ignored.
        std::int32_t target = 0;
        return servo.IsSettled() && !servo.IsBusy() && servo.ReadTargetValue(target);
    });
}

using platform::testing::WaitUntil;

// Runs real CServo items against a scripted CAN link. SetUp only writes the rows; Boot scripts the
// answers, creates the servos and waits for their start-up moves, after which a test changes the
// script, moves a servo and compares the commands sent and the events fired. The moves run on each
// servo's worker, so a test has to wait with Settles or WaitUntil before it looks at the results.
class ServoTest : public ::testing::Test {
protected:
    // No servo exists yet after this, so a test can still change a row or set root.offline; both
    // must happen before Boot, which creates the items.
    void SetUp() override { root.Sql(kServoRows); }

    // The lens waits up to a minute for its previous motion, so that on the real clock a test's
    // steps never outlast the wait however slowly they run.
    void LensWaitsAMinute() {
        // Has to run before Boot to take effect, since the servos get their fields from the rows
        // when they are created.
        root.Sql(R"sql(UPDATE "Mavik Servos" SET "Max Positioning Time" = 60000
                      WHERE "ID Available" = 'Lens')sql");
    }

    // Every device present, at its default value, idle; the positions as the rows say.
    void Boot(platform::Clock* clock = nullptr) {
        // The answer 1 to subcode 0 makes each device count as present. The scripts come before
        // CreateObjects because the servos ask these questions while they are being created.
        for (const char* address : {"11", "12", "13", "2"}) {
            const std::string a = address;
            can.Script("Cs" + a + ",0\r", {"PI1"});
        }
        // Subcode 1 asks where the motor stands. Each answer is the row's default value, so that a
        // servo reads back the place its start-up move went to.
        can.Script("Cs11,1\r", {"PI100"});
        can.Script("Cs12,1\r", {"PI100"});
        can.Script("Cs13,1\r", {"PI3"});
        can.Script("Cs2,1\r", {"PI10"});
        can.Script("Cs11,2\r", {"PI1000"});
        can.Script("Cs12,2\r", {"PI1000"});
        // One less than the 6 in the row of "Short", which provokes the wrong-count status; the
        // other devices agree with their rows.
        can.Script("Cs13,2\r", {"PI5"});
        can.Script("Cs2,2\r", {"PI255"});
        // Idle, so that the start-up moves need not wait. The busy answer is 24 = 8 + 16, bits 3
        // and 4, so SetBusy(true) later makes "Lens" and "Play" busy together and leaves "Short"
        // alone, which would be bit 5.
        SetBusy(false);
        can.Script("Sb2\r", {"PI0"});
        can.Script("Sb4\r", {"PI0"});
        family = platform::makeCom<CServoOle>();
        // On the manual clock a wait for the motor runs out without a real delay. Tests in which
        // the worker has to go on waiting pass the system clock instead. The clock is set before
        // CreateObjects because the start-up moves already use it.
        family->SetClock(clock ? clock : &manualClock);
        root.AddCollection(CServoColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        // "Lost" is left out: its link does not exist, so it has no worker and never moves.
        for (const char* name : {"Lens", "Play", "Short", "Hand"})
            ASSERT_TRUE(Settles(*Item(name))) << name;
        // Drops the start-up traffic and events, so that tests can compare complete lists of what
        // their own steps caused. Done only after the servos have settled, or a late start-up
        // command would slip in.
        can.ClearCalls();
        root.clearEvents();
    }
    // The busy flags of controller 1 (sub-addresses 8-15): "Lens" is bit 3, "Play" bit 4.
    void SetBusy(bool busy) { can.Script("Cc1,1\r", {busy ? "PI24" : "PI0"}); }

    // Gives null for a name that is not in the rows; callers dereference the result unchecked, so
    // they must use one of the five names.
    CServo* Item(std::string_view name) {
        return dynamic_cast<CServo*>(root.FindObject(CServoColl::kTable, name));
    }
    // Calls made through this pointer take the way of an automation client, through the dispatch
    // map, and not the direct C++ call.
    static ComPtr<IDispatch> Dispatch(CKyrObject* object) { return ComPtr<IDispatch>(object); }
    // Works on one copy of the list, so that both iterators belong together even while a worker
    // adds calls.
    bool Called(const std::string& call) const {
        const auto calls = can.Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Keeps the upper-case CS commands, which move a motor, and leaves out the lower-case Cs
    // queries, whose number depends on how often the worker polls.
    std::vector<std::string> Sets() const {
        std::vector<std::string> sets;
        for (const auto& call : can.Commands())
            if (call.rfind("send CS", 0) == 0)
                sets.push_back(call);
        return sets;
    }

    // Members are destroyed in reverse order: the reference to the family goes first, then the
    // root with its links, and last the clock, which the family knows only by pointer. The root
    // must also stand before the link reference taken from it.
    platform::ManualClock manualClock{0, 1'000'000};
    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANI", hwtype::kCanBusMk1);
    ComPtr<CServoOle> family;
};

TEST_F(ServoTest, StartUpChecksThePositionCountAndMovesToTheDefaultValue) {
    Boot();
    CServo& lens = *Item("Lens");
    EXPECT_EQ(lens.GetStatusText(), "connected");
    // The default value 100 times a1 0.01 plus a0 0 gives position 1.0.
    EXPECT_NEAR(lens.PositionOfValue(100), 1.0, 1e-12);
    double position = 0.0;
    ASSERT_TRUE(lens.ReadPosition(position));
    EXPECT_NEAR(position, 1.0, 1e-12);

    // The device of "Short" has 5 positions, its row says 6: still moved to its default.
    auto shortServo = Dispatch(Item("Short"));
    EXPECT_EQ(platform::call<ServoCommon::strStatus>(shortServo).valueOr(""),
              "Has 5 Positions, should be 6");
    EXPECT_EQ(platform::call<ServoCommon::lStatus>(shortServo).valueOr(0), 4);
    EXPECT_EQ(platform::call<ServoCommon::lGetLastErrorCode>(shortServo).valueOr(0), 20);
    EXPECT_TRUE(root.Reported("Has 5 Positions, should be 6"));
    // The number the device itself reports, separate from the item status 4 above.
    EXPECT_EQ(Item("Short")->ReadStatus(), 1);
}

TEST_F(ServoTest, PositionsAreCalibratedClampedToTheLimitsAndToTheDeviceRange) {
    Boot();
    auto lens = Dispatch(Item("Lens"));
    struct Case {
        double position;
        const char* sent;
    };
    // Position over a1 gives the value: 1.234 / 0.01 = 123.4, sent as 123. 25.0 is first cut to
    // the upper limit 10.0, hence 1000, and -3.0 to the lower limit 0.0. Each target differs from
    // the one before it, because a servo already standing there would send nothing.
    for (const Case& c : {Case{1.234, "send CS11,123\r"}, Case{0.5, "send CS11,50\r"},
                          Case{25.0, "send CS11,1000\r"}, Case{-3.0, "send CS11,0\r"}}) {
        SCOPED_TRACE(c.position);
        can.ClearCalls();
        ASSERT_TRUE(platform::put<IServo::dPosition>(lens, c.position).ok());
        ASSERT_TRUE(Settles(*Item("Lens")));
        EXPECT_EQ(Sets(), Commands{c.sent});
    }
    // A value put is a position put of its position.
    can.ClearCalls();
    ASSERT_TRUE(platform::put<IServo::lValue>(lens, 50).ok());
    ASSERT_TRUE(Settles(*Item("Lens")));
    EXPECT_NEAR(platform::call<IServo::dPosition>(lens).valueOr(0.0), 0.5, 1e-12);
    // Beyond the largest device value after conversion the value is cut to it.
    Item("Lens")->WriteUpperLimit(20.0);
    // With the soft limit at 20.0 position 15.0 passes it and converts to 1500, so it is the
    // device range that cuts the value to 1000. The largest position stays 1000 x 0.01 = 10.0
    // whatever the soft limit says.
    can.ClearCalls();
    ASSERT_TRUE(platform::put<IServo::dPosition>(lens, 15.0).ok());
    ASSERT_TRUE(Settles(*Item("Lens")));
    EXPECT_EQ(Sets(), Commands{"send CS11,1000\r"});
    EXPECT_NEAR(platform::call<IServo::dMaxPosition>(lens).valueOr(0.0), 10.0, 1e-12);
    EXPECT_NEAR(platform::call<IServo::dMotorIncrement>(lens).valueOr(0.0), 0.01, 1e-12);
}

TEST_F(ServoTest, PositionsAndLimitsThatAreNoNumberAreRefusedAndChangeNothing) {
    Boot();
    auto lens = Dispatch(Item("Lens"));
    // Moved away from the default position 1.0 first, so that a refused put that sent the servo
    // back there would show.
    ASSERT_TRUE(platform::put<IServo::dPosition>(lens, 2.0).ok());
    ASSERT_TRUE(Settles(*Item("Lens")));
    can.ClearCalls();
    for (double value :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        // The put itself returns the error; the servo is not reached, so no command follows.
        EXPECT_EQ(platform::put<IServo::dPosition>(lens, value).code(), platform::DISP_E_OVERFLOW);
        EXPECT_EQ(platform::put<IServo::dUpperLimit>(lens, value).code(),
                  platform::DISP_E_OVERFLOW);
        EXPECT_EQ(platform::put<IServo::dLowerLimit>(lens, value).code(),
                  platform::DISP_E_OVERFLOW);
    }
    ASSERT_TRUE(Settles(*Item("Lens")));
    EXPECT_TRUE(Sets().empty());
    EXPECT_NEAR(platform::call<IServo::dPosition>(lens).valueOr(0.0), 2.0, 1e-12);
    EXPECT_EQ(platform::call<IServo::dUpperLimit>(lens).valueOr(0.0), 10.0);
    // The fallback -1.0 keeps a failed call from passing as the expected limit 0.0.
    EXPECT_EQ(platform::call<IServo::dLowerLimit>(lens).valueOr(-1.0), 0.0);
    // The limits still hold: a later move beyond them stops at the upper one.
    ASSERT_TRUE(platform::put<IServo::dPosition>(lens, 25.0).ok());
    ASSERT_TRUE(Settles(*Item("Lens")));
    EXPECT_EQ(Sets(), Commands{"send CS11,1000\r"});
}

// The row gives "Play" 5 values of play, and the start-up move leaves it at 100.
TEST_F(ServoTest, TheTargetIsAlwaysApproachedFromTheSideOfThePlay) {
    Boot();
    CServo& play = *Item("Play");
    ASSERT_TRUE(play.WriteValue(120));
    ASSERT_TRUE(Settles(play));
    // Going up from 100 to 120, the motor first runs 5 values past the target, to 125, and then
    // comes back down to 120.
    EXPECT_EQ(Sets(), (Commands{"send CS12,125\r", "send CS12,120\r"}));
    can.ClearCalls();
    ASSERT_TRUE(play.WriteValue(80));
    ASSERT_TRUE(Settles(play));
    // Going down from 120 to 80 already approaches the target from above, so a single command is
    // enough.
    EXPECT_EQ(Sets(), Commands{"send CS12,80\r"});
}

TEST_F(ServoTest, ACompletedMoveFiresPositionThenValue) {
    Boot();
    ASSERT_TRUE(Item("Lens")->WriteValue(250));
    ASSERT_TRUE(Settles(*Item("Lens")));
    const auto events = root.events();
    // One move gives two events with the same code, told apart by their value: 2 carries the
    // position as a floating number (250 x 0.01 = 2.5), 1 the device value as a 32-bit integer.
    // Clients see the position first.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, eEventServo);
    EXPECT_EQ(events[0].name, "Lens");
    EXPECT_EQ(events[0].value, 2);
    EXPECT_NEAR(events[0].data.toR8().valueOr(0.0), 2.5, 1e-12);
    EXPECT_EQ(events[1].value, 1);
    EXPECT_EQ(events[1].data.type(), platform::VarType::I4);
    EXPECT_EQ(events[1].data.toI4().valueOr(0), 250);
    // The position a settled servo stands at moves nothing.
    root.clearEvents();
    can.ClearCalls();
    // 2.5 converts back to 250, where the servo stands. The write still succeeds, but not even a
    // query goes to the link.
    ASSERT_TRUE(Item("Lens")->WritePosition(2.5));
    EXPECT_TRUE(can.Calls().empty());
    EXPECT_TRUE(root.events().empty());
}

// Where the servos were told to stand, and whether each was settled when it was told.
class ServoStands : public IDeviceStateObserver {
public:
    // The flag holds what IsSettled said during the notification; asked afterwards it would be
    // true and prove nothing about the order.
    struct Stand {
        std::string name;
        std::int32_t value;
        double position;
        bool settled;
    };
    explicit ServoStands(std::function<bool(std::string_view)> settled)
        : m_settled(std::move(settled)) {}
    // Reached from the servo's worker for a real servo and from within WriteValue for a dummy,
    // while the test thread reads the list; hence the lock here and in Stands().
    void OnServoMoved(std::string_view name, std::int32_t value, double position) override {
        std::lock_guard lock(m_mutex);
        m_stands.push_back({std::string(name), value, position, m_settled(name)});
    }
    void OnDetectorGain(std::string_view, double) override {}
    void OnFocusMoved(std::string_view, double) override {}
    void OnLaserLine(std::int32_t, bool) override {}
    void OnObjectiveChanged() override {}
    void OnTreeBooted(CKyr&) override {}
    void OnTreeShutDown() override {}
    // Returns a copy, so that the test can go through the entries without holding the lock.
    std::vector<Stand> Stands() {
        std::lock_guard lock(m_mutex);
        return m_stands;
    }

private:
    std::function<bool(std::string_view)> m_settled;
    std::mutex m_mutex;
    std::vector<Stand> m_stands;
};

// Real (false) and dummy (true, on the offline root) servos.
class ServoStandsTest : public ServoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ServoStandsTest, TheDeviceStateObserverHearsWhereAServoStandsBeforeItCountsAsSettled) {
    const bool dummy = GetParam();
    // Set ahead of Boot, because the servos must already be created as dummies.
    root.offline = dummy;
    LensWaitsAMinute();
    Boot(&platform::systemClock());
    CServo& lens = *Item("Lens");
    auto stands = std::make_shared<ServoStands>(
        [&](std::string_view name) { return Item(name)->IsSettled(); });
    // Installed only after Boot; otherwise the start-up moves of the other servos would be
    // recorded too.
    SetDeviceStateObserver(stands);
    // Set before the write, so that a real motor cannot arrive until the test lets it.
    SetBusy(true);
    ASSERT_TRUE(lens.WriteValue(250));
    if (dummy) {
        // A dummy stands at its target the moment it is put there (it is never busy).
        ASSERT_EQ(stands->Stands().size(), 1u);
        EXPECT_EQ(stands->Stands()[0].value, 250);
        EXPECT_FALSE(lens.IsBusy());
    } else {
        // A real one once its motor has arrived.
        ASSERT_TRUE(WaitUntil([&] { return Called("query Cc1,1\r"); }));
        EXPECT_TRUE(stands->Stands().empty());
    }
    SetBusy(false);
    ASSERT_TRUE(Settles(lens));
    // The observer's function calls Item() on this fixture, so it is taken out again before the
    // fixture goes away.
    SetDeviceStateObserver(nullptr);
    const auto told = stands->Stands();
    ASSERT_EQ(told.size(), 1u) << "told once";
    EXPECT_EQ(told[0].name, "Lens");
    EXPECT_EQ(told[0].value, 250);
    EXPECT_NEAR(told[0].position, 2.5, 1e-12);
    // The notification came while IsSettled was still false, so whoever waits for a settled servo
    // finds the observer already informed.
    EXPECT_FALSE(told[0].settled);
}

INSTANTIATE_TEST_SUITE_P(RealAndDummy, ServoStandsTest, ::testing::Bool());

TEST_F(ServoTest, PutsFasterThanTheMotorCollapseIntoOneMoveToTheLastTarget) {
    LensWaitsAMinute();
    // The real clock together with the minute keeps the worker waiting while the next two puts
    // arrive; on the manual clock the first move would time out.
    Boot(&platform::systemClock());
    CServo& lens = *Item("Lens");
    SetBusy(true);
    ASSERT_TRUE(lens.WriteValue(5));
    // The worker has taken 5 and waits for the motor before sending it.
    ASSERT_TRUE(WaitUntil([&] { return Called("query Cc1,1\r"); }));
    EXPECT_TRUE(lens.IsBusy());
    ASSERT_TRUE(lens.WriteValue(10));
    ASSERT_TRUE(lens.WriteValue(20));
    std::int32_t target = 0;
    // The target is the latest one asked for, although the worker is still busy with 5.
    ASSERT_TRUE(lens.ReadTargetValue(target));
    EXPECT_EQ(target, 20);
    SetBusy(false);
    ASSERT_TRUE(Settles(lens));
    // 5 is still sent because the worker had already taken it; 10 was overwritten by 20 before the
    // worker came back for the next target, so it never reaches the device.
    EXPECT_EQ(Sets(), (Commands{"send CS11,5\r", "send CS11,20\r"}));
}

TEST_F(ServoTest, AMoveThatTimesOutDoesNotClaimTheTargetAndIsBusyAsksTheDevice) {
    Boot();
    CServo& lens = *Item("Lens");
    SetBusy(true);
    ASSERT_TRUE(lens.WritePosition(5.0));
    // Settles() would not return true here, because the scripted device goes on reporting busy.
    ASSERT_TRUE(WaitUntil([&] { return lens.IsSettled(); }));
    // Waited for the previous motion beyond "Max Positioning Time": nothing sent, no event.
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(root.events().empty());
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(root.posted().empty());
    EXPECT_EQ(root.posted().back().id, 203u);
    EXPECT_TRUE(Called("query Eb\r"));
    double position = 0.0;
    ASSERT_TRUE(lens.ReadPosition(position));
    // The link still answers 100 for the motor, which is 1.0.
    EXPECT_NEAR(position, 1.0, 1e-12); // where the device stands, not 5.0
    // The worker has finished, so the answer follows the device's flag: true now, and false as
    // soon as the script changes.
    EXPECT_TRUE(lens.IsBusy());
    SetBusy(false);
    EXPECT_FALSE(lens.IsBusy());
}

TEST_F(ServoTest, RebootStopsAWorkerThatWaitsForTheMotor) {
    LensWaitsAMinute();
    Boot(&platform::systemClock());
    CServo& lens = *Item("Lens");
    SetBusy(true);
    ASSERT_TRUE(lens.WriteValue(5)); // a minute of waiting, were the worker not stopped
    ASSERT_TRUE(WaitUntil([&] { return Called("query Cc1,1\r"); }));
    const auto before = std::chrono::steady_clock::now();
    // Scripted to fail only after the worker is known to be waiting. Reboot asks this presence
    // query again and gets no answer.
    can.Fail("Cs11,0\r");
    EXPECT_FALSE(lens.Reboot()); // the device no longer answers: inaccessible
    // Two seconds are far below the minute the worker would otherwise wait, so a pass shows that
    // the wait was broken off.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_FALSE(lens.IsWorkerRunning());
    EXPECT_EQ(lens.GetStatusCode(), eStatusCodeInaccessible);
}

TEST_F(ServoTest, AServoKeptBeyondItsCollectionEndsItsWorkerAndRefusesMoves) {
    Boot();
    // This extra reference keeps the servo alive when the collection lets go of its items.
    ComPtr<CServo> kept(Item("Lens"));
    ASSERT_TRUE(kept->WriteValue(300));
    ASSERT_TRUE(Settles(*kept));
    // The worker outlives a finished move, so its end below is the work of DeleteCollection and
    // not of the move.
    EXPECT_TRUE(kept->IsWorkerRunning());
    family->DeleteCollection();
    EXPECT_FALSE(kept->IsWorkerRunning());
    EXPECT_FALSE(kept->WritePosition(1.0));
}

TEST_F(ServoTest, WithoutACommandSetMovesFailAndIsBusyReports) {
    Boot();
    auto lost = Dispatch(Item("Lost"));
    // The row names the link CANX, which the root does not have, so the servo never got a command
    // set.
    EXPECT_FALSE(Item("Lost")->WritePosition(3.0));
    EXPECT_EQ(platform::call<ServoCommon::lGetLastErrorCode>(lost).valueOr(0),
              eErrorCodeNoInterface);
    EXPECT_FALSE(Item("Lost")->IsWorkerRunning());
    // Not busy is the answer although the device cannot be asked; the fallback -1 shows that 0
    // really came from the servo, and the message posted last tells why.
    EXPECT_EQ(platform::call<IServo::bIsBusy>(lost).valueOr(-1), 0);
    EXPECT_EQ(root.posted().back().id, ids::kNoInterface);
    // Starts at -1 to show that a failed read still overwrites the caller's variable with 0.
    std::int32_t value = -1;
    EXPECT_FALSE(Item("Lost")->ReadValue(value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Item("Lost")->ReadStatus(), -1);
}

TEST_F(ServoTest, AManualServoIsPolledWhenItsChangeFlagIsSet) {
    Boot();
    CServo& hand = *Item("Hand");
    // Being in the update list follows from "Control Manual" being 1 in the row of "Hand".
    ASSERT_TRUE(root.listed(hand));
    // The change flag is still 0, so this round asks the register and nothing more.
    hand.Update();
    EXPECT_TRUE(root.events().empty());
    can.Script("Sb4\r", {"PI2"}); // bit 1: sub-address 2
    can.Script("Cs2,1\r", {"PI40"});
    hand.Update();
    ASSERT_EQ(root.events().size(), 2u);
    EXPECT_NEAR(root.events()[0].data.toR8().valueOr(0.0), 40.0, 1e-12);
    // The first Sb4 belongs to the quiet round, the second to the one that saw the flag; only then
    // do the further two queries follow, so an unmoved servo costs one query per round.
    EXPECT_EQ(can.Commands(),
              (Commands{"query Sb4\r", "query Sb4\r", "query Sb2\r", "query Cs2,1\r"}));
}

// Uses the command sets directly, without servo items, because it is about the flags they share:
// one answer to Sb4 covers several addresses, and whichever servo asks first receives the bits of
// the others too.
TEST(ServoChangeFlags, AFlagForAnotherTypeOneServoWaitsUntilThatServoAsks) {
    test_support::DeviceTestRoot root;
    auto& link = root.AddLink("CANI", hwtype::kCanBusMk1);
    link.Script("Cs1,0\r", {"PI1"});
    link.Script("Cs2,0\r", {"PI1"});
    link.Script("Cs1,1\r", {"PI0"});
    link.Script("Cs2,1\r", {"PI0"});
    std::vector<ComPtr<CCmdServoCan>> servos;
    for (std::int32_t address : {1, 2}) {
        auto servo = platform::makeCom<CCmdServoCan>(false);
        servo->SetInterface(&link, address, 0, 0);
        servo->SetServoType(CCmdServo::kTypeF);
        ASSERT_TRUE(servo->IsHwAccessible());
        servos.push_back(servo);
    }
    // The first answer 3 = 1 + 2 marks addresses 1 and 2 as changed; every later one is 0, as if
    // reading had cleared the device.
    link.Script("Sb4\r", {"PI3", "PI0"});
    EXPECT_TRUE(servos[0]->IsChanged());
    // Servo 1 took its own bit 0, and 3 - 1 = 2 is kept for address 2.
    EXPECT_EQ(CCmdServoCan::PendingChangeFlags(), 2);
    EXPECT_TRUE(servos[1]->IsChanged()); // from the register; the device now says 0
    // The kept flag was used up by the previous call, so one change is reported once.
    EXPECT_FALSE(servos[1]->IsChanged());
    EXPECT_EQ(CCmdServoCan::PendingChangeFlags(), 0);
}

TEST_F(ServoTest, OfflineEveryMoveCompletesAtOnceAndFiresBothEvents) {
    root.offline = true;
    Boot();
    CServo& lens = *Item("Lens");
    EXPECT_EQ(lens.GetStatusText(), "connected");
    // A real servo answers 1 here; a dummy answers 0 without a query.
    EXPECT_EQ(lens.ReadStatus(), 0);
    ASSERT_TRUE(lens.WritePosition(7.5));
    ASSERT_TRUE(Settles(lens));
    EXPECT_EQ(root.events().size(), 2u);
    std::int32_t value = 0;
    ASSERT_TRUE(lens.ReadValue(value));
    // 7.5 / 0.01 = 750 comes from the move itself; the scripted device would have said 100.
    EXPECT_EQ(value, 750);
    EXPECT_FALSE(lens.IsBusy());
    // The set command still goes to the link; nothing is asked of the device.
    EXPECT_EQ(can.Commands(), Commands{"send CS11,750\r"});
}

TEST_F(ServoTest, ServoMembersOnTheCollectionObjectReportTheMisuse) {
    Boot();
    auto collection = Dispatch(family.get());
    // The fallback -1.0 differs from the answer 0.0, so the call did succeed for the client and
    // the misuse shows only in the report.
    EXPECT_EQ(platform::call<IServo::dPosition>(collection).valueOr(-1.0), 0.0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CServoColl::ReadPosition()"));
    EXPECT_EQ(platform::call<IServo::bIsBusy>(collection).valueOr(-1), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CServoColl::IsBusy()"));
    std::int32_t target = -1;
    // Unlike the operations above, the target read clears the value and fails without a report.
    EXPECT_FALSE(family->ReadTargetValue(target));
    EXPECT_EQ(target, 0);
    EXPECT_FALSE(root.Reported("Base class should not be called!!->CServoColl::ReadTargetValue()"));
    // Without a firmware parameter the offset can be neither written nor read.
    std::int32_t offset = 7;
    EXPECT_FALSE(Item("Lens")->ReadFirmwareOffset(offset));
    EXPECT_FALSE(Item("Lens")->WriteFirmwareOffset(3));
}

} // namespace
} // namespace mavik
