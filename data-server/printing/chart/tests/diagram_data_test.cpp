// Value vectors: implicit and stored values, their extremes and nearest indices, and the reuse
// of the double buffer.
#include <data-server/printing/chart/diagram_data.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

TEST(DiagramData, AnImplicitVectorAnswersFromStartAndStep) {
    CDiagramData data;
    // Four values, 0, 0.5, 1 and 1.5: the maximum is the last one, 0 + 3 * 0.5.
    data.SetImplicitValues(0, 0.5, 4);
    EXPECT_TRUE(data.IsImplicit());
    EXPECT_DOUBLE_EQ(data.GetMaximum(), 1.5);
    EXPECT_DOUBLE_EQ(data.GetMinimum(), 0);
    // 1.2 lies nearest to 1.0 at index 2; 9 and -3 lie beyond the ends and give the last and first
    // index.
    const std::pair<double, std::int32_t> nearest[] = {{1.2, 2}, {9, 3}, {-3, 0}};
    for (const auto& [x, index] : nearest)
        EXPECT_EQ(data.FindNearestIndex(x), index) << x;

    // A negative step swaps the extremes: the first value, 10, is the maximum and the last, 10 -
    // 4, the minimum.
    data.SetImplicitValues(10, -1, 5);
    EXPECT_DOUBLE_EQ(data.GetMaximum(), 10);
    EXPECT_DOUBLE_EQ(data.GetMinimum(), 6);
}

TEST(DiagramData, StoredValuesGiveTheirExtremesOverTheVisibleRange) {
    CDiagramData doubles;
    // All values are below zero, so a maximum search that started from 0 would give 0 instead of
    // -1.
    const double negative[] = {-3, -1, -2};
    ASSERT_TRUE(doubles.CopyDoubles(negative, 3, true));
    EXPECT_DOUBLE_EQ(doubles.GetMaximum(), -1);
    EXPECT_DOUBLE_EQ(doubles.GetMinimum(), -3);
    // The values are not sorted; -1.9 is 0.1 away from the -2 at index 2.
    EXPECT_EQ(doubles.FindNearestIndex(-1.9), 2);

    CDiagramData bytes;
    // 255 also checks that bytes are read as unsigned.
    const std::uint8_t raw[] = {0, 255, 7};
    ASSERT_TRUE(bytes.CopyBytes(raw, 3, true));
    EXPECT_DOUBLE_EQ(bytes.GetMaximum(), 255);
    EXPECT_DOUBLE_EQ(bytes.GetMinimum(), 0);
    // Only index 2 stays in the visible range, so the 255 before it no longer counts.
    bytes.FirstIndex = 2;
    EXPECT_DOUBLE_EQ(bytes.GetMaximum(), 7);

    // One visible value is its own maximum and minimum; only an empty range gives 0.
    CDiagramData one;
    const std::int32_t seven[] = {7};
    ASSERT_TRUE(one.CopyInts(seven, 1, true));
    EXPECT_DOUBLE_EQ(one.GetMaximum(), 7);
    EXPECT_DOUBLE_EQ(one.GetMinimum(), 7);
    ASSERT_TRUE(one.CopyInts(seven, 0, true));
    EXPECT_DOUBLE_EQ(one.GetMaximum(), 0);
}

TEST(DiagramData, CopyDoublesReusesABufferLargeEnough) {
    CDiagramData data;
    const std::vector<double> values(300, 1.0);
    ASSERT_TRUE(data.CopyDoubles(values.data(), 120, true));
    // The buffer gets 100 elements more than asked for: 120 + 100 here, 300 + 100 below.
    EXPECT_EQ(data.Capacity, 220);
    const void* buffer = data.Values;
    // 50 values fit into 220, so pointer and capacity stay and only the last index shrinks.
    ASSERT_TRUE(data.CopyDoubles(values.data(), 50, true));
    EXPECT_EQ(data.Values, buffer);
    EXPECT_EQ(data.Capacity, 220);
    EXPECT_EQ(data.LastIndex, 49);
    ASSERT_TRUE(data.CopyDoubles(values.data(), 300, true));
    EXPECT_EQ(data.Capacity, 400);

    // Bytes in the buffer's place free it; doubles then need a new one.
    const std::uint8_t bytes[] = {1, 2};
    ASSERT_TRUE(data.CopyBytes(bytes, 2, true));
    EXPECT_EQ(data.Capacity, 0);
    EXPECT_DOUBLE_EQ(data.GetValue(1), 2);
}

TEST(DiagramData, TheLineFactorWidensThePenButNeverBelowOnePixel) {
    CDiagramData data;
    data.SetLineStyle(0xFF, 3, 0);
    EXPECT_EQ(data.GetEffectiveLineWidth(), 3);
    data.LineScale = 2;
    EXPECT_EQ(data.GetEffectiveLineWidth(), 6);
    // 3 * 0.1 is less than one pixel and is raised to 1.
    data.LineScale = 0.1;
    EXPECT_EQ(data.GetEffectiveLineWidth(), 1);
}

} // namespace
} // namespace ostra
