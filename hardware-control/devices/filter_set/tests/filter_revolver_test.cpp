// Filter wheels: binding and the configured filter, selections by position, name,
// transmission and wavelength, blocking, manual wheels, polling, events and the optics of the
// filter in the beam.
#include <hardware-control/devices/filter_set/filter_revolver.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/interface/filter_set_interface.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mavik {
namespace {

using FilterRevolverCommon = FamilyCommonRows<kFiltersetsIds>;
using platform::ComPtr;
using platform::IDispatch;
using I = IFiltersets;

// Added to the offline instrument's wheels (which do not answer here).
// "W": 8 places, filters at 1, 3, 5 (logical 1-3) and a change place at 7; starts on logical 2.
// "Full": 4 places, each with a filter. "Hand": turned by hand, never talks to a device.
// "Big": its filter at place 9 does not fit on its 6 places.
constexpr const char* kFilterRevolverRows = R"sql(
INSERT INTO "Available FilterSets" ("ID Available", "Kind", "Status", "Summary", "Control Position",
    "Control Position Subaddress", "Control Manual", "SubBus Delay", "Positions", "Position",
    "Motorization", "Busy Question", "Next Optical Device") VALUES
  ('W', 'Filterwheel', 'connected', 'wheel', 'CANI', '21', 0, 0.0, 8, 2, 'motorized', 'Cr', ''),
  ('Full', 'Filterwheel', 'connected', 'full', 'CANI', '11', 0, 0.0, 4, 1, 'motorized', 'Cc', ''),
  ('Hand', 'Filterwheel', 'connected', 'by hand', 'CANI', '23', 0, 0.0, 4, 1, 'manual', 'Cr', ''),
  ('Big', 'Filterwheel', 'connected', 'too small', 'CANI', '24', 0, 0.0, 6, 1, 'fixed', 'Cr', '');
INSERT INTO "Potential Filters" ("ID Potential", "Type", "Halmo Code No", "Summary",
    "Lower Wavelength", "Center Wavelength", "Upper Wavelength", "Average Transmission") VALUES
  ('C480', 'BP', 'N-480', 'centre 480', 470, 480, 490, 0.5),
  ('C520', 'BP', 'N-520', 'centre 520', 510, 520, 530, 0.7),
  ('ChangePos', 'NF', '', 'change place', 0, 0, 0, 1.0);
INSERT INTO "Available FilterPlacement" ("ID Available", "Position", "ID Potential", "Output Position") VALUES
  ('W', 1, 'C480', 1), ('W', 2, 'C520', 3), ('W', 3, 'LP 560', 5), ('W', 4, 'ChangePos', 7),
  ('Full', 1, 'C480', 1), ('Full', 2, 'C520', 2), ('Full', 3, 'ND 50', 3), ('Full', 4, 'ND 10', 4),
  ('Hand', 1, 'C480', 1), ('Hand', 2, 'C520', 2),
  ('Big', 1, 'C480', 1), ('Big', 2, 'C520', 9);
)sql";

class FilterRevolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Sql(kFilterRevolverRows);
        for (const char* address : {"21", "11"}) {
            can.Script(std::string("Cr") + address + ",0\r", {"PI1"});
        }
        can.Script("Cr21,2\r", {"PI8"});
        can.Script("Cr11,2\r", {"PI4"});
        can.Script("Cr21,1\r", {"PI3"});
        can.Script("Cc1,1\r", {"PI0"});
    }
    void Boot() {
        family = platform::makeCom<CFiltersetsOle>();
        root.AddCollection(CFiltersetsColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
    }
    CFilterRevolver& Wheel(const char* name) {
        return *dynamic_cast<CFilterRevolver*>(root.FindObject(CFiltersetsColl::kTable, name));
    }
    ComPtr<IDispatch> Dispatch(const char* name) { return ComPtr<IDispatch>(&Wheel(name)); }
    std::vector<std::string> Moves() const {
        std::vector<std::string> moves;
        for (const auto& call : can.Commands())
            if (call.rfind("send CR", 0) == 0)
                moves.push_back(call);
        return moves;
    }
    void Clear() {
        can.ClearCalls();
        root.clearEvents();
        root.clearReports();
    }

    test_support::DeviceTestRoot root;
    test_support::FakeDeviceLink& can = root.AddLink("CANI", hwtype::kCanBusMk1);
    ComPtr<CFiltersetsOle> family;
};

TEST_F(FilterRevolverTest, BootSendsEachMotorisedWheelToItsConfiguredFilter) {
    Boot();
    EXPECT_EQ(Moves(), (std::vector<std::string>{"send CR21,3\r", "send CR11,1\r"}));
    auto w = Dispatch("W");
    EXPECT_EQ(platform::call<FilterRevolverCommon::strStatus>(w).valueOr(""), "connected");
    EXPECT_EQ(platform::call<I::lGetPosition>(w).valueOr(0), 2);
    EXPECT_EQ(platform::call<I::lGetPhysicalPosition>(w).valueOr(0), 3);
    EXPECT_EQ(platform::call<I::lPositionCount>(w).valueOr(0), 4);
    EXPECT_EQ(platform::call<I::lPhysicalPositionCount>(w).valueOr(0), 8);
    EXPECT_EQ(platform::call<I::strGetCurrentFilterID>(w).valueOr(""), "C520");
    auto current = platform::call<I::pCurrentFilter>(w).valueOr(nullptr);
    ASSERT_TRUE(current);
    EXPECT_EQ(platform::call<IFilter::strIDPotential>(current).valueOr(""), "N-520");
    EXPECT_EQ(platform::call<IFilter::strCenterWavelength>(current).valueOr(""), "520");
    EXPECT_EQ(platform::call<IFilter::bIsActive>(current).valueOr(0), 1);
    const auto events = root.events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].code, eEventFilterwheel);
    EXPECT_EQ(events[0].name, "W");
    EXPECT_EQ(events[0].data.toI4().valueOr(0), 2);

    // A filter beyond the wheel's places is not created.
    EXPECT_TRUE(root.Reported("Create Filter\nPosition 9 not available"));
    EXPECT_EQ(platform::call<FilterRevolverCommon::lGetLastErrorCode>(Dispatch("Big")).valueOr(0),
              19);
    EXPECT_EQ(platform::call<I::lPositionCount>(Dispatch("Big")).valueOr(0), 1);
}

TEST_F(FilterRevolverTest, SelectionsByNameTransmissionAndWavelength) {
    Boot();
    auto w = Dispatch("W");
    Clear();
    EXPECT_EQ(platform::call<I::bSetByFilterID>(w, std::string(" ")).valueOr(0), 1);
    EXPECT_EQ(platform::call<I::bSetByFilterID>(w, std::string("")).valueOr(0), 1);
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(platform::call<I::bSetByFilterID>(w, std::string("nothing")).valueOr(-1), 0);
    EXPECT_EQ(platform::call<FilterRevolverCommon::lGetLastErrorCode>(w).valueOr(0), 24);

    // 480 and 520 are equally near 500: the first listed wins.
    EXPECT_EQ(platform::call<I::bSetByWavelength>(w, 500).valueOr(0), 1);
    EXPECT_EQ(platform::call<I::lGetPosition>(w).valueOr(0), 1);
    EXPECT_EQ(platform::call<I::bSetByTransmission>(w, 0.69).valueOr(0), 1);
    EXPECT_EQ(platform::call<I::lGetPosition>(w).valueOr(0), 2);
    EXPECT_EQ(platform::call<I::bSetByPosition>(w, 3).valueOr(0), 1);
    EXPECT_EQ(platform::call<I::strGetCurrentFilterID>(w).valueOr(""), "LP 560");
    EXPECT_EQ(Moves(),
              (std::vector<std::string>{"send CR21,1\r", "send CR21,3\r", "send CR21,5\r"}));
    EXPECT_EQ(platform::call<I::bSetByPosition>(w, 9).valueOr(-1), 0);
    EXPECT_EQ(platform::call<FilterRevolverCommon::lGetLastErrorCode>(w).valueOr(0), 23);
    EXPECT_EQ(platform::call<I::bSetPhysicalPosition>(w, 9).valueOr(-1), 0);

    // One event per new filter.
    const auto events = root.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].data.toI4().valueOr(0), 3);
    // The filter in the beam passes 600 nm and reflects nothing.
    EXPECT_DOUBLE_EQ(Wheel("W").GetTransmission(600), 1.0);
    EXPECT_DOUBLE_EQ(Wheel("W").GetReflection(600), 0.0);
}

TEST_F(FilterRevolverTest, BlockingLeavesNoFilterInTheBeamOrFails) {
    Boot();
    Clear();
    // Filters at 1, 3, 5 (the change place at 7 does not count), standing at 3: place 2.
    EXPECT_TRUE(Wheel("W").SelectBlockPosition());
    EXPECT_EQ(Moves(), std::vector<std::string>{"send CR21,2\r"});
    EXPECT_EQ(platform::call<I::lGetPosition>(Dispatch("W")).valueOr(-1), 0);
    EXPECT_DOUBLE_EQ(Wheel("W").GetTransmission(500), 0.0);

    // Every place of "Full" carries a filter: no place blocks, and nothing is sent.
    Clear();
    EXPECT_FALSE(Wheel("Full").SelectBlockPosition());
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(platform::call<I::lGetPhysicalPosition>(Dispatch("Full")).valueOr(0), 1);
}

TEST_F(FilterRevolverTest, AManualWheelNeverTalksToADevice) {
    Boot();
    Clear();
    auto hand = Dispatch("Hand");
    EXPECT_EQ(platform::call<I::lKind>(hand).valueOr(-1), 0);
    EXPECT_EQ(platform::call<I::bSetPhysicalPosition>(hand, 3).valueOr(0), 1);
    EXPECT_EQ(platform::call<I::lGetPhysicalPosition>(hand).valueOr(0), 3);
    EXPECT_EQ(platform::call<I::lGetPosition>(hand).valueOr(-1), 0);
    EXPECT_EQ(platform::call<I::bIsBusy>(hand).valueOr(-1), 0);
    EXPECT_TRUE(can.Calls().empty());
}

TEST_F(FilterRevolverTest, BusyAsksTheMoveBitsOrThePositionUntilTheWheelArrives) {
    Boot();
    // "Full" (sub-address 11) asks controller 1's move bits: bit 3.
    can.Script("Cc1,1\r", {"PI8", "PI0"});
    auto full = Dispatch("Full");
    EXPECT_EQ(platform::call<I::bIsBusy>(full).valueOr(0), 1);
    EXPECT_EQ(platform::call<I::bIsBusy>(full).valueOr(-1), 0);
    // Once idle it does not ask again until the next move.
    can.ClearCalls();
    EXPECT_EQ(platform::call<I::bIsBusy>(full).valueOr(-1), 0);
    EXPECT_TRUE(can.Calls().empty());

    // "W" asks its position: busy until it reads the target.
    can.Script("Cr21,1\r", {"PI3", "PI1"});
    ASSERT_TRUE(Wheel("W").SetPhysicalPosition(1));
    EXPECT_TRUE(Wheel("W").IsBusy());
    EXPECT_FALSE(Wheel("W").IsBusy());
}

TEST_F(FilterRevolverTest, APolledWheelReportsWhereItWasTurned) {
    root.Sql(
        R"sql(UPDATE "Available FilterSets" SET "Control Manual" = -1 WHERE "ID Available" = 'W';)sql");
    Boot();
    EXPECT_TRUE(root.listed(Wheel("W")));
    Clear();
    can.Script("Cr21,1\r", {"PI5"});
    Wheel("W").Update();
    Wheel("W").Update();
    const auto events = root.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data.toI4().valueOr(0), 3);
    // A failed read keeps the position and is reported.
    can.Fail("Cr21,1\r");
    Wheel("W").Update();
    EXPECT_EQ(platform::call<I::lGetPosition>(Dispatch("W")).valueOr(0), 3);
}

TEST_F(FilterRevolverTest, CollectionObjectStubsAndReboot) {
    Boot();
    ComPtr<IDispatch> collection(family.get());
    EXPECT_EQ(platform::call<I::lGetPosition>(collection).valueOr(-1), 0);
    EXPECT_TRUE(
        root.Reported("Base class should not be called!!->CFiltersetsColl::ReadLogPosition()"));
    // The offline instrument's eight wheels of the scan head, four of the correlation unit, four
    // of the upright stand and these four.
    EXPECT_EQ(platform::call<FilterRevolverCommon::lCount>(collection).valueOr(0), 20);
    Clear();
    EXPECT_EQ(platform::call<FilterRevolverCommon::bReboot>(Dispatch("W")).valueOr(0), 1);
    // Back on its configured filter.
    EXPECT_EQ(platform::call<I::lGetPosition>(Dispatch("W")).valueOr(0), 2);
    EXPECT_EQ(platform::call<I::lPositionCount>(Dispatch("W")).valueOr(0), 4);
}

} // namespace
} // namespace mavik
