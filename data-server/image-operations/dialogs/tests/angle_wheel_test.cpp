// The angle wheel's geometry: spokes, which spoke a point hits, and the spin and spread drags.
#include <data-server/image-operations/dialogs/angle_wheel.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ostra {
namespace {

using Wheel = CAngleWheel;
constexpr int kSide = 100; // radius 45, centre (50, 50)

// The point at `distance` from the centre of a kSide wheel in the direction `angle`.
Wheel::Polar At(double angle, double distance = 40) {
    const double a = angle * std::numbers::pi / 180;
    return Wheel::PointAt(kSide, kSide, 50 + distance * std::sin(a), 50 + distance * std::cos(a));
}

TEST(AngleWheel, SpokesPointDownAtZeroAndRightAtNinetyDegrees) {
    const auto spokes = Wheel::ProjectionSpokes({0, 90, 4}, 100, 60); // radius 27
    ASSERT_EQ(spokes.size(), 4u);
    const double ends[4][2] = {{0, 27}, {27, 0}, {0, -27}, {-27, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(spokes[i].endX, ends[i][0], 1e-9) << i;
        EXPECT_NEAR(spokes[i].endY, ends[i][1], 1e-9) << i;
        EXPECT_EQ(spokes[i].colour, Wheel::kBlack);
    }
    const Wheel::Polar right = Wheel::PointAt(100, 60, 80, 30);
    EXPECT_DOUBLE_EQ(right.angle, 90);
    EXPECT_DOUBLE_EQ(right.distance, 30);
}

TEST(AngleWheel, AStereoPairDrawsItsRedSpokeRightAndItsGreenSpokeLeftOfItsAngle) {
    const auto spokes = Wheel::StereoSpokes({0, 10, 1}, 4, kSide, kSide);
    ASSERT_EQ(spokes.size(), 2u);
    EXPECT_DOUBLE_EQ(spokes[0].angle, 2);
    EXPECT_EQ(spokes[0].colour, Wheel::kStereoRed);
    EXPECT_EQ(spokes[0].colour, (Wheel::Colour{127, 0, 0}));
    EXPECT_DOUBLE_EQ(spokes[1].angle, -2);
    EXPECT_EQ(spokes[1].colour, (Wheel::Colour{0, 127, 0}));
    EXPECT_GT(spokes[0].endX, 0);
    EXPECT_LT(spokes[1].endX, 0);

    const auto pairs = Wheel::StereoSpokes({30, 90, 2}, 6, kSide, kSide);
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_DOUBLE_EQ(pairs[2].angle, 123);
    EXPECT_DOUBLE_EQ(pairs[3].angle, 117);
}

TEST(AngleWheel, APointHitsTheSpokeNearestInAngleOnlyBetweenTheCentreAndTheRim) {
    struct Case {
        const char* what;
        Wheel::Angles angles;
        Wheel::Polar at;
        std::int32_t hit;
    };
    const Case cases[] = {
        {"too near the centre", {0, 30, 4}, {30, 1.9}, -1},
        {"just off the centre", {0, 30, 4}, {30, 2.0}, 1},
        {"just inside the rim", {0, 30, 4}, {60, 46.9}, 2},
        {"beyond the rim", {0, 30, 4}, {60, 47.1}, -1},
        {"spokes on one another", {10, 0.0005, 5}, {200, 40}, 0},
        {"the nearer of two", {0, 30, 4}, {50, 40}, 2},
        {"a tie goes to the first", {0, 90, 4}, {45, 40}, 0},
        // Differences are taken of angles reduced to 0 .. 360 without wrapping round.
        {"beside a spoke past a full turn", {350, 20, 3}, {5, 40}, 1},
        {"just below a full turn", {350, 20, 3}, {359, 40}, 0},
        {"a negative point angle", {0, 90, 4}, {-80, 40}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wheel::HitSpoke(c.angles, c.at, kSide, kSide), c.hit) << c.what;
}

TEST(AngleWheel, ARightDragOnAnySpokeTurnsTheWheelAndKeepsTheSpacing) {
    for (std::int32_t k = 0; k < 6; ++k) {
        Wheel::Angles a{-20, 25, 6};
        Wheel wheel;
        ASSERT_TRUE(wheel.PressRight(a, At(k * 25 - 20), kSide, kSide)) << k;
        EXPECT_EQ(wheel.SpinDragIndex, k);
        ASSERT_TRUE(wheel.Move(a, At(k * 25 - 20 + 40)));
        EXPECT_NEAR(a.First, 20, 1e-9) << k;
        EXPECT_DOUBLE_EQ(a.Difference, 25);
        EXPECT_FALSE(wheel.Move(a, At(0, 1))); // at the centre the wheel holds still
        EXPECT_TRUE(wheel.Release());
        EXPECT_FALSE(wheel.Move(a, At(90)));
        EXPECT_NEAR(a.First, 20, 1e-9);
    }
}

TEST(AngleWheel, ALeftDragMovesTheFirstSpokeAndKeepsTheLastOrTheOtherWayRound) {
    // Spokes at 0, 30, 60 and 90: the first half drags spoke 0, the second half the last.
    {
        Wheel::Angles a{0, 30, 4};
        Wheel wheel;
        ASSERT_TRUE(wheel.PressLeft(a, At(31), kSide, kSide));
        EXPECT_EQ(wheel.SpreadDragIndex, 0);
        ASSERT_TRUE(wheel.Move(a, At(-20)));
        EXPECT_NEAR(a.First, -20, 1e-9);
        EXPECT_NEAR(a.First + 3 * a.Difference, 90, 1e-9); // the last spoke stays
    }
    {
        Wheel::Angles a{0, 30, 4};
        Wheel wheel;
        ASSERT_TRUE(wheel.PressLeft(a, At(61), kSide, kSide));
        EXPECT_EQ(wheel.SpreadDragIndex, 3);
        ASSERT_TRUE(wheel.Move(a, At(120)));
        EXPECT_DOUBLE_EQ(a.First, 0); // the first spoke stays
        EXPECT_NEAR(a.Difference, 40, 1e-9);
    }
    {
        Wheel::Angles a{0, 30, 4};
        Wheel wheel;
        EXPECT_FALSE(wheel.PressLeft(a, At(30, 60), kSide, kSide)); // beyond the rim
        EXPECT_FALSE(wheel.IsDragging());
        EXPECT_FALSE(wheel.Release());
    }
}

TEST(AngleWheel, TurningRoundAndRoundKeepsTheAnglesInTheirRange) {
    Wheel::Angles a{0, 10, 2};
    Wheel wheel;
    ASSERT_TRUE(wheel.PressRight(a, At(0), kSide, kSide));
    for (int step = 1; step <= 200; ++step) {
        ASSERT_TRUE(wheel.Move(a, At(step * 30.0)));
        ASSERT_LE(std::abs(a.First), 360) << step;
        EXPECT_NEAR(Wheel::Wrap(a.First - step * 30.0 + 180) - 180, 0, 1e-6) << step;
    }
    EXPECT_DOUBLE_EQ(Wheel::Wrap(std::nan("")), 0);
}

} // namespace
} // namespace ostra
