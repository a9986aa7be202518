// The recording source of the mean-of-ROIs job over a small random image: the area of a region
// per plane mode, thresholds that exclude every pixel, and the image identity a new scan changes.
#include <data-server/analysis/mean_of_roi_source.h>
#include <data-server/display/analysis/tests/random_image.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::kT;
using testing::kX;
using testing::kY;
using testing::kZ;
constexpr double kVx = 2e-6, kVy = 3e-6, kVz = 5e-6;

// The whole plane of the mode as one region.
MeanOfRoiMask WholePlane(std::int32_t width, std::int32_t height) {
    MeanOfRoiMask mask;
    mask.rect = {0, 0, width, height};
    mask.bits.assign(std::size_t(RoiBitStride(width) * height), 0xFF);
    return mask;
}

TEST(MeanOfRoiSource, AreaIsCountedPixelsTimesThePlanesPixelArea) {
    struct Case {
        std::int32_t mode, width, height;
        double pixel;
    } const cases[] = {
        {0, kX, kY, kVx * kVy}, {3, kY, kX, kVx * kVy}, {1, kX, kZ, kVx * kVz},
        {6, kZ, kX, kVx * kVz}, {4, kY, kZ, kVy * kVz}, {7, kZ, kY, kVy * kVz},
    };
    testing::RandomImage image({SampleType::k8Bit}, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        testing::IndexedFormat format(0xA0 | c.mode);
        const auto source = MakeMeanOfRoiSource(image.container, format);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->ChannelCount(), 1);
        EXPECT_EQ(source->TimePointCount(), std::int32_t(kT));
        double area = -1;
        ASSERT_TRUE(source->Measure(0, 1, 0, WholePlane(c.width, c.height), true, &area));
        EXPECT_DOUBLE_EQ(area, c.width * c.height * c.pixel);
    }
}

TEST(MeanOfRoiSource, ThresholdsExcludingEveryPixelGiveZeroMeanAndArea) {
    testing::RandomImage image({SampleType::k8Bit}, 11);
    testing::IndexedFormat format(0xA0);
    ASSERT_TRUE(format.SetChannelLowerThreshold(0, 300));
    const auto source = MakeMeanOfRoiSource(image.container, format);
    // The source keeps the thresholds of its start, whatever the display does later.
    ASSERT_TRUE(format.SetChannelLowerThreshold(0, 0));
    for (const bool area : {false, true}) {
        double value = -1;
        ASSERT_TRUE(source->Measure(0, 0, 0, WholePlane(kX, kY), area, &value));
        EXPECT_EQ(value, 0.0);
    }
}

TEST(MeanOfRoiSource, ANewScanChangesTheImageIdentityGrowingDoesNot) {
    testing::RandomImage image({SampleType::k8Bit}, 3);
    testing::IndexedFormat format(0xA0);
    const auto source = MakeMeanOfRoiSource(image.container, format);
    const auto before = source->ImageIdentity();
    EXPECT_EQ(source->ImageIdentity(), before);
    bool changed = true;
    ASSERT_TRUE(image.container->AllocateForScan(image.container->GetDimensions(), changed));
    EXPECT_FALSE(changed);
    EXPECT_NE(source->ImageIdentity(), before) << "same shape, but another recording";
}

} // namespace
} // namespace ostra
