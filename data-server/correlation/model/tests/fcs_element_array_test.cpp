// The method lists: resizing keeps and destroys the right elements (a counting element shows
// which), refused counts change nothing, and the list block reads its count with its checks.
#include <data-server/correlation/model/fcs_element_array.h>
#include <data-server/correlation/model/fcs_entries.h>

#include <data-server/core/property_archive.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Numbers its elements in order of construction and notes each one destroyed.
struct CountedElement {
    // Static, so the count runs across every list in a test; the next element built takes the
    // current value as its id.
    static inline int made = 0;
    static inline std::vector<int> destroyed;
    int id = made++;
    // A copied element would carry the id of its source, so a list that copied its elements would
    // show up here as a repeated id.
    ~CountedElement() { destroyed.push_back(id); }
};

class ElementArrayTest : public ::testing::Test {
protected:
    // The statics outlive each test; without this reset the ids would not begin at 0 and the
    // literal ids expected below would be wrong.
    void SetUp() override {
        CountedElement::made = 0;
        CountedElement::destroyed.clear();
    }
};

TEST_F(ElementArrayTest, ShrinkingKeepsTheFirstElementsAndDestroysTheRestFromTheEnd) {
    CFcsElementArray<CountedElement> list;
    ASSERT_TRUE(list.SetSize(5));
    // The addresses are taken before the shrink, so the comparison below proves that the kept
    // elements stay where they are instead of being copied.
    std::vector<CountedElement*> kept{list.GetAt(0), list.GetAt(1), list.GetAt(2)};
    EXPECT_TRUE(list.SetSize(3));
    EXPECT_EQ(CountedElement::destroyed, (std::vector<int>{4, 3}));
    EXPECT_EQ(list.GetCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetAt(i), kept[static_cast<std::size_t>(i)]);
        EXPECT_EQ(list.GetAt(i)->id, i);
    }
    EXPECT_TRUE(list.SetSize(4)); // growing appends new elements only
    // Ids 0 to 4 went to the first five elements, so the one appended now gets 5; an id of 3 or 4
    // would mean an old element had come back.
    EXPECT_EQ(list.GetAt(3)->id, 5);
    EXPECT_TRUE(list.SetSize(0));
    // Emptying destroys the remaining 0, 1, 2, 5 from front to back, unlike the partial shrink,
    // which went 4, 3.
    EXPECT_EQ(CountedElement::destroyed, (std::vector<int>{4, 3, 0, 1, 2, 5}));
}

TEST_F(ElementArrayTest, RefusedCountsAndIndicesChangeNothing) {
    CFcsElementArray<CountedElement> list;
    EXPECT_TRUE(list.SetSize(0)) << "an empty list may be emptied";
    ASSERT_TRUE(list.SetSize(2));
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // literal, and the braced list needs one common type.
    for (const std::int32_t count : {-1, -2147483647 - 1, kFcsMaxElementCount + 1, 2147483647}) {
        EXPECT_FALSE(list.SetSize(count)) << count;
        EXPECT_EQ(list.GetCount(), 2);
    }
    // Still 2: a refused count must fail before it builds any element.
    EXPECT_EQ(CountedElement::made, 2);
    EXPECT_EQ(list.GetAt(2), nullptr) << "GetAt(count)";
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_TRUE(list.RemoveAt(0)); // later elements move down
    EXPECT_EQ(list.GetAt(0)->id, 1);
}

TEST_F(ElementArrayTest, AListNeverHoldsMoreThanTheLargestCount) {
    CFcsElementArray<CountedElement> list;
    ASSERT_TRUE(list.SetSize(kFcsMaxElementCount));
    EXPECT_FALSE(list.Append());
    EXPECT_EQ(list.GetCount(), kFcsMaxElementCount);
}

// The collimator list's block written with `count` elements, in the binary form unless `text`.
std::vector<std::uint8_t> CollimatorBlock(std::int32_t count, bool text) {
    // The count is written as given, with as many entries as it says or none if it is negative. A
    // count above the limit thus comes with all its entries, so its refusal is due to the count
    // and not to missing data.
    CPropertyArchive archive;
    archive.SetTextMode(text);
    archive.SetStoring();
    std::uint32_t version = kFcsBlockVersion;
    EXPECT_TRUE(archive.BeginBlock("Collimators", version));
    EXPECT_TRUE(archive.ExchangeLong("Count", count));
    for (std::int32_t i = 0; i < std::max(count, 0); ++i) {
        CFcsCollimatorEntry entry;
        EXPECT_TRUE(entry.name.Assign("FCS_COLL_VIS"));
        entry.position = 22 + i;
        EXPECT_TRUE(entry.Exchange(archive));
    }
    EXPECT_TRUE(archive.EndBlock());
    return archive.GetBufferCopy();
}

// The list belongs to the caller, so a test can look at what a refused read left in it. The mode
// must match the one the bytes were written in.
bool ReadCollimators(CFcsElementArray<CFcsCollimatorEntry>& list,
                     const std::vector<std::uint8_t>& bytes, bool text) {
    CPropertyArchive archive;
    archive.SetTextMode(text);
    archive.SetLoading();
    EXPECT_TRUE(archive.AttachCopy(bytes.data(), bytes.size()));
    return list.Serialize(archive, "Collimators");
}

TEST_F(ElementArrayTest, ACollimatorBlockReadsItsCountAndRefusesANegativeOrAbsurdOne) {
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        CFcsElementArray<CFcsCollimatorEntry> list;
        ASSERT_TRUE(ReadCollimators(list, CollimatorBlock(2, text), text));
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetAt(1)->name.View(), "FCS_COLL_VIS");
        EXPECT_EQ(list.GetAt(1)->position, 23);

        for (const std::int32_t count : {-1, kFcsMaxElementCount + 1}) {
            EXPECT_FALSE(ReadCollimators(list, CollimatorBlock(count, text), text)) << count;
            EXPECT_EQ(list.GetCount(), 2) << "a refused count leaves the list as it was";
        }
        EXPECT_TRUE(ReadCollimators(list, CollimatorBlock(0, text), text));
        EXPECT_EQ(list.GetCount(), 0);
    }
}

} // namespace
} // namespace ostra
