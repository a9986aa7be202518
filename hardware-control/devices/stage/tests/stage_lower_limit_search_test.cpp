// The lower-limit search of the CAN stage controller against a simulated controller: the edge
// of four releases, the run to the switches, restoring what it changed, failures, aborts and
// the time limits of its waits.
#include "stage_fixture.h"

#include <hardware-control/devices/stage/cmd_stage_pvx28.h>
#include <hardware-control/devices/stage/stage_lower_limit_search.h>
#include <hardware-control/interface/stage_interface.h>

#include <algorithm>

namespace mavik {
namespace {

using Texts = std::vector<std::string>;
using stage_test::FakeStageController;

bool Contains(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(StageLimitEdgeTest, TheEdgeIsTheMeanOfTheLaterReleasesUnlessItStraysFromTheLast) {
    struct Case {
        std::int32_t releases[4];
        std::int32_t edge;
    };
    const Case cases[] = {
        {{1000, 1004, 1006, 1002}, 1004},
        {{1000, 1100, 1200, 1010}, 1010},
        {{-7, -10, -10, -11}, -10}, // integer division towards zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageLowerLimitSearch::EdgeOf(c.releases), c.edge) << c.releases[1];
}

class StageLimitSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        CStageColl::DeleteAllMarks();
        root.AddObject("Mavik Focus", "Focus", focus.get());
        command->SetInterface(link.get(), 0, 0, 0);
        ASSERT_TRUE(command->IsHwAccessible());
        // x starts at 5000 above a jittering switch edge, y at 3000 above an edge at 500.
        link->Edit([](auto& x, auto& y) {
            x.position = 5000;
            x.edges = {1000, 1004, 1006, 1002};
            y.position = 3000;
            y.edges = {500};
        });
        link->busyPolls = 2;
        link->ClearTexts();
    }

    bool Search() {
        x = -1;
        y = -1;
        return command->FindLowerLimit(&x, &y);
    }

    platform::ManualClock clock{0, 0};
    test_support::DeviceTestRoot root;
    platform::ComPtr<FakeStageController> link = platform::makeCom<FakeStageController>(&clock);
    platform::ComPtr<CCmdStagePvx28> command = platform::makeCom<CCmdStagePvx28>(false, clock);
    platform::ComPtr<stage_test::FakeFocus> focus = platform::makeCom<stage_test::FakeFocus>();
    std::int32_t x = -1;
    std::int32_t y = -1;
};

TEST_F(StageLimitSearchTest, FindsTheEdgesAndPutsEverythingBack) {
    ASSERT_TRUE(Search());
    EXPECT_EQ(x, 1004);
    EXPECT_EQ(y, 500);
    EXPECT_TRUE(root.reports().empty());

    const Texts texts = link->Texts();
    // The controller is asked first, then both axes stopped.
    EXPECT_EQ(Texts(texts.begin(), texts.begin() + 4), (Texts{"Xm0\r", "Ym0\r", "XS\r", "YS\r"}));
    EXPECT_TRUE(Contains(texts, "XIV-16\r"));
    EXPECT_TRUE(Contains(texts, "YIV-16\r"));
    // To the smallest release, then the edge; back to the start at the end.
    EXPECT_EQ(link->TextsStartingWith("XT"), (Texts{"XT0003E8\r", "XT0003EC\r", "XT001388\r"}));
    EXPECT_EQ(link->TextsStartingWith("YT").back(), "YT000BB8\r");
    EXPECT_EQ(link->X().position, 5000);
    EXPECT_EQ(link->Y().position, 3000);
    // Mode 5 off and on again, slow acceleration and speed restored.
    EXPECT_EQ(link->TextsStartingWith("XM5"), (Texts{"XM5,0\r", "XM5,1\r"}));
    EXPECT_EQ(link->TextsStartingWith("XA"), (Texts{"XA5\r", "XA100\r"}));
    EXPECT_EQ(link->TextsStartingWith("YV"), (Texts{"YV1\r", "YV20\r"}));
    EXPECT_EQ(focus->workPositions, (Texts{"load", "work"}));
}

TEST_F(StageLimitSearchTest, SwitchesClosedAtTheStartAreLeftSlowlyAtOnce) {
    link->Edit([](auto& x, auto& y) {
        x.position = 990;
        y.position = 490;
    });
    focus->workPositionAnswer = 4; // already in the load position
    ASSERT_TRUE(Search());
    EXPECT_TRUE(link->TextsStartingWith("XIV-16").empty());
    EXPECT_TRUE(link->TextsStartingWith("YIV-16").empty());
    EXPECT_EQ(link->TextsStartingWith("XIV").front(), "XIV1\r");
    EXPECT_TRUE(focus->workPositions.empty());
}

TEST_F(StageLimitSearchTest, WithoutAFocusDriveTheSearchDoesNotStart) {
    root.AddObject("Mavik Focus", "Focus", nullptr);
    EXPECT_FALSE(Search());
    EXPECT_EQ(root.reports(), (Texts{"GetFocWorkPos (reported by FindLowerLimit ()"}));
    EXPECT_TRUE(link->TextsStartingWith("XIV").empty());
}

TEST_F(StageLimitSearchTest, AnAbortEndsTheSearchSilentlyWithTheAxesStoppedAndTheFocusBack) {
    // The abort arrives while the axes run towards their switches.
    focus->onLowered = [this] { command->AbortFindLimit(); };
    EXPECT_FALSE(Search());
    EXPECT_TRUE(root.reports().empty());
    // Both axes were stopped after the run had started.
    const Texts texts = link->Texts();
    const auto run = std::find(texts.begin(), texts.end(), "YIV-16\r");
    ASSERT_NE(run, texts.end());
    EXPECT_NE(std::find(run, texts.end(), "XS\r"), texts.end());
    EXPECT_NE(std::find(run, texts.end(), "YS\r"), texts.end());
    EXPECT_EQ(focus->workPositions, (Texts{"load", "work"}));
    EXPECT_EQ(x, -1);
    // A new search clears the flag.
    focus->onLowered = nullptr;
    EXPECT_TRUE(Search());
}

TEST_F(StageLimitSearchTest, SwitchesThatNeverCloseEndInATimeoutWithTheFocusBack) {
    link->Edit([](auto& x, auto&) { x.edges = {-100000000}; });
    EXPECT_FALSE(Search());
    EXPECT_EQ(root.reports(), (Texts{"timeout (reported by FindLowerLimit ()"}));
    EXPECT_GE(clock.tickMilliseconds(), StageLowerLimitSearch::kRunLimitMs);
    EXPECT_EQ(link->TextsStartingWith("XM5"), (Texts{"XM5,0\r", "XM5,1\r"}));
    EXPECT_EQ(focus->workPositions, (Texts{"load", "work"}));

    // A focus that cannot go back is said to be left low.
    root.clearReports();
    focus->returnsToWork = false;
    EXPECT_FALSE(Search());
    EXPECT_EQ(root.reports(), (Texts{"timeout (reported by FindLowerLimit ()",
                                     "attention, focus left in LOAD position"}));
}

TEST_F(StageLimitSearchTest, AStageThatNeverStopsEndsTheWaitAfterItsLimit) {
    link->busyPolls = 1 << 30;
    EXPECT_FALSE(Search());
    EXPECT_EQ(root.reports(), (Texts{"timeout (reported by FindLowerLimit ()"}));
    EXPECT_GE(clock.tickMilliseconds(), StageLowerLimitSearch::kBusyLimitMs);
}

TEST_F(StageLimitSearchTest, ARefusedProbeNamesItsCommand) {
    link->FailText("XIV1\r");
    link->Edit([](auto& x, auto&) { x.position = 990; });
    EXPECT_FALSE(Search());
    EXPECT_EQ(root.reports(), (Texts{"Go XIV1 (reported by FindLowerLimit ()"}));
}

TEST_F(StageLimitSearchTest, TheStageSearchesInRawCoordinatesAndRestsItsPolling) {
    root.Sql(stage_test::kStageRow);
    root.AddLink("CANS", link.get());
    auto family = platform::makeCom<CStageOle>();
    family->SetClock(&clock);
    root.AddCollection(CStageColl::kTable, family);
    ASSERT_TRUE(family->CreateObjects());
    auto* stage = dynamic_cast<CStage*>(root.FindObject(CStageColl::kTable, "Stage"));
    ASSERT_TRUE(stage);
    // Polling during the search would ask for the position; it is held off.
    focus->onLowered = [&] {
        link->ClearTexts();
        (void)stage->AddToUpdateList();
        stage->Update();
        EXPECT_TRUE(link->TextsStartingWith("Xp").empty());
    };
    double rawX = 0.0;
    double rawY = 0.0;
    ASSERT_TRUE(stage->bFindLowerLimitRawCoords(&rawX, &rawY));
    EXPECT_EQ(rawX, -251.0); // 1004 steps, x reversed
    EXPECT_EQ(rawY, 125.0);
}

} // namespace
} // namespace mavik
