// Status items: decoding named signals from the module's status byte, the reads they send,
// failures, the dummy counter and re-reading the rows.
#include <hardware-control/devices/status/status.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace mavik {
namespace {

using Commands = std::vector<std::string>;
using platform::Variant;

// "Stand" on CANH, module 1: bit 2 active high and active low under two names, a second
// definition of "Lamp", and a signal of another item. "Polled" is on the update list; "Lost"
// and "Serial" have no usable link.
constexpr const char* kStatusRows = R"sql(
DELETE FROM "Mavik Status";
INSERT INTO "Mavik Status" ("ID Available", "Kind", "Status", "Summary", "Control",
    "Control Subaddress", "Control Manual") VALUES
  ('Stand', 'Status', 'connected', 'stand byte', 'CANH', '1', 0),
  ('Polled', 'Status', 'connected', 'polled byte', 'CANH', '2', 1),
  ('Lost', 'Status', 'connected', 'no link', 'CANX', '3', 0),
  ('Serial', 'Status', 'connected', 'serial link', 'COM1', '4', 0);
DELETE FROM "Available Status Signals";
INSERT INTO "Available Status Signals" ("ID Available", "BitValue", "Characteristic", "Validaty") VALUES
  ('Stand', '0000 0100', 'Shutter open', 'FALSE'),
  ('Stand', '0000 0100', 'Shutter closed', 'TRUE'),
  ('Stand', '1000 0001', 'Lamp', 'FALSE'),
  ('Stand', '0000 0010', 'Lamp', 'TRUE'),
  ('stand', '0000 0001', 'Other case', 'FALSE');
)sql";

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Sql(kStatusRows);
        can.Script("Cz1\r", {"0"});
        can.Script("Cz2\r", {"0"});
    }

    void Boot() {
        family = platform::makeCom<CStatusOle>();
        root.AddCollection(CStatusColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        can.ClearCalls();
        root.clearReports();
    }

    CStatus* Item(std::string_view name) {
        return dynamic_cast<CStatus*>(root.FindObject(CStatusColl::kTable, name));
    }
    platform::ComPtr<platform::IDispatch> Dispatch(std::string_view name) {
        return platform::ComPtr<platform::IDispatch>(Item(name));
    }
    std::int64_t Call(std::string_view name, platform::DispId id, Variant argument = Variant()) {
        auto result = argument.isEmpty() ? platform::callMethod(Dispatch(name), id)
                                         : platform::callMethod(Dispatch(name), id, argument);
        EXPECT_TRUE(result);
        return result ? result->integerValue() : -1;
    }

    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANH", hwtype::kCanBusMk1);
    test_support::FakeDeviceLink& serial = root.AddLink("COM1", hwtype::kSerialPort);
    platform::ComPtr<CStatusOle> family;
};

TEST_F(StatusTest, SignalsAreDecodedFromTheirBitAndActiveLevel) {
    Boot();
    struct Case {
        const char* answer;
        const char* signal;
        std::int64_t value;
    };
    const Case cases[] = {
        {"4", "Shutter open", 1},   {"0", "Shutter open", 0},   {"4", "Shutter closed", 0},
        {"0", "Shutter closed", 1}, {"251", "Shutter open", 0}, {"260", "Shutter open", 1},
        {"128", "Lamp", 1},         {"2", "Lamp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.signal) + " at " + c.answer);
        can.Script("Cz1\r", {c.answer});
        EXPECT_EQ(Call("Stand", 5, Variant(c.signal)), c.value);
    }
    EXPECT_EQ(can.Commands(), Commands(std::size(cases), "query Cz1\r"));
    EXPECT_TRUE(root.reports().empty());
}

TEST_F(StatusTest, SignalNamesAreListedInTableOrderAndMatchedExactly) {
    Boot();
    std::int32_t count = 0;
    EXPECT_TRUE(Item("Stand")->StatusCount(count));
    EXPECT_EQ(count, 4);
    auto name = [&](std::int32_t index) {
        auto text = platform::callMethod(Dispatch("Stand"), 13, index);
        return text ? text->stringValue() : std::string("(failed)");
    };
    EXPECT_EQ(name(0), "Shutter open");
    EXPECT_EQ(name(3), "Lamp");
    EXPECT_EQ(name(-1), "");
    EXPECT_EQ(name(4), "");

    EXPECT_EQ(Call("Stand", 5, Variant("lamp")), 0);
    EXPECT_TRUE(root.Reported("Nb of Statussignals"));
    EXPECT_EQ(Item("Stand")->GetStatusText(), "Error");
}

TEST_F(StatusTest, TheWholeByteIsReadAndASilentModuleMarksTheItemAsFailing) {
    Boot();
    can.Script("Cz1\r", {"165"});
    EXPECT_EQ(Call("Stand", 12), 165);

    can.Fail("Cz1\r");
    EXPECT_EQ(Call("Stand", 12), 0);
    EXPECT_EQ(Call("Stand", 5, Variant("Lamp")), 0);
    EXPECT_EQ(root.reports(), (Commands{"No answer from: Cz1\r", "ReadStatusSignals",
                                        "No answer from: Cz1\r", "ReadSignals"}));
    EXPECT_EQ(Item("Stand")->GetStatusText(), "Error");
}

TEST_F(StatusTest, ClientsReadTheStatusTextWhileTheUpdateThreadMarksItFailing) {
    Boot();
    can.Fail("Cz2\r");
    CStatus* polled = Item("Polled");
    std::atomic<bool> done{false};
    std::thread updateThread([&] {
        for (int i = 0; i < 200; ++i)
            polled->Update();
        done.store(true);
    });
    std::set<std::string> seen;
    while (!done.load()) {
        auto text = platform::callMethod(Dispatch("Polled"), kStatusIds.strStatus);
        seen.insert(text ? text->stringValue() : "(failed)");
    }
    updateThread.join();
    for (const std::string& text : seen)
        EXPECT_TRUE(text == "connected" || text == "Error") << text;
    EXPECT_EQ(polled->GetStatusText(), "Error");
}

TEST_F(StatusTest, AModuleSilentAtStartIsInaccessibleAndNeverAskedAgain) {
    can.Fail("Cz1\r");
    family = platform::makeCom<CStatusOle>();
    root.AddCollection(CStatusColl::kTable, family);
    ASSERT_TRUE(family->CreateObjects());
    EXPECT_TRUE(root.Reported("IsHwAccessible failed"));
    EXPECT_TRUE(root.Reported("inaccessible"));
    EXPECT_EQ(Item("Stand")->GetStatusCode(), eStatusCodeInaccessible);

    can.ClearCalls();
    root.clearReports();
    std::uint8_t byte = 0;
    EXPECT_FALSE(Item("Stand")->ReadWholeSignal(byte));
    EXPECT_TRUE(can.Commands().empty());
    // Never answered, so not "Error": the status stays what the start found.
    EXPECT_EQ(Item("Stand")->GetStatusText(), "inaccessible");
}

TEST_F(StatusTest, ItemsWithoutACanLinkReportNoInterface) {
    Boot();
    for (const char* name : {"Lost", "Serial"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Item(name)->GetStatusCode(), eStatusCodeInaccessible);
        // Without a command set a read succeeds with nothing read.
        std::int32_t value = 7;
        EXPECT_TRUE(Item(name)->ReadSignals(value, "Lamp"));
        EXPECT_EQ(value, 0);
    }
    EXPECT_TRUE(serial.Commands().empty());
}

TEST_F(StatusTest, ManuallyControlledItemsArePolledAndRebootReadsTheRowsAgain) {
    Boot();
    EXPECT_TRUE(root.listed(*Item("Polled")));
    EXPECT_FALSE(root.listed(*Item("Stand")));
    can.Script("Cz2\r", {"9"});
    Item("Polled")->Update();
    EXPECT_EQ(can.Commands(), Commands{"query Cz2\r"});

    root.Sql(R"sql(UPDATE "Mavik Status" SET "Control Subaddress" = '7', "Control Manual" = 1
                   WHERE "ID Available" = 'Stand';
                   DELETE FROM "Available Status Signals" WHERE "Characteristic" = 'Lamp';)sql");
    can.Script("Cz7\r", {"0"});
    EXPECT_EQ(Call("Stand", 4), 1);
    EXPECT_EQ(Item("Stand")->GetAddress(), 7);
    EXPECT_TRUE(root.listed(*Item("Stand")));
    std::int32_t count = 0;
    Item("Stand")->StatusCount(count);
    EXPECT_EQ(count, 2);
}

TEST_F(StatusTest, DummyItemsCountUpOnEveryReadAndWrapAt256) {
    root.offline = true;
    Boot();
    CCmdStatusCan::ResetDummyCounter();
    for (int i = 0; i < 258; ++i)
        ASSERT_EQ(Call("Stand", 12), i % 256) << "read " << i;
    EXPECT_TRUE(can.Commands().empty());
    // Signals decode the counter like a real byte: 258 gives 2, 259 gives 3.
    EXPECT_EQ(Call("Stand", 5, Variant("Lamp")), 0);
    EXPECT_EQ(Call("Stand", 5, Variant("Lamp")), 1);
}

} // namespace
} // namespace mavik
