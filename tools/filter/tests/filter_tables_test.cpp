// The filter tables: reads in table order with Null kept apart from "", the tables and fields
// the program creates, and Store's one transaction.
#include <tools/filter/tests/filter_fixture.h>

#include <tools/filter/run_time_error.h>

#include <platform/database/jet_errors.h>

namespace filterdb::testing {
namespace {

using FilterTablesTest = FilterFixture;

// Hands the open connection to the caller, who must keep it alive as long as a FilterTables built
// on it is in use.
platform::Database Open(const fs::path& path) {
    auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
    EXPECT_TRUE(db.ok());
    return std::move(db).value();
}

// Turns a RunTimeError into its number and gives 0 when nothing was raised, so a test can compare
// against 0 for "any error". Other exceptions pass through and fail the test.
int RaisedNumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const RunTimeError& error) {
        return error.number();
    }
    return 0;
}

TEST_F(FilterTablesTest, ReadsKeepTableOrderAndNull) {
    FixtureRows rows;
    rows.fcsUnit = std::nullopt;
    // The three kinds of status: Null, a text that blocks the wheel, and "". The names "EF1" and
    // "ef1" differ only in case and must stay two wheels.
    rows.wheels = {{"EF2", std::nullopt}, {"EF1", "Do not use"}, {"ef1", ""}};
    // Position 2 is stored before position 1, so a read that sorted by position would be noticed.
    // The last row has a Null wheel and still has to come back.
    rows.placements = {{"EF2", 2, "b"}, {"EF2", 1, std::nullopt}, {std::nullopt, 1, "c"}};
    rows.catalogue = {{"b", "BP", std::nullopt}, {"B", "LP", "7"}, {"c", std::nullopt, ""}};
    platform::Database db = Open(MakeDatabase("a.mdb", rows));
    FilterTables tables(db);

    EXPECT_EQ(tables.FirstRecordText(table::kSystems, field::kScanUnit), "KYR710 Scan Head");
    EXPECT_EQ(tables.FirstRecordText(table::kSystems, field::kFcsUnit), std::nullopt);
    EXPECT_EQ(tables.FirstRecordText(table::kVersions, field::kVersionName), "2.05");

    const auto wheels = tables.Wheels();
    ASSERT_EQ(wheels.size(), 3u);
    EXPECT_EQ(wheels[0].name, "EF2");
    // A Null status counts as in use; of the three rows only "Do not use" takes its wheel out.
    EXPECT_TRUE(wheels[0].InUse());
    EXPECT_FALSE(wheels[1].InUse());
    EXPECT_TRUE(wheels[2].InUse()) << "an empty status is a status";
    EXPECT_EQ(wheels[2].status, "");

    const auto placements = tables.Placements();
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0].filter, "b");
    EXPECT_EQ(placements[1].filter, std::nullopt);
    EXPECT_EQ(placements[2].wheel, std::nullopt);
    // Record numbers rise in table order. StorePlacements addresses its rows by them.
    EXPECT_LT(placements[0].record, placements[1].record);

    // The query finds both letter cases; only the exact one counts.
    EXPECT_EQ(tables.CatalogueType("B"), Text("LP"));
    EXPECT_EQ(tables.CatalogueType("b"), Text("BP"));
    // The result has two levels: the outer optional says whether the id was found, the inner Text
    // is its type. "c" exists with a Null type, so the outer one is engaged and holds an empty
    // Text; "C" matches no id exactly, so the outer one is nullopt.
    EXPECT_EQ(tables.CatalogueType("c"), std::optional<Text>(Text()));
    EXPECT_EQ(tables.CatalogueType("C"), std::nullopt);
    const auto catalogue = tables.Catalogue();
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0].code, std::nullopt);
    EXPECT_EQ(catalogue[2].code, "");
}

// Each call meets a different gap: [Available Systems] exists but has no row, [System Versions]
// has a row but no field "Version", and the favourites table is dropped.
TEST_F(FilterTablesTest, MissingRecordsTablesAndFieldsRaiseTheirNumbers) {
    FixtureRows rows;
    rows.systemRecord = false;
    rows.favourites = std::nullopt;
    const fs::path path = MakeDatabase("a.mdb", rows);
    platform::Database db = Open(path);
    FilterTables tables(db);
    EXPECT_EQ(RaisedNumber([&] { tables.FirstRecordText(table::kSystems, field::kStand); }),
              platform::kJetNoCurrentRecord);
    EXPECT_EQ(RaisedNumber([&] { tables.FirstRecordText(table::kVersions, "Version"); }),
              platform::kJetItemNotFound);
    EXPECT_EQ(RaisedNumber([&] { tables.Favourites(); }), platform::kJetNoSuchTable);
}

TEST_F(FilterTablesTest, CreatesTheFavouritesWithTwoTextFieldsAndNone) {
    FixtureRows rows;
    rows.favourites = std::nullopt;
    const fs::path path = MakeDatabase("a.mdb", rows);
    {
        // The inner block closes this connection before Python opens the file.
        platform::Database db = Open(path);
        FilterTables tables(db);
        tables.CreateFavourites();
        // One filter is appended but two rows are expected, because CreateFavourites itself writes
        // the "None" row with the type " ".
        tables.AppendFavourites({{"LP 650", "LP"}});
        const auto favourites = tables.Favourites();
        ASSERT_EQ(favourites.size(), 2u);
        EXPECT_EQ(favourites[0].id, "None");
        EXPECT_EQ(favourites[0].type, " ");
    }
    // The C++ literal \\\" reaches the shell as \" and Python as a plain double quote, which
    // SQLite needs around a name with a blank. Fields r[1] and r[2] of table_info are the column's
    // name and declared type.
    EXPECT_EQ(Python(path, "[(r[1], r[2]) for r in c.execute('PRAGMA table_info(\\\"Favourite "
                           "Filters\\\")')], c.execute('SELECT * FROM \\\"Favourite "
                           "Filters\\\"').fetchall()"),
              "[('ID Potential', 'TEXT'), ('Type', 'TEXT')] [('None', ' '), ('LP 650', 'LP')]\n");
}

TEST_F(FilterTablesTest, ACatalogueWithoutCustomerAddedGainsItAndProducer) {
    const fs::path path = MakeDatabase("a.mdb", FixtureRows{});
    {
        platform::Database db = Open(path);
        // The schema already has both fields, so they are dropped to obtain a catalogue without
        // them.
        ASSERT_TRUE(
            db.execute("ALTER TABLE [Potential Filters] DROP COLUMN [Customer Added]").ok());
        ASSERT_TRUE(db.execute("ALTER TABLE [Potential Filters] DROP COLUMN [Producer]").ok());
        FilterTables tables(db);
        // The first call adds the fields and returns true; the second finds them in place and
        // returns false.
        EXPECT_TRUE(tables.EnsureCustomerFields());
        EXPECT_FALSE(tables.EnsureCustomerFields());
    }
    // ALTER TABLE adds columns at the end, so the last two entries are the new ones, in the order
    // they were added.
    EXPECT_EQ(Python(path, "[(r[1], r[2]) for r in c.execute('PRAGMA table_info(\\\"Potential "
                           "Filters\\\")')][-2:]"),
              "[('Customer Added', 'YESNO'), ('Producer', 'TEXT')]\n");
}

TEST_F(FilterTablesTest, StoreWritesAllOrNothing) {
    FixtureRows rows;
    rows.placements = {{"EF1", 1, "a"}, {"EF1", 2, "b"}};
    const fs::path path = MakeDatabase("a.mdb", rows);
    platform::Database db = Open(path);
    FilterTables tables(db);
    const auto placements = tables.Placements();
    // A record that is gone fails the store after the first write: that write is undone.
    EXPECT_NE(RaisedNumber([&] {
                  // The first record exists and the table has only two rows, so 9999 is the one
                  // that fails, after "x" has been written.
                  tables.StorePlacements({{placements[0].record, "x"}, {9999, "y"}});
              }),
              0);
    EXPECT_EQ(tables.Placements()[0].filter, "a");
    // The records are given in reverse order to show that each value follows its record number and
    // not its place in the list. A nullopt is stored as Null.
    tables.StorePlacements({{placements[1].record, "y"}, {placements[0].record, std::nullopt}});
    EXPECT_EQ(tables.Placements()[0].filter, std::nullopt);
    EXPECT_EQ(tables.Placements()[1].filter, "y");
}

} // namespace
} // namespace filterdb::testing
