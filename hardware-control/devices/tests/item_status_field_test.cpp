// Storing an item's status text in the current row of its family's table, on a simulated servo.
#include <hardware-control/devices/item_status_field.h>

#include <hardware-control/devices/objective/table_rows.h>
#include <hardware-control/devices/servo/servo.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/testing/device_test_root.h>

#include <gtest/gtest.h>

#include <string>

namespace mavik {
namespace {

// The offline instrument's servos, simulated.
constexpr const char* kAllSimulated = R"sql(UPDATE "Mavik Servos" SET "Status" = 'Dummy';)sql";

class ItemStatusFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Sql(kAllSimulated);
        servos = platform::makeCom<CServoOle>();
        root.AddCollection(CServoColl::kTable, servos);
        ASSERT_TRUE(servos->CreateObjects());
    }
    // Writes with the row of `row` current.
    bool WriteOnRow(const char* row, const char* item) {
        ScopedTableRows rows(CServoColl::kTable);
        EXPECT_TRUE(rows.FindText(column::kIdAvailable, row));
        return WriteItemStatusField(*servos, item);
    }
    static std::string StatusOfRow(const char* row) {
        ScopedTableRows rows(CServoColl::kTable);
        EXPECT_TRUE(rows.FindText(column::kIdAvailable, row));
        std::string status;
        rows.ReadStringField(status, column::kStatus);
        return status;
    }

    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANI", hwtype::kCanBusMk1);
    platform::ComPtr<CServoOle> servos;
};

TEST_F(ItemStatusFieldTest, TheNamedItemsStatusGoesIntoTheCurrentRowOnly) {
    const std::string status = root.FindObject(CServoColl::kTable, "PH1D")->GetStatusText();
    ASSERT_NE(status, "Dummy");

    EXPECT_FALSE(WriteOnRow("PH1D", "nothing"));
    EXPECT_EQ(StatusOfRow("PH1D"), "Dummy");

    // The row is the caller's: the item named need not be the row's.
    EXPECT_TRUE(WriteOnRow("PH1X", "PH1D"));
    EXPECT_EQ(StatusOfRow("PH1X"), status);
    EXPECT_EQ(StatusOfRow("PH1D"), "Dummy");
}

} // namespace
} // namespace mavik
