// On an offline boot of the model instrument the stage calibrates the fine z drive from its x
// position, and the focus reads its z through that drive: a stage position that is no number
// must not reach the calibration, or every z the focus reads from then on is no number either.
#include <hardware-control/devices/boot/tests/offline_device_boot.h>
#include <hardware-control/devices/focus/focus.h>
#include <hardware-control/devices/stage/stage.h>

#include <gtest/gtest.h>

#include <limits>

namespace mavik {
namespace {

using StageFineZBootTest = test_support::OfflineDeviceBootTest;

TEST_F(StageFineZBootTest, AStagePositionThatIsNoNumberLeavesTheFocusReadingWhereItIs) {
    auto* stage = dynamic_cast<CStage*>(root->FindObject(CStageColl::kTable, "Stage"));
    auto* focus =
        dynamic_cast<CFocus*>(root->FindObject(CFocusColl::kTable, CFocusColl::kItemName));
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(focus->MoveToPositionThread(25.0));
    ASSERT_NEAR(focus->ReadPosition(true), 25.0, 0.05);
    double upperBefore = 0.0;
    ASSERT_TRUE(stage->GetUpperLimit(2, upperBefore));

    for (const double target :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(target);
        (void)stage->MoveToPositionThread(target, 0.0);
        stage->SetZdrNull();
        EXPECT_NEAR(focus->ReadPosition(true), 25.0, 0.05);
        // The fine z window along x is still measured from the last null that was a number.
        double upper = 0.0;
        ASSERT_TRUE(stage->GetUpperLimit(2, upper));
        EXPECT_EQ(upper, upperBefore);
    }

    // A position that is a number calibrates the drive again.
    ASSERT_TRUE(stage->MoveToPositionThread(0.0, 0.0));
    EXPECT_NEAR(focus->ReadPosition(true), 25.0, 0.05);
}

} // namespace
} // namespace mavik
