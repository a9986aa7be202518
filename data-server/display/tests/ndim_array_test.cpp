// The N-dimensional array: pointer tables that index the element block like a built-in array,
// and failures that leave it empty.
#include <data-server/display/ndim_array.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Sizes are passed outermost first: 2 x 3 x 5 elements of 4 bytes. The tables hold 2 pointers to
// planes and 6 to rows, and top[1][2][4] is element 1*15 + 2*5 + 4 = 29.
TEST(NDimArray, ThreeDimensionsIndexTheElementBlock) {
    CNDimArray array;
    auto*** top = static_cast<std::int32_t***>(array.Create(4, 3, 2, 3, 5));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(array.GetElementBytes(), 30u * 4);
    EXPECT_EQ(array.GetPointerCount(), 2u + 6);
    auto* elements = static_cast<std::int32_t*>(array.GetElements());
    EXPECT_EQ(&top[1][2][4], elements + 29);
    EXPECT_EQ(&top[0][1][0], elements + 5);
    EXPECT_EQ(&top[1][0][3], elements + 18);
    for (std::size_t i = 0; i < 30; ++i)
        EXPECT_EQ(elements[i], 0);
    // GetDimension counts from the innermost size, the reverse of the order given to Create.
    // Indices outside 0 to 2 give 0.
    EXPECT_EQ(array.GetDimension(0), 5);
    EXPECT_EQ(array.GetDimension(2), 2);
    EXPECT_EQ(array.GetDimension(3), 0);
    EXPECT_EQ(array.GetDimension(-1), 0);
}

// With one dimension there is no pointer table, so the returned pointer is the element block
// itself: 10 elements of 8 bytes.
TEST(NDimArray, OneDimensionIsTheElementBlock) {
    CNDimArray array;
    void* top = array.Create(8, 1, 10);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top, array.GetElements());
    EXPECT_EQ(array.GetElementBytes(), 80u);
    EXPECT_EQ(array.GetPointerCount(), 0u);
}

// Lets a test switch the element allocation off and on for the same object, and counts the failure
// callbacks.
class FailingArray : public CNDimArray {
public:
    void* AllocElements(std::size_t bytes) override {
        return failAllocation ? nullptr : CNDimArray::AllocElements(bytes);
    }
    void OnAllocFailed() override { ++failures; }
    bool failAllocation = false;
    int failures = 0;
};

TEST(NDimArray, FailuresLeaveTheArrayEmpty) {
    FailingArray array;
    ASSERT_NE(array.Create(1, 2, 3, 4), nullptr);
    // The array still holds its 3 x 4 block here. The failing Create must drop it too, which the
    // zero dimension count below shows.
    array.failAllocation = true;
    EXPECT_EQ(array.Create(1, 2, 3, 4), nullptr);
    EXPECT_EQ(array.failures, 1);
    EXPECT_EQ(array.GetDimensionCount(), 0);
    EXPECT_EQ(array.GetDimension(0), 0);

    // 8 x 2^30 x 2^30 x 2^30 elements wrap in 32 and 64 bits alike: refused before allocating.
    array.failAllocation = false;
    EXPECT_EQ(array.Create(8, 3, 1 << 30, 1 << 30, 1 << 30), nullptr);
    EXPECT_EQ(array.Create(8, 2, 1 << 16, -1), nullptr);
    EXPECT_EQ(array.Create(8, 0), nullptr);
    // The count is still 1: the three refused shapes return null without reaching the failure
    // callback.
    EXPECT_EQ(array.failures, 1);
}

} // namespace
} // namespace ostra
