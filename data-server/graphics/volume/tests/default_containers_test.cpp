// The renderers' containers: growth with the default value, reads out of range, copying,
// insertion and shrinking.
#include <data-server/graphics/volume/default_containers.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// Reads through GetAt up to GetCount, so comparing the result checks the length and the contents
// together.
std::vector<std::uint8_t> values(const CDefaultByteArray& a) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < a.GetCount(); ++i)
        out.push_back(a.GetAt(i));
    return out;
}

TEST(DefaultValueArray, WritingBeyondTheEndGrowsWithTheDefaultAndReadsOutsideGiveIt) {
    CDefaultByteArray a(7);
    // Writing index 9 into an empty array makes the count 10, and indexes 0 to 8 take the
    // constructor's 7.
    EXPECT_TRUE(a.SetAt(9, 42));
    EXPECT_EQ(values(a), (std::vector<std::uint8_t>{7, 7, 7, 7, 7, 7, 7, 7, 7, 42}));
    EXPECT_EQ(a.GetAt(-1), 7);
    EXPECT_EQ(a.GetAt(10), 7);
    EXPECT_FALSE(a.SetAt(-1, 1));
    EXPECT_EQ(a.GetCount(), 10);
}

TEST(DefaultValueArray, SizingResizingRemovingAndTheStack) {
    CDefaultValueArray<std::int32_t> a(-1);
    // False here does not mean that the old size was kept: the count is 0 afterwards. Resize(0) at
    // the end of the test also empties the array but returns true.
    EXPECT_FALSE(a.SetSize(0));
    EXPECT_EQ(a.GetCount(), 0);
    ASSERT_TRUE(a.SetSize(3));
    EXPECT_TRUE(a.EnsureSize(3));
    ASSERT_TRUE(a.SetAt(0, 10));
    ASSERT_TRUE(a.Resize(5)); // keeps, fills with the default
    EXPECT_EQ(a.GetAt(0), 10);
    EXPECT_EQ(a.GetAt(4), -1);
    ASSERT_TRUE(a.Resize(1));
    EXPECT_EQ(a.GetCount(), 1);
    // Only the 10 is left at this point, so 20 goes to index 1 and the pops return 20, 10 and then
    // the default.
    EXPECT_TRUE(a.Push(20));
    EXPECT_EQ(a.Pop(), 20);
    EXPECT_EQ(a.Pop(), 10);
    EXPECT_EQ(a.Pop(), -1); // empty: the default
    EXPECT_EQ(a.GetData(), nullptr);
    const std::int32_t from[3] = {1, 2, 3};
    ASSERT_TRUE(a.SetFrom(from, 3));
    // The refused null source must leave 1, 2, 3 in place; the reads after RemoveAt(0) rely on it.
    EXPECT_FALSE(a.SetFrom(nullptr, 3));
    EXPECT_TRUE(a.RemoveAt(0));
    // Two elements remain, so index 2 equals the count and is refused, where SetAt would have
    // grown the array.
    EXPECT_FALSE(a.RemoveAt(2));
    EXPECT_EQ(a.GetAt(0), 2);
    EXPECT_EQ(a.GetAt(1), 3);
    EXPECT_TRUE(a.Resize(0));
    EXPECT_EQ(a.GetCount(), 0);
}

struct Element {
    int value = 5;
};

TEST(DefaultObjectList, ReadsOutsideGiveTheEmbeddedDefaultAndGetOrCreateGrows) {
    CDefaultObjectList<Element> list;
    // Compares addresses, not values: both reads miss the empty list and must return the same
    // embedded object.
    EXPECT_EQ(list.GetAt(-1), list.GetAt(0));
    EXPECT_EQ(list.GetAt(-1)->value, 5);
    EXPECT_EQ(list.GetOrCreate(-1), nullptr);
    Element* third = list.GetOrCreate(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(2), third);
    EXPECT_NE(list.GetAt(3), third);
}

TEST(DefaultObjectList, CopyingAnEmptyListFailsAndLeavesTheTargetEmpty) {
    CDefaultObjectList<Element> source, target;
    // The target is filled first so that the failing copy has something to clear. A caller that
    // gets false has lost the old elements.
    ASSERT_TRUE(target.SetCount(2));
    EXPECT_FALSE(target.CopyFrom(source));
    EXPECT_EQ(target.GetCount(), 0);
    ASSERT_TRUE(source.SetCount(2));
    source.GetAt(1)->value = 9;
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_EQ(target.GetAt(1)->value, 9);
    EXPECT_NE(target.GetAt(1), source.GetAt(1)); // a copy, not the element
}

TEST(DefaultObjectList, InsertingAtTheCountAppendsAndResizeKeepsOrDeletesFromTheEnd) {
    CDefaultObjectList<Element> list;
    ASSERT_TRUE(list.SetCount(2));
    Element* first = list.GetAt(0);
    auto appended = std::make_unique<Element>();
    appended->value = 7;
    ASSERT_TRUE(list.InsertAt(2, appended));
    EXPECT_FALSE(appended);
    EXPECT_EQ(list.GetAt(2)->value, 7);
    auto refused = std::make_unique<Element>();
    // The count is 3, so index 4 would leave a gap and is refused, while index 2 equalled the
    // count before and appended.
    EXPECT_FALSE(list.InsertAt(4, refused));
    EXPECT_TRUE(refused); // left with the caller
    // The new element pushes the others up by one without reallocating them, so the pointer
    // `first` stays valid and is found at index 1.
    Element* front = list.CreateAt(0);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(list.GetAt(0), front);
    EXPECT_EQ(list.GetAt(1), first);
    EXPECT_EQ(list.CreateAt(9), nullptr);
    ASSERT_TRUE(list.Resize(2));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1), first); // kept the first ones
    ASSERT_TRUE(list.Resize(4));
    EXPECT_EQ(list.GetAt(1), first);
    EXPECT_EQ(list.GetAt(3)->value, 5);
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.GetAt(0), first);
    EXPECT_FALSE(list.RemoveAt(3));
    // A negative size empties the list and counts as success.
    EXPECT_TRUE(list.Resize(-1));
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
} // namespace ostra
