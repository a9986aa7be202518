// Straight profiles and point distance: the point count and step, points dropped before the
// line enters the image and after it leaves, truncation of coordinates, display mapping,
// float samples, and the same values from paged memory.
#include <data-server/display/analysis/straight_profiles.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/analysis/tests/expect_refusals.h>
#include <data-server/display/analysis/tests/profile_test_image.h>
#include <data-server/display/channel_display_table.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace ostra {
namespace {

using StraightProfiles = testing::ProfileImages;
using testing::Value;

std::vector<std::int32_t> AlongX(std::vector<std::int64_t> xs) {
    std::vector<std::int32_t> out;
    for (const std::int64_t x : xs)
        out.push_back(Value(x, 0, 0, 0));
    return out;
}

// Without a step pointer the point count is the largest coordinate difference plus one, and at
// least two. From (0, 0) to (6, 3) that makes 7 points, 1 apart in x and 0.5 in y, so the
// truncated y runs 0 0 1 1 2 2 3. From x = -3 to 9 there are 13 points, of which the 3 before the
// image are dropped.
TEST_F(StraightProfiles, IntegerPointsOnCommittedAndPagedMemory) {
    const struct {
        const char* what;
        ImagePoint from;
        ImagePoint to;
        // Samples in order of travel. From -0.5 to 8.5 the points are -0.5, 0.5, 1.5 and so on, so
        // index 0 comes twice; rounding down instead of toward zero would put the first point at
        // -1, outside the image.
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"length 0: two points, both the start",
         {2, 1, 1, 0},
         {2, 1, 1, 0},
         {Value(2, 1, 1, 0), Value(2, 1, 1, 0)}},
        {"along a line, both ends taken",
         {0, 0, 0, 0},
         {9, 0, 0, 0},
         AlongX({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"entering: leading outside points dropped",
         {-3, 0, 0, 0},
         {9, 0, 0, 0},
         AlongX({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"leaving: ends at the first outside point",
         {5, 0, 0, 0},
         {15, 0, 0, 0},
         AlongX({5, 6, 7, 8, 9})},
        {"-0.5 truncates to index 0",
         {-0.5, 0, 0, 0},
         {8.5, 0, 0, 0},
         AlongX({0, 0, 1, 2, 3, 4, 5, 6, 7, 8})},
        {"across lines, two samples on each",
         {0, 0, 0, 0},
         {6, 3, 0, 0},
         {Value(0, 0, 0, 0), Value(1, 0, 0, 0), Value(2, 1, 0, 0), Value(3, 1, 0, 0),
          Value(4, 2, 0, 0), Value(5, 2, 0, 0), Value(6, 3, 0, 0)}},
        {"through planes and stacks",
         {1, 2, 0, 0},
         {1, 2, 2, 1},
         {Value(1, 2, 0, 0), Value(1, 2, 1, 0), Value(1, 2, 2, 1)}},
        {"wholly outside: no points", {20, 0, 0, 0}, {30, 0, 0, 0}, {}},
    };
    for (const std::int32_t kind : {AllocationKind::kCommitted, AllocationKind::kPaged}) {
        CImageContainer* image = Make(SampleType::k12Bit, kind);
        for (const auto& c : cases) {
            // Starts with a stale element, so the wholly outside case passes just when the call
            // clears old contents and still returns true.
            std::vector<std::int32_t> values{-1};
            ASSERT_TRUE(ExtractProfileInt(values, nullptr, image, 0, c.from, c.to, false))
                << c.what;
            EXPECT_EQ(values, c.expected) << c.what << ", kind " << kind;
        }
    }
}

// Asking for the step fixes the count at 1000 points while both ends are still sampled. The step
// is the length divided by 1000, not by the 999 gaps: 9 pixels of 2e-6 give 1.8e-8.
TEST_F(StraightProfiles, StepOutputAsksForAThousandPointsAndDividesByThem) {
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    std::vector<std::int32_t> values;
    double step = 0;
    // A 10-pixel line inside one row (x 0 .. 9 holds only 10 samples, so stop at 9).
    ASSERT_TRUE(ExtractProfileInt(values, &step, image, 0, {0, 0, 0, 0}, {9, 0, 0, 0}, false));
    EXPECT_EQ(values.size(), 1000u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 9);
    EXPECT_DOUBLE_EQ(step, 9 * 2e-6 / 1000);

    ASSERT_TRUE(ExtractProfileInt(values, &step, image, 0, {2, 1, 1, 0}, {2, 1, 1, 0}, false));
    // A line of length 0 repeats its start 1000 times instead of falling back to the two points of
    // the call without a step.
    EXPECT_EQ(values, std::vector<std::int32_t>(1000, Value(2, 1, 1, 0)));
    EXPECT_EQ(step, 0);

    // 3 x 2 x 1 voxels in x, y, z and one stack: the stack difference enters unscaled.
    ASSERT_TRUE(ExtractProfileInt(values, &step, image, 0, {0, 0, 0, 0}, {3, 2, 1, 1}, false));
    // The voxel differences are 3 * 2e-6, 2 * 3e-6 and 1 * 5e-6, whose squares are the first three
    // terms. The stack difference adds a plain 1, which dominates, so the step is close to 0.001.
    EXPECT_DOUBLE_EQ(step, std::sqrt(36e-12 + 36e-12 + 25e-12 + 1) / 1000);
    // A profile that leaves early still divides the full length by the first count.
    ASSERT_TRUE(ExtractProfileInt(values, &step, image, 0, {5, 0, 0, 0}, {15, 0, 0, 0}, false));
    EXPECT_DOUBLE_EQ(step, 10 * 2e-6 / 1000);
}

TEST_F(StraightProfiles, ValuesGoThroughTheDisplayTableUnlessItIsIdentity) {
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    CChannelDisplayTable* display = image->GetChannelDisplayTable();
    ASSERT_NE(display, nullptr);
    // 255 is odd, so 255 - i differs from i for every index. The check below that mapped and raw
    // values differ relies on this.
    std::array<std::uint8_t, 256> inverted{};
    for (std::size_t i = 0; i < 256; ++i)
        inverted[i] = static_cast<std::uint8_t>(255 - i);
    ASSERT_TRUE(display->SetDirectTable8(0, inverted.data()));
    // Establishes the premise of the test: with an identity table, raw and mapped values would
    // agree and the loop could not tell them apart.
    ASSERT_FALSE(display->IsIdentity(-1));
    std::vector<std::int32_t> values;
    ASSERT_TRUE(ExtractProfileInt(values, nullptr, image, 0, {0, 1, 0, 0}, {3, 1, 0, 0}, false));
    ASSERT_EQ(values.size(), 4u);
    for (std::int64_t x = 0; x < 4; ++x) {
        EXPECT_EQ(values[static_cast<std::size_t>(x)], display->LookupOutput(0, Value(x, 1, 0, 0)))
            << x;
        EXPECT_NE(values[static_cast<std::size_t>(x)], Value(x, 1, 0, 0)) << x;
    }
}

// Float profiles count differently from integer ones: x = 0 to 4 gives the four samples at 0 to 3,
// without the end point. The stored floats are Value plus 0.25, so a sample that lost its fraction
// would show.
TEST_F(StraightProfiles, RealProfileLeavesOutTheEnd) {
    for (const std::int32_t kind : {AllocationKind::kCommitted, AllocationKind::kPaged}) {
        CImageContainer* image = Make(SampleType::kFloat, kind);
        std::vector<double> values;
        ASSERT_TRUE(
            ExtractProfileReal(values, nullptr, image, 0, {0, 0, 0, 0}, {4, 0, 0, 0}, false));
        EXPECT_EQ(values, (std::vector<double>{0.25, 1.25, 2.25, 3.25}));
        ASSERT_TRUE(
            ExtractProfileReal(values, nullptr, image, 0, {1, 1, 0, 0}, {1.5, 1, 0, 0}, false));
        // A line half a pixel long still yields one sample, the one at its start.
        EXPECT_EQ(values, std::vector<double>{Value(1, 1, 0, 0) + 0.25});
        double step = 0;
        ASSERT_TRUE(ExtractProfileReal(values, &step, image, 0, {0, 0, 0, 0}, {4, 0, 0, 0}, false));
        EXPECT_EQ(values.size(), 1000u);
        EXPECT_DOUBLE_EQ(step, 4 * 2e-6 / 1000);
    }
}

// Each case hands its flag on as the last argument of the call, so ExpectRefusals decides how the
// refusal is reported. The outputs are shared by the cases because their contents are not looked
// at.
TEST_F(StraightProfiles, RefusalsReportTheProfileError) {
    ostra::testing::RegisteredFakeHost app;
    CImageContainer* bytes = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    CImageContainer* reals = Make(SampleType::kFloat, AllocationKind::kCommitted);
    // A container on which Allocate was not called, so it holds no image. It joins the fixture's
    // list of containers instead of being released here.
    auto* empty = new CImageContainer;
    m_made.push_back(empty);
    std::vector<std::int32_t> ints;
    std::vector<double> doubles;
    const ImagePoint a{0, 0, 0, 0};
    const ImagePoint b{3, 0, 0, 0};
    const testing::Refusal cases[] = {
        {"no container",
         [&](bool q) { return ExtractProfileInt(ints, nullptr, nullptr, 0, a, b, q); }},
        {"no image", [&](bool q) { return ExtractProfileInt(ints, nullptr, empty, 0, a, b, q); }},
        {"channel beyond",
         [&](bool q) { return ExtractProfileInt(ints, nullptr, bytes, 1, a, b, q); }},
        {"negative channel",
         [&](bool q) { return ExtractProfileInt(ints, nullptr, bytes, -1, a, b, q); }},
        {"integer profile of floats",
         [&](bool q) { return ExtractProfileInt(ints, nullptr, reals, 0, a, b, q); }},
        {"real profile of bytes",
         [&](bool q) { return ExtractProfileReal(doubles, nullptr, bytes, 0, a, b, q); }},
        {"count beyond 32 bits",
         [&](bool q) {
             return ExtractProfileInt(ints, nullptr, bytes, 0, a, {1e20, 0, 0, 0}, q);
         }},
        {"real count beyond 32 bits",
         [&](bool q) {
             // 5e9 is above 2^32, about 4.29e9, so it fits neither a signed nor an unsigned 32-bit
             // count. It sits in the stack coordinate, which shows that this axis enters the count
             // too.
             return ExtractProfileReal(doubles, nullptr, reals, 0, a, {0, 0, 0, 5e9}, q);
         }},
        {"not a number",
         [&](bool q) {
             // NaN compares false with everything, so a test for "too large" alone would let it
             // through.
             return ExtractProfileInt(ints, nullptr, bytes, 0, a, {NAN, 0, 0, 0}, q);
         }},
    };
    testing::ExpectRefusals(app, cases, "Invalid parameter for profile calculation.");
}

// The differences 3, 4 and 0 become 6e-6, 12e-6 and 0 after scaling. The second call runs from
// plane 2 down to plane 0, and the distance must still come out positive.
TEST_F(StraightProfiles, PointDistanceUsesVoxelSizes) {
    CImageContainer* image = Make(SampleType::k8Bit, AllocationKind::kCommitted);
    double distance = 0;
    ASSERT_TRUE(MeasurePointDistance(distance, 1, 1, 1, 4, 5, 1, image, false));
    EXPECT_DOUBLE_EQ(distance, std::sqrt(36e-12 + 144e-12));
    ASSERT_TRUE(MeasurePointDistance(distance, 0, 0, 2, 0, 0, 0, image, false));
    EXPECT_DOUBLE_EQ(distance, 10e-6);

    // Registered after the successful calls, so the single box expected below belongs to the
    // refused call.
    ostra::testing::RegisteredFakeHost app;
    EXPECT_FALSE(MeasurePointDistance(distance, 0, 0, 0, 1, 1, 1, nullptr, false));
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes().back().text, "Invalid parameter on calculating point distance.");
}

} // namespace
} // namespace ostra
