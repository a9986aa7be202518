// Slider positions of the load reduction factors.
#include <data-server/files/dialogs/load_reduction_steps.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Position n stands for the factor 2 to the power n, and both directions have to agree.
TEST(LoadReductionSteps, PositionsStepThroughPowersOfTwo) {
    const std::int32_t values[] = {1, 2, 4, 8, 16};
    for (int position = 0; position < 5; ++position) {
        EXPECT_EQ(ReductionOfPosition(position), values[position]);
        EXPECT_EQ(PositionOfReduction(values[position]), position);
    }
}

// 3 lies between 2 and 4 and shows position 1; 15 shows the position of 8, which is 3. 0 goes to
// the first position and 40 to the last.
TEST(LoadReductionSteps, OtherFactorsShowTheLowerPowerAndOutOfRangeIsClamped) {
    EXPECT_EQ(PositionOfReduction(3), 1);
    EXPECT_EQ(PositionOfReduction(15), 3);
    EXPECT_EQ(PositionOfReduction(0), 0);
    EXPECT_EQ(PositionOfReduction(40), 4);
}

} // namespace
} // namespace ostra
