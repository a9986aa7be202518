// The string array: every element its own empty string, indexable through the nested tables,
// and freed (strings first) on re-creation and destruction.
#include <data-server/image-operations/string_array_nd.h>

#include <data-server/core/safe_string.h>

#include <gtest/gtest.h>

#include <set>

namespace ostra {
namespace {

TEST(StringArrayND, TwoDimensionsGiveRowTablesOfSeparateEmptyStrings) {
    CStringArrayND array;
    auto** rows = static_cast<CSafeString***>(array.Create(2, 2, 6));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(array.GetDimension(0), 6);
    EXPECT_EQ(array.GetDimension(1), 2);
    std::set<const CSafeString*> distinct;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) {
            ASSERT_NE(rows[r][c], nullptr);
            EXPECT_EQ(rows[r][c]->GetLength(), 0);
            distinct.insert(rows[r][c]);
        }
    EXPECT_EQ(distinct.size(), 12u);
    ASSERT_TRUE(rows[1][4]->Assign("Camera B"));
    EXPECT_STREQ(array.ElementAt(10)->GetString(), "Camera B"); // row-major
    EXPECT_EQ(array.ElementAt(12), nullptr);
}

TEST(StringArrayND, CreatingAgainStartsWithEmptyStrings) {
    CStringArrayND array;
    auto** first = static_cast<CSafeString***>(array.Create(2, 3, 3));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first[2][2]->Assign("old"));
    auto** second = static_cast<CSafeString**>(array.Create(1, 4));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(array.GetDimensionCount(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(second[i]->GetLength(), 0);
}

TEST(StringArrayND, RefusedShapesAndUncreatedArraysHoldNothing) {
    CStringArrayND never; // destroyed without creation
    EXPECT_EQ(never.ElementCount(), 0u);
    CStringArrayND array;
    EXPECT_EQ(array.Create(2, 3, -1), nullptr);
    EXPECT_EQ(array.Create(2, 3), nullptr); // the count does not match the sizes
    EXPECT_EQ(array.ElementCount(), 0u);
    EXPECT_NE(array.Create(2, 0, 5), nullptr); // an empty table is a table
    EXPECT_EQ(array.ElementCount(), 0u);
}

} // namespace
} // namespace ostra
