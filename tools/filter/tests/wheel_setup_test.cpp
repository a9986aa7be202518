// The scanning-system set-up InitAllFilters on fixture databases: which selector each wheel
// binds, the stored placements, the catalogue types, the favourites it completes and the
// offered lists of the two modes.
#include <tools/filter/tests/filter_fixture.h>

#include <tools/filter/wheel_setup.h>

namespace filterdb::testing {
namespace {

// A catalogue with one filter of every offered list and the "None" record.
std::vector<std::tuple<Text, Text, Text>> Catalogue() {
    // The type decides the list: BP and LP go to list 1, NF to 2, FW1 to 3, HFT to 6 and NFT to 7,
    // while "XX" belongs to none. "Cube 1" has a Null code, which a list must turn into an empty
    // one.
    return {{"None", "NF", ""},       {"BP 1", "BP", "c-bp1"},         {"LP 2", "LP", "c-lp2"},
            {"ND 3", "NF", "c-nd3"},  {"Cube 1", "FW1", std::nullopt}, {"Cube 2", "FW2", "c-2"},
            {"Cube 3", "FW3", "c-3"}, {"HFT 4", "HFT", "c-hft"},       {"NFT 5", "NFT", "c-nft"},
            {"Odd", "XX", "c-odd"}};
}

// Tests choose the wheels and placements, run the start-up, and then compare three results: the
// selectors enabled in the view, the wheel bound to each selector in Lists(), and the names and
// codes in Module().Offered().
class SetUp : public SetUpFixture {
protected:
    // Takes the rows by value: the default catalogue goes into the copy, and the caller's rows
    // keep their empty one.
    FilterControlPresenter& Start(FixtureRows rows, const std::string& commandLine = "/S") {
        if (rows.catalogue.empty())
            rows.catalogue = Catalogue();
        return SetUpFixture::Start(rows, commandLine);
    }
    // Wheels with one placement record each ("BP 1" at position 1).
    static FixtureRows Wheels(std::vector<std::pair<Text, Text>> wheels) {
        FixtureRows rows;
        for (const auto& [name, status] : wheels) {
            rows.wheels.emplace_back(name, status);
            rows.placements.emplace_back(name, 1, "BP 1");
        }
        return rows;
    }
    static std::vector<int> Enabled(const FilterControlView& view) {
        return EnabledSelectors(view);
    }
};

TEST(WheelNumber, IsTheSmallestWholeNumberInTheName) {
    EXPECT_EQ(WheelNumber("EF2"), 2);
    // The number is not read as a whole: "FW12" gives 1, not 12. Zero is no wheel number, so
    // "NT30" gives 3 and "X0" nothing.
    EXPECT_EQ(WheelNumber("FW12"), 1);
    EXPECT_EQ(WheelNumber("NT30"), 3);
    EXPECT_EQ(WheelNumber("FCS_EF05"), 5);
    EXPECT_EQ(WheelNumber("X0"), std::nullopt);
    EXPECT_EQ(WheelNumber("HT"), std::nullopt);
}

TEST_F(SetUp, EachWheelBindsTheSelectorOfItsKindAndNumber) {
    struct Case {
        std::vector<std::pair<Text, Text>> wheels;
        std::vector<int> enabled;
        std::array<bool, 3> modes;
    };
    // A numbered wheel's selector is the first of its kind plus its number less one: EF from 0, FW
    // from 5, NT from 10, FCS_EF from 15. In the first case EF2 gives 1, FW3 gives 5 + 2 = 7, NT2
    // gives 11 and FCS_EF1 gives 15. A mode can be chosen even when its wheel has no selector,
    // such as EF7. The status must match "Do not use" to the letter, so "do not use" keeps EF3.
    const std::vector<Case> cases{
        {{{"EF2", {}}, {"FW3", {}}, {"NT2", {}}, {"FCS_EF1", {}}},
         {1, 7, 11, 15},
         {true, true, true}},
        {{{"HT", {}}, {"NT1", {}}, {"FW1", {}}}, {5, 9, 10}, {false, true, true}},
        {{{"FW2", {}}, {"FW3", {}}}, {6, 7}, {false, true, false}},
        {{{"FCS_MBS", {}}, {"FCS_DBS", {}}, {"FW1", {}}}, {5, 13, 14}, {false, true, false}},
        // Beyond its kind's selectors a wheel binds nothing; "Do not use" leaves a wheel out.
        {{{"EF7", {}}, {"FW5", {}}, {"NT4", {}}, {"FCS_EF4", {}}}, {}, {true, true, true}},
        {{{"EF1", std::nullopt},
          {"EF2", "x"},
          {"EF3", "do not use"},
          {"EF4", "Do not use"},
          {"FW1", ""}},
         {0, 1, 2, 5},
         {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.wheels.front().first);
        FilterControlPresenter& form = Start(Wheels(c.wheels));
        const FilterControlView& view = form.View();
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(Enabled(view), c.enabled);
        EXPECT_EQ(ModesEnabled(view), c.modes);
        // Unbound selectors have an entry too, so the index into the lists is the selector number.
        ASSERT_EQ(form.Lists().WheelIDs.size(), 18u);
        for (int s : c.enabled)
            EXPECT_FALSE(form.Lists().WheelIDs[static_cast<std::size_t>(s)].empty()) << s;
    }
}

TEST_F(SetUp, SelectorsMeetTheirOwnWheelsAndSplittersTheirCaptions) {
    FixtureRows rows;
    rows.wheels = {{"FW2", {}}, {"FW3", {}},     {"HT", {}},     {"NT1", {}},
                   {"NT3", {}}, {"FCS_MBS", {}}, {"FCS_EF2", {}}};
    for (const auto& [wheel, status] : rows.wheels)
        rows.placements.emplace_back(wheel, 1, "BP 1");
    // FW1 is missing and FW3 gets a second record. Finding two placements at selector 7 shows that
    // the wheels did not move up to fill the gap.
    rows.placements.emplace_back("FW3", 2, "Cube 3");
    FilterControlPresenter& form = Start(rows);
    const FilterControlView& view = form.View();
    const auto& ids = form.Lists().WheelIDs;
    EXPECT_EQ(ids[5], "");
    EXPECT_EQ(ids[6], "FW2");
    EXPECT_EQ(ids[7], "FW3");
    EXPECT_EQ(form.Lists().PlacedIDs[7]->size(), 2u);
    EXPECT_EQ(ids[9], "HT");
    EXPECT_EQ(ids[10], "NT1");
    EXPECT_EQ(ids[12], "NT3");
    EXPECT_EQ(ids[13], "FCS_MBS");
    EXPECT_EQ(ids[16], "FCS_EF2");
    // No value means unbound; a bound wheel without records has an empty list instead.
    EXPECT_FALSE(form.Lists().PlacedIDs[11].has_value()) << "NT2 is missing: unbound";
    EXPECT_EQ(view.cmdNr[9].caption, "HFT");
    EXPECT_EQ(view.cmdNr[10].caption, "NT1");
    EXPECT_TRUE(view.cmdNr[12].visible);
    EXPECT_TRUE(view.cmdNr[13].visible);
    EXPECT_TRUE(view.cmdNr[16].visible);
    EXPECT_FALSE(view.cmdNr[15].visible) << "hidden as designed, and unbound";
}

TEST_F(SetUp, WithoutEmissionWheelsTheEmissionRowsStayHiddenWithoutABox) {
    FilterControlPresenter& form = Start(Wheels({{"FW1", {}}}));
    form.Activate();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(form.View().rbMode[0].enabled);
    for (int r = 0; r < kRowsPerMode; ++r)
        EXPECT_FALSE(form.View().rows[static_cast<std::size_t>(r)].visible);
    // The three entries are "None", "BP 1" and "LP 2". The list is filled although no emission
    // wheel exists, but Activate must not make the rows visible.
    EXPECT_EQ(form.View().rows[0].filter.items.size(), 3u) << "refilled with list 1, hidden";
}

TEST_F(SetUp, WithoutStandWheelsUserModeStopsUnlessTheEdition) {
    struct Case {
        std::string arguments;
        Text scanUnit;
        bool stops;
    };
    // The second case differs from the first by "/S" alone and the third by the scan unit alone,
    // so each shows by itself what lifts the stop.
    for (const Case& c : {Case{"", "KYR710 Scan Head", true}, Case{"/S", "KYR710 Scan Head", false},
                          Case{"", "Veltan Head", false}}) {
        SCOPED_TRACE(c.arguments + *c.scanUnit);
        FixtureRows rows = Wheels({{"EF1", {}}});
        rows.scanUnit = c.scanUnit;
        FilterControlPresenter& form = Start(rows, c.arguments);
        if (c.stops) {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, "FS Stativ - no motorized filter revolvers !");
            EXPECT_EQ(host.messages[0].title, "filter");
            EXPECT_EQ(host.ended, 0);
            EXPECT_FALSE(form.Module().ConfigDatabase.has_value());
        } else {
            EXPECT_TRUE(host.messages.empty());
            EXPECT_FALSE(host.ended.has_value());
            EXPECT_FALSE(form.View().rbMode[1].enabled);
        }
    }
}

TEST_F(SetUp, APlacementHoldsTheFirstEightRecordsOfItsWheelInTableOrder) {
    FixtureRows rows;
    rows.wheels = {{"EF1", {}}, {"FW1", {}}};
    for (int p = 1; p <= 10; ++p) {
        // Odd positions hold "BP 1" and even ones "LP 2", so the eighth record is "LP 2". The
        // "ef1" records lie between them: if letter case were ignored, index 1 would be "ND 3"
        // with type NF, not LP.
        rows.placements.emplace_back("EF1", p, p % 2 ? "BP 1" : "LP 2");
        rows.placements.emplace_back("ef1", p, "ND 3"); // another letter case: another wheel
    }
    FilterControlPresenter& form = Start(rows);
    const auto& placed = *form.Lists().PlacedIDs[0];
    ASSERT_EQ(placed.size(), 8u);
    EXPECT_EQ(placed[0].id, "BP 1");
    EXPECT_EQ(placed[7].id, "LP 2");
    EXPECT_EQ((*form.Lists().PlacedTypes[0])[1], "LP");
    EXPECT_TRUE(form.Lists().PlacedIDs[5]->empty()) << "FW1 has no records: bound, empty";
    EXPECT_FALSE(form.Lists().PlacedIDs[1].has_value());
    int shown = 0;
    for (int r = 0; r < kRowsPerMode; ++r)
        shown += form.View().rows[static_cast<std::size_t>(r)].visible ? 1 : 0;
    EXPECT_EQ(shown, 8);
}

TEST_F(SetUp, APlacedFilterTheCatalogueLacksStopsTheProgram) {
    FixtureRows rows = Wheels({{"EF1", {}}, {"FW1", {}}});
    // Filter names are compared with letter case too, so the set-up finds no record for "bp 1" and
    // stops instead of leaving the filter out.
    rows.placements.emplace_back("EF1", 2, "bp 1"); // the catalogue holds "BP 1"
    FilterControlPresenter& form = Start(rows);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Error in table 'Potential Filters' ! No bp 1 - Filter !");
    EXPECT_EQ(host.ended, 0);
    EXPECT_FALSE(form.Module().ConfigDatabase.has_value());
}

TEST_F(SetUp, EveryPlacedFilterBecomesAFavouriteOnce) {
    FixtureRows rows;
    rows.wheels = {{"EF1", {}}, {"EF2", {}}, {"FW1", {}}};
    rows.placements = {
        {"EF1", 1, "LP 2"}, {"EF1", 2, "None"}, {"EF2", 1, "LP 2"}, {"FW1", 1, "Cube 1"}};
    // LP 2 is placed on two wheels and must be added once. The additions follow the order of the
    // wheels and their positions: LP 2, "None", Cube 1.
    for (const bool missingTable : {true, false}) {
        SCOPED_TRACE(missingTable ? "no table" : "an empty table");
        rows.favourites =
            missingTable ? std::nullopt : std::optional(std::vector<std::pair<Text, Text>>{});
        FilterControlPresenter& form = Start(rows);
        EXPECT_TRUE(host.messages.empty());
        // A new table holds "None" (" ") already; into an empty one "None" goes with its type.
        const std::vector<std::pair<Text, Text>> expected =
            missingTable ? std::vector<std::pair<Text, Text>>{{"None", " "},
                                                              {"LP 2", "LP"},
                                                              {"Cube 1", "FW1"}}
                         : std::vector<std::pair<Text, Text>>{
                               {"LP 2", "LP"}, {"None", "NF"}, {"Cube 1", "FW1"}};
        EXPECT_EQ(FavouritesInFile(), expected);
        // Again: nothing more is added and the lists keep one entry per selector.
        form.BrowseClicked(); // cancelled
        // Choosing the database already in use runs the set-up a second time on the same file. Had
        // the lists not been emptied first, they would hold 36 entries.
        host.nextDatabase = form.View().database;
        form.BrowseClicked();
        EXPECT_EQ(FavouritesInFile(), expected);
        EXPECT_EQ(form.Lists().WheelIDs.size(), 18u);
        EXPECT_EQ(form.Lists().PlacedIDs.size(), 18u);
        EXPECT_EQ(form.Lists().PlacedTypes.size(), 18u);
    }
}

TEST_F(SetUp, MaintenanceOffersTheCatalogueAndUserModeTheFavourites) {
    FixtureRows rows = Wheels({{"EF1", {}}, {"FW1", {}}});
    FilterControlPresenter& maintenance = Start(rows, "/S");
    const Tool& tool = maintenance.Module();
    EXPECT_EQ(tool.Offered(1).ids, (std::vector<std::string>{"None", "BP 1", "LP 2"}));
    EXPECT_EQ(tool.Offered(1).codes, (std::vector<std::string>{"", "c-bp1", "c-lp2"}));
    // "None" stands twice: once as the fixed first entry of a list and once as the catalogue's own
    // record of type NF.
    EXPECT_EQ(tool.Offered(2).ids, (std::vector<std::string>{"None", "None", "ND 3"}));
    EXPECT_EQ(tool.Offered(3).codes, (std::vector<std::string>{"", ""})) << "a Null code is empty";
    EXPECT_EQ(tool.Offered(6).ids, (std::vector<std::string>{"None", "HFT 4"}));
    EXPECT_EQ(tool.Offered(7).codes, (std::vector<std::string>{"", "c-nft"}));

    // User mode: the favourites in their order, each with the code of its first catalogue
    // record, in a catalogue in the reverse order; " " and other types are not offered.
    rows.placements[1] = {"FW1", 1, "Cube 1"};
    // Start filled the catalogue in its own copy, so it is set here before it can be extended. The
    // second LP 2 is appended and then reversed to the front, which makes "second" the code of the
    // first record found.
    rows.catalogue = Catalogue();
    rows.catalogue.emplace_back("LP 2", "LP", "second");
    std::reverse(rows.catalogue.begin(), rows.catalogue.end());
    rows.favourites = std::vector<std::pair<Text, Text>>{
        {"None", " "}, {"LP 2", "LP"}, {"Odd", "XX"}, {"BP 1", "BP"}, {"HFT 4", "HFT"}};
    FilterControlPresenter& user = Start(rows, "");
    EXPECT_TRUE(host.messages.empty());
    const Tool& favourites = user.Module();
    EXPECT_EQ(favourites.Offered(1).ids, (std::vector<std::string>{"None", "LP 2", "BP 1"}));
    EXPECT_EQ(favourites.Offered(1).codes, (std::vector<std::string>{"", "second", "c-bp1"}));
    EXPECT_EQ(favourites.Offered(6).ids, (std::vector<std::string>{"None", "HFT 4"}));
    EXPECT_EQ(favourites.Offered(6).codes, (std::vector<std::string>{"", "c-hft"}));
    // Cube 1 is placed on FW1 but is not in the favourites above, so the set-up had to add it
    // before it built the lists.
    EXPECT_EQ(favourites.Offered(3).ids, (std::vector<std::string>{"None", "Cube 1"}))
        << "the placed filter became a favourite";
}

TEST_F(SetUp, UserCodesStopAtAFavouriteTheCatalogueLacksAndStayParallel) {
    FixtureRows rows = Wheels({{"EF1", {}}, {"FW1", {}}});
    rows.favourites =
        std::vector<std::pair<Text, Text>>{{"None", " "}, {"Gone", "LP"}, {"LP 2", "LP"}};
    FilterControlPresenter& form = Start(rows, "");
    // The look-up of codes ends at "Gone", so LP 2 has an empty code although the catalogue knows
    // one. The codes are still filled up to the length of the names, since an index must be valid
    // in both lists. "BP 1" comes last because the set-up added it from the placement.
    const OfferedList& list = form.Module().Offered(1);
    EXPECT_EQ(list.ids, (std::vector<std::string>{"None", "Gone", "LP 2", "BP 1"}));
    EXPECT_EQ(list.codes, (std::vector<std::string>{"", "", "", ""}));
}

} // namespace
} // namespace filterdb::testing
