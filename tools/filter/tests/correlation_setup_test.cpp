// The correlation-unit set-up InitFCSFilters on fixture databases of a system with a correlation
// unit and no scanning unit, in maintenance mode: the 13 selectors its wheels bind, the MBS and
// DBS order and captions, placements, types and favourites with their Null rules, and the
// silent end of a set-up that meets an error.
#include <tools/filter/tests/filter_fixture.h>

#include <tools/filter/wheel_setup.h>

namespace filterdb::testing {
namespace {

class CorrelationSetUp : public SetUpFixture {
protected:
    // Builds a database that sets up without error: each named wheel gets one filter, "Glass" plus
    // its name, at position 1. A wheel with a Null name gets no placement.
    static FixtureRows System(std::vector<std::pair<Text, Text>> wheels) {
        FixtureRows rows;
        rows.scanUnit = "NONE";
        rows.fcsUnit = "Mirovane";
        for (const auto& [name, status] : wheels) {
            rows.wheels.emplace_back(name, status);
            if (name)
                rows.placements.emplace_back(name, 1, "Glass " + *name);
        }
        // The order matters: "None" comes first with type "NF", and the test with a Null placed
        // filter expects exactly that record's type.
        rows.catalogue = {{"None", "NF", ""},
                          {"LP 650", "LP", "3004"},
                          {"Plate", "NFT", ""},
                          {"HFT 458", "HFT", "5001"}};
        // Each placed filter needs a catalogue record, because a placement the catalogue lacks
        // ends the set-up.
        for (const auto& [name, status] : wheels) {
            if (name)
                rows.catalogue.emplace_back("Glass " + *name, "BP", "g-" + *name);
        }
        return rows;
    }
    // Hides the fixture's Start, so the tests of this class all run with "/S" and check that the
    // correlation set-up was the one called.
    FilterControlPresenter& Start(const FixtureRows& rows) {
        FilterControlPresenter& form = SetUpFixture::Start(rows, "/S");
        EXPECT_EQ(recording.calls.back(), "InitFCSFilters");
        return form;
    }
    // Of the 13 selectors the set-up serves; it leaves the others' enabled state alone.
    static std::vector<int> Enabled(const FilterControlView& view) {
        return EnabledSelectors(view, 13);
    }
};

TEST_F(CorrelationSetUp, WheelsBindThirteenSelectorsInThreeGroups) {
    struct Case {
        std::vector<std::pair<Text, Text>> wheels;
        std::vector<int> enabled;
        std::array<bool, 3> modes;
        std::vector<std::pair<int, std::string>> bound; // selector, wheel
    };
    // The digit picks the selector: FCS_EF2 binds 1 and FW4 binds 8. "FW12" binds 5 just as FW1
    // does, so only its first digit counts. MBS and DBS wheels bind 9 and 10 in either table
    // order, and FCS_DBS alone enables its mode frame but no selector. In the last case only the
    // exact text "Do not use" shuts a wheel out; a Null status, "x" and "do not use" do not.
    const std::vector<Case> cases{
        {{{"FCS_EF1", {}}, {"FCS_EF2", {}}},
         {0, 1},
         {true, false, false},
         {{0, "FCS_EF1"}, {1, "FCS_EF2"}}},
        {{{"FW1", {}}, {"FW2", {}}, {"FW3", {}}, {"FW4", {}}},
         {5, 6, 7, 8},
         {false, true, false},
         {{5, "FW1"}, {8, "FW4"}}},
        {{{"FW12", {}}}, {5}, {false, true, false}, {{5, "FW12"}}},
        {{{"FW2", {}}}, {6}, {false, true, false}, {{6, "FW2"}}},
        {{{"FCS_MBS", {}}, {"FCS_DBS", {}}},
         {9, 10},
         {false, false, true},
         {{9, "FCS_MBS"}, {10, "FCS_DBS"}}},
        {{{"FCS_DBS", {}}, {"FCS_MBS", {}}},
         {9, 10},
         {false, false, true},
         {{9, "FCS_MBS"}, {10, "FCS_DBS"}}},
        {{{"FCS_MBS", {}}}, {9}, {false, false, true}, {{9, "FCS_MBS"}}},
        {{{"FCS_DBS", {}}}, {}, {false, false, true}, {}},
        {{{"DBS a", {}}, {"DBS b", {}}}, {10}, {false, false, true}, {{10, "DBS a"}}},
        {{{"DBS a", {}}, {"DBS b", {}}, {"MBS", {}}}, {9}, {false, false, true}, {{9, "DBS b"}}},
        {{}, {}, {false, false, false}, {}},
        {{{"FCS_EF1", std::nullopt},
          {"FCS_EF2", "x"},
          {"FCS_EF3", "do not use"},
          {"FCS_EF4", "Do not use"}},
         {0, 1, 2},
         {true, false, false},
         {{2, "FCS_EF3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheels.empty() ? std::string("no wheel") : *c.wheels.front().first);
        FilterControlPresenter& form = Start(System(c.wheels));
        const FilterControlView& view = form.View();
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(Enabled(view), c.enabled);
        EXPECT_EQ(ModesEnabled(view), c.modes);
        const WheelLists& lists = form.Lists();
        // The sizes are asserted before the loops index the lists, so a short list stops the test
        // and is not read past its end.
        ASSERT_EQ(lists.WheelIDs.size(), 13u);
        ASSERT_EQ(lists.PlacedIDs.size(), 13u);
        for (const auto& [selector, wheel] : c.bound)
            EXPECT_EQ(lists.WheelIDs[static_cast<std::size_t>(selector)], wheel) << selector;
        // The cases name only some of the bound wheels, so the total is compared as well: a list
        // placed on a selector that is not enabled, or missing on one that is, shows up here.
        int bound = 0;
        for (const PlacedList& placed : lists.PlacedIDs)
            bound += placed ? 1 : 0;
        EXPECT_EQ(bound, static_cast<int>(c.enabled.size()));
    }
}

TEST_F(CorrelationSetUp, AnMbsWheelRelabelsTheSplitterSelectorsAndHidesTheRest) {
    struct Case {
        std::vector<std::pair<Text, Text>> wheels;
        std::string captions; // of CmdNr(9) and CmdNr(10)
        bool othersHidden;
    };
    // Only FCS_MBS changes the captions, with or without a DBS wheel. The cases without it expect
    // the design captions of selectors 9 and 10 from kSelectors.
    for (const Case& c :
         {Case{{{"FCS_MBS", {}}, {"FCS_DBS", {}}}, "MBS DBS", true},
          Case{{{"FCS_MBS", {}}}, "MBS DBS", true}, Case{{{"FCS_DBS", {}}}, "HFT NFT1", false},
          Case{{{"DBS a", {}}, {"DBS b", {}}}, "HFT NFT1", false}}) {
        SCOPED_TRACE(*c.wheels.front().first);
        FilterControlPresenter& form = Start(System(c.wheels));
        const FilterControlView& view = form.View();
        EXPECT_EQ(view.cmdNr[9].caption + " " + view.cmdNr[10].caption, c.captions);
        for (std::size_t s : {11, 12})
            EXPECT_EQ(view.cmdNr[s].visible, !c.othersHidden) << s;
        // These two are hidden by design, and the set-up must not show them in either case.
        for (std::size_t s : {13, 14})
            EXPECT_FALSE(view.cmdNr[s].visible) << s;
        // Selector 10 stays visible even when no DBS wheel is bound to it.
        EXPECT_TRUE(view.cmdNr[10].visible);
    }
}

TEST_F(CorrelationSetUp, WithoutCorrelationWheelsTheEmissionRowsStayHidden) {
    FilterControlPresenter& form = Start(System({{"FW1", {}}}));
    const FilterControlView& view = form.View();
    EXPECT_TRUE(host.messages.empty());
    // Rows 0 to 7 belong to mode frame 0, which this system has no wheel for.
    for (int r = 0; r < kRowsPerMode; ++r)
        EXPECT_FALSE(view.rows[static_cast<std::size_t>(r)].visible) << r;
    EXPECT_TRUE(form.SetupValid());
}

TEST_F(CorrelationSetUp, PlacementsTypesAndFavouritesFollowTheTablesAndTheirNulls) {
    FixtureRows rows = System({{"FCS_EF1", {}}, {"FCS_EF2", {}}, {"FW1", {}}});
    // The default placements go, so that the rows below are the only ones and FCS_EF2 is left with
    // none.
    rows.placements.clear();
    // Ten positions are stored for a frame of eight rows; positions 9 and 10 must be dropped,
    // which gives the size 8 checked below. Position 2 lands in row 1.
    for (int p = 1; p <= 10; ++p)
        rows.placements.emplace_back("FCS_EF1", p, p == 2 ? "Plate" : "LP 650");
    rows.placements.emplace_back(std::nullopt, 1, "HFT 458"); // belongs to no wheel
    rows.placements.emplace_back("FW1", 1, std::nullopt);
    // Type "KP" belongs to offered list 1, so this record reaches that list with its Null code.
    rows.catalogue.emplace_back("Coded", "KP", std::nullopt);
    rows.favourites = std::nullopt;
    FilterControlPresenter& form = Start(rows);
    const FilterControlView& view = form.View();
    const WheelLists& lists = form.Lists();
    EXPECT_TRUE(host.messages.empty());

    EXPECT_EQ(lists.PlacedIDs[0]->size(), 8u);
    int shown = 0;
    for (int r = 0; r < kRowsPerMode; ++r)
        shown += view.rows[static_cast<std::size_t>(r)].visible ? 1 : 0;
    EXPECT_EQ(shown, 8);
    // "Plate" is a splitter: the emission list does not offer it, the row shows "None".
    EXPECT_EQ(view.rows[1].filter.Text(), "None");
    // Row 0 holds "LP 650", and its code comes from the catalogue record of that name.
    EXPECT_EQ(view.rows[0].code.Text(), "3004");
    EXPECT_TRUE(view.cmdNr[1].enabled);
    EXPECT_TRUE(lists.PlacedIDs[1]->empty()) << "FCS_EF2 has no records";
    // The Null placed filter of FW1 takes the first catalogue record's type.
    ASSERT_EQ(lists.PlacedTypes[5]->size(), 1u);
    EXPECT_EQ((*lists.PlacedTypes[5])[0], "NF");
    // List 1 takes the types BP, LP and KP in catalogue order. "Glass FW1" is in it because the
    // type decides and not the wheel; "Plate" and "HFT 458" are left out, while "None" is offered
    // in spite of its type "NF".
    EXPECT_EQ(form.Module().Offered(1).ids,
              (std::vector<std::string>{"None", "LP 650", "Glass FCS_EF1", "Glass FCS_EF2",
                                        "Glass FW1", "Coded"}));
    EXPECT_EQ(form.Module().Offered(1).codes.back(), "") << "a Null code is empty";
    // The new favourites: "None" (" "), then every placed filter once; the Null one stops at
    // the first record.
    EXPECT_EQ(FavouritesInFile(), (std::vector<std::pair<Text, Text>>{
                                      {"None", " "}, {"LP 650", "LP"}, {"Plate", "NFT"}}));

    // A second set-up adds nothing and keeps 13 entries.
    host.nextDatabase = Database().string();
    form.BrowseClicked();
    EXPECT_EQ(recording.calls.back(), "InitFCSFilters");
    EXPECT_EQ(FavouritesInFile().size(), 3u);
    // The count is 13 and not 26, so a set-up starts these lists anew. The reference taken before
    // Browse is still the one read here.
    EXPECT_EQ(lists.WheelIDs.size(), 13u);
    EXPECT_EQ(lists.PlacedTypes.size(), 13u);
}

TEST_F(CorrelationSetUp, AnEmptyFavouriteTableReceivesThePlacedFiltersWithTheirTypes) {
    FixtureRows rows = System({{"FCS_EF1", {}}, {"FW1", {}}});
    rows.favourites = std::vector<std::pair<Text, Text>>{};
    Start(rows);
    // An existing but empty table gets no "None" entry, unlike the table created in the test
    // before.
    EXPECT_EQ(FavouritesInFile(),
              (std::vector<std::pair<Text, Text>>{{"Glass FCS_EF1", "BP"}, {"Glass FW1", "BP"}}));
}

TEST_F(CorrelationSetUp, AnErrorEndsTheSetUpSilentlyAndTheProgramGoesOn) {
    // A good set-up first, then another database whose placed filter the catalogue lacks.
    FilterControlPresenter& form = Start(System({{"FCS_EF1", {}}, {"FW1", {}}}));
    // A copy, because the module's own list could change during the Browse that follows.
    const std::vector<std::string> offered = form.Module().Offered(1).ids;
    FixtureRows broken = System({{"FCS_EF1", {}}, {"FCS_EF2", {}}, {"FW1", {}}});
    // Position 1 of FCS_EF2 is still a valid filter; only this second placement has no catalogue
    // record.
    broken.placements.emplace_back("FCS_EF2", 2, "Unknown");
    const fs::path other = MakeDatabase("broken.mdb", broken);
    host.nextDatabase = other.string();
    form.BrowseClicked();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(host.ended.has_value());
    const FilterControlView& view = form.View();
    EXPECT_EQ(Enabled(view), (std::vector<int>{0, 1, 5})) << "the selectors as far as reached";
    EXPECT_EQ(form.Module().Offered(1).ids, offered) << "the offered lists of the run before";
    // The rows are not filled again: they keep what they showed, disabled by Browse.
    for (int r = 0; r < kRowsPerMode; ++r)
        EXPECT_FALSE(view.rows[static_cast<std::size_t>(r)].filter.enabled) << r;
    // The failed set-up does not make the form invalid: Close and Browse must stay usable so that
    // another database can be chosen.
    EXPECT_TRUE(form.SetupValid());
    EXPECT_TRUE(view.close.enabled);
    EXPECT_TRUE(view.browse.enabled);
    form.Activate(); // re-shows the selector without wheel data, raising nothing
    EXPECT_TRUE(host.messages.empty());

    // Browse to a good database sets up again.
    host.nextDatabase = Database().string();
    // This is the database of the first Start, so row 0 shows its FCS_EF1 filter again.
    form.BrowseClicked();
    EXPECT_TRUE(view.rows[0].visible);
    EXPECT_EQ(view.rows[0].filter.Text(), "Glass FCS_EF1");

    // A correlation or stand wheel without a digit ends the set-up the same way.
    FixtureRows noDigit = System({{"FCS_EF", {}}, {"FW1", {}}});
    host.nextDatabase = MakeDatabase("no_digit.mdb", noDigit).string();
    form.BrowseClicked();
    EXPECT_TRUE(host.messages.empty());
    // FW1 has a digit but is not enabled either, as the set-up ended at FCS_EF before reaching it.
    EXPECT_TRUE(Enabled(view).empty());
}

TEST_F(CorrelationSetUp, BrowseToAScanningSystemSwitchesToItsSetUp) {
    // The first system has an FCS_MBS wheel on purpose: it relabels selectors 9 and 10 and hides
    // 11 and 12, which gives the second set-up something to undo.
    FilterControlPresenter& form = Start(System({{"FCS_MBS", {}}, {"FCS_DBS", {}}, {"FW1", {}}}));
    FixtureRows scanning = System(
        {{"HT", {}}, {"NT1", {}}, {"EF1", {}}, {"FW1", {}}, {"FCS_MBS", {}}, {"FCS_EF1", {}}});
    // Replaces the "NONE" from System, while the correlation unit stays set; with both units
    // present the scanning set-up is expected to run.
    scanning.scanUnit = "KYR710 Scan Head";
    host.nextDatabase = MakeDatabase("scanning.mdb", scanning).string();
    form.BrowseClicked();
    EXPECT_EQ(recording.calls.back(), "InitAllFilters");
    const FilterControlView& view = form.View();
    // The scanning set-up serves all 18 selectors, where the correlation set-up kept 13 entries.
    EXPECT_EQ(form.Lists().WheelIDs.size(), 18u);
    EXPECT_EQ(view.cmdNr[9].caption, "HFT");
    EXPECT_EQ(view.cmdNr[10].caption, "NT1");
    // Selectors 13 and 15 are hidden by design and appear here because this system has the wheels
    // FCS_MBS and FCS_EF1.
    EXPECT_TRUE(view.cmdNr[13].visible);
    EXPECT_TRUE(view.cmdNr[15].visible);
    EXPECT_FALSE(view.cmdNr[11].visible) << "hidden by the set-up before, and not bound now";
}

} // namespace
} // namespace filterdb::testing
