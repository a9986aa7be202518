// The accessors of the parameter blocks: ratio coefficients by formula, the channel flags of the
// channel shift, and the blend of brightness and contrast over the planes.
#include <data-server/image-operations/operation_parameters.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ostra {
namespace {

// Checks how the parameter blocks guard and compute values that are reached through an index. A
// block is filled through its public fields or its setters and then read through its getters, with
// indices inside, at and beyond the limits. The ratio and channel shift blocks answer 0 for an
// index out of use, while the interpolation block answers 0.5 for a channel it does not accept.
// The blend takes its end values per channel, but its plane range from fields that the channels
// share.
TEST(RatioParameters, GetCoefficientFindsEachFormulasCoefficientsAndNothingBeyond) {
    RatioParameters ratio;
    // Entry i holds 100 + i, so a result shows which entry was read: the formulas start at entries
    // 0, 4 and 8. Formula 0 with index 4 must give 0, not the 104 that belongs to the next
    // formula.
    for (std::size_t i = 0; i < ratio.RatioCoefficients.size(); ++i)
        ratio.RatioCoefficients[i] = 100.0 + static_cast<double>(i);
    const struct {
        std::int32_t type, index;
        double expected;
    } cases[] = {
        {0, 0, 100}, {0, 3, 103}, {1, 0, 104}, {1, 3, 107}, {2, 0, 108}, {2, 5, 113},
        {0, 4, 0},   {1, 4, 0},   {2, 6, 0},   {3, 0, 0},   {-1, 0, 0},  {1, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ratio.GetCoefficient(c.type, c.index), c.expected)
            << "type " << c.type << ", index " << c.index;
}

TEST(ChannelShiftParameters, SettingBeyondTheCountClearsTheChannelsBetweenAndGrowsIt) {
    ChannelShiftParameters shift;
    ASSERT_TRUE(shift.SetUseChannel(0, 1));
    ASSERT_TRUE(shift.SetUseChannel(1, 1));
    shift.UseChannel[2] = shift.UseChannel[3] = shift.UseChannel[4] = 1; // left over, not in use
    ASSERT_EQ(shift.NumberChannels, 2);
    EXPECT_EQ(shift.GetUseChannel(2), 0) << "beyond the count";

    // Flag 5 raises the count from 2 to 6 and so brings flags 2 to 4 into use; if they were not
    // cleared, the ones left over there would turn on.
    EXPECT_TRUE(shift.SetUseChannel(5, 1));
    EXPECT_EQ(shift.NumberChannels, 6);
    for (std::int32_t i = 2; i <= 4; ++i)
        EXPECT_EQ(shift.UseChannel[i], 0) << i;
    EXPECT_EQ(shift.GetUseChannel(5), 1);
    EXPECT_EQ(shift.GetUseChannel(1), 1);

    EXPECT_TRUE(shift.SetUseChannel(3, 1)) << "inside the count";
    EXPECT_EQ(shift.NumberChannels, 6);
    EXPECT_TRUE(shift.SetUseChannel(99, 1));
    EXPECT_EQ(shift.NumberChannels, 100);
    for (const std::int32_t refused : {100, -1, 1 << 30}) {
        EXPECT_FALSE(shift.SetUseChannel(refused, 1)) << refused;
        EXPECT_EQ(shift.GetUseChannel(refused), 0) << refused;
    }
    EXPECT_EQ(shift.NumberChannels, 100);
}

TEST(ChannelShiftParameters, ACountOutsideTheFlagsReadsNoFlagBeyondThem) {
    ChannelShiftParameters shift;
    // The count is a public field and can hold anything, so the getter must also check the index
    // against the array: 150 is below 1000 but past the 100 flags.
    shift.NumberChannels = 1000;
    EXPECT_EQ(shift.GetUseChannel(150), 0);
    // A negative count acts like zero: setting flag 2 makes it 3, and flag 0 reads as clear.
    shift.NumberChannels = -5;
    EXPECT_TRUE(shift.SetUseChannel(2, 1));
    EXPECT_EQ(shift.NumberChannels, 3);
    EXPECT_EQ(shift.GetUseChannel(0), 0);
}

struct BlendCase {
    const char* what;
    double brightnessFirst, brightnessLast, contrastFirst, contrastLast;
    std::int32_t first, last, plane;
    bool ignoreOutside;
    double brightness, contrast;
};

TEST(InterpolateParameters, BrightnessBlendsLinearlyAndContrastGeometricallyOverThePlanes) {
    // With t as the plane's share of the way, brightness is b0 + t * (b1 - b0) and contrast c0^(1
    // - t) * c1^t. Midway gives 0.2 + 0.5 * 0.6 = 0.5 and sqrt(0.25 * 1.0) = 0.5. Equal indices
    // leave no distance to divide by, so the means apply: 0.4 and sqrt(0.25 * 4.0) = 1.0. With
    // first 5 and last 1, plane 3 lies before the first and takes its values.
    const BlendCase cases[] = {
        {"midway", 0.2, 0.8, 0.25, 1.0, 0, 2, 1, false, 0.5, 0.5},
        {"at the first plane", 0.2, 0.8, 0.25, 1.0, 0, 2, 0, false, 0.2, 0.25},
        {"at the last plane", 0.2, 0.8, 0.25, 1.0, 0, 2, 2, false, 0.8, 1.0},
        {"a quarter of the way", 0.2, 0.6, 0.25, 4.0, 0, 4, 1, false, 0.3,
         std::pow(0.25, 0.75) * std::pow(4.0, 0.25)},
        {"before the first plane", 0.2, 0.8, 0.25, 1.0, 3, 6, 2, false, 0.2, 0.25},
        {"after the last plane", 0.2, 0.8, 0.25, 1.0, 3, 6, 7, false, 0.8, 1.0},
        {"before, ignoring outside", 0.2, 0.8, 0.25, 1.0, 3, 6, 2, true, 0.5, 0.5},
        {"after, ignoring outside", 0.2, 0.8, 0.25, 1.0, 3, 6, 7, true, 0.5, 0.5},
        {"inside, ignoring outside", 0.2, 0.8, 0.25, 1.0, 3, 6, 3, true, 0.2, 0.25},
        {"equal indices: the means", 0.2, 0.6, 0.25, 4.0, 4, 4, 4, false, 0.4, 1.0},
        {"first after last, between", 0.2, 0.6, 0.25, 4.0, 5, 1, 3, false, 0.2, 0.25},
        {"first after last, beyond", 0.2, 0.6, 0.25, 4.0, 5, 1, 6, false, 0.6, 4.0},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.what);
        InterpolateParameters p;
        ASSERT_TRUE(p.SetBrightnessFirst(14, c.brightnessFirst));
        ASSERT_TRUE(p.SetBrightnessLast(14, c.brightnessLast));
        ASSERT_TRUE(p.SetContrastFirst(14, c.contrastFirst));
        ASSERT_TRUE(p.SetContrastLast(14, c.contrastLast));
        p.FirstIndex = c.first;
        p.LastIndex = c.last;
        p.IgnoreOutside = c.ignoreOutside ? 1 : 0;
        EXPECT_NEAR(p.GetBrightness(14, c.plane), c.brightness, 1e-12);
        EXPECT_NEAR(p.GetContrast(14, c.plane), c.contrast, 1e-12);
    }
}

TEST(InterpolateParameters, OnlyChannelsZeroToFourteenAreValid) {
    InterpolateParameters p;
    // Written around the setters, so a getter that let channel 15 through would show 0.9 in place
    // of 0.5.
    p.BrightnessFirst[15] = p.ContrastLast[15] = 0.9;
    for (const std::int32_t channel : {15, 16, -1}) {
        SCOPED_TRACE(channel);
        EXPECT_FALSE(p.SetBrightnessFirst(channel, 0.1));
        EXPECT_FALSE(p.SetBrightnessLast(channel, 0.1));
        EXPECT_FALSE(p.SetContrastFirst(channel, 0.1));
        EXPECT_FALSE(p.SetContrastLast(channel, 0.1));
        EXPECT_EQ(p.GetBrightnessFirst(channel), 0.5);
        EXPECT_EQ(p.GetContrastLast(channel), 0.5);
        EXPECT_EQ(p.GetBrightness(channel, 0), 0.5);
        EXPECT_EQ(p.GetContrast(channel, 0), 0.5);
    }
    EXPECT_EQ(p.BrightnessFirst[15], 0.9) << "the sixteenth entry is untouched";
    EXPECT_TRUE(p.SetContrastFirst(0, 2.0));
    EXPECT_EQ(p.GetContrastFirst(0), 2.0);
    EXPECT_EQ(p.GetBrightnessLast(0), 0.5);
}

} // namespace
} // namespace ostra
