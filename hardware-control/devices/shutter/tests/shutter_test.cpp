// Shutters and sliders: the command texts, the mapping of motor onto logical positions, moves
// and their events, polling, refused and failed moves, and the shape every family shares.
#include <hardware-control/devices/shutter/shutter.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/shutter_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using ShutterCommon = FamilyCommonRows<kShutterIds>;
using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// "Tube": three positions, motor 1 = logical 1. "Swapped": "Open" 2, so motor 1 = logical 2.
constexpr const char* kShutterRows = R"sql(
DELETE FROM "Mavik Shutters";
INSERT INTO "Mavik Shutters" ("ID Available", "Kind", "Status", "Summary", "Control Position",
    "Control Position Subaddress", "Control Manual", "SubBus Delay", "Open", "Positions") VALUES
  ('Tube', 'Slider', 'connected', 'tube slider', 'CANH', '3', 0, 0.05, 1, 3),
  ('Swapped', 'Shutter', 'connected', 'built in the other way', 'CANH', '5', 0, 0, 2, 2),
  ('Hand', 'Shutter', 'connected', 'moved by hand only', 'CANH', '7', 0, 0, 1, 2),
  ('Polled', 'Slider', 'connected', 'also moved by hand', 'CANH', '9', 1, 0, 1, 2),
  ('Silent', 'Shutter', 'connected', 'does not answer', 'CANH', '11', 0, 0, 1, 2),
  ('Lost', 'Shutter', 'connected', 'no such link', 'CANX', '1', 0, 0, 1, 2),
  ('Serial', 'Shutter', 'connected', 'not on CAN', 'COM4', '1', 0, 0, 1, 2),
  ('Simulated', 'Shutter', 'dummy', 'row says Dummy', 'CANH', '13', 0, 0, 1, 2),
  ('Side ''A''', 'Slider', 'connected', 'quoted name', 'CANH', '15', 0, 0, 1, 2),
  ('Unused', 'Shutter', 'do NOT use', 'skipped', 'CANH', '17', 0, 0, 1, 2),
  ('Misspelt', 'shutter', 'connected', 'kind in the wrong case', 'CANH', '19', 0, 0, 1, 2);
)sql";

class ShutterTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Sql(kShutterRows);
        for (int address : {3, 5, 9, 13, 15})
            Answer(address, "PH2", "PH1");
        Answer(7, "PH0", "PH1"); // kind 0: manual
        can.Fail("Cm11,0\r");
        family = platform::makeCom<CShutterOle>();
        root.AddCollection(CShutterColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        can.ClearCalls();
        root.clearEvents();
    }

    // The device's answers to the kind and the motor query.
    void Answer(int address, std::string kind, std::string motor) {
        const std::string a = std::to_string(address);
        can.Script("Cm" + a + ",0\r", {std::move(kind)});
        can.Script("Cm" + a + ",1\r", {std::move(motor)});
    }
    CShutter* Item(std::string_view name) {
        return dynamic_cast<CShutter*>(root.FindObject(CShutterColl::kTable, name));
    }
    static ComPtr<IDispatch> Dispatch(CKyrObject* object) { return ComPtr<IDispatch>(object); }
    std::int32_t Value(std::string_view name) {
        return platform::call<IShutter::lValue>(Dispatch(Item(name))).valueOr(-99);
    }
    void Put(std::string_view name, std::int32_t position) {
        ASSERT_TRUE(platform::put<IShutter::lValue>(Dispatch(Item(name)), position).ok());
    }

    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANH", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& serial = root.AddLink("COM4", hwtype::kSerialPort);
    ComPtr<CShutterOle> family;
};

TEST_F(ShutterTest, RowsBecomeItemsOfTheShutterKindAndUnusableRowsAreSkippedOrReported) {
    EXPECT_EQ(family->ReadNumOfObjects(), 9);
    EXPECT_EQ(Item("Unused"), nullptr);
    EXPECT_EQ(Item("Misspelt"), nullptr);
    EXPECT_TRUE(root.Reported("Misspelt: no HWType found"));
    EXPECT_FALSE(root.Reported("Unused: no HWType found"));
    EXPECT_EQ(Item("Tube")->GetHardwareType(), hwtype::kShutter);
    EXPECT_EQ(Item("Tube")->ReadPositions(), 3);
}

TEST_F(ShutterTest, StartUpAsksKindThenMotorAndBindsWithTheSubBusDelay) {
    root.clearEvents();
    ASSERT_TRUE(Item("Tube")->Reboot());
    EXPECT_EQ(can.Calls(),
              (Commands{"delay 3 50", "query Cm3,0\r", "query Cm3,0\r", "query Cm3,1\r"}));
    EXPECT_EQ(Item("Tube")->GetStatusText(), "connected");
    EXPECT_EQ(Item("Tube")->ReadKind(), CShutter::eMotorized);
    // The starting position is announced as logical position, event code 4, value 1.
    const auto events = root.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, eEventShutter);
    EXPECT_EQ(events[0].name, "Tube");
    EXPECT_EQ(events[0].value, 1);
    EXPECT_EQ(events[0].data.toI4().valueOr(-1), 1);
}

TEST_F(ShutterTest, OpenDecidesWhichMotorPositionEachLogicalPositionSends) {
    struct Case {
        const char* item;
        std::int32_t put;
        const char* sent;
    };
    for (const Case& c : {Case{"Tube", 2, "send CM3,2\r"}, Case{"Tube", 3, "send CM3,3\r"},
                          Case{"Swapped", 1, "send CM5,2\r"}, Case{"Swapped", 2, "send CM5,1\r"},
                          // No third position: the unchanged motor position is sent again.
                          Case{"Swapped", 3, "send CM5,1\r"}}) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.put));
        can.ClearCalls();
        Put(c.item, c.put);
        EXPECT_EQ(can.Commands(), Commands{c.sent});
    }
    EXPECT_EQ(Value("Swapped"), 2);
    // A motor answer of 2 on the swapped shutter reads as logical 1.
    can.Script("Cm5,1\r", {"PH2"});
    ASSERT_TRUE(Item("Swapped")->Reboot());
    EXPECT_EQ(Value("Swapped"), 1);
}

TEST_F(ShutterTest, AMoveFiresOneEventOnlyWhenThePositionChanges) {
    Put("Tube", 1);
    EXPECT_TRUE(root.events().empty());
    Put("Tube", 3);
    const auto events = root.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data.toI4().valueOr(-1), 3);
    EXPECT_EQ(Value("Tube"), 3);
}

TEST_F(ShutterTest, ARefusedOrFailedMoveKeepsThePositionReportsAndFiresNothing) {
    // Kind 0: moved by hand only.
    EXPECT_FALSE(Item("Hand")->SelectPosition(2));
    EXPECT_EQ(Item("Hand")->GetLastErrorCode(), eErrorCodeSelectPosition);
    EXPECT_EQ(Value("Hand"), 1);
    // The device does not take the command.
    can.Fail("CM3,2\r");
    EXPECT_FALSE(Item("Tube")->SelectPosition(2));
    EXPECT_EQ(Item("Tube")->GetLastErrorCode(), eErrorCodeSelectPosition);
    EXPECT_EQ(Value("Tube"), 1);
    EXPECT_TRUE(root.events().empty());
    EXPECT_EQ(can.Commands(), Commands{"send CM3,2\r"});
}

TEST_F(ShutterTest, UnboundItemsAreInaccessibleAndTheirMovesFail) {
    // A silent device is taken as motorised at position 1 but the command set sends nothing.
    EXPECT_EQ(Item("Silent")->GetStatusCode(), eStatusCodeInaccessible);
    EXPECT_EQ(Item("Silent")->GetLastErrorCode(), eErrorCodeHWAccessible);
    EXPECT_EQ(Value("Silent"), 1);
    EXPECT_FALSE(Item("Silent")->SelectPosition(2));

    EXPECT_TRUE(root.Reported("CANX: Interface not found"));
    EXPECT_EQ(Item("Lost")->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_EQ(platform::call<ShutterCommon::lStatus>(Dispatch(Item("Lost"))).valueOr(0), 2);
    EXPECT_EQ(platform::call<ShutterCommon::strStatus>(Dispatch(Item("Lost"))).valueOr(""),
              "inaccessible");
    EXPECT_EQ(Value("Lost"), 0);
    EXPECT_EQ(Item("Serial")->GetCommandSet(), nullptr);
    EXPECT_EQ(Item("Serial")->GetLastErrorCode(), eErrorCodeNoInterface);
    EXPECT_FALSE(Item("Serial")->SelectPosition(1));
    EXPECT_TRUE(can.Commands().empty());
    EXPECT_TRUE(serial.Calls().empty());
}

TEST_F(ShutterTest, ASimulatedItemIsMotorisedAndFollowsEveryPutWithoutTraffic) {
    auto simulated = Dispatch(Item("Simulated"));
    EXPECT_EQ(platform::call<IShutter::bIsMotorized>(simulated).valueOr(0), 1);
    Put("Simulated", 2);
    EXPECT_EQ(Value("Simulated"), 2);
    EXPECT_TRUE(can.Calls().empty());
    EXPECT_EQ(root.events().size(), 1u);
}

TEST_F(ShutterTest, APolledItemReportsAHandMoveAndAFailedPoll) {
    CShutter& polled = *Item("Polled");
    ASSERT_TRUE(root.listed(polled));
    polled.Update();
    EXPECT_TRUE(root.events().empty());
    can.Script("Cm9,1\r", {"PH2"});
    polled.Update();
    ASSERT_EQ(root.events().size(), 1u);
    EXPECT_EQ(root.events()[0].data.toI4().valueOr(-1), 2);

    can.Fail("Cm9,1\r");
    polled.Update();
    EXPECT_EQ(Value("Polled"), 0);
    ASSERT_EQ(root.events().size(), 2u);
    ASSERT_FALSE(root.posted().empty());
    EXPECT_EQ(root.posted().back().id, 232u);
    // Only the manual item is polled, and it leaves the list when it goes.
    EXPECT_FALSE(root.listed(*Item("Tube")));
    family->DeleteCollection();
    EXPECT_FALSE(root.listed(polled));
}

TEST_F(ShutterTest, RebootReadsTheRowOfANameWithQuotes) {
    root.Sql(R"sql(UPDATE "Mavik Shutters" SET "Open" = 2, "Positions" = 3
                  WHERE "ID Available" = 'Side ''A''')sql");
    auto side = Dispatch(Item("Side 'A'"));
    EXPECT_EQ(platform::call<ShutterCommon::bReboot>(side).valueOr(0), 1);
    EXPECT_EQ(platform::call<IShutter::lMaxValue>(side).valueOr(0), 3);
    EXPECT_EQ(Value("Side 'A'"), 2); // motor 1 under "Open" 2
}

TEST_F(ShutterTest, FamilyMembersAnswerAlikeOnTheCollectionAndAnItem) {
    auto collection = Dispatch(family.get());
    auto item = Dispatch(Item("Swapped"));
    for (const auto& object : {collection, item}) {
        EXPECT_EQ(platform::call<ShutterCommon::lCount>(object).valueOr(0), 9);
        EXPECT_EQ(platform::call<ShutterCommon::bExists>(object, "Tube").valueOr(0), 1);
        EXPECT_EQ(platform::call<ShutterCommon::bExists>(object, "tube").valueOr(1), 0);
        auto first = platform::call<ShutterCommon::pItem>(object, Variant(std::int32_t{0}));
        ASSERT_TRUE(first && *first);
        EXPECT_EQ(first->get(), static_cast<IDispatch*>(Item("Tube")));
        for (const Variant& none : {Variant(0.0), Variant(std::int32_t{-1}),
                                    Variant(std::int32_t{9}), Variant("nobody")}) {
            auto found = platform::call<ShutterCommon::pItem>(object, none);
            ASSERT_TRUE(found);
            EXPECT_FALSE(*found);
        }
    }
    EXPECT_EQ(platform::call<IShutter::lMinValue>(collection).valueOr(0), 1);
    EXPECT_EQ(platform::call<ShutterCommon::strName>(collection).valueOr("?"), "");
}

TEST_F(ShutterTest, PositionMembersOnTheCollectionObjectReportTheMisuse) {
    auto collection = Dispatch(family.get());
    EXPECT_EQ(platform::call<IShutter::lValue>(collection).valueOr(-1), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CShutterColl::ReadPosition()"));
    ASSERT_TRUE(platform::put<IShutter::lValue>(collection, 1).ok());
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CShutterColl::SelectPosition()"));
    EXPECT_EQ(platform::call<IShutter::lMaxValue>(collection).valueOr(-1), 0);
    EXPECT_EQ(platform::call<ShutterCommon::bReboot>(collection).valueOr(-1), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CShutterColl::Reboot()"));
}

} // namespace
} // namespace mavik
