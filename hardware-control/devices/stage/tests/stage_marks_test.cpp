// Stage marks: nearness and numbering, user coordinates across a zero, relative marks, marks
// with the focus z, and the z shift of a focus zero.
#include "stage_fixture.h"

#include <hardware-control/interface/stage_interface.h>

#include <platform/automation/safe_array.h>

#include <vector>

namespace mavik {
namespace {

using platform::Variant;

class StageMarksTest : public stage_test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        root.offline = true;
        AddNeighbours();
        Boot();
        stage = Dispatch();
        root.clearEvents();
    }

    std::int32_t Add(double x, double y) {
        return platform::call<IStage::lAddMark>(stage, x, y).valueOr(-99);
    }
    bool Mark(std::int32_t index, double& x, double& y, double& z) {
        Variant vx(x);
        Variant vy(y);
        Variant vz(z);
        const bool found = platform::call<IStage::GetMarkZ>(stage, index, Variant::byRef(vx),
                                                            Variant::byRef(vy), Variant::byRef(vz))
                               .valueOr(0) == 1;
        x = vx.toR8().valueOr(0.0);
        y = vy.toR8().valueOr(0.0);
        z = vz.toR8().valueOr(0.0);
        return found;
    }
    // Every mark's x and y in one call.
    std::vector<double> Positions() {
        const Variant answer = platform::call<IStage::vMarkPositions>(stage).valueOr(Variant());
        const platform::SafeArray* array = answer.array();
        if (array == nullptr)
            return {-1};
        const auto values = array->data<double>();
        return {values.begin(), values.end()};
    }
    void MoveTo(double x, double y) {
        ASSERT_TRUE(platform::call<IStage::MoveToPosition>(stage, x, y).ok());
    }

    platform::ComPtr<platform::IDispatch> stage;
};

TEST_F(StageMarksTest, MarksCloserThanTheMinimumDistanceAreRefused) {
    EXPECT_EQ(Add(0, 0), 1);
    EXPECT_EQ(Add(600, 800), 2); // exactly 1000 away: not near
    EXPECT_EQ(Add(500, 500), 0);
    EXPECT_EQ(platform::call<IStage::lMarkCount>(stage).valueOr(0), 2);
    // One mark event per change; none for the refused mark.
    EXPECT_EQ(EventValues(), (std::vector<std::int32_t>{4, 4}));

    EXPECT_EQ(platform::call<IStage::lGetIndex>(stage, 10.0, 10.0).valueOr(-2), 0);
    EXPECT_EQ(platform::call<IStage::lGetIndex>(stage, 5000.0, 5000.0).valueOr(-2), -1);
    // A smaller distance lets the refused mark in.
    ASSERT_TRUE(platform::put<IStage::MinMarkDist>(stage, 100.0).ok());
    EXPECT_EQ(Add(500, 500), 3);
}

TEST_F(StageMarksTest, RemovingAMarkRenumbersTheOnesAfterIt) {
    Add(0, 0);
    Add(2000, 0);
    Add(4000, 0);
    EXPECT_EQ(platform::call<IStage::ClearMark>(stage, 0).valueOr(0), 1);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    ASSERT_TRUE(Mark(0, x, y, z));
    EXPECT_EQ(x, 2000.0);

    for (std::int32_t invalid : {-1, 2}) {
        SCOPED_TRACE(invalid);
        double untouched = 42.0;
        double alsoUntouched = 43.0;
        EXPECT_FALSE(Mark(invalid, untouched, alsoUntouched, z));
        EXPECT_EQ(untouched, 42.0);
        EXPECT_EQ(platform::call<IStage::ClearMark>(stage, invalid).valueOr(1), 0);
    }
    root.clearEvents();
    ASSERT_TRUE(platform::call<IStage::ClearAllMarks>(stage).ok());
    EXPECT_EQ(platform::call<IStage::lMarkCount>(stage).valueOr(-1), 0);
    EXPECT_EQ(EventValues(), (std::vector<std::int32_t>{4}));
}

TEST_F(StageMarksTest, MarksKeepTheirPlaceWhenTheUserOriginMoves) {
    EXPECT_EQ(Positions(), std::vector<double>{}); // an empty array, not nothing
    Add(100, 0);
    Add(-3000, 2500);
    MoveTo(40, 0);
    ASSERT_TRUE(platform::call<IStage::Zero>(stage).ok());
    // All marks at once in user coordinates, as GetMark gives them one by one.
    EXPECT_EQ(Positions(), (std::vector<double>{60, 0, -3040, 2500}));
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    ASSERT_TRUE(Mark(0, x, y, z));
    EXPECT_EQ(x, 60.0);
    EXPECT_EQ(z, CMarkAndFind::kNoZ);
    // Moving to it goes to the same place as before the zero.
    ASSERT_TRUE(platform::call<IStage::MoveToMark>(stage, 0).ok());
    double rawX = 0.0;
    double rawY = 0.0;
    ASSERT_TRUE(Item().GetStagePosition(rawX, rawY));
    EXPECT_EQ(rawX, 100.0);
    // Marks outlive a reboot of the stage.
    EXPECT_EQ(platform::call<FamilyCommonRows<kStageIds>::bReboot>(stage).valueOr(0), 1);
    EXPECT_EQ(platform::call<IStage::lMarkCount>(stage).valueOr(0), 2);
}

TEST_F(StageMarksTest, ARelativeMarkIsThePresentPositionPlusTheDistance) {
    MoveTo(1234, -567);
    EXPECT_EQ(platform::call<IStage::lAddMarkRelativ>(stage, 0.0, 0.0).valueOr(0), 1);
    Variant readX;
    Variant readY;
    ASSERT_TRUE(
        platform::call<IStage::ReadPosition>(stage, Variant::byRef(readX), Variant::byRef(readY))
            .ok());
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    ASSERT_TRUE(Mark(0, x, y, z));
    EXPECT_EQ(x, readX.toR8().valueOr(0.0));
    EXPECT_EQ(y, readY.toR8().valueOr(0.0));

    focus->position = 30.0;
    EXPECT_EQ(platform::call<IStage::lAddMarkZRelativ>(stage, 5000.0, 0.0, 2.5).valueOr(0), 2);
    ASSERT_TRUE(Mark(1, x, y, z));
    EXPECT_EQ(x, 6234.0);
    EXPECT_EQ(z, 32.5);
}

TEST_F(StageMarksTest, MarksWithZMoveTheFocusAndFollowItsZero) {
    focus->userOffset = 10.0;
    EXPECT_EQ(platform::call<IStage::lAddMarkZ>(stage, 0.0, 0.0, 40.0).valueOr(0), 1);
    EXPECT_EQ(Add(5000, 0), 2);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    ASSERT_TRUE(Mark(0, x, y, z));
    EXPECT_EQ(z, 30.0); // the focus drive's raw frame

    // A mark without z moves only x and y.
    ASSERT_TRUE(platform::call<IStage::MoveToMarkZ>(stage, 1).ok());
    EXPECT_TRUE(focus->moves.empty());
    ASSERT_TRUE(platform::call<IStage::MoveToMarkZ>(stage, 0).ok());
    EXPECT_EQ(focus->moves, (std::vector<double>{30.0}));

    root.clearEvents();
    Item().ShiftMarksZ(-12.5);
    ASSERT_TRUE(Mark(0, x, y, z));
    EXPECT_EQ(z, 17.5);
    ASSERT_TRUE(Mark(1, x, y, z));
    EXPECT_EQ(z, CMarkAndFind::kNoZ - 12.5);
    EXPECT_EQ(EventValues(), (std::vector<std::int32_t>{4}));
}

} // namespace
} // namespace mavik
