// The new-filter form: the check's messages, Apply, Store at Close in one transaction (also
// against a locked file), the types of each mode, Remove, showing a listed filter, the boxes'
// rules and the upgrade of an old catalogue; Python's sqlite3 reads what was written.
#include <tools/filter/tests/favourites_fixture.h>

#include <thread>

namespace filterdb::testing {
namespace {

using Items = std::vector<std::string>;

// Drives the new-filter form on one database per test. Show opens the form, Apply fills the boxes
// and adds a pending entry, CloseClicked writes the pending entries, and Stored reads them back
// through Python. The members newHost, sales and tool, which the tests inspect for messages and
// refreshed lists, are inherited from the fixture.
class NewFilters : public FavouritesFixture {
protected:
    // This name hides the inherited Rows that runs a query, so the tests have to write
    // FavouritesFixture::Rows for that one.
    static FixtureRows Rows() {
        FixtureRows rows;
        rows.wheels = {{"EF1", {}}};
        // "Placed own" is on a wheel because the test of Remove needs a customer filter that may
        // not be deleted.
        rows.placements = {{"EF1", 1, "BP 505"}, {"EF1", 2, "Placed own"}};
        rows.catalogue = {{"None", "NF", ""},
                          {"BP 505", "BP", "3001"},
                          {"LP 560", "LP", "3003"},
                          {"HFT 488", "HFT", "1001"},
                          {"Placed own", "BP", "c7"}};
        rows.favourites = {{{"None", " "}, {"BP 505", "BP"}}};
        return rows;
    }
    // The fixture with "Placed own" a customer filter on EF1 and "Own KP" one whose summary,
    // wavelengths and producer are Null.
    fs::path Database() {
        // True is stored as -1 in [Customer Added], and the expected rows of Stored show the same
        // value.
        const fs::path path = Catalogue(Rows());
        Sql(path, "UPDATE [Potential Filters] SET [Customer Added] = -1, [Producer] = 'Lab Optics' "
                  "WHERE [ID Potential] = 'Placed own'");
        // The columns left out become Null. This is the sixth catalogue row after the five of
        // Rows(), and Stored relies on that number.
        Sql(path, "INSERT INTO [Potential Filters] ([ID Potential], [Type], [Halmo Code No], "
                  "[Customer Added]) VALUES ('Own KP', 'KP', 'c8', -1)");
        return path;
    }
    // Opens the favourites and then a new-filter form for the given mode and selector. The default
    // "/S" is maintenance mode, where the start form's lists take new filters directly; "" is user
    // mode.
    NewFiltersPresenter& Show(int editMode, int selector, const std::string& commandLine = "/S") {
        // The database is built once, so what an earlier showing stored is still there in the
        // next. A test that needs another database assigns m_database before its first Show.
        if (!m_database)
            m_database = Database();
        Point(*m_database, editMode, {selector}, commandLine);
        OpenFavourites();
        // Drops the previous form, so references and views obtained from an earlier Show must not
        // be used after this. Calling ShowNewFilters directly shows the same form again instead.
        entry.reset();
        return ShowNewFilters();
    }
    // Types a whole entry and applies it.
    void Apply(NewFiltersPresenter& form, const std::string& name, const std::string& type,
               std::initializer_list<Typed> values) {
        // Code and summary are derived from the name, so entries with different names do not
        // collide in the checks for a new series number or summary.
        Type(form, {{Box::FilterName, name},
                    {Box::Code, "code " + name},
                    {Box::Summary, "summary " + name}});
        // An empty type leaves the offered one alone, as needed for filter cubes, whose type list
        // is disabled.
        if (!type.empty())
            ChooseType(form, type);
        // Values come after the type, because changing the type empties value boxes that the new
        // type does not use.
        Type(form, values);
        form.ApplyClicked();
    }
    std::string Stored() {
        // Rows 1 to 6 are the fixture's own catalogue, so rowid > 6 leaves what the form has
        // stored, in the order it was written. A test that deletes or adds catalogue rows itself
        // has to mind this limit.
        return FavouritesFixture::Rows(
            "SELECT [ID Potential], [Type], [Lower Wavelength], [Center Wavelength], "
            "[Upper Wavelength], [Opaque for], [Customer Added], [Producer] FROM [Potential "
            "Filters] WHERE rowid > 6 ORDER BY rowid");
    }
    // The whole database as SQL text. Comparing two dumps shows a change in any table, not just in
    // those a test thinks of.
    std::string Dump() { return Python(*m_database, "'\\n'.join(c.iterdump())"); }

    std::optional<fs::path> m_database;
};

// Runs each case on a fresh form over the same database. Nothing is closed, so nothing is stored
// and the cases do not influence one another.
TEST_F(NewFilters, TheCheckRefusesWithItsMessagesInOrder) {
    struct Case {
        const char* what;
        int editMode;
        int selector;
        const char* type; // "" keeps the first type offered
        std::vector<Typed> boxes;
        Items messages;
    };
    // Name, code and summary that pass the first checks, so that a case built on them reaches the
    // check of the values.
    const std::vector<Typed> named{
        {Box::FilterName, "Mine"}, {Box::Code, "c1"}, {Box::Summary, "s1"}};
    // Appends to a copy of named, which keeps the shared entries unchanged from case to case.
    auto with = [&named](std::initializer_list<Typed> more) {
        std::vector<Typed> boxes = named;
        boxes.insert(boxes.end(), more.begin(), more.end());
        return boxes;
    };
    // A case with several gaps still lists one message, since the check stops at the first: BP
    // with all three wavelengths empty reports only the lower one. Limits may be equal, as 500,
    // 500, 500 passes. In the case with blanks, "&H200" is hexadecimal for 512, so the upper limit
    // lies above 500.5. The value 4294967296 is 2 to the power of 32 and reports an overflow,
    // whereas "5x0" is no number at all and reports a type mismatch.
    const Case cases[] = {
        {"every box empty", 0, 0, "", {}, {"No Filter Name !"}},
        {"a name only", 0, 0, "", {{Box::FilterName, "Mine"}}, {"No Series Number !"}},
        {"no summary", 0, 0, "", {{Box::FilterName, "Mine"}, {Box::Code, "c1"}}, {"No Summary !"}},
        {"a maker's name",
         0,
         0,
         "",
         {{Box::FilterName, "BP 505"}, {Box::Code, "c1"}, {Box::Summary, "s1"}},
         {"No new Filter Name !"}},
        {"a maker's series number",
         0,
         0,
         "",
         {{Box::FilterName, "Mine"}, {Box::Code, "3003"}, {Box::Summary, "s1"}},
         {"No new Series Number !"}},
        {"a maker's summary",
         0,
         0,
         "",
         {{Box::FilterName, "Mine"}, {Box::Code, "c1"}, {Box::Summary, "About HFT 488"}},
         {"No new Summary !"}},
        {"the name in another case is new",
         0,
         0,
         "BP",
         {{Box::FilterName, "bp 505"},
          {Box::Code, "C9"},
          {Box::Summary, "s1"},
          {Box::Lower, "500"},
          {Box::Center, "500"},
          {Box::Upper, "500"}},
         {}},
        {"BP, no lower", 0, 0, "BP", with({}), {"No Lower Wavelength !"}},
        {"BP, lower 0",
         0,
         0,
         "BP",
         with({{Box::Lower, "0"}}),
         {"No correct value for Lower Wavelength !"}},
        {"BP, no upper",
         0,
         0,
         "BP",
         with({{Box::Lower, "500"}, {Box::Center, "510"}}),
         {"No Upper Wavelength !"}},
        {"BP 500, 490, 520",
         0,
         0,
         "BP",
         with({{Box::Lower, "500"}, {Box::Center, "490"}, {Box::Upper, "520"}}),
         {"Lower Wavelength greater then Center Wavelength !"}},
        {"BP 500, 520, 510",
         0,
         0,
         "BP",
         with({{Box::Lower, "500"}, {Box::Center, "520"}, {Box::Upper, "510"}}),
         {"Center Wavelength greater then Upper Wavelength !"}},
        {"BP 500, 500, 500",
         0,
         0,
         "BP",
         with({{Box::Lower, "500"}, {Box::Center, "500"}, {Box::Upper, "500"}}),
         {}},
        {"BP with blanks and a half",
         0,
         0,
         "BP",
         with({{Box::Lower, " 500 "}, {Box::Center, "500.5"}, {Box::Upper, "&H200"}}),
         {}},
        {"BP 5x0",
         0,
         0,
         "BP",
         with({{Box::Lower, "5x0"}, {Box::Center, "500"}, {Box::Upper, "500"}}),
         {"Wavelength or Opaque value:   Type mismatch"}},
        {"BP beyond 32 bits",
         0,
         0,
         "BP",
         with({{Box::Lower, "4294967296"}, {Box::Center, "500"}, {Box::Upper, "500"}}),
         {"Wavelength or Opaque value:   Overflow"}},
        {"LP, no cut-off", 0, 0, "LP", with({}), {"No Cut Off Wavelength !"}},
        {"LP, cut-off 0",
         0,
         0,
         "LP",
         with({{Box::CutOff, "0"}}),
         {"No correct value for Cut Off Wavelength !"}},
        {"KP, cut-off -5",
         0,
         0,
         "KP",
         with({{Box::CutOff, "-5"}}),
         {"No correct value for Cut Off Wavelength !"}},
        {"NF, every value empty", 0, 4, "NF", with({}), {}},
        {"NF, a text in a value box",
         0,
         4,
         "NF",
         with({{Box::Center, "abc"}}),
         {"Wavelength or Opaque value:   Type mismatch"}},
        {"HFT, no opaque", 2, 9, "HFT", with({}), {"No value for Opaque for !"}},
        {"NT, opaque 0", 2, 9, "NT", with({{Box::Opaque, "0"}}), {"No correct value for Opaque !"}},
        {"NFT, no cut-off", 2, 10, "NFT", with({}), {"No Cut Off Wavelength !"}},
        {"NFT 545", 2, 10, "NFT", with({{Box::CutOff, "545"}}), {}},
        {"a filter cube", 1, 6, "", with({}), {}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to each failure below, which would otherwise name only the
        // line in the loop.
        SCOPED_TRACE(c.what);
        NewFiltersPresenter& form = Show(c.editMode, c.selector);
        // Tests the first character: an empty type keeps what the form offers at the start.
        if (*c.type)
            ChooseType(form, c.type);
        for (const Typed& typed : c.boxes)
            form.BoxTyped(typed.box, typed.text);
        form.ApplyClicked();
        EXPECT_EQ(newHost.messages, c.messages);
        // No expected message means the entry was accepted, which must leave exactly one pending
        // filter; a refusal leaves none.
        EXPECT_EQ(form.PendingFilters().size(), c.messages.empty() ? 1u : 0u);
        // Two rows are the customer filters "Placed own" and "Own KP"; an accepted entry makes the
        // third.
        EXPECT_EQ(form.View().rows.size(), c.messages.empty() ? 3u : 2u);
        EXPECT_TRUE(form.View().reset.enabled);
        // The host outlives the form, so its messages would otherwise be counted in the next case.
        newHost.messages.clear();
    }
}

// A name taken by the catalogue ends the check with one message, as the cases above show with
// their empty value boxes. A name taken by a pending entry is reported as well, but the check then
// goes on to the values.
TEST_F(NewFilters, APendingDuplicateIsRefusedAndTheValuesAreStillChecked) {
    NewFiltersPresenter& form = Show(0, 0);
    Apply(form, "Mine", "BP", {{Box::Lower, "500"}, {Box::Center, "510"}, {Box::Upper, "520"}});
    ASSERT_TRUE(newHost.messages.empty());
    // The name box still holds "Mine" from the first Apply. Code and summary are changed so that
    // only the name collides, and "9x" gives the value check something to report.
    Type(form, {{Box::Code, "other code"}, {Box::Summary, "other summary"}, {Box::Lower, "9x"}});
    form.ApplyClicked();
    EXPECT_EQ(newHost.messages,
              (Items{"No new Filter Name !", "Wavelength or Opaque value:   Type mismatch"}));
    EXPECT_EQ(form.PendingFilters().size(), 1u);
}

TEST_F(NewFilters, CloseStoresThePendingEntriesInApplyOrderWithTheirTypesValues) {
    NewFiltersPresenter& form = Show(0, 0);
    // A long-pass entry has one cut-off, which is stored as its lower limit with 1000 as the
    // upper: 505 becomes 505 to 1000. The KP entry below is the mirror case, where 600 becomes 200
    // to 600.
    Apply(form, "Own LP", "LP", {{Box::CutOff, "505"}});
    // Ticked only after the first Apply, so "Own LP" keeps the maker's name and "Own KP 600" gets
    // the typed producer. This shows that the producer is fixed when an entry is applied, not at
    // Close.
    form.Check1Clicked(true);
    Type(form, {{Box::Producer, "Lab Optics"}});
    Apply(form, "Own KP 600", "KP", {{Box::CutOff, "600"}});
    ASSERT_TRUE(newHost.messages.empty()) << newHost.messages.front();
    EXPECT_EQ(Stored(), "[]") << "nothing before Close";
    form.CloseClicked();
    EXPECT_EQ(Stored(), "[('Own LP', 'LP', 505, None, 1000, None, -1, 'Vebo Halmo Moru GmbH'), "
                        "('Own KP 600', 'KP', 200, None, 600, None, -1, 'Lab Optics')]");
    EXPECT_EQ(newHost.hides, 1);
    // The favourite list and, in maintenance mode, the start form offer them.
    const SalesFiltersView& favourites = sales->View();
    // Only the last two items are compared, since new filters are added behind those already
    // listed.
    EXPECT_EQ(Items(favourites.potential.items.end() - 2, favourites.potential.items.end()),
              (Items{"Own LP", "Own KP 600"}));
    EXPECT_EQ(favourites.obName.items.back(), "summary Own KP 600");
    EXPECT_EQ(tool.PotentialTypes.back(), "KP");
    // The start form's lists are filled directly because Show uses maintenance mode. The ids and
    // the codes are parallel lists, and the codes hold the summaries.
    EXPECT_EQ(tool.Offered(1).ids, (Items{"Own LP", "Own KP 600"}));
    EXPECT_EQ(tool.Offered(1).codes, (Items{"summary Own LP", "summary Own KP 600"}));
    // Its name is a listed filter: Close kept the boxes.
    EXPECT_EQ(form.View().filterName.text, "Own KP 600");

    // Another showing: nothing pending, a second Close writes nothing again.
    ShowNewFilters();
    // The count of one proves that the entries were dropped from the pending list once they had
    // been stored.
    form.CloseClicked();
    EXPECT_EQ(FavouritesFixture::Rows("SELECT count(*) FROM [Potential Filters] WHERE [ID "
                                      "Potential] = 'Own LP'"),
              "[(1,)]");
}

TEST_F(NewFilters, SplittersNeutralFiltersAndCubesStoreTheirFields) {
    NewFiltersPresenter& splitters = Show(2, 10);
    EXPECT_EQ(splitters.View().cmbType.items, Items{"NFT"});
    // An NFT cut-off goes into [Opaque for], not into a wavelength field, so the expected row has
    // 545 there and Null in the three wavelengths.
    Apply(splitters, "Own NFT", "NFT", {{Box::CutOff, "545"}});
    splitters.CloseClicked();
    NewFiltersPresenter& neutral = Show(0, 4);
    EXPECT_EQ(neutral.View().cmbType.items, Items{"NF"});
    // A neutral filter needs no value; the one given is stored in its own field and the others
    // stay Null.
    Apply(neutral, "Own NF", "NF", {{Box::Upper, "12"}});
    neutral.CloseClicked();
    ASSERT_TRUE(newHost.messages.empty()) << newHost.messages.front();
    EXPECT_EQ(Stored(), "[('Own NFT', 'NFT', None, None, None, 545, -1, 'Vebo Halmo Moru GmbH'), "
                        "('Own NF', 'NF', None, None, 12, None, -1, 'Vebo Halmo Moru GmbH')]");
    // Maintenance mode: the lists of the current selectors.
    EXPECT_EQ(tool.Offered(7).ids, Items{"Own NFT"});
    EXPECT_EQ(tool.Offered(2).ids, Items{"Own NF"});

    // The stored cut-off comes back into its box.
    NewFiltersPresenter& again = Show(2, 10);
    const auto& rows = again.View().rows;
    // The row is looked up by name, so the test does not depend on how many customer filters are
    // listed before it.
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [](const auto& row) { return row.first == "Own NFT"; });
    ASSERT_NE(found, rows.end());
    again.RowClicked(static_cast<int>(found - rows.begin()));
    // For this type [Opaque for] is read back into the cut-off box, the reverse of how it was
    // stored.
    EXPECT_EQ(again.View().cutOff.text, "545");
    EXPECT_TRUE(again.View().cutOff.enabled);
    EXPECT_EQ(again.View().code.text, "code Own NFT");
}

TEST_F(NewFilters, AFilterCubeTakesTheTypeOfTheStandWheelShownLast) {
    // Selectors 7 and 8 both lead to FW3, so the type is not simply counted up with the selector.
    for (const auto& [selector, type] : {std::pair{5, "FW1"}, {6, "FW2"}, {7, "FW3"}, {8, "FW3"}}) {
        NewFiltersPresenter& form = Show(1, selector);
        // The type comes from the wheel and cannot be chosen, which is why Apply is called with an
        // empty type below.
        EXPECT_FALSE(form.View().cmbType.enabled);
        EXPECT_EQ(form.View().frame1, "Filter Cubes Stand Description");
        Apply(form, "Cube " + std::to_string(selector), "", {});
        ASSERT_TRUE(newHost.messages.empty()) << newHost.messages.front();
        form.CloseClicked();
        // Searches for the start of the row instead of comparing the whole text, because the cubes
        // of earlier rounds are in the same database.
        EXPECT_NE(Stored().find("('Cube " + std::to_string(selector) + "', '" + type + "'"),
                  std::string::npos)
            << Stored();
    }
    // Maintenance mode: all three stand lists offer a new cube.
    for (int k : {3, 4, 5})
        EXPECT_EQ(tool.Offered(k).ids.size(), 4u) << k;
}

TEST_F(NewFilters, CloseClearsTheBoxesOfANameThatWasNotApplied) {
    // The empty command line selects user mode, which the last expectation depends on.
    NewFiltersPresenter& form = Show(0, 0, "");
    Type(form, {{Box::FilterName, "Typed only"}, {Box::Code, "x"}});
    form.CloseClicked();
    // The name belongs to no listed filter, so Close clears the boxes. After a stored entry they
    // are kept instead.
    EXPECT_EQ(form.View().filterName.text, "");
    EXPECT_EQ(form.View().code.text, "");
    EXPECT_FALSE(form.View().reset.enabled);
    EXPECT_EQ(newHost.hides, 1);
    EXPECT_EQ(Stored(), "[]");
    EXPECT_TRUE(tool.Offered(1).ids.empty()) << "user mode offers through the favourites";
}

TEST_F(NewFilters, ALockedFileKeepsEveryEntryPendingUntilCloseCanStoreThem) {
    NewFiltersPresenter& form = Show(0, 0);
    Apply(form, "Own LP", "LP", {{Box::CutOff, "505"}});
    Apply(form, "Own LP 2", "LP", {{Box::CutOff, "510"}});
    ASSERT_EQ(form.PendingFilters().size(), 2u);
    // Taken after both Apply calls, so it shows that the favourite list grows at Close and not at
    // Apply.
    const std::size_t listed = sales->View().potential.items.size();
    {
        auto other = platform::Database::open(*m_database, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(other.ok());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything. Other
        // connections can still read, but the form's write is refused.
        ASSERT_TRUE(other->execute("BEGIN IMMEDIATE").ok());
        form.CloseClicked();
        ASSERT_EQ(newHost.messages.size(), 1u);
        // rfind with position 0 checks only the beginning of the text, which leaves the wording
        // after the colon free.
        EXPECT_EQ(newHost.messages[0].rfind("The new filters were not stored (error 3260):", 0), 0u)
            << newHost.messages[0];
        EXPECT_EQ(newHost.hides, 0) << "the form stays shown";
        // Both entries must still be pending, because the transaction stores them together or not
        // at all and the next Close has to find the complete list.
        EXPECT_EQ(form.PendingFilters().size(), 2u);
        EXPECT_EQ(sales->View().potential.items.size(), listed);
        EXPECT_TRUE(tool.Offered(1).ids.empty());
        // Releases the lock before the same form tries again.
        ASSERT_TRUE(other->execute("ROLLBACK").ok());
    }
    EXPECT_EQ(Stored(), "[]");
    form.CloseClicked();
    // Each entry appears once and in apply order, so the failed attempt left nothing behind.
    EXPECT_EQ(Stored(), "[('Own LP', 'LP', 505, None, 1000, None, -1, 'Vebo Halmo Moru GmbH'), "
                        "('Own LP 2', 'LP', 510, None, 1000, None, -1, 'Vebo Halmo Moru GmbH')]");
    EXPECT_EQ(newHost.hides, 1);
    EXPECT_EQ(sales->View().potential.items.size(), listed + 2);
}

TEST_F(NewFilters, RemoveRefusesAPlacedFilterAndDeletesOnlyWhatIsStored) {
    const fs::path database = Database();
    m_database = database;
    // Makes "Own KP" a favourite too, so that its removal can be checked in both tables and in the
    // favourite list.
    Sql(database, "INSERT INTO [Favourite Filters] VALUES ('Own KP', 'KP')");
    NewFiltersPresenter& form = Show(0, 0, "");
    ASSERT_EQ(form.View().rows, (std::vector<std::pair<std::string, std::string>>{
                                    {"Placed own", "About Placed own"}, {"Own KP", ""}}));
    EXPECT_EQ(sales->View().salesList.items, (Items{"None", "BP 505", "Own KP"}));
    // Taken once the forms are open, so that writes made while opening them do not count as
    // changes.
    const std::string before = Dump();

    form.ListFocused();
    // Giving the list the focus does not select a row; -1 stands for no current row.
    EXPECT_EQ(form.CurrentRow(), -1);
    form.RemoveClicked(); // no current row: nothing to remove
    form.RowClicked(0);
    form.RemoveClicked();
    // The placement on EF1 protects the filter. The message names it, and the click above without
    // a current row added no message.
    EXPECT_EQ(newHost.messages, Items{"Placed own is in 'Available FilterPlacement' !"});
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(form.View().rows.size(), 2u);

    Apply(form, "Pending LP", "LP", {{Box::CutOff, "600"}});
    // The pending entry is listed after the two stored filters and so has index 2.
    form.RowClicked(2);
    form.RemoveClicked();
    EXPECT_EQ(Dump(), before) << "a pending filter touches no table";
    EXPECT_TRUE(form.PendingFilters().empty());
    // After a removal the selection moves to the first row and the focus stays in the list, so row
    // 1 has to be clicked again for "Own KP".
    EXPECT_EQ(form.View().selectedRow, 0);
    EXPECT_EQ(form.View().focus, Focus::List);

    form.RowClicked(1);
    form.RemoveClicked();
    EXPECT_EQ(FavouritesFixture::Rows("SELECT count(*) FROM [Potential Filters] WHERE [ID "
                                      "Potential] = 'Own KP'"),
              "[(0,)]");
    // One Remove deletes the catalogue row and the favourite that refers to it.
    EXPECT_EQ(FavouritesFixture::Rows("SELECT * FROM [Favourite Filters]"),
              "[('None', ' '), ('BP 505', 'BP')]");
    EXPECT_EQ(sales->View().salesList.items, (Items{"None", "BP 505"}));
    // Names are recorded in the order of removal, including the pending filter that never reached
    // a table.
    EXPECT_EQ(tool.RemovedFavourites, (Items{"Pending LP", "Own KP"}));
    EXPECT_TRUE(form.View().del.enabled);

    // The last row: Remove is disabled afterwards.
    Sql(database, "DELETE FROM [Available FilterPlacement] WHERE [ID Potential] = 'Placed own'");
    form.RowClicked(0);
    form.RemoveClicked();
    EXPECT_TRUE(form.View().rows.empty());
    EXPECT_FALSE(form.View().del.enabled);
}

TEST_F(NewFilters, AListedFilterFillsTheBoxesAndNullFieldsShowEmpty) {
    NewFiltersPresenter& form = Show(0, 0);
    form.RowClicked(-1);
    EXPECT_EQ(form.View().filterName.text, "") << "a click beside the rows shows nothing";
    form.RowClicked(1); // "Own KP": summary, wavelengths and producer are Null
    EXPECT_EQ(form.View().filterName.text, "Own KP");
    EXPECT_EQ(form.View().code.text, "c8");
    EXPECT_EQ(form.View().summary.text, "");
    EXPECT_EQ(form.View().typeText, "KP");
    EXPECT_EQ(form.View().cutOff.text, "");
    EXPECT_TRUE(form.View().check1) << "no producer is not the maker";
    EXPECT_EQ(form.View().producer.text, "");
    EXPECT_TRUE(form.View().del.enabled);

    // A BP filter uses the three wavelength boxes, so these are enabled and the cut-off box is
    // not, the opposite of the KP filter before it.
    form.RowClicked(0); // "Placed own": BP of another producer
    EXPECT_EQ(form.View().typeText, "BP");
    EXPECT_EQ(form.View().producer.text, "Lab Optics");
    EXPECT_TRUE(form.View().producer.enabled);
    EXPECT_TRUE(form.View().lower.enabled);
    EXPECT_FALSE(form.View().cutOff.enabled);

    // A pending entry is shown from the pending list.
    Apply(form, "Own BP", "BP", {{Box::Lower, "400"}, {Box::Center, "410"}, {Box::Upper, "420"}});
    // Clearing first ensures that the values seen after the click come from the pending entry and
    // not from boxes left as they were.
    form.ClearClicked();
    EXPECT_FALSE(form.View().check1);
    form.RowClicked(2);
    EXPECT_EQ(form.View().center.text, "410");
    EXPECT_TRUE(form.View().check1) << "the producer shown when it was applied";
    EXPECT_EQ(form.View().producer.text, "Lab Optics");
}

TEST_F(NewFilters, TheBoxesFollowTheTypeTheTickAndTheEnterKey) {
    NewFiltersPresenter& form = Show(0, 0);
    // A reference, so each expectation below reads the state after the latest event. It ends with
    // this form, at the Show near the end of the test.
    const NewFiltersView& view = form.View();
    EXPECT_EQ(view.cmbType.items, (Items{"BP", "LP", "KP"}));
    EXPECT_EQ(view.typeText, "BP");
    EXPECT_TRUE(view.lower.enabled);
    EXPECT_FALSE(view.opaque.enabled);
    Type(form, {{Box::Lower, "500"}});
    ChooseType(form, "LP");
    EXPECT_FALSE(view.lower.enabled);
    // The switch to LP empties the box as well as disabling it, so a wavelength typed for BP
    // cannot end up in an LP entry.
    EXPECT_EQ(view.lower.text, "");
    EXPECT_TRUE(view.cutOff.enabled);

    form.Check1Clicked(true);
    EXPECT_TRUE(view.producer.enabled);
    EXPECT_EQ(view.producer.text, "");
    // Taking the tick away restores the maker's name and locks the box again.
    form.Check1Clicked(false);
    EXPECT_FALSE(view.producer.enabled);
    EXPECT_EQ(view.producer.text, "Vebo Halmo Moru GmbH");

    // Enter in an empty box has no effect; the same key after typing "x" enables Reset and moves
    // on to the code.
    form.EnterPressed(Box::FilterName);
    EXPECT_FALSE(view.reset.enabled);
    Type(form, {{Box::FilterName, "x"}});
    form.EnterPressed(Box::FilterName);
    EXPECT_TRUE(view.reset.enabled);
    EXPECT_EQ(view.focus, Focus::Code);
    Type(form, {{Box::Summary, "s"}});
    form.EnterPressed(Box::Summary);
    // The focus goes to the first value box the type uses. With LP this is the cut-off, as the
    // wavelength boxes are disabled.
    EXPECT_EQ(view.focus, Focus::CutOff);
    form.EnterPressed(Box::CutOff);
    EXPECT_EQ(view.focus, Focus::Apply);

    form.ClearClicked();
    EXPECT_EQ(view.filterName.text, "");
    EXPECT_FALSE(view.reset.enabled);
    EXPECT_EQ(view.focus, Focus::FilterName);
    EXPECT_TRUE(view.cutOff.enabled) << "the type switch runs after Clear";
    form.ClearEntryForm();
    EXPECT_FALSE(view.cutOff.enabled) << "the import's clearing leaves the boxes disabled";

    NewFiltersPresenter& splitters = Show(2, 9);
    EXPECT_EQ(splitters.View().cmbType.items, (Items{"HFT", "NT"}));
    EXPECT_EQ(splitters.View().frame2, "New Beam Splitters Kyr");
    EXPECT_TRUE(splitters.View().opaque.enabled);
}

TEST_F(NewFilters, AnOldCatalogueGainsTheCustomerFieldsAndIsUsedAtOnce) {
    // Starts from Catalogue and not from Database(), since the latter writes to the two fields
    // that are dropped here.
    const fs::path database = Catalogue(Rows());
    m_database = database;
    Sql(database, "ALTER TABLE [Potential Filters] DROP COLUMN [Customer Added]");
    Sql(database, "ALTER TABLE [Potential Filters] DROP COLUMN [Producer]");
    // Opening the form is enough to add the fields; no entry has to be applied or stored first.
    NewFiltersPresenter& form = Show(0, 0);
    EXPECT_EQ(FavouritesFixture::Rows("SELECT name, type FROM pragma_table_info('Potential "
                                      "Filters') WHERE name IN ('Customer Added', 'Producer')"),
              "[('Customer Added', 'YESNO'), ('Producer', 'TEXT')]");
    // "Placed own" was not marked as a customer filter in this catalogue, and adding the field
    // marks no existing row, so the list starts empty.
    EXPECT_TRUE(form.View().rows.empty());
    EXPECT_EQ(form.View().cmbType.items, (Items{"BP", "LP", "KP"}));
    Apply(form, "Own LP", "LP", {{Box::CutOff, "505"}});
    form.CloseClicked();
    EXPECT_EQ(FavouritesFixture::Rows("SELECT [ID Potential], [Customer Added], [Producer] FROM "
                                      "[Potential Filters] WHERE [Customer Added]"),
              "[('Own LP', -1, 'Vebo Halmo Moru GmbH')]");
}

TEST_F(NewFilters, EachShowingStartsWithoutPendingEntriesAndTheCloseBoxDiscardsThem) {
    NewFiltersPresenter& form = Show(0, 0);
    Apply(form, "Own LP", "LP", {{Box::CutOff, "505"}});
    // Runs inside ImportClicked, and so checks the pending entries at the moment the import form
    // would be shown.
    newHost.onImport = [](NewFiltersPresenter& entryForm) {
        EXPECT_EQ(entryForm.PendingFilters().size(), 1u);
    };
    form.ImportClicked();
    EXPECT_EQ(newHost.imports, 1);
    EXPECT_EQ(form.PendingFilters().size(), 1u) << "the import form keeps them";
    // A position other than the initial one, so that the registry value checked at the end must
    // have been written by Unloaded.
    newHost.placement.left = 600;
    // Unloading through the close box drops the pending entries without storing them, whereas
    // CloseClicked writes them.
    form.Unloaded();
    EXPECT_TRUE(form.PendingFilters().empty());
    EXPECT_EQ(Stored(), "[]");
    EXPECT_EQ(ReadRegLongCU("\\Filter\\NewFilters", "Left"), 600);
}

} // namespace
} // namespace filterdb::testing
