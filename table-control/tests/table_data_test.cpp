// The table's data store: line order, capacity blocks, list entries and selection, the selected
// and active lines, and the limits that keep a field from taking more than it can hold.
#include "table-control/table_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

using platform::E_FAIL;
using platform::E_INVALIDARG;
using platform::S_OK;

struct NoticeCounter final : ITableDataObserver {
    int inserted = 0;
    int deleted = 0;
    int cleared = 0;
    int refreshed = 0;
    HResult AfterLineInserted(int, int) override {
        ++inserted;
        return S_OK;
    }
    HResult AfterLineDeleted(int, int) override {
        ++deleted;
        return S_OK;
    }
    HResult AfterAllLinesDeleted() override {
        ++cleared;
        return S_OK;
    }
    void RefreshField(int, int) override { ++refreshed; }
};

class TableDataTest : public testing::Test {
protected:
    void SetUp() override {
        store.SetObserver(&notices);
        ASSERT_EQ(store.SetColumns(2), S_OK);
    }
    HResult Insert(int index, const std::string& first) {
        const std::string texts[2] = {first, "b"};
        return store.InsertLine(index, texts, 2);
    }
    std::string TextOf(int line, int column = 0) const {
        std::optional<std::string_view> text;
        EXPECT_EQ(store.GetFieldText(line, column, &text), S_OK);
        return text ? std::string(*text) : std::string("<none>");
    }

    NoticeCounter notices;
    CTableData store;
};

TEST_F(TableDataTest, InsertsInOrderAndRefusesIndicesPastTheEnd) {
    ASSERT_EQ(Insert(0, "one"), S_OK);
    ASSERT_EQ(Insert(1, "three"), S_OK); // index = used lines appends
    ASSERT_EQ(Insert(1, "two"), S_OK);
    EXPECT_EQ(Insert(4, "far"), E_INVALIDARG); // used lines + 1
    EXPECT_EQ(Insert(-1, "neg"), E_INVALIDARG);
    const std::string one[1] = {"x"};
    EXPECT_EQ(store.InsertLine(0, one, 1), E_INVALIDARG); // count differs from the columns
    EXPECT_EQ(store.InsertLine(0, nullptr, 2), E_INVALIDARG);
    ASSERT_EQ(store.UsedLines(), 3);
    EXPECT_EQ(TextOf(0), "one");
    EXPECT_EQ(TextOf(1), "two");
    EXPECT_EQ(TextOf(2), "three");
    EXPECT_EQ(notices.inserted, 3);
}

TEST_F(TableDataTest, TheSelectedLineFollowsDeletionsAndInsertions) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Insert(i, std::to_string(i)), S_OK);
    }
    store.SetSelectedLine(3);
    store.SetActiveLine(3);
    ASSERT_EQ(store.DeleteLine(1), S_OK); // above it: it moves up
    EXPECT_EQ(store.SelectedLine(), 2);
    EXPECT_EQ(store.ActiveLine(), 2);
    ASSERT_EQ(Insert(2, "new"), S_OK); // at it: it moves down
    EXPECT_EQ(store.SelectedLine(), 3);
    ASSERT_EQ(store.DeleteLine(4), S_OK); // below it: it stays
    EXPECT_EQ(store.SelectedLine(), 3);
    ASSERT_EQ(store.DeleteLine(3), S_OK); // the selected line itself
    EXPECT_EQ(store.SelectedLine(), -1);
    EXPECT_EQ(store.ActiveLine(), -1);
}

TEST_F(TableDataTest, CapacityGrowsAndShrinksInBlocksOf256) {
    EXPECT_EQ(store.Capacity(), 256);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(Insert(i, "x"), S_OK);
    }
    EXPECT_EQ(store.Capacity(), 256);
    ASSERT_EQ(Insert(0, "257th"), S_OK);
    EXPECT_EQ(store.Capacity(), 512);
    while (store.UsedLines() > 206) {
        ASSERT_EQ(store.DeleteLine(0), S_OK);
    }
    EXPECT_EQ(store.Capacity(), 512) << "206 used lines keep the second block";
    ASSERT_EQ(store.DeleteLine(0), S_OK);
    EXPECT_EQ(store.Capacity(), 256);
    EXPECT_EQ(TextOf(204), "x");
    ASSERT_EQ(store.DeleteAllLines(), S_OK);
    EXPECT_EQ(store.Capacity(), 256);
    EXPECT_EQ(store.UsedLines(), 0);
}

TEST_F(TableDataTest, ListEntriesSelectionAndText) {
    ASSERT_EQ(Insert(0, "start"), S_OK);
    for (const char* entry : {"red", "green", "red"}) {
        const std::string text = entry;
        ASSERT_EQ(store.AddListEntry(0, 0, &text), S_OK);
    }
    // Setting the text to an entry selects the first equal one.
    const std::string red = "red";
    ASSERT_EQ(store.SetFieldText(0, 0, &red, true), S_OK);
    EXPECT_EQ(store.Field(0, 0)->selection, 0);
    EXPECT_EQ(notices.refreshed, 1);
    // Selecting the second "red" makes it the text, which gives the selection to the first.
    ASSERT_EQ(store.SetSelection(0, 0, 1), S_OK);
    EXPECT_EQ(TextOf(0), "green");
    ASSERT_EQ(store.SetSelection(0, 0, 2), S_OK);
    EXPECT_EQ(store.Field(0, 0)->selection, 0);
    // Out of the list: E_FAIL, nothing changes; outside the lines: E_INVALIDARG.
    EXPECT_EQ(store.SetSelection(0, 0, -1), E_FAIL);
    EXPECT_EQ(store.SetSelection(0, 0, 3), E_FAIL);
    EXPECT_EQ(store.Field(0, 0)->selection, 0);
    EXPECT_EQ(TextOf(0), "red");
    EXPECT_EQ(store.SetSelection(1, 0, 0), E_INVALIDARG);
    ASSERT_EQ(store.DeleteListEntry(0, 0, 0), S_OK);
    EXPECT_EQ(store.Field(0, 0)->entries, (std::vector<std::string>{"green", "red"}));
    EXPECT_EQ(store.Field(0, 0)->nextEntrySlot, 2);
    EXPECT_EQ(store.DeleteListEntry(0, 0, 2), E_INVALIDARG);
}

TEST_F(TableDataTest, ALineInsertedWhereOneWasDeletedStartsFresh) {
    ASSERT_EQ(Insert(0, "a"), S_OK);
    const std::string entry = "e";
    ASSERT_EQ(store.AddListEntry(0, 1, &entry), S_OK);
    ASSERT_EQ(store.SetSelection(0, 1, 0), S_OK);
    ASSERT_EQ(store.SetEnabled(0, 1, false), S_OK);
    ASSERT_EQ(store.SetList(0, 1, true), S_OK);
    ASSERT_EQ(store.DeleteLine(0), S_OK);
    ASSERT_EQ(Insert(0, "again"), S_OK);
    const TableField* field = store.Field(0, 1);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->entries.empty());
    EXPECT_EQ(field->selection, -1);
    EXPECT_TRUE(field->enabled);
    EXPECT_FALSE(field->list);
}

TEST_F(TableDataTest, EmptyStoreAndIndicesOutside) {
    EXPECT_EQ(store.DeleteLine(0), E_INVALIDARG);
    const std::string text = "t";
    EXPECT_EQ(store.SetFieldText(0, 0, &text, false), E_INVALIDARG);
    std::span<const std::string* const> row;
    EXPECT_EQ(store.GetRowTexts(0, 2, &row), E_INVALIDARG);
    ASSERT_EQ(Insert(0, "a"), S_OK);
    EXPECT_EQ(store.SetFieldText(0, 2, &text, false), E_INVALIDARG);
    EXPECT_EQ(store.SetFieldText(0, 0, nullptr, false), E_INVALIDARG);
    ASSERT_EQ(store.GetRowTexts(0, 2, &row), S_OK);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(*row[0], "a");
    EXPECT_EQ(store.GetRowTexts(0, 3, &row), E_INVALIDARG);
}

TEST_F(TableDataTest, SettingTheSameColumnsKeepsTheLinesAnotherCountDropsThem) {
    ASSERT_EQ(Insert(0, "a"), S_OK);
    ASSERT_EQ(store.SetColumns(2), S_OK);
    EXPECT_EQ(store.UsedLines(), 1);
    ASSERT_EQ(store.SetColumns(3), S_OK);
    EXPECT_EQ(store.UsedLines(), 0);
    EXPECT_EQ(store.Columns(), 3);
}

// A text or a list the store cannot hold is refused whole, never cut or overrun.
TEST_F(TableDataTest, TextsAndListsBeyondTheLimitsAreRefusedAndNothingChanges) {
    ASSERT_EQ(Insert(0, "kept"), S_OK);
    const std::string tooLong(CTableData::kMaxTextLength + 1, 'x');
    EXPECT_EQ(store.SetFieldText(0, 0, &tooLong, false), E_INVALIDARG);
    EXPECT_EQ(TextOf(0), "kept");
    const std::string longLine[2] = {tooLong, "b"};
    EXPECT_EQ(store.InsertLine(1, longLine, 2), E_INVALIDARG);
    EXPECT_EQ(store.UsedLines(), 1);
    const std::string longest(CTableData::kMaxTextLength, 'y');
    EXPECT_EQ(store.SetFieldText(0, 0, &longest, false), S_OK);

    const std::string longEntry(CTableData::kMaxEntryLength + 1, 'e');
    EXPECT_EQ(store.AddListEntry(0, 1, &longEntry), E_INVALIDARG);
    const std::string entry = "entry";
    for (int i = 0; i < CTableData::kMaxEntries; ++i) {
        ASSERT_EQ(store.AddListEntry(0, 1, &entry), S_OK);
    }
    EXPECT_EQ(store.AddListEntry(0, 1, &entry), E_INVALIDARG);
    EXPECT_EQ(store.Field(0, 1)->entries.size(), static_cast<std::size_t>(CTableData::kMaxEntries));
}

} // namespace
} // namespace tabulon
