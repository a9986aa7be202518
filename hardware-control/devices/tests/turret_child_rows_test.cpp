// The automation rows that answer with a turret's child, on a filter wheel.
#include <hardware-control/devices/filter_set/filter_revolver.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <string>

namespace mavik {
namespace {

using I = IFiltersets;
using platform::ComPtr;
using platform::IDispatch;

// A simulated wheel of 4 places with "LP 560" at place 1 (logical 1) and "ND 50" at place 3
// (logical 2).
constexpr const char* kTurretChildRows = R"sql(
INSERT INTO "Available FilterSets" ("ID Available", "Kind", "Status", "Summary", "Control Position",
    "Control Position Subaddress", "Control Manual", "SubBus Delay", "Positions", "Position",
    "Motorization", "Busy Question", "Next Optical Device") VALUES
  ('T', 'Filterwheel', 'Dummy', 'turret', 'CANI', '21', 0, 0.0, 4, 1, 'motorized', 'Cr', '');
INSERT INTO "Available FilterPlacement" ("ID Available", "Position", "ID Potential", "Output Position") VALUES
  ('T', 1, 'LP 560', 1), ('T', 2, 'ND 50', 3);
)sql";

// Each test gets its own simulated wheel and reaches it only through IDispatch, so the checks
// cover the automation rows as a client calls them rather than the C++ members beneath.
class TurretChildRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows must be in the tables before CreateObjects runs, since the wheel and its
        // filters are built from them.
        root.Sql(kTurretChildRows);
        family = platform::makeCom<CFiltersetsOle>();
        root.AddCollection(CFiltersetsColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
        wheel = ComPtr<IDispatch>(root.FindObject(CFiltersetsColl::kTable, "T"));
        ASSERT_TRUE(wheel);
    }
    // Keeps two outcomes apart: "(none)" means that no filter was returned, while an empty text
    // means that a filter came back but its name could not be read.
    static std::string NameOf(const ComPtr<IDispatch>& filter) {
        return filter ? platform::call<IFilter::strName>(filter).valueOr("") : "(none)";
    }

    // Declared first because `can` is initialised from it, and because members are destroyed in
    // reverse order, so the wheel and the family are released before the root.
    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANI", hwtype::kCanBusMk1);
    ComPtr<CFiltersetsOle> family;
    ComPtr<IDispatch> wheel;
};

TEST_F(TurretChildRowsTest, RowsAnswerTheChildTheLookupFindsOrNone) {
    // The fallback of -1 differs from both real answers, so a failed call cannot pass for "exists"
    // or "does not exist".
    EXPECT_EQ(platform::call<I::bExistsFilter>(wheel, std::string("ND 50")).valueOr(-1), 1);
    EXPECT_EQ(platform::call<I::bExistsFilter>(wheel, std::string("nothing")).valueOr(-1), 0);

    EXPECT_EQ(NameOf(platform::call<I::pFilterByID>(wheel, std::string("ND 50")).valueOr(nullptr)),
              "ND 50");
    // Identifiers compare with their case.
    EXPECT_EQ(NameOf(platform::call<I::pFilterByID>(wheel, std::string("nd 50")).valueOr(nullptr)),
              "(none)");
    // The number is the logical position: 2 finds "ND 50" although it sits at place 3, and 3 finds
    // nothing.
    EXPECT_EQ(NameOf(platform::call<I::pFilterByPosition>(wheel, 2).valueOr(nullptr)), "ND 50");
    EXPECT_EQ(NameOf(platform::call<I::pFilterByPosition>(wheel, 3).valueOr(nullptr)), "(none)");
    // The wheel starts on its configured logical position 1.
    EXPECT_EQ(NameOf(platform::call<I::pCurrentFilter>(wheel).valueOr(nullptr)), "LP 560");
}

} // namespace
} // namespace mavik
