// The favourite-list editor: the lists of a wheel group on the offline database and on fixtures,
// the missing and empty tables, Apply, Remove and Add New, and what user mode changes of the
// start form's offered lists; Python's sqlite3 reads what was written.
#include <tools/filter/tests/favourites_fixture.h>

#include <platform/database/jet_errors.h>

namespace filterdb::testing {
namespace {

using Items = std::vector<std::string>;

class SalesFilters : public FavouritesFixture {
protected:
    static FixtureRows Rows() {
        FixtureRows rows;
        rows.catalogue = {{"None", "NF", ""},       {"BP 505", "BP", "3001"},
                          {"LP 560", "LP", "3003"}, {"LP 650", "LP", "3004"},
                          {"ND 50", "NF", "4001"},  {"HFT 488", "HFT", "1001"}};
        rows.favourites = {{{"None", " "}, {"BP 505", "BP"}, {"HFT 488", "HFT"}}};
        return rows;
    }
    static int IndexOf(const ComboList& list, const std::string& text) {
        return SelectComboTextIndex(list.items, text);
    }
    std::string Favourites() {
        return FavouritesFixture::Rows("SELECT * FROM [Favourite Filters]");
    }
};

TEST_F(SalesFilters, ListsTheFavouritesAndCatalogueEntriesOfTheCurrentWheelGroup) {
    struct Case {
        int editMode;
        int selector;
        Items favourites;
        Items catalogueHead;
    };
    // The offline catalogue's "None" is of type "NF": the neutral group lists it twice.
    const Case cases[] = {
        {0, 0, {"None", "BP 505-530", "LP 560"}, {"None", "BP 505-530", "BP 585-615"}},
        {0, 3, {"None", "BP 505-530", "LP 560"}, {"None", "BP 505-530", "BP 585-615"}},
        {0, 4, {"None"}, {"None", "None", "ND 50", "ND 10"}},
        {2, 9, {"None", "HFT 488/543"}, {"None", "HFT 488", "HFT 488/543"}},
        {2, 13, {"None"}, {"None"}},
        {0, 16, {"None"}, {"None"}},
    };
    const fs::path offline = OfflineCopy();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.editMode << ", selector " << c.selector);
        Point(offline, c.editMode, {c.selector});
        const SalesFiltersView& view = OpenFavourites().View();
        EXPECT_EQ(view.salesList.items, c.favourites);
        ASSERT_GE(view.potential.items.size(), c.catalogueHead.size());
        EXPECT_EQ(Items(view.potential.items.begin(),
                        view.potential.items.begin() +
                            static_cast<std::ptrdiff_t>(c.catalogueHead.size())),
                  c.catalogueHead);
        EXPECT_EQ(view.obName.items.size(), view.potential.items.size());
        EXPECT_EQ(tool.PotentialTypes.size(), view.potential.items.size());
        EXPECT_EQ(view.potential.listIndex, 0);
        EXPECT_EQ(view.obName.listIndex, 0);
        EXPECT_TRUE(view.apply.enabled);
        EXPECT_TRUE(view.close.enabled);
        EXPECT_FALSE(view.remove.enabled);
        EXPECT_TRUE(salesHost.messages.empty());
    }
    // Every entry of group 1 is one of its types, "None" excepted, with its summary beside it.
    Point(offline, 0, {0});
    const SalesFiltersView& view = OpenFavourites().View();
    for (std::size_t i = 1; i < view.potential.items.size(); ++i)
        EXPECT_TRUE(IsGroupType(1, tool.PotentialTypes[i])) << view.potential.items[i];
    EXPECT_EQ(view.obName.items[1], "Band pass 505 to 530 nm");
    EXPECT_EQ(tool.PotentialTypes[0], " ");
}

TEST_F(SalesFilters, AMissingFavouritesTableIsCreatedAndAnEmptyOneListsNothing) {
    FixtureRows rows = Rows();
    rows.favourites = std::nullopt;
    Point(Catalogue(rows), 0, {0});
    EXPECT_EQ(OpenFavourites().View().salesList.items, Items{"None"});
    EXPECT_EQ(Favourites(), "[('None', ' ')]");
    EXPECT_EQ(sales->View().potential.items, (Items{"None", "BP 505", "LP 560", "LP 650"}));

    rows.favourites = std::vector<std::pair<Text, Text>>{};
    Point(Catalogue(rows), 0, {0});
    EXPECT_TRUE(OpenFavourites().View().salesList.items.empty());
    EXPECT_EQ(sales->View().potential.items.size(), 4u) << "the catalogue is still listed";
}

TEST_F(SalesFilters, AnEmptyCatalogueIsReportedAndKeepsCloseDisabled) {
    FixtureRows rows = Rows();
    rows.catalogue.clear();
    Point(Catalogue(rows), 0, {0});
    const SalesFiltersView& view = OpenFavourites().View();
    EXPECT_EQ(salesHost.messages, Items{"No data in table 'Potential Filters'"});
    EXPECT_FALSE(view.close.enabled);
    EXPECT_FALSE(view.apply.enabled);
    EXPECT_FALSE(sales->Connected());
    // Apply has nothing to add.
    sales->ApplyClicked();
    EXPECT_EQ(salesHost.messages.size(), 1u);
    EXPECT_EQ(salesHost.unloads, 0);
}

TEST_F(SalesFilters, ApplyAddsAnEntryOnceAndAFavouriteOfAnotherGroupIsNoDuplicate) {
    FixtureRows rows = Rows();
    rows.favourites->emplace_back("LP 650", "HFT"); // the same name filed under the splitters
    Point(Catalogue(rows), 0, {0}, "");
    SalesFiltersPresenter& form = OpenFavourites();
    form.PotentialChosen(IndexOf(form.View().potential, "BP 505"));
    form.ApplyClicked();
    EXPECT_EQ(salesHost.messages, Items{"Filter is always in favourite list !"});

    form.PotentialChosen(IndexOf(form.View().potential, "LP 650"));
    EXPECT_EQ(form.View().obName.Text(), "About LP 650");
    form.ApplyClicked();
    EXPECT_EQ(salesHost.messages.size(), 1u);
    EXPECT_EQ(form.View().salesList.items, (Items{"None", "BP 505", "LP 650"}));
    EXPECT_EQ(Favourites(), "[('None', ' '), ('BP 505', 'BP'), ('HFT 488', 'HFT'), "
                            "('LP 650', 'HFT'), ('LP 650', 'LP')]");
    EXPECT_FALSE(form.View().apply.enabled);
    EXPECT_EQ(form.View().salesList.listIndex, -1);
    EXPECT_EQ(form.View().potentialFocus, 2);
    // User mode: the start form offers it at once, with the summary as its code.
    EXPECT_EQ(tool.Offered(1).ids, Items{"LP 650"});
    EXPECT_EQ(tool.Offered(1).codes, Items{"About LP 650"});
}

TEST_F(SalesFilters, RemoveDeletesTheFirstFavouriteAndReenablesApplyForTheShownEntry) {
    FixtureRows rows = Rows();
    rows.favourites = {{{"None", " "}, {"BP 505", "BP"}, {"LP 560", "LP"}, {"BP 505", "BP"}}};
    Point(Catalogue(rows), 0, {0}, "");
    SalesFiltersPresenter& form = OpenFavourites();
    form.SalesListChosen(0);
    EXPECT_FALSE(form.View().remove.enabled) << "None stays";

    form.PotentialChosen(IndexOf(form.View().potential, "BP 505"));
    form.ApplyClicked();
    EXPECT_FALSE(form.View().apply.enabled);
    form.SalesListChosen(1);
    EXPECT_TRUE(form.View().remove.enabled);
    form.RemoveClicked();
    EXPECT_TRUE(form.View().apply.enabled) << "the shown entry is no favourite now";
    EXPECT_FALSE(form.View().remove.enabled);
    EXPECT_EQ(form.View().salesList.items, (Items{"None", "LP 560", "BP 505"}));
    EXPECT_EQ(Favourites(), "[('None', ' '), ('LP 560', 'LP'), ('BP 505', 'BP')]");
    EXPECT_EQ(tool.RemovedFavourites, Items{"BP 505"});
}

TEST_F(SalesFilters, MaintenanceModeChangesOnlyTheTable) {
    Point(Catalogue(Rows()), 0, {0}, "/S");
    SalesFiltersPresenter& form = OpenFavourites();
    form.PotentialChosen(IndexOf(form.View().potential, "LP 560"));
    form.ApplyClicked();
    form.SalesListChosen(IndexOf(form.View().salesList, "BP 505"));
    form.RemoveClicked();
    EXPECT_EQ(Favourites(), "[('None', ' '), ('HFT 488', 'HFT'), ('LP 560', 'LP')]");
    EXPECT_TRUE(tool.Offered(1).ids.empty());
    EXPECT_TRUE(tool.RemovedFavourites.empty());
}

TEST_F(SalesFilters, ASecondLoadStartsThePotentialTypesAfresh) {
    const fs::path database = Catalogue(Rows());
    Point(database, 0, {0});
    OpenFavourites();
    EXPECT_EQ(tool.PotentialTypes, (Items{" ", "BP", "LP", "LP"}));
    Point(database, 2, {9});
    SalesFiltersPresenter& form = OpenFavourites();
    EXPECT_EQ(tool.PotentialTypes, (Items{" ", "HFT"}));
    form.SalesListChosen(IndexOf(form.View().salesList, "HFT 488"));
    form.RemoveClicked();
    form.PotentialChosen(1);
    form.ApplyClicked();
    EXPECT_EQ(Favourites(), "[('None', ' '), ('BP 505', 'BP'), ('HFT 488', 'HFT')]");
}

TEST_F(SalesFilters, AddNewDropsRemovedNamesAndChoosesTheNewFilter) {
    Point(Catalogue(Rows()), 0, {0}, "");
    SalesFiltersPresenter& form = OpenFavourites();
    salesHost.onNewFilters = [this](SalesFiltersPresenter& favourites) {
        // What storing and removing in the new-filter form does to this form's lists.
        favourites.AppendCatalogueEntry("BP 600-650", "Customer band pass", "BP");
        tool.RemovedFavourites = {"LP 560", "Unknown", "None"};
        return std::string("BP 600-650");
    };
    form.AddNewClicked();
    EXPECT_EQ(form.View().potential.items, (Items{"BP 505", "LP 650", "BP 600-650"}));
    EXPECT_EQ(form.View().obName.items,
              (Items{"About BP 505", "About LP 650", "Customer band pass"}));
    EXPECT_EQ(tool.PotentialTypes, (Items{"BP", "LP", "BP"}));
    EXPECT_EQ(form.View().potential.Text(), "BP 600-650");
    EXPECT_EQ(form.View().obName.Text(), "Customer band pass");
    EXPECT_TRUE(form.View().apply.enabled);
    EXPECT_EQ(tool.RemovedFavourites.size(), 3u) << "left for the start form";

    // A name that is a favourite already is not chosen: the shown entry stays.
    salesHost.onNewFilters = [](SalesFiltersPresenter&) { return std::string("BP 505"); };
    form.PotentialChosen(1);
    form.AddNewClicked();
    EXPECT_EQ(form.View().potential.Text(), "LP 650");
}

TEST_F(SalesFilters, AnErrorOfAHandlerClosesTheFormAndEndsTheProgramThroughTheStartForm) {
    const fs::path database = Catalogue(Rows());
    Point(database, 0, {0});
    SalesFiltersPresenter& form = OpenFavourites();
    Sql(database, "DROP TABLE [Favourite Filters]");
    form.PotentialChosen(IndexOf(form.View().potential, "LP 560"));
    form.ApplyClicked();
    EXPECT_EQ(salesHost.unloads, 1);
    form.CloseClicked(); // ignored once it failed
    EXPECT_EQ(salesHost.unloads, 1);
    try {
        form.RaiseFailure();
        ADD_FAILURE() << "no failure kept";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), platform::kJetNoSuchTable);
    }
}

// The start form reports what the favourite list raised when it returns, and ends.
class SalesFiltersOnTheStartForm : public SetUpFixture {};

TEST_F(SalesFiltersOnTheStartForm, AFailureRaisedAfterTheModalShowEndsTheProgram) {
    FixtureRows rows;
    rows.wheels = {{"EF1", {}}};
    rows.placements = {{"EF1", 1, "None"}};
    rows.catalogue = {{"None", "NF", ""}};
    FilterControlPresenter& form = Start(rows, "/S");
    host.onSalesFilters = [] { throw RunTimeError(3260, "Could not update; currently locked."); };
    form.EditClicked(0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Run-time error '3260':\n\nCould not update; currently locked.");
    EXPECT_EQ(host.ended, 1);
    EXPECT_FALSE(form.Module().ConfigDatabase.has_value());
}

} // namespace
} // namespace filterdb::testing
