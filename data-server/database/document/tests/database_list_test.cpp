// The database list over small image databases: the columns the options show and the layout
// they keep, the rows read from the records (the user by database version, a damaged record that
// hides none after it), and what clicks, keys and double-clicks do to the current row and the
// selection.
#include <data-server/database/document/database_list_input.h>
#include <data-server/database/document/database_list_table.h>

#include <data-server/database/document/tests/database_fixture.h>

#include <platform/database/database.h>

namespace ostra {
namespace {

using DatabaseList = testing::DatabaseFixture;

TableTextSize Measure(const char* text, bool) {
    return {text ? std::int32_t(std::strlen(text)) * 8 : 0, 12};
}

std::vector<std::int32_t> Selected(const CDatabaseDocument& document) {
    std::vector<std::int32_t> rows;
    for (std::int32_t i = 0; i < document.GetRecordCount(); ++i)
        if (document.IsRecordSelected(i))
            rows.push_back(i);
    return rows;
}

TEST_F(DatabaseList, TheDefaultOptionsShowTheUsualColumnsAndTheLayoutIsKept) {
    ListColumnLayout layout = ReadListColumnLayout(m_options.get());
    std::vector<std::int32_t> shown;
    for (std::int32_t c = 0; c < kListColumnCount; ++c)
        if (layout.visible[std::size_t(c)])
            shown.push_back(c);
    // Name, Date / Time, Scan Mode, Pixel Depth, both stack sizes, Scaling, Objective.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 3, 4, 5, 6, 7, 9, 10}));
    for (std::int32_t c = 0; c < kListColumnCount; ++c) {
        EXPECT_EQ(layout.order[std::size_t(c)], c);
        EXPECT_EQ(layout.widths[std::size_t(c)], 100);
    }

    std::swap(layout.order[0], layout.order[3]);
    layout.widths[5] = 2;
    StoreListColumnLayout(*m_options, layout);
    const ListColumnLayout stored = ReadListColumnLayout(m_options.get());
    EXPECT_EQ(stored.order[0], 3);
    EXPECT_EQ(stored.order[3], 0);
    EXPECT_EQ(stored.widths[5], 8) << "no width below 8";

    // An order of twenty columns whose third position shows the twentieth is no order of the
    // list's nineteen: the list takes its own order.
    std::int32_t twenty[20];
    for (std::int32_t i = 0; i < 20; ++i)
        twenty[i] = i;
    std::swap(twenty[2], twenty[19]);
    ASSERT_TRUE(m_options->SetColumnOrder(twenty, 20));
    EXPECT_EQ(ReadListColumnLayout(m_options.get()).order[2], 2);
}

TEST_F(DatabaseList, TheUserColumnShowsFromVersionTwoPointFour) {
    const std::string path = MakeDatabase("Images.mdb", {1});
    {
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db->execute("UPDATE [Recordings] SET [User] = 'lab user'"));
    }
    for (const auto& [minor, user] : {std::pair{4, "lab user"}, std::pair{3, ""}}) {
        {
            auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
            ASSERT_TRUE(db->execute("UPDATE [Version] SET [Version Minor] = ?", {minor}));
        }
        const auto document = Open(path);
        ListRow row;
        ASSERT_TRUE(ReadListRow(*document, 0, row));
        EXPECT_EQ(row[0], "rec 1");
        EXPECT_EQ(row[18], user) << "version 2." << minor;
        EXPECT_EQ(row[17], "%DatabasePath%\\IMAGES\\rec1.kyr") << "the stored name as it is";
        m_session.documents.clear();
    }
}

TEST_F(DatabaseList, ARecordWithoutInformationHidesNoneAfterIt) {
    const std::string path = MakeDatabase("Images.mdb", {1, 2, 3});
    const auto document = Open(path);
    {
        // Another program takes the second record while the window shows it.
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db->execute("DELETE FROM [Recordings] WHERE [IDRecording] = 2"));
    }
    CDatabaseListTable table(*document);
    ASSERT_TRUE(table.Fill());
    ASSERT_EQ(table.DataRowCount(), 3);
    EXPECT_EQ(table.GetCell(3, 2), nullptr) << "the damaged record has no information texts";
    EXPECT_STREQ(table.GetCell(0, 3), "rec 3") << "the record after it is shown";
    EXPECT_NE(table.GetCell(3, 3), nullptr);
    EXPECT_EQ(table.RowIds(), (std::vector<std::int32_t>{1, -1, 3}));
}

class DatabaseListInput : public DatabaseList {
protected:
    void SetUp() override {
        DatabaseList::SetUp();
        document = Open(MakeDatabase("Images.mdb", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        ASSERT_TRUE(document->OnCommand(DatabaseCommand::kTable));
        table = std::make_unique<CDatabaseListTable>(*document);
        ASSERT_TRUE(table->Fill());
        table->BuildColumns(ReadListColumnLayout(m_options.get()), Measure);
        // A header of 20 and rows of 13: four full rows, every column in the width.
        (void)table->LayOutClient(3000, 20 + 4 * 13, 16, 16);
        input = std::make_unique<CDatabaseListInput>(*table);
    }
    // The client y of a data row shown.
    std::int32_t RowY(std::int32_t row) const { return 20 + (row - table->FirstRow()) * 13 + 5; }
    void Click(std::int32_t row, ListModifiers keys = {}) {
        input->Press(30, RowY(row), keys, false);
        input->Release(30, RowY(row), keys);
    }

    std::unique_ptr<CDatabaseDocument> document;
    std::unique_ptr<CDatabaseListTable> table;
    std::unique_ptr<CDatabaseListInput> input;
};

TEST_F(DatabaseListInput, AddModeSelectsRowsOneByOneWithoutClearing) {
    const ListModifiers shift{true, false};
    EXPECT_TRUE(input->Key(ListKey::F8, shift));
    EXPECT_TRUE(input->InAddMode());
    for (ListKey key :
         {ListKey::Down, ListKey::Space, ListKey::Down, ListKey::Down, ListKey::Space})
        EXPECT_TRUE(input->Key(key, {}));
    // Entering add mode took the current row; the two spaces the rows they were pressed on.
    EXPECT_EQ(Selected(*document), (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_EQ(document->GetCurrentId(), 4);
    EXPECT_TRUE(input->Key(ListKey::Space, {}));
    EXPECT_EQ(Selected(*document), (std::vector<std::int32_t>{0, 1}));
    EXPECT_FALSE(input->Key(ListKey::F8, {})) << "F8 without Shift is not the list's";
}

TEST_F(DatabaseListInput, ClicksSelectPlainlyWithShiftAndWithCtrl) {
    Click(1);
    EXPECT_EQ(Selected(*document), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(document->GetCurrentId(), 2);
    Click(3, {true, false});
    EXPECT_EQ(Selected(*document), (std::vector<std::int32_t>{1, 2, 3})) << "a Shift range";
    Click(0, {false, true});
    EXPECT_EQ(Selected(*document), (std::vector<std::int32_t>{0, 1, 2, 3})) << "Ctrl adds";
    Click(0, {false, true});
    EXPECT_EQ(Selected(*document), (std::vector<std::int32_t>{1, 2, 3})) << "and takes away";

    // A press on a selected row does nothing until the release, which then decides.
    input->Press(30, RowY(2), {}, false);
    EXPECT_EQ(Selected(*document), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(input->PressedOnSelected());
    input->Release(30, RowY(2), {});
    EXPECT_EQ(Selected(*document), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(document->GetCurrentId(), 3);
}

TEST_F(DatabaseListInput, KeysMoveTheCurrentRowAndScrollSideways) {
    const ListModifiers ctrl{false, true};
    const struct {
        ListKey key;
        ListModifiers keys;
        std::int32_t current;
        std::int32_t offset;
    } steps[] = {
        {ListKey::PageDown, {}, 4, 0}, {ListKey::PageDown, {}, 8, 0}, {ListKey::PageDown, {}, 9, 0},
        {ListKey::PageUp, {}, 5, 0},   {ListKey::Home, ctrl, 0, 0},   {ListKey::End, ctrl, 9, 0},
        {ListKey::Right, {}, 9, 10},   {ListKey::Right, {}, 9, 20},   {ListKey::Left, {}, 9, 10},
        {ListKey::Home, {}, 9, 0},     {ListKey::Up, {}, 8, 0},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(input->Key(step.key, step.keys));
        EXPECT_EQ(table->CurrentRow(), step.current);
        EXPECT_EQ(table->HorizontalOffset(), step.offset);
        EXPECT_EQ(document->GetCurrentIndex(), step.current);
    }
    EXPECT_GE(table->FirstRow(), 5) << "the current row stays in view";
    EXPECT_EQ(Selected(*document), std::vector<std::int32_t>{})
        << "moves without Shift select none";
}

TEST_F(DatabaseListInput, ADoubleClickLoadsTheRowsRecording) {
    input->DoubleClick(30, RowY(2), {});
    EXPECT_EQ(m_session.loaded, std::vector<std::int32_t>{3});
    EXPECT_EQ(document->GetCurrentId(), 3);
    input->DoubleClick(30, RowY(1), {false, true});
    EXPECT_EQ(m_session.loaded.size(), 1u) << "not with Ctrl";
}

} // namespace
} // namespace ostra
