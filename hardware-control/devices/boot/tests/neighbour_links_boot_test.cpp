// On an offline boot of the model instrument the stage, the focus drive, the fine z drive, the
// objective revolver and the collimators find one another by (table, name) and work together
// through the real devices.
#include <hardware-control/devices/boot/tests/offline_device_boot.h>
#include <hardware-control/devices/collimator/collim_coll.h>
#include <hardware-control/devices/fine_z/high_res_foc.h>
#include <hardware-control/devices/focus/focus.h>
#include <hardware-control/devices/focus/focus_neighbours.h>
#include <hardware-control/devices/objective/objective_revolver.h>
#include <hardware-control/devices/stage/stage.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace mavik {
namespace {

class NeighbourLinksBootTest : public test_support::OfflineDeviceBootTest {
protected:
    void SetUp() override {
        OfflineDeviceBootTest::SetUp();
        if (HasFatalFailure())
            return;
        stage = dynamic_cast<CStage*>(root->FindObject(CStageColl::kTable, "Stage"));
        focus = dynamic_cast<CFocus*>(root->FindObject(CFocusColl::kTable, CFocusColl::kItemName));
        fineZ = dynamic_cast<CHighResFoc*>(
            root->FindObject(CHighResFocColl::kTable, CHighResFoc::kItemName));
        revolver =
            dynamic_cast<CObjectivRevolver*>(root->FindObject(CObjRevColl::kTable, "OBJREV"));
        ASSERT_NE(stage, nullptr);
        ASSERT_NE(focus, nullptr);
        ASSERT_NE(fineZ, nullptr);
        ASSERT_NE(revolver, nullptr);
    }
    void TearDown() override {
        CStageColl::DeleteAllMarks();
        OfflineDeviceBootTest::TearDown();
    }

    CStage* stage = nullptr;
    CFocus* focus = nullptr;
    CHighResFoc* fineZ = nullptr;
    CObjectivRevolver* revolver = nullptr;
};

TEST_F(NeighbourLinksBootTest, TheStageReadsTheFineZWindowAndTheFocus) {
    double lower = 0.0;
    double upper = 0.0;
    ASSERT_TRUE(fineZ->GetZdrBorders(&lower, &upper));
    ASSERT_LT(lower, upper);
    // The third axis is the fine z window along stage x, in µm, around where it was nulled.
    double stageLower = 0.0;
    double stageUpper = 0.0;
    ASSERT_TRUE(stage->GetLowerLimit(2, stageLower));
    ASSERT_TRUE(stage->GetUpperLimit(2, stageUpper));
    EXPECT_NEAR(stageUpper - stageLower, (upper - lower) * 1000.0, 1e-6);

    // A mark with z keeps the focus position in the drive's frame and moves the focus back.
    ASSERT_TRUE(focus->MoveToPositionThread(25.0));
    EXPECT_NEAR(focus->ReadPosition(true), 25.0, 0.05);
    ASSERT_EQ(stage->AddMarkZRelative(0.0, 0.0, 5.0), 1);
    double x = 0.0, y = 0.0, z = 0.0;
    ASSERT_TRUE(stage->GetMarkZ(0, x, y, z));
    EXPECT_NEAR(z, 30.0, 0.05);
}

TEST_F(NeighbourLinksBootTest, AFocusZeroShiftsTheStageMarks) {
    ASSERT_EQ(FindFocusStageMarks(), static_cast<IFocusStageMarks*>(stage));
    ASSERT_EQ(stage->AddMarkZ(0.0, 0.0, 40.0), 1);
    double x = 0.0, y = 0.0, before = 0.0, after = 0.0;
    ASSERT_TRUE(stage->GetMarkZ(0, x, y, before));
    FindFocusStageMarks()->ShiftMarksZ(-15.0);
    ASSERT_TRUE(stage->GetMarkZ(0, x, y, after));
    EXPECT_NEAR(after, before - 15.0, 1e-9);
}

// Only the focus of an FS stand takes a new zero in the drive; the stage's marks follow it.
class FsStandNeighbourLinksBootTest : public NeighbourLinksBootTest {
protected:
    const char* ChangesBeforeBoot() const override {
        return "UPDATE [Available Systems] SET [ID Stand] = 'DM FS'";
    }
};

TEST_F(FsStandNeighbourLinksBootTest, AFocusZeroShiftsTheStageMarks) {
    ASSERT_TRUE(focus->IsFsStand());
    ASSERT_TRUE(focus->MoveToPositionThread(20.0));
    ASSERT_NEAR(focus->ReadPosition(true), 20.0, 0.05);
    ASSERT_EQ(stage->AddMarkZ(0.0, 0.0, 45.0), 1);
    double x = 0.0, y = 0.0, before = 0.0, after = 0.0;
    ASSERT_TRUE(stage->GetMarkZ(0, x, y, before));
    ASSERT_TRUE(focus->ZeroPosition());
    ASSERT_TRUE(stage->GetMarkZ(0, x, y, after));
    EXPECT_NEAR(after, before - 20.0, 0.05);
}

// The offline turret turns by hand, so it never lowers the focus itself: the test drives the
// focus the revolver finds, through what the revolver asks of it.
TEST_F(NeighbourLinksBootTest, TheRevolverFindsAndDrivesTheRealFocus) {
    auto* found = dynamic_cast<IRevolverFocus*>(
        root->FindObject(IRevolverFocus::kTable, IRevolverFocus::kName));
    ASSERT_EQ(found, static_cast<IRevolverFocus*>(focus));
    ASSERT_TRUE(focus->MoveToPositionThread(12.0));
    std::int32_t answer = 0;
    ASSERT_TRUE(focus->GetFocWorkPos(answer));
    EXPECT_EQ(answer, 1);
    ASSERT_TRUE(found->WorkPosition(false));
    EXPECT_FALSE(found->IsBusy());
    ASSERT_TRUE(focus->GetFocWorkPos(answer));
    EXPECT_EQ(answer, 4);
    ASSERT_TRUE(found->WorkPosition(true));
    ASSERT_TRUE(focus->GetFocWorkPos(answer));
    EXPECT_EQ(answer, 1);
    EXPECT_NEAR(focus->ReadPosition(true), 0.0, 0.05);
}

TEST_F(NeighbourLinksBootTest, ARevolverRebootReloadsTheCollimators) {
    auto collection = root->GetCollectionDispatch(CCollimColl::kTable);
    auto* collimators = dynamic_cast<CCollimColl*>(collection.get());
    ASSERT_NE(collimators, nullptr);
    // Without an optimisation file a reload marks the data unavailable again, which only a
    // reload can do once the flag was cleared.
    std::filesystem::remove(folder.path() / "bin" / "collim.bin");
    collimators->FamilyData()->unavailable = false;
    (void)revolver->RebootRevolver();
    EXPECT_TRUE(collimators->FamilyData()->unavailable);
}

} // namespace
} // namespace mavik
