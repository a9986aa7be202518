// The configuration database reader on a small fixture file and on the staged offline database,
// whose rows are compared with what Python's sqlite3 reads.
#include <pinhole/program/database/tests/recording_boxes.h>
#include <pinhole/program/database/variant_text.h>
#include <pinhole/program/database/xdb_database.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/base/answers.h>
#include <platform/testing/command_output.h>

#include <gtest/gtest.h>

#include <sstream>

namespace irisett {
namespace {

using test_support::RecordingDatabaseBoxes;

// Runs the configuration database reader against a two-table fixture and against the staged
// offline file. Each fixture test opens its own reader on a file that SetUp has just written, then
// judges it by three things: the rows Select returns, the field count, and the boxes the recorder
// collected. Counting boxes tells a silent refusal from a failed query, since both return null.
// The offline test instead walks the rows in step with text printed by a Python script. In this
// schema the second lens has a NULL factor and Unused gets no rows, for the two edge cases of the
// first test.
constexpr const char* kFixtureSchema =
    "CREATE TABLE [Lenses] ([Name] TEXT(50), [Count] INTEGER, [Factor] REAL);"
    "CREATE TABLE [Unused] ([A] TEXT(10), [B] INTEGER, [C] REAL);"
    "INSERT INTO [Lenses] VALUES ('Plan 10x', 3, 0.25);"
    "INSERT INTO [Lenses] VALUES ('Apo 63x', 1, NULL);";

class XdbDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = m_folder.path() / "fixture.mdb";
        // A fatal assertion in SetUp keeps the test body from running, so no test works on a
        // half-made file.
        ASSERT_TRUE(platform::Database::create(m_path, kFixtureSchema).ok());
    }

    mavik::test_support::TempFolder m_folder;
    std::filesystem::path m_path;
    RecordingDatabaseBoxes m_boxes;
};

TEST_F(XdbDatabaseTest, SelectCopiesEveryRowWithTheTypesOfItsValues) {
    CXDBDatabase db(m_boxes);
    ASSERT_TRUE(db.OpenDatabase(m_path, true));
    // The pointer leads to the reader's own row store, not to a copy. The next Select overwrites
    // it, so the checks on these rows must come before the query on Unused.
    const XdbRows* rows = db.Select("Lenses", "");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(db.FieldCount(), 3);
    EXPECT_EQ((*rows)[0][0], platform::Variant("Plan 10x"));
    EXPECT_EQ((*rows)[0][1], platform::Variant(std::int32_t{3}));
    // 0.25 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ((*rows)[0][2], platform::Variant(0.25));
    EXPECT_TRUE((*rows)[1][2].isNull());

    // A table without records: rows, none of them, and its columns.
    const XdbRows* empty = db.Select("Unused", "");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    // The count comes from the recordset's columns and not from a row, so it is 3 even with no
    // rows.
    EXPECT_EQ(db.FieldCount(), 3);

    // A column list goes in as it stands.
    rows = db.Select("Lenses", "[Count], Name");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(db.FieldCount(), 2);
    EXPECT_EQ((*rows)[1][0], platform::Variant(std::int32_t{1}));
    EXPECT_EQ((*rows)[1][1], platform::Variant("Apo 63x"));

    // Without an open database: nothing, and the rows stay.
    db.CloseDatabase();
    // Select returns before it touches its store when nothing is open, so the two rows of the last
    // query remain readable.
    EXPECT_EQ(db.Select("Lenses", ""), nullptr);
    EXPECT_EQ(db.Rows().size(), 2u);
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(XdbDatabaseTest, NamesThatAreNoPlainNamesNeverReachTheQuery) {
    CXDBDatabase db(m_boxes);
    ASSERT_TRUE(db.OpenDatabase(m_path, true));
    // The empty name is refused for a table, while an empty column list is allowed and means all
    // columns.
    for (const char* table : {"Lenses]; DROP TABLE [Lenses", "Lenses;", "Len\nses", "", "A]"})
        EXPECT_EQ(db.Select(table, ""), nullptr) << table;
    for (const char* fields :
         {"Name; DROP TABLE [Lenses]", "[Name] FROM [Lenses] --", "[Na]me]", "Name, (1)", "Count,"})
        EXPECT_EQ(db.Select("Lenses", fields), nullptr) << fields;
    // No query ran, so none failed with a box, and the table is whole.
    EXPECT_TRUE(m_boxes.boxes.empty());
    // Two rows here show that no DROP TABLE among the texts above took effect.
    const XdbRows* rows = db.Select("Lenses", "*");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->size(), 2u);

    // A query the database refuses is shown, with its number.
    EXPECT_EQ(db.Select("No Such Table", ""), nullptr);
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_NE(m_boxes.boxes[0].first.find("Would you like to see help ?"), std::string::npos);
    // The mask leaves only the button choice of the style, so an added icon flag would not break
    // the comparison.
    EXPECT_EQ(m_boxes.boxes[0].second & platform::MB_TYPEMASK, platform::MB_YESNO);
}

TEST_F(XdbDatabaseTest, AMissingFileIsShownOnlyWhenAskedAndNeverCreated) {
    // The folder is missing as well as the file, so this also covers a path that cannot be
    // reached.
    const std::filesystem::path missing = m_folder.path() / "none" / "missing.mdb";
    CXDBDatabase db(m_boxes);
    EXPECT_FALSE(db.OpenDatabase(missing, false));
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_FALSE(db.OpenDatabase(missing, true));
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(m_boxes.boxes[0].first.rfind("Couldn't open database:\n", 0), 0u);
    EXPECT_GT(m_boxes.boxes[0].first.size(), std::string("Couldn't open database:\n").size());
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    // Any other failure is shown whatever was asked.
    const std::filesystem::path notDatabase = m_folder.path() / "text.mdb";
    { std::ofstream(notDatabase) << "no database"; }
    // The file exists but is no database, so passing false does not silence the failure.
    EXPECT_FALSE(db.OpenDatabase(notDatabase, false));
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_FALSE(db.IsOpen());
}

TEST(XdbDatabaseOffline, TheFilterPlacementsReadAsPythonsSqliteReadsThem) {
    const std::filesystem::path offline =
        std::filesystem::path(KYR_TEST_STAGE_DIR) / "Database/System_Configurations_Offline.mdb";
    ASSERT_TRUE(std::filesystem::exists(offline));
    RecordingDatabaseBoxes boxes;
    CXDBDatabase db(boxes);
    ASSERT_TRUE(db.OpenDatabase(offline, true));
    // The spelling differs in case from the name given to the script below; SQLite matches table
    // names without regard to case, so both read the same table.
    const XdbRows* rows = db.Select("Available Filterplacement", "");
    ASSERT_NE(rows, nullptr);
    ASSERT_FALSE(rows->empty());

    const std::string python = platform::testing::CommandOutput(
        "/usr/bin/python3 '" KYR_TEST_SOURCE_DIR
        "/pinhole/program/database/tests/reference/sqlite_rows.py' '" +
        offline.string() + "' 'Available FilterPlacement'");
    std::istringstream lines(python);
    std::string line;
    std::size_t row = 0;
    // The row index advances with the script's lines, and the assertion inside stops the test
    // before a surplus line could index past the rows.
    for (; std::getline(lines, line); ++row) {
        ASSERT_LT(row, rows->size());
        const XdbRow& ours = (*rows)[row];
        std::istringstream cells(line);
        std::string cell;
        for (std::size_t column = 0; std::getline(cells, cell, '\t'); ++column) {
            ASSERT_LT(column, ours.size());
            // The cut is at the first colon, so a value may hold colons itself: "str:a:b" gives
            // type "str" and value "a:b".
            const std::string type = cell.substr(0, cell.find(':'));
            const std::string value = cell.substr(cell.find(':') + 1);
            if (type == "str") {
                EXPECT_EQ(ours[column].type(), platform::VarType::Bstr) << line;
                EXPECT_EQ(VariantToText(ours[column]), value) << line;
            } else if (type == "int") {
                EXPECT_EQ(ours[column].type(), platform::VarType::I4) << line;
                EXPECT_EQ(VariantToText(ours[column]), value) << line;
            } else {
                ADD_FAILURE() << "unexpected column type " << type << " in " << line;
            }
        }
    }
    // Catches a script that printed too few lines, or none; its output is shown with the failure.
    EXPECT_EQ(row, rows->size()) << python;
    // Wheel, position, filter: the first row as the model instrument lists it.
    EXPECT_EQ(VariantToText((*rows)[0][0]), "HT");
    EXPECT_EQ((*rows)[0][1], platform::Variant(std::int32_t{1}));
    EXPECT_EQ(VariantToText((*rows)[0][2]), "HFT 488");

    rows = db.Select("Available Systems", "");
    ASSERT_NE(rows, nullptr);
    ASSERT_FALSE(rows->empty());
    EXPECT_EQ(VariantToText((*rows)[0][0]), "KYR710");
    EXPECT_EQ((*rows)[0][6], platform::Variant(std::int32_t{4}));
    EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace
} // namespace irisett
