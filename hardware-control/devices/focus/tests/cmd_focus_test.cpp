// Focus command sets: the exact texts of the four stand kinds, the speed tables, the
// hexadecimal and stand-unit conversions, the answer readers and the lower end search against
// a scripted controller.
#include <hardware-control/devices/focus/cmd_focus.h>
#include <hardware-control/devices/focus/cmd_focus_fs.h>
#include <hardware-control/devices/focus/focus_answers.h>
#include <hardware-control/devices/focus/focus_speed_table.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/base/clock.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using platform::ComPtr;

// A set bound to a scripted link as the item binds it, already found accessible.
template <class Set>
ComPtr<Set> Bound(test_support::FakeDeviceLink& link, double stepSize = 0.1,
                  double maxSpeed = 1000.0) {
    // These two answers are what IsHwAccessible() needs to succeed. With PF0 instead of PF1 for
    // Zm0 the set counts as present but not ready and stays closed, as
    // ASetThatIsNotAccessibleSendsNothing shows.
    link.Script("Eb\r", {"PF0"});
    link.Script("Zm0\r", {"PF1"});
    auto set = platform::makeCom<Set>(false);
    set->SetInterface(&link, 7, 0, 0);
    set->SetStepSize(stepSize);
    set->SetSpeeds(maxSpeed, 10.0);
    // The control period is 1.024 ms. The fast jog of the StativF set is coded in steps per
    // period, so the expected ZIV numbers depend on this value.
    set->SetTimeUnit(128 * 8e-6);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a pointer.
    EXPECT_TRUE(set->IsHwAccessible());
    // Drops the queries of the accessibility probe, so that a test compares just the commands it
    // caused itself.
    link.ClearCalls();
    return set;
}

class CmdFocusTest : public ::testing::Test {
protected:
    // The root has to stay declared before the link: members are initialised in declaration order,
    // and the link reference is obtained from the root.
    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANF", hwtype::kCanBusMk1);
};

TEST(FocusSpeedTableTest, SpeedsAndIndicesFollowTheTables) {
    const FocusSpeedTable& table = FocusSpeedTable::Default();
    EXPECT_EQ(table.Top(), 20);
    struct Case {
        double speed;
        std::int32_t index;
        bool inside;
    };
    // 3.0 lies between 2.4 and 4.8 and the step up is more than twice the step down.
    for (const Case& c :
         {Case{3.0, 2, true}, Case{4.0, 3, true}, Case{0.5, 1, true}, Case{-1.6, -1, true},
          Case{0.0, 0, true}, Case{1000.0, 20, false}, Case{-400.0, -20, false}}) {
        // Starts at a value outside the table, so that a lookup that leaves the index untouched
        // cannot pass.
        std::int32_t index = 99;
        // The return value tells whether the speed lies within the table. Outside it the index is
        // still written, limited to the top entry with the sign of the speed.
        EXPECT_EQ(table.IndexOfSpeed(c.speed, index), c.inside) << c.speed;
        EXPECT_EQ(index, c.index) << c.speed;
    }
    double speed = 0.0;
    EXPECT_TRUE(table.SpeedOfIndex(-2, speed));
    EXPECT_DOUBLE_EQ(speed, -2.4);
    // An index past the end returns false but still delivers the top speed, 3980 * 0.08 = 318.4.
    // The same figure explains why 1000 and -400 count as outside in the cases above.
    EXPECT_FALSE(table.SpeedOfIndex(25, speed));
    EXPECT_DOUBLE_EQ(speed, 3980 * 0.08);
    // Acceleration distance of 3000: 300 + 750 values.
    EXPECT_DOUBLE_EQ(table.AccelDistanceOfSpeed(240.0), 1050 * 0.08);
    EXPECT_EQ(table.AccelTimeOfSpeed(240.0), 0);

    const FocusSpeedTable& fixed = FocusSpeedTable::FixedStage();
    EXPECT_EQ(fixed.Top(), 32);
    EXPECT_DOUBLE_EQ(fixed.TopSpeed(), 146500.0 / 292.0);
}

TEST(FocusHexTest, PositionsBecomeSixDigitsOf24BitTwosComplement) {
    EXPECT_EQ(CCmdFocus::PositionHex(-1.0), "FFFFFF");
    // Values above the 24-bit range are limited to FFFFFF. Plain masking would give 312D00, an
    // ordinary looking position far from the one asked for.
    EXPECT_EQ(CCmdFocus::PositionHex(20000000.0), "FFFFFF");
    EXPECT_EQ(CCmdFocus::PositionHex(255.4), "0000FF");
    // Rounding goes to the nearest step before the complement is taken: -2.6 becomes -3, which is
    // FFFFFD. Truncation would give -2 and FFFFFE.
    EXPECT_EQ(CCmdFocus::PositionHex(-2.6), "FFFFFD");
}

TEST(FocusAnswerTest, ReadersAcceptTheirShapesAndRefuseOthers) {
    EXPECT_EQ(focus_answer::StatusWord("PF5"), 5);
    // The prefix alone is no value. An empty number must come back as nullopt and not as status 0,
    // which a caller would take for a real answer.
    EXPECT_EQ(focus_answer::StatusWord("PF"), std::nullopt);
    EXPECT_EQ(focus_answer::StatusWord("PFx"), std::nullopt);
    // A stand unit has 50 steps and the sign is turned round: 1 * 50 + 1 = 51 gives -51.
    EXPECT_EQ(focus_answer::FsPosition("P1.01"), -51);
    // The part after the point counts upward even when the whole part is negative: -2 * 50 + 49 =
    // -51, which turns into 51. Reading the text as minus 2 units and minus 49 steps would give
    // 149.
    EXPECT_EQ(focus_answer::FsPosition("#1P-2.49"), 51);
    // Both digits after the point are required, since a single digit could mean 0 steps or a text
    // cut short.
    EXPECT_EQ(focus_answer::FsPosition("P1.0"), std::nullopt);
    EXPECT_EQ(focus_answer::FsPosition("P.01"), std::nullopt);
    // The shape is right here but the number is too large for a step count, so the reader refuses
    // it instead of overflowing.
    EXPECT_EQ(focus_answer::FsPosition("P99999999999999.01"), std::nullopt);
    EXPECT_EQ(focus_answer::FsMotionWord("ME+"), 3);
    // The two end words differ by their sign: plus gives 3 and minus gives 4. 4 is also the Zm1
    // status that the lower end search waits for.
    EXPECT_EQ(focus_answer::FsMotionWord("E-"), 4);
    EXPECT_EQ(focus_answer::FsMotionWord("Z"), 0);
}

// One operation and the texts it must put on the link, per Z set.
struct ZCase {
    const char* what;
    std::function<bool(CCmdFocus&)> run;
    // An empty list means that the set must refuse the operation: it returns false and puts
    // nothing on the link.
    Commands stativ, quintelo, fsCan;
};

// The StativF set codes slow jogs as a divisor: -1.6 µm/s at 0.1 µm is 16 steps/s, 200 / 16 + 19 =
// 31.5, rounded to 32 or hex 20; 0.5 µm/s gives 200 / 5 + 19 = 59 or hex 3B. The direction follows
// in a second command. The other two sets send a signed speed table index in one command, so a
// stop is simply index 0.
TEST_F(CmdFocusTest, TheThreeZSetsSendTheirTexts) {
    const std::vector<ZCase> cases = {
        {"SetFocSpeed(200)",
         [](CCmdFocus& c) { return c.SetFocSpeed(200); },
         {"send ZV127\r"},
         {"send ZV70\r"},
         {"send ZV100\r"}},
        {"SetFoc(-1)",
         [](CCmdFocus& c) { return c.SetFoc(-1.0); },
         {"send ZPFFFFFF\r"},
         {"send ZPFFFFFF\r"},
         {}},
        {"SetFoc(0)",
         [](CCmdFocus& c) { return c.SetFoc(0.0); },
         {"send ZP000000\r"},
         {"send ZP000000\r"},
         {"send ZP000000\r"}},
        {"MoveFoc(100.4)",
         [](CCmdFocus& c) { return c.MoveFoc(100.4); },
         {"send ZT000064\r"},
         {"send ZT000064\r"},
         {"send ZT000064\r"}},
        {"SetMode(1, 3)",
         [](CCmdFocus& c) { return c.SetMode(1, 3); },
         {"send ZM3,1\r"},
         {"send ZM3,1\r"},
         {}},
        {"SetMode(0, 5)",
         [](CCmdFocus& c) { return c.SetMode(0, 5); },
         {"send ZM5,0\r"},
         {"send ZM5,0\r"},
         {"send ZM5,0\r"}},
        {"SetMode(1, 10)", [](CCmdFocus& c) { return c.SetMode(1, 10); }, {}, {}, {}},
        {"SetLowerLimit(-16)",
         [](CCmdFocus& c) { return c.SetLowerLimit(-16); },
         {"send ZLFFFFF0\r"},
         {"send ZLFFFFF0\r"},
         {"send ZLFFFFF0\r"}},
        {"SetFocWorkPos(TRUE)",
         [](CCmdFocus& c) { return c.SetFocWorkPos(true); },
         {"send ZW1\r"},
         {"send ZW1\r"},
         {"send ZW1\r"}},
        {"StopFoc",
         [](CCmdFocus& c) { return c.StopFoc(); },
         {"send ZS\r"},
         {"send ZIV0\r", "query Eb\r"},
         {"send ZIV0\r"}},
        {"GoFoc(1000) clamps to the top index",
         [](CCmdFocus& c) { return c.GoFoc(1000.0); },
         {"send ZIV10\r"},
         {"send ZIV20\r"},
         {"send ZIV20\r"}},
        {"GoFoc(-1.6)",
         [](CCmdFocus& c) { return c.GoFoc(-1.6); },
         {"send ZJV0020\r", "send ZJFFFFFF\r"},
         {"send ZIV-1\r"},
         {"send ZIV-1\r"}},
        {"GoFoc(0.5)",
         [](CCmdFocus& c) { return c.GoFoc(0.5); },
         {"send ZJV003B\r", "send ZJ10FFFF\r"},
         {"send ZIV1\r"},
         {"send ZIV1\r"}},
    };
    // The member pointer selects which column of expected texts applies, so one list of operations
    // serves the three sets.
    auto runAll = [&](CCmdFocus& set, Commands ZCase::*expected) {
        for (const ZCase& c : cases) {
            can.ClearCalls();
            const bool result = c.run(set);
            EXPECT_EQ(can.Commands(), c.*expected) << set.GetClassName() << " " << c.what;
            // Success is derived from the expected texts: an operation that sends something must
            // return true, a refused one false.
            EXPECT_EQ(result, !(c.*expected).empty()) << set.GetClassName() << " " << c.what;
        }
    };
    auto stativ = Bound<CCmdFocusStativF>(can);
    runAll(*stativ, &ZCase::stativ);
    // The sets that work with the speed table get its top speed, 318.4, as their maximum.
    // GoFoc(1000) therefore has to end at index 20.
    auto quintelo = Bound<CCmdFocusQuintelo>(can, 0.1, FocusSpeedTable::Default().TopSpeed());
    runAll(*quintelo, &ZCase::quintelo);
    auto fsCan = Bound<CCmdFocusFSCan>(can, 0.1, FocusSpeedTable::Default().TopSpeed());
    runAll(*fsCan, &ZCase::fsCan);
    // The report belongs to SetFoc(-1), the case that the CAN fixed-stage set refuses while the
    // other two sets send it.
    EXPECT_TRUE(root.Reported("SetFoc > 0"));
}

TEST_F(CmdFocusTest, QueriesReadTheirAnswersAndReportFailures) {
    auto set = Bound<CCmdFocusStativF>(can);
    // Scripted answers are handed out one per query in this order, so the two GetFoc calls below
    // read different positions.
    can.Script("Zp\r", {"PF000064", "PFFFFFFE"});
    double steps = 0.0;
    ASSERT_TRUE(set->GetFoc(steps));
    EXPECT_EQ(steps, 100.0);
    ASSERT_TRUE(set->GetFoc(steps));
    // FFFFFE is read as a signed 24-bit number. Without the sign extension the position would be
    // 16777214.
    EXPECT_EQ(steps, -2.0);
    can.Script("Zu\r", {"PF001000"});
    std::int32_t limit = 0;
    ASSERT_TRUE(set->GetUpperLimit(limit));
    EXPECT_EQ(limit, 0x1000);
    can.Script("Zt\r", {"PF257"});
    std::int32_t moving = 0;
    ASSERT_TRUE(set->ReadTrapezFlag(moving));
    EXPECT_EQ(moving, 1); // the low byte only
    // Status numbers are decimal, unlike positions and limits: PF13 is 13, whereas PF001000 above
    // is hexadecimal 4096.
    can.Script("Zm1\r", {"PF13"});
    std::int32_t status = 0;
    ASSERT_TRUE(set->GetStatus(status));
    EXPECT_EQ(status, 13);

    can.Fail("Zp\r");
    EXPECT_FALSE(set->GetFoc(steps));
    // The report quotes the query without its closing carriage return.
    EXPECT_TRUE(root.Reported("No answer from: Zp"));
    can.Fail("Zw\r");
    std::int32_t work = 0;
    EXPECT_FALSE(set->GetFocWorkPos(work));
    EXPECT_TRUE(root.Reported("No answer from: Zw"));
    EXPECT_EQ(set->GetLastErrorCode(), 21);
}

TEST_F(CmdFocusTest, ASetThatIsNotAccessibleSendsNothing) {
    can.Script("Eb\r", {"PF0"});
    can.Script("Zm0\r", {"PF0"}); // present but not ready
    auto set = platform::makeCom<CCmdFocusStativF>(false);
    set->SetInterface(&can, 0, 0, 0);
    EXPECT_FALSE(set->IsHwAccessible());
    // The probe itself has sent queries. They are cleared so that the empty list below proves that
    // the refused commands caused no traffic.
    can.ClearCalls();
    EXPECT_FALSE(set->MoveFoc(10.0));
    EXPECT_FALSE(set->SetMode(1, 4));
    EXPECT_TRUE(can.Commands().empty());

    // A simulated set answers TRUE without traffic but stays closed for commands.
    auto dummy = platform::makeCom<CCmdFocusStativF>(true);
    dummy->SetInterface(&can, 0, 0, 0);
    EXPECT_TRUE(dummy->IsHwAccessible());
    // IsHwAccessible() returning true is therefore no permission to send: a simulated set refuses
    // the move all the same.
    EXPECT_FALSE(dummy->MoveFoc(10.0));
    EXPECT_TRUE(can.Commands().empty());
}

// Two codings meet at code 20. From there upward the speed is 200 / (code - 19) steps/s, below it
// (21 - code) * 200 steps/s, and both give 200 at code 20. Rounding is done on the code and not on
// the speed, so the reachable speeds are unevenly spaced.
TEST_F(CmdFocusTest, StativFNearestSpeedsAndJogCoding) {
    auto set = Bound<CCmdFocusStativF>(can, 0.05);
    // 10 steps/s: code 200/10 + 19 = 39, k = 20: 10 steps/s.
    EXPECT_NEAR(set->CalcNearestSpeed(0.5), 0.5, 1e-12);
    // 3 steps/s: code 85.67 -> 86, k = 67.
    EXPECT_NEAR(set->CalcNearestSpeed(0.15), 200.0 / 67.0 * 0.05, 1e-12);
    // 1000 steps/s: code 21 - 5 = 16: (21 - 16) x 200 steps/s.
    EXPECT_NEAR(set->CalcNearestSpeed(50.0), 5 * 200 * 0.05, 1e-12);
    // 0.00001 µm/s is 0.0002 steps/s and would need a code of about a million. Such a speed cannot
    // be expressed, and the result is standstill instead of the slowest jog.
    EXPECT_EQ(set->CalcNearestSpeed(0.00001), 0.0);
    // The fast jog: 500 µm/s at 0.05 µm/step and 1.024 ms per period.
    can.ClearCalls();
    // 10000 steps/s times 1.024 ms is 10.24 steps per period, sent as the whole number 10.
    ASSERT_TRUE(set->GoFoc(500.0));
    EXPECT_EQ(can.Commands(), Commands{"send ZIV10\r"});
}

// An operation that a set does not override ends in the base class, which reports the misuse under
// its own name and returns false.
TEST_F(CmdFocusTest, SetsWithoutACommandKeepTheMisuseReport) {
    auto quintelo = Bound<CCmdFocusQuintelo>(can);
    EXPECT_FALSE(quintelo->SetFocAcceleration(3));
    double end = 1.0;
    EXPECT_FALSE(quintelo->FindEndPos(end, true));
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CCmdFocus::SetFocAcceleration"));
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CCmdFocus::FindEndPos"));
    // The refused search must leave the finished flag set, or a caller polling it would wait for a
    // search that never started.
    EXPECT_TRUE(quintelo->IsEndSearchFinished());
}

class CmdFocusFsTest : public ::testing::Test {
protected:
    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& link = root.AddLink("RAD", hwtype::kRADedover);
};

TEST_F(CmdFocusFsTest, StandUnitsAndTexts) {
    // The inverse of the position reader: -51 turns into 51 = 1 * 50 + 1. For 51 the whole part is
    // rounded down to -2, so that the remainder 49 stays positive.
    EXPECT_EQ(CCmdFocusFS::MoveText(-51.0), "#1!GF+00001.01");
    EXPECT_EQ(CCmdFocusFS::MoveText(51.0), "#1!GF-00002.49");
    EXPECT_EQ(CCmdFocusFS::MoveText(0.0), "#1!GF+00000.00");

    // One scripted answer serves twice: it makes the set accessible, and GetMode below reads its
    // minus end as 4.
    link.Script("#1?Z", {"ZE-"});
    auto set = platform::makeCom<CCmdFocusFS>(false);
    set->SetInterface(&link, 0, 0, 0);
    ASSERT_TRUE(set->IsHwAccessible());
    link.Script("#1?P", {"P1.01"});
    double steps = 0.0;
    ASSERT_TRUE(set->GetFoc(steps));
    EXPECT_EQ(steps, -51.0);
    std::int32_t mode = 0;
    ASSERT_TRUE(set->GetMode(mode, 1));
    EXPECT_EQ(mode, 4);
    link.ClearCalls();
    EXPECT_TRUE(set->MoveFoc(-51.0));
    EXPECT_FALSE(set->SetFoc(3.0)); // only zero can be set
    // 0.2 rounds to step 0 and is accepted. The refused 3.0 before it leaves no text in the
    // command list.
    EXPECT_TRUE(set->SetFoc(0.2));
    EXPECT_EQ(link.Commands(), (Commands{"send #1!GF+00001.01", "send #1!@S"}));
    std::int32_t work = 0;
    EXPECT_TRUE(set->GetFocWorkPos(work));
    EXPECT_EQ(work, 1);

    // Without a fraction the answer is refused, so GetFoc fails instead of taking it for 50 steps.
    link.Script("#1?P", {"P1"});
    EXPECT_FALSE(set->GetFoc(steps));
    EXPECT_TRUE(root.Reported("GetFoc"));
}

// ---- the lower end search ----

class EndSearchTest : public CmdFocusTest {
protected:
    // Also called directly by the failure test, once per case, so everything a search may have
    // changed has to be set up again here.
    void SetUp() override {
        search = Bound<CCmdFocusStativF>(can);
        // Timeouts are measured on the manual clock, so a search that gives up after seconds costs
        // the test no real waiting time.
        search->SetClock(&clock);
        search->SetEventSink([this](std::int32_t value, const platform::Variant& data) {
            events.push_back({value, data});
        });
        // These are the settings found on the stand before a search: jog speed 40, acceleration 9
        // and mode 5 switched on. A finished search has to write exactly these back.
        can.Script("Zv\r", {"PF40"});
        can.Script("Za\r", {"PF9"});
        can.Script("Zm5\r", {"PF1"});
        can.Script("Zt\r", {"PF0"});
    }

    // Declared before the set that holds a pointer to it, so that the clock is destroyed after the
    // set.
    platform::ManualClock clock{0, 1000};
    ComPtr<CCmdFocusStativF> search;
    std::vector<std::pair<std::int32_t, platform::Variant>> events;
};

// The answer lists follow the order in which the search asks. An additional status or position
// query in the search shifts each later answer and makes the lists below wrong.
TEST_F(EndSearchTest, FindsTheMeanReleasePositionAndRestoresTheStand) {
    // Start at 5000; off the switch; reach it; four creeps release at 100, 102, 104, 106; every
    // return lands on the switch.
    can.Script("Zp\r", {"PF001388", "PF000000", "PF000064", "PF000066", "PF000068", "PF00006A"});
    can.Script("Zm1\r", {"PF0", "PF0", "PF4",   // start, driving down, on the switch
                         "PF4",                 // after reaching it
                         "PF0", "PF0", "PF4",   // creep 1 releases; move ends; on it
                         "PF0", "PF0", "PF4",   // creep 2
                         "PF0", "PF0", "PF4",   // creep 3
                         "PF0", "PF0", "PF4"}); // creep 4
    double end = 0.0;
    ASSERT_TRUE(search->FindEndPos(end, true));
    // The mean of 102, 104 and 106 is 104. The first creep, released at 100, is left out of it.
    EXPECT_DOUBLE_EQ(end, (0x66 + 0x68 + 0x6A) / 3.0);
    EXPECT_TRUE(search->IsLowerEndFound());
    EXPECT_TRUE(search->IsEndSearchFinished());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, 2);

    const Commands commands = can.Commands();
    // Each setting is read before it is overwritten. Exchanging a query with its send would save
    // the search's own value and restore that later.
    const Commands prepare(commands.begin() + 3, commands.begin() + 11);
    EXPECT_EQ(prepare, (Commands{"send ZS\r", "query Zv\r", "send ZV5\r", "query Za\r",
                                 "send ZA2\r", "query Zm5\r", "send ZM5,0\r", "query Zp\r"}));
    const Commands restore(commands.end() - 3, commands.end());
    // The settings go back in the reverse order of their change, with the values that SetUp
    // scripted.
    EXPECT_EQ(restore, (Commands{"send ZM5,1\r", "send ZA9\r", "send ZV40\r"}));
    EXPECT_NE(std::find(commands.begin(), commands.end(), "send ZIV-40\r"), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "send ZT0003E8\r"), commands.end());
}

// Whatever goes wrong, the caller gets false, one event with value 3 and a cleared search state.
// The stand gets its settings back and, if the start position is known, a move to it.
TEST_F(EndSearchTest, FailuresRestoreWhatWasChangedAndReturnToTheStart) {
    struct Case {
        const char* what;
        std::function<void(test_support::FakeDeviceLink&)> script;
        const char* report;
        // False where the search fails before it has read its start position. The jog speed is
        // queried ahead of Zp, so there is nothing to return to.
        bool movesBack;
    };
    const std::vector<Case> cases = {
        {"switch never reached",
         [](auto& l) {
             l.Script("Zp\r", {"PF001388"});
             // The last scripted answer repeats, so the status stays 0 until the search runs out
             // of time.
             l.Script("Zm1\r", {"PF0"});
         },
         "timeout (reported by FindEndPos ()", true},
        {"switch never released",
         [](auto& l) {
             l.Script("Zp\r", {"PF001388"});
             // One free reading for the start, then the switch is on for good: it is reached but
             // no creep gets off it.
             l.Script("Zm1\r", {"PF0", "PF4"});
         },
         "timeout in limit loop (reported by FindEndPos ()", true},
        {"returns never land on the switch",
         [](auto& l) {
             l.Script("Zp\r", {"PF001388"});
             // The switch is reached and released, but the return move afterwards keeps reading 0.
             l.Script("Zm1\r", {"PF0", "PF4", "PF4", "PF0"});
         },
         "wrong start position (reported by FindEndPos ()", true},
        // Last: the link keeps failing the query from here on.
        {"jog speed unreadable", [](auto& l) { l.Fail("Zv\r"); },
         "GetFocSpeed (reported by FindEndPos ()", false},
    };
    for (const Case& c : cases) {
        SetUp();
        events.clear();
        root.clearReports();
        // Has to follow SetUp(), which scripts the normal answers that the case replaces.
        c.script(can);
        can.ClearCalls();
        double end = 0.0;
        EXPECT_FALSE(search->FindEndPos(end, true)) << c.what;
        EXPECT_TRUE(root.Reported(c.report)) << c.what;
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(events[0].first, 3);
        EXPECT_EQ(events[0].second.stringValue(), "FindEndPos aborted");
        EXPECT_TRUE(search->IsEndSearchFinished()) << c.what;
        const Commands commands = can.Commands();
        // Hexadecimal 1388 is step 5000, the start position scripted for the cases that move back.
        const bool movedBack =
            std::find(commands.begin(), commands.end(), "send ZT001388\r") != commands.end();
        EXPECT_EQ(movedBack, c.movesBack) << c.what;
        EXPECT_FALSE(search->IsLowerEndFound());
    }
}

TEST_F(EndSearchTest, AnAbortEndsTheSearchAtItsNextPoll) {
    can.Script("Zp\r", {"PF001388"});
    can.Script("Zm1\r", {"PF0"}); // never reaches the switch
    // Set before the search begins, so FindEndPos must not clear the request on entry.
    search->SetAbort(true);
    double end = 0.0;
    EXPECT_FALSE(search->FindEndPos(end, true));
    EXPECT_TRUE(root.Reported("aborted by user (reported by FindEndPos ()"));
    // It did not wait for its ten seconds.
    EXPECT_LT(clock.tickMilliseconds(), 1000 + 1000);
}

TEST_F(EndSearchTest, TheUpperEndIsRefusedWithoutTouchingTheFinishedFlag) {
    // Cleared by hand, so that a refusal which marked the search as finished would be noticed.
    search->SetEndSearchFinished(false);
    double end = 0.0;
    EXPECT_FALSE(search->FindEndPos(end, false));
    EXPECT_TRUE(root.Reported("wrong focus limit chosen for this stand"));
    EXPECT_FALSE(search->IsEndSearchFinished());
}

TEST_F(CmdFocusTest, ASimulatedSearchFindsZeroAfterATenthOfASecond) {
    platform::ManualClock clock{0, 0};
    auto dummy = platform::makeCom<CCmdFocusStativF>(true);
    dummy->SetInterface(&can, 0, 0, 0);
    dummy->SetClock(&clock);
    // Starts away from zero to prove that the simulated search writes its result.
    double end = 5.0;
    ASSERT_TRUE(dummy->FindEndPos(end, true));
    EXPECT_EQ(end, 0.0);
    EXPECT_GE(clock.tickMilliseconds(), 100);
    EXPECT_TRUE(can.Commands().empty());
}

} // namespace
} // namespace mavik
