// The stage family on a test root: rows of "Mavik Stage", a simulated CAN controller per link,
// and the fine z and focus drives when a test wants them.
#pragma once

#include "fake_stage_controller.h"
#include "fake_stage_neighbours.h"

#include <hardware-control/devices/stage/stage.h>
#include <hardware-control/devices/stage/stage_marks.h>
#include <hardware-control/testing/device_test_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace mavik::stage_test {

// "Stage" on CANS: 0.25 µm per step, x reversed; the sample timer answer 63 and 16384 Hz give
// a tick of 1/16 s, so the axis words are 25 and the speed words 3, 13 and 25.
inline constexpr const char* kStageRow = R"sql(
DELETE FROM "Mavik Stage";
INSERT INTO "Mavik Stage" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
    "X Step Size", "Y Step Size", "X Dir", "Y Dir", "X Speed", "Y Speed",
    "Motor X Acceleration", "Motor Y Acceleration", "Motor X Pol", "Motor Y Pol", "Motor X Gain",
    "Motor Y Gain", "Motor X Zero", "Motor Y Zero", "Min X Speed", "Min Y Speed", "Max X Speed",
    "Max Y Speed", "Frequency", "Speed 0", "Speed 1", "Speed 2", "Mark Distance") VALUES
  ('Stage', 'Stage', 'connected', 'xy stage', 'CANS', 0, 0.25, 0.25, -1, 1, 100.0, 100.0,
    50, 60, 1, 2, 3, 4, 5, 6, 1.0, 1.0, 1000.0, 1000.0, 16384.0, 10.0, 50.0, 100.0, 1000.0);
)sql";

template <class Predicate>
bool Eventually(Predicate predicate) {
    return platform::testing::WaitUntil(predicate);
}

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CStageColl::DeleteAllMarks();
        root.AddLink("CANS", can.get());
    }

    void Boot(std::string_view rows = kStageRow, platform::Clock* clock = nullptr) {
        root.Sql(rows);
        family = platform::makeCom<CStageOle>();
        family->SetClock(clock ? clock : &platform::systemClock());
        root.AddCollection(CStageColl::kTable, family);
        ASSERT_TRUE(family->CreateObjects());
    }
    void AddNeighbours() {
        root.AddObject("Mavik ZDR", "ZDR", fineZ.get());
        root.AddObject("Mavik Focus", "Focus", focus.get());
    }

    CStage& Item(std::string_view name = "Stage") {
        auto* stage = dynamic_cast<CStage*>(root.FindObject(CStageColl::kTable, name));
        EXPECT_TRUE(stage) << name;
        return *stage;
    }
    platform::ComPtr<platform::IDispatch> Dispatch(std::string_view name = "Stage") {
        return platform::ComPtr<platform::IDispatch>(&Item(name));
    }
    // Waits until the stage has nothing left to do.
    bool Settles(std::string_view name = "Stage") {
        CStage& stage = Item(name);
        return Eventually([&] { return !stage.IsMoving(); });
    }
    std::vector<std::int32_t> EventValues() const {
        std::vector<std::int32_t> values;
        for (const auto& event : root.events())
            values.push_back(event.value);
        return values;
    }

    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeStageController> can = platform::makeCom<FakeStageController>();
    platform::ComPtr<FakeFineZ> fineZ = platform::makeCom<FakeFineZ>();
    platform::ComPtr<FakeFocus> focus = platform::makeCom<FakeFocus>();
    platform::ComPtr<CStageOle> family;
};

} // namespace mavik::stage_test
