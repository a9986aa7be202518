// The header window's columns: insertion and removal keep the display order a permutation, reads
// take only the masked fields, and texts read back cut to the buffer.
#include <support-library/controls/header_columns.h>
#include <support-library/interface/header_rows.h>

#include <gtest/gtest.h>

#include <vector>

namespace calivox {
namespace {

using namespace header;

// The mask leaves out HDI_ORDER, so the tests see the position that insertion itself gives.
HdItem named(const std::string& text) {
    HdItem item;
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.text = text;
    item.cxy = 50;
    return item;
}

// Walks display positions and maps each to its column through indexAt, so the result shows screen
// order, not index order.
std::vector<std::string> shown(const HeaderColumns& columns) {
    std::vector<std::string> texts;
    for (int order = 0; order < columns.count(); ++order)
        texts.push_back(columns.column(columns.indexAt(order)).text);
    return texts;
}

TEST(HeaderColumns, InsertionAndRemovalKeepTheDisplayOrderAPermutation) {
    HeaderColumns columns;
    EXPECT_EQ(columns.insert(0, named("A")), 0);
    EXPECT_EQ(columns.insert(5, named("B")), 1) << "beyond the count: at the end";
    EXPECT_EQ(columns.insert(0, named("C")), 0);
    EXPECT_EQ(columns.insert(-1, named("D")), -1);
    EXPECT_EQ(shown(columns), (std::vector<std::string>{"C", "A", "B"}));
    HdItem order;
    order.mask = HDI_ORDER;
    order.iOrder = 99; // clamped to the last position
    // Index 0 is C. Of three columns the last position is 2, so 99 puts C after A and B.
    ASSERT_TRUE(columns.set(0, order));
    EXPECT_EQ(shown(columns), (std::vector<std::string>{"A", "B", "C"}));
    // The reordering changed only the display: by index the columns are still C, A, B, so index 1
    // is A.
    ASSERT_TRUE(columns.remove(1)); // "A"
    EXPECT_EQ(shown(columns), (std::vector<std::string>{"B", "C"}));
    HdItem read;
    read.mask = HDI_ORDER;
    ASSERT_TRUE(columns.get(0, read));
    EXPECT_EQ(read.iOrder, 1) << "C, index 0, shows second";
    // Two columns remain, which makes 2 the first index past the end.
    EXPECT_FALSE(columns.remove(2));
    EXPECT_FALSE(columns.get(-1, read));
}

TEST(HeaderColumns, AReadTakesOnlyTheMaskedFieldsAndCutsTheTextToItsBuffer) {
    HeaderColumns columns;
    HdItem item = named("Wavelength");
    item.mask |= HDI_LPARAM;
    item.lParam = 7;
    ASSERT_EQ(columns.insert(0, item), 0);
    HdItem read;
    read.mask = HDI_TEXT;
    // The buffer length counts the terminating null, so 5 leaves room for four characters.
    read.cchTextMax = 5;
    // A marker that differs from the stored 7, so a read that ignored the mask would show.
    read.lParam = -1;
    ASSERT_TRUE(columns.get(0, read));
    EXPECT_EQ(read.text, "Wave");
    EXPECT_EQ(read.lParam, -1) << "not in the mask";
    // The count is in characters, not bytes: the first two take two bytes each in UTF-8, so four
    // bytes come back.
    EXPECT_EQ(firstCharacters("\xc3\xa4\xc3\xb6x", 2), "\xc3\xa4\xc3\xb6")
        << "never half a character";
}

} // namespace
} // namespace calivox
