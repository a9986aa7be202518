// Editing a wheel on the start form: showing a mode and a wheel, the two lists of a row in step,
// Store into the records the rows were read from (in one transaction), the favourite-list
// editor's removals at activation, on fixture databases with the real set-up.
#include <tools/filter/tests/filter_fixture.h>

#include <tools/filter/wheel_setup.h>

namespace filterdb::testing {
namespace {

// Rows are numbered across the modes, kRowsPerMode (8) apart: mode 0 begins at row 0, mode 1 at
// row 8 and mode 2 at row 16. Tests work the form's handlers and then check the view, the lists
// behind it, or the database file read back by Records and Dump.
class Editing : public SetUpFixture {
protected:
    // Hides the fixture's Start to add the check that start-up showed no message, so later message
    // counts begin at zero. The text after << is evaluated only when the check fails, so front()
    // is not called on an empty list.
    FilterControlPresenter& Start(const FixtureRows& rows, const std::string& commandLine = "/S") {
        FilterControlPresenter& form = SetUpFixture::Start(rows, commandLine);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
        return form;
    }
    // The scanning system: two emission wheels, a stand wheel, the main splitter wheel.
    static FixtureRows System() {
        FixtureRows rows;
        rows.wheels = {{"EF1", {}}, {"EF2", {}}, {"FW1", {}}, {"HT", {}}};
        rows.placements = {{"EF1", 1, "BP 505"}, {"EF1", 2, "LP 560"}, {"EF1", 3, "None"},
                           {"EF2", 1, "LP 650"}, {"EF2", 2, "None"},   {"FW1", 1, "Refl 1"},
                           {"FW1", 2, "None"},   {"HT", 1, "HFT 488"}, {"HT", 2, "HFT 543"}};
        rows.catalogue = {{"None", "NF", ""},         {"BP 505", "BP", "3001"},
                          {"LP 560", "LP", "3003"},   {"LP 650", "LP", "3004"},
                          {"Refl 1", "BP", "6001"},   {"Cube A", "FW1", "7001"},
                          {"HFT 488", "HFT", "1001"}, {"HFT 543", "HFT", "1002"}};
        return rows;
    }
    // Rows of the wheel in table order: (position, filter).
    std::vector<std::pair<int, Text>> Records(const std::string& wheel) const {
        // A separate read-only connection sees committed data only, so a Store that left its
        // transaction open would not pass. The order is by rowid, not by position, because one
        // test records the positions out of order.
        auto db = platform::Database::open(Database(), platform::OpenMode::ReadOnly);
        auto rows = db->query("SELECT [Position], [ID Potential] FROM [Available FilterPlacement] "
                              "WHERE [ID Available] = ? ORDER BY rowid",
                              {wheel});
        std::vector<std::pair<int, Text>> out;
        for (const auto& row : *rows)
            out.emplace_back(*row[0].toLong(), row[1].isNull() ? Text() : Text(*row[1].toText()));
        return out;
    }
    // The whole database as SQL text, so a comparison also notices a change in a table the test
    // does not name.
    std::string Dump() const { return Python(Database(), "'\\n'.join(c.iterdump())"); }
    static int Index(const PositionRow& row, const std::string& text) {
        return SelectComboTextIndex(row.filter.items, text);
    }
};

TEST_F(Editing, AWheelShowsItsStoredPositionsWithNameAndCodeInStep) {
    FilterControlPresenter& form = Start(System());
    const FilterControlView& view = form.View();
    // EF1: three positions, rows 4 to 8 hidden.
    for (int r = 0; r < kRowsPerMode; ++r)
        EXPECT_EQ(view.rows[static_cast<std::size_t>(r)].visible, r < 3) << r;
    EXPECT_EQ(view.rows[0].filter.Text(), "BP 505");
    EXPECT_EQ(view.rows[0].code.Text(), "3001");
    EXPECT_EQ(view.rows[2].filter.Text(), "None");
    EXPECT_TRUE(view.rows[0].filter.enabled);

    // The list is None, BP 505, LP 560, LP 650, Refl 1, with the codes in the same order. Choosing
    // a name moves the code box to the same index, and choosing code entry 1 moves the name box to
    // BP 505.
    form.FilterChosen(1, Index(view.rows[1], "LP 650"));
    EXPECT_EQ(view.rows[1].code.Text(), "3004");
    form.CodeChosen(1, 1);
    EXPECT_EQ(view.rows[1].filter.Text(), "BP 505");

    form.SelectorClicked(1);
    EXPECT_EQ(view.rows[0].filter.Text(), "LP 650");
    EXPECT_FALSE(view.rows[2].visible);
    EXPECT_EQ(form.Module().CurrentSelector[0], 1);
    EXPECT_TRUE(view.cmdNr[1].value);
    EXPECT_FALSE(view.cmdNr[0].value);
}

TEST_F(Editing, ShowingTheShownModeAgainOnlyUnloadsTheNewFilterForm) {
    FilterControlPresenter& form = Start(System());
    // The choice is not stored: the record still says BP 505, so a refill of the rows would show
    // by the text changing back.
    form.FilterChosen(0, Index(form.View().rows[0], "LP 650"));
    const std::string before = form.View().rows[0].filter.Text();
    form.ModeClicked(0);
    EXPECT_EQ(host.newFiltersUnloads, 1);
    EXPECT_EQ(form.View().rows[0].filter.Text(), before) << "the rows were not refilled";

    form.ModeClicked(2);
    EXPECT_EQ(host.newFiltersUnloads, 2);
    EXPECT_EQ(form.ActMode(), 2);
    EXPECT_TRUE(form.View().modeFrame[2].visible);
    EXPECT_FALSE(form.View().modeFrame[0].visible);
    EXPECT_EQ(form.View().rows[16].filter.Text(), "HFT 488");
}

TEST_F(Editing, StoreWritesTheStoredPositionsOfTheSelectedWheelOnly) {
    FilterControlPresenter& form = Start(System());
    const std::string before = Dump();
    form.FilterChosen(2, Index(form.View().rows[2], "LP 650"));
    form.StoreClicked(0);
    EXPECT_EQ(Records("EF1"),
              (std::vector<std::pair<int, Text>>{{1, "BP 505"}, {2, "LP 560"}, {3, "LP 650"}}));

    // The beam-splitter frame stores its selected wheel and changes nothing else.
    const std::string afterEmission = Dump();
    EXPECT_NE(afterEmission, before);
    form.ModeClicked(2);
    // Row 17 is 2 * 8 + 1, so this is position 2 of HT.
    form.FilterChosen(17, Index(form.View().rows[17], "HFT 488"));
    form.StoreClicked(2);
    const std::string afterSplitter = Dump();
    EXPECT_EQ(Records("HT"), (std::vector<std::pair<int, Text>>{{1, "HFT 488"}, {2, "HFT 488"}}));
    std::string expected = afterEmission;
    // The expected dump is the dump after the first Store with this one value exchanged, so any
    // second difference fails. The ASSERT comes before replace because a position of npos would
    // make it throw out_of_range.
    const std::string from = "'HT',2,'HFT 543'";
    ASSERT_NE(expected.find(from), std::string::npos) << expected;
    expected.replace(expected.find(from), from.size(), "'HT',2,'HFT 488'");
    EXPECT_EQ(afterSplitter, expected);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Editing, EachRowGoesBackToTheRecordItWasReadFrom) {
    // Position 2 is recorded before position 1, so row 0 belongs to position 2 and row 1 to
    // position 1. A Store that took row + 1 as the position would write LP 650 to position 2
    // instead.
    FixtureRows rows = System();
    rows.placements = {{"EF1", 2, "LP 560"},
                       {"EF1", 1, "BP 505"},
                       {"EF1", 3, "None"},
                       {"FW1", 1, "Refl 1"},
                       {"HT", 1, "HFT 488"}};
    FilterControlPresenter& form = Start(rows);
    EXPECT_EQ(form.View().rows[0].filter.Text(), "LP 560") << "table order";
    form.FilterChosen(1, Index(form.View().rows[1], "LP 650"));
    form.StoreClicked(0);
    EXPECT_EQ(Records("EF1"),
              (std::vector<std::pair<int, Text>>{{2, "LP 560"}, {1, "LP 650"}, {3, "None"}}));
}

TEST_F(Editing, ARowKeepsAStoredFilterItsListLacksUntilAPersonChooses) {
    FilterControlPresenter& form = Start(System());
    // "Refl 1" is a band pass on the stand's first wheel, whose list offers "FW1" cubes only.
    form.ModeClicked(1);
    const FilterControlView& view = form.View();
    // The box shows "None" because the list has no entry for the stored filter. A Store without a
    // choice must therefore not write what the box shows, or Refl 1 would be lost.
    EXPECT_EQ(view.rows[8].filter.Text(), "None");
    EXPECT_TRUE(view.rows[8].visible);
    form.StoreClicked(1);
    EXPECT_EQ(Records("FW1"), (std::vector<std::pair<int, Text>>{{1, "Refl 1"}, {2, "None"}}));
    // Choosing the entry shown is a choice.
    form.FilterChosen(8, 0);
    // Entry 0 was already displayed, so the text does not change, yet the row now counts as chosen
    // and the Store replaces Refl 1 by "None".
    form.StoreClicked(1);
    EXPECT_EQ(Records("FW1"), (std::vector<std::pair<int, Text>>{{1, "None"}, {2, "None"}}));
}

TEST_F(Editing, ALockedDatabaseKeepsTheChoicesForAnotherStore) {
    FilterControlPresenter& form = Start(System());
    form.Module().Database().setBusyTimeout(100);
    form.FilterChosen(0, Index(form.View().rows[0], "LP 650"));
    auto other = platform::Database::open(Database(), platform::OpenMode::ReadWrite);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other->execute("BEGIN EXCLUSIVE").ok());
    const std::string before = ReadFile(Database());

    form.StoreClicked(0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("The wheel was not stored (error 32"), std::string::npos)
        << host.messages[0].text;
    EXPECT_FALSE(host.ended.has_value());
    EXPECT_EQ(ReadFile(Database()), before);
    EXPECT_EQ(form.View().rows[0].filter.Text(), "LP 650");
    // The lists keep the stored filter while the row shows the choice. They take over LP 650 only
    // once a Store has succeeded, as the last check shows.
    EXPECT_EQ((*form.Lists().PlacedIDs[0])[0].id, "BP 505");

    ASSERT_TRUE(other->execute("ROLLBACK").ok());
    // No choice is repeated here: the failed Store must have left the one in row 0 pending.
    form.StoreClicked(0);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(Records("EF1")[0].second, "LP 650");
    EXPECT_EQ((*form.Lists().PlacedIDs[0])[0].id, "LP 650");
}

TEST_F(Editing, ActivationDropsRemovedFavouritesFromTheEditorsList) {
    FixtureRows rows = System();
    FilterControlPresenter& form = Start(rows, "");
    // User mode: offered are the favourites, here "None" and the placed filters.
    ASSERT_EQ(form.Module().Offered(1).ids,
              (std::vector<std::string>{"None", "BP 505", "LP 560", "LP 650", "Refl 1"}));
    // The handler plays the editor and runs on each of the next two EditClicked calls, so the
    // removals are set anew each time. "Nowhere" is in no list and has to be passed over.
    host.onSalesFilters = [&] { form.Module().RemovedFavourites = {"LP 560", "Nowhere"}; };
    form.EditClicked(1); // the stand frame's editor; its current selector 5 has list 3
    EXPECT_EQ(form.Module().Offered(1).ids.size(), 5u);
    form.ModeClicked(0);
    // Selector 0 uses list 1, which does hold LP 560, so now the entry goes: five become four, in
    // the codes as well as the names, because both boxes share one index.
    form.EditClicked(0);
    EXPECT_EQ(host.salesFilters, 2);
    EXPECT_EQ(form.Module().EditMode, 0);
    EXPECT_EQ(form.Module().Offered(1).ids,
              (std::vector<std::string>{"None", "BP 505", "LP 650", "Refl 1"}));
    EXPECT_EQ(form.Module().Offered(1).codes.size(), 4u);
    EXPECT_TRUE(form.Module().RemovedFavourites.empty());
    // The wheel is shown again from the shortened list.
    EXPECT_EQ(form.View().rows[1].filter.Text(), "None") << "LP 560 is no longer offered";

    // For the selectors 13 to 17 the lists keep the filter.
    rows.wheels.emplace_back("FCS_EF1", std::nullopt);
    // FCS_EF1 binds selector 15. LP 650 stands in list 1, so a removal made for this selector by
    // mistake would show there.
    rows.placements.emplace_back("FCS_EF1", 1, "LP 650");
    FilterControlPresenter& again = Start(rows, "/S");
    again.SelectorClicked(15);
    ASSERT_EQ(again.Module().CurrentSelector[0], 15);
    host.onSalesFilters = [&] { again.Module().RemovedFavourites = {"LP 650"}; };
    again.EditClicked(0);
    EXPECT_EQ(again.Module().Offered(1).ids,
              (std::vector<std::string>{"None", "BP 505", "LP 560", "LP 650", "Refl 1"}));
}

TEST_F(Editing, ExcelFileReadsEverythingAgainAndShowsTheCurrentWheel) {
    FilterControlPresenter& form = Start(System());
    // The handler changes the file over another connection while the form still holds what it read
    // at the start. LP 650 can reach the row and PlacedIDs only if FileClicked reads the tables
    // again after the handler returns.
    host.onFormExcel = [&] {
        auto db = platform::Database::open(Database(), platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db->execute("UPDATE [Available FilterPlacement] SET [ID Potential] = 'LP 650' "
                                "WHERE [ID Available] = 'EF1' AND [Position] = 1")
                        .ok());
    };
    form.FileClicked();
    EXPECT_EQ(host.formExcel, 1);
    EXPECT_EQ(form.View().rows[0].filter.Text(), "LP 650");
    EXPECT_EQ((*form.Lists().PlacedIDs[0])[0].id, "LP 650");
}

} // namespace
} // namespace filterdb::testing
