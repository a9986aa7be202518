// One adjustment call with a test procedure against the data server in this process and a real
// mavik booted in mode 1 on the simulated instrument: the line scan the call sets up, and the
// engine's routines on the lines of the board's pinhole light model.
#include <pinhole/library/tests/queue_host.h>
#include <pinhole/library/tests/tolven_simulated_session_fixture.h>
#include <pinhole/library/tolven_doc.h>

#include <pinhole/engine/adjust_engine.h>

#include <cstdlib>

namespace tolven {
namespace {

using test_support::kOptimumX1;
using test_support::kOptimumY1;
using test_support::Readings;

using test_support::kActiveRecordingDocument;
using test_support::kTitle;
using test_support::QueueHost;

class TolvenSimulatedProcedureTest : public test_support::TolvenSimulatedSessionTest {
protected:
    void SetUp() override {
        TolvenSimulatedSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(SetUpAdjustment());
    }
};

TEST_F(TolvenSimulatedProcedureTest, TheCallScansALineForTheProcedureAndPutsEverythingBack) {
    const Readings before = Read();
    ASSERT_FALSE(before.scanning);
    QueueHost host;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    Readings during;
    std::string title;
    doc->SetProcedure([&](CTolvenDoc&) {
        during = Read();
        if (const auto scan = Object(kActiveRecordingDocument))
            title = platform::callMethod(scan, kTitle)->toString().valueOr("");
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, m_session), 1) << ::testing::PrintToString(host.Warnings());
    EXPECT_EQ(during.scanMode, "Line");
    EXPECT_EQ(during.samples, 512);
    EXPECT_EQ(during.lines, 1);
    EXPECT_EQ(during.planes, 1);
    EXPECT_DOUBLE_EQ(during.zoomX, 3.0);
    EXPECT_TRUE(during.scanning);
    EXPECT_EQ(during.z, 4);
    EXPECT_DOUBLE_EQ(during.gain, 1.0);
    EXPECT_DOUBLE_EQ(during.offset, 0.1);
    EXPECT_TRUE(during.emissionFilter == "None" || during.emissionPosition == 1)
        << during.emissionFilter;
    EXPECT_EQ(during.documents, before.documents + 1);
    EXPECT_EQ(title.rfind("Automatic Pinhole Adjustment", 0), 0u) << title;
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Read(), before);
}

TEST_F(TolvenSimulatedProcedureTest, TheEngineReadsTheModelsLightMovesThePinholeAndIsCancelled) {
    const std::int32_t x = PinholeX();
    const std::int32_t y = PinholeY();
    QueueHost host;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    std::int32_t moved = -1, readBack = -1, centre = -1, off = -1, adjusted = -1;
    bool gainFound = false;
    std::int32_t cancelledMove = 0;
    doc->SetEngineProcedure([&](pinhole::AdjustEngine& engine) {
        moved = engine.MovePinholeX(140);
        readBack = PinholeX();
        // At one Airy unit the spot's centre gives more light than a place 20 steps off.
        if (!engine.SetDiameterAiry(1.0) || engine.MovePinholeX(kOptimumX1) == -1 ||
            engine.MovePinholeY(kOptimumY1) == -1)
            return false;
        gainFound = engine.GainToIntensity(153);
        adjusted = engine.ReadIntensity();
        centre = engine.ReadIntensity();
        if (engine.MovePinholeX(kOptimumX1 + 20) == -1)
            return false;
        off = engine.ReadIntensity();
        // A STOP of the user interface arrives through the thread's queue during a drive's wait.
        platform::uiQueue().post([&] { doc->CancelAdjust(); });
        cancelledMove = engine.MovePinholeY(kOptimumY1 - 20);
        return cancelledMove != -1;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, m_session), 0) << ::testing::PrintToString(host.Warnings());
    EXPECT_EQ(moved, 140);
    EXPECT_EQ(readBack, 140);
    EXPECT_TRUE(gainFound);
    EXPECT_LE(std::abs(adjusted - 153), 38) << adjusted;
    EXPECT_GT(centre, off);
    EXPECT_GT(centre, 0);
    EXPECT_EQ(cancelledMove, -1);
    EXPECT_EQ(doc->ErrorStatus(), 3);
    ASSERT_TRUE(WaitUntilIdle());
    // After a cancel X and Y are put back.
    EXPECT_EQ(PinholeX(), x);
    EXPECT_EQ(PinholeY(), y);
    EXPECT_TRUE(host.Warnings().empty()) << ::testing::PrintToString(host.Warnings());
}

} // namespace
} // namespace tolven
