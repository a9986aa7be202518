// Tests of the record access on a small database: typed columns and their stored forms,
// moving and counting, searching, read-only files, refused SQL, sharing and deleting.
#include <data-server/database/dao_record_access.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::Value;

// The later tests lean on three details here. NOCASE on Name lets a bound "o'neil" match a stored
// "O'Neil", the 50 in VARCHAR(50) is the limit that a 60-character write exceeds, and the blank in
// [Empty Table] checks that table names are compared whole.
constexpr const char* kSchema = R"(
CREATE TABLE [Recordings] (
    [ID] INTEGER PRIMARY KEY,
    [Name] VARCHAR(50) COLLATE NOCASE,
    [Width] INTEGER,
    [Zoom] DOUBLE,
    [Reconstructed] YESNO,
    [Scanned] DATETIME,
    [Notes] TEXT COLLATE NOCASE,
    [Thumbnail] LONGBINARY
);
CREATE TABLE [Empty Table] ([Name] TEXT);
)";

// Each test gets a new database file in its own temporary folder and a fake host that records
// error boxes instead of showing them. The helpers open connections of their own, so what a test
// expects in the file does not depend on CDaoRecordAccess being right.
class RecordAccess : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = testing::pathIn(m_folder, "Images.mdb");
        ASSERT_TRUE(platform::Database::create(m_path, kSchema));
    }

    // Rows written straight through the database layer, independent of the class under test.
    void addRows(std::initializer_list<const char*> names) {
        auto db = platform::Database::open(m_path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        // Widths count up from 100 in the order of the names, so a record can be recognised by its
        // number: the third name gets 102. Each call starts at 100 again. Columns not named in the
        // INSERT stay NULL, which the tests of typed reads use.
        std::int32_t width = 100;
        for (const char* name : names)
            ASSERT_TRUE(
                db->execute("INSERT INTO [Recordings] ([Name], [Width], [Zoom]) VALUES (?, ?, ?)",
                            {name, width++, 2.75}));
    }

    std::vector<std::vector<Value>> rawRows(const char* sql) {
        auto db = platform::Database::open(m_path, platform::OpenMode::ReadOnly);
        EXPECT_TRUE(db);
        auto rows = db->query(sql);
        // EXPECT is used because the fatal ASSERT macros need a function returning void. The
        // message is evaluated only on failure, so error() is not asked of a result that holds
        // rows.
        EXPECT_TRUE(rows) << rows.error().message;
        return rows ? *rows : std::vector<std::vector<Value>>{};
    }

    std::size_t boxCount() const { return m_host.host.boxes().size(); }
    std::string lastBox() const {
        auto boxes = m_host.host.boxes();
        return boxes.empty() ? "<none>" : boxes.back().text;
    }

    testing::RegisteredFakeHost m_host;
    testing::TempFolder m_folder;
    std::string m_path;
};

// One record is filled through the setters and read back twice, through the getters and as raw
// values, because a getter and setter that share a mistake would still agree with each other.
TEST_F(RecordAccess, EveryColumnKindRoundTripsInItsStoredForm) {
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    // The zero and the 255 inside the block would expose code that treats it as text or as signed
    // bytes. It ends in 11, so the zero byte added in storage cannot be mistaken for data.
    const std::vector<std::uint8_t> block{1, 2, 3, 0, 255, 7, 8, 9, 10, 11};

    // The false passed to the setters leaves the record pending, so all columns are stored
    // together by UpdateAndMoveLast. That call also makes the new record current, which is why the
    // reads below need no move.
    ASSERT_TRUE(records.AddNew());
    EXPECT_TRUE(records.SetString("Cell A", "Name", false));
    EXPECT_TRUE(records.SetString("", "Notes", false));
    EXPECT_TRUE(records.SetLongNoUpdate(512, "Width"));
    EXPECT_TRUE(records.SetDouble(1.5, "Zoom", false));
    EXPECT_TRUE(records.SetBool(true, "Reconstructed", false));
    EXPECT_TRUE(records.SetDate(45000.75, "Scanned", false));
    EXPECT_TRUE(
        records.SetBlob(block.data(), static_cast<std::int64_t>(block.size()), "Thumbnail", false));
    ASSERT_TRUE(records.UpdateAndMoveLast());

    CSafeString name, notes;
    std::int32_t width = 0, reconstructed = 0;
    double zoom = 0, scanned = 0;
    std::vector<std::uint8_t> thumbnail;
    // The lower-case "name" finds the column Name. The default "?" would show up if a read had
    // quietly fallen back.
    EXPECT_TRUE(records.GetString(name, "name", "?"));
    EXPECT_TRUE(records.GetString(notes, "Notes", "?"));
    EXPECT_TRUE(records.GetLong(width, "Width", 0, 0, 10000));
    EXPECT_TRUE(records.GetDouble(zoom, "Zoom", 0, 0, 100));
    EXPECT_TRUE(records.GetBool(reconstructed, "Reconstructed", 0));
    EXPECT_TRUE(records.GetDate(scanned, "Scanned", 0));
    EXPECT_TRUE(records.GetBlob(thumbnail, "Thumbnail"));
    EXPECT_STREQ(name, "Cell A");
    // An empty text does not come back empty: it was stored as one blank, and a caller that tests
    // for "" has to allow for that.
    EXPECT_STREQ(notes, " ");
    EXPECT_EQ(width, 512);
    EXPECT_EQ(zoom, 1.5);
    // A stored yes reads as -1, not 1, so results must be tested against zero and not compared
    // with 1.
    EXPECT_EQ(reconstructed, -1);
    EXPECT_EQ(scanned, 45000.75);
    EXPECT_EQ(thumbnail, block);

    // As stored: the block with one zero byte after it, yes as -1, the empty text as a blank.
    auto rows = rawRows("SELECT [Thumbnail], [Reconstructed], [Notes] FROM [Recordings]");
    ASSERT_EQ(rows.size(), 1u);
    auto stored = block;
    stored.push_back(0);
    EXPECT_EQ(rows[0][0], Value(stored));
    EXPECT_EQ(rows[0][1], Value::yesNo(true));
    EXPECT_EQ(rows[0][2], Value(" "));
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(RecordAccess, TypedReadsFallBackToTheirDefaultsAndClamp) {
    addRows({"Cell A"});
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    std::int32_t n = 0;
    double d = 0;
    CSafeString text;
    // The 9 is there so that a failed GetBlob can be seen to empty the vector rather than leave it
    // alone.
    std::vector<std::uint8_t> blob{9};

    // A getter's return value says whether the column could be read, and the output is set either
    // way. Here the default 3 is raised to the minimum 5.
    EXPECT_FALSE(records.GetLong(n, "No Such Column", 3, 5, 9));
    EXPECT_EQ(n, 5); // the default is clamped too
    EXPECT_TRUE(records.GetLong(n, "Zoom", 0, -10, 10));
    EXPECT_EQ(n, 2); // reals are truncated
    // The stored 100 is cut to the maximum 50 and the read still succeeds: clamping does not count
    // as a failure.
    EXPECT_TRUE(records.GetLong(n, "Width", 0, 0, 50));
    EXPECT_EQ(n, 50);
    // Text is not parsed as a number, so the default is used.
    EXPECT_FALSE(records.GetLong(n, "Name", 7, 0, 50));
    EXPECT_EQ(n, 7);
    EXPECT_FALSE(records.GetDouble(d, "Scanned", std::numeric_limits<double>::quiet_NaN(), 0, 1));
    EXPECT_EQ(d, 0); // NULL read fails; a NaN default is not >= the minimum
    EXPECT_TRUE(records.GetDouble(d, "Width", 0, 0, 1000));
    EXPECT_EQ(d, 100);
    EXPECT_TRUE(records.GetString(text, "Notes", "default"));
    EXPECT_STREQ(text, ""); // NULL text reads as empty
    // No conversion happens in this direction either: a number read as text gives the default,
    // whereas the NULL text above succeeded and ignored it.
    EXPECT_FALSE(records.GetString(text, "Width", "default"));
    EXPECT_STREQ(text, "default");
    EXPECT_FALSE(records.GetBool(n, "Width", 1)); // a number is not a yes/no
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(records.GetBlob(blob, "Name"));
    EXPECT_TRUE(blob.empty());
    EXPECT_EQ(boxCount(), 0u) << "column failures are quiet unless asked for";

    // Reporting of column failures is off until this call, and the quiet failures above depend on
    // that.
    records.SetReportMissingColumns(true);
    EXPECT_FALSE(records.GetLong(n, "Gone", 0, 0, 1));
    EXPECT_EQ(lastBox(), "Unable to read from column \"Gone\" in database!");
}

TEST_F(RecordAccess, CountingMovingAndTheEnds) {
    addRows({"A", "B", "C", "D", "E"});
    CDaoRecordAccess records;
    EXPECT_EQ(records.GetRecordCount(), 0); // no recordset
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT [Name] FROM [Recordings]"));
    EXPECT_FALSE(records.IsEOF());
    // The count is found by moving through the records, so the current record is lost. Code that
    // still needs its position has to move back afterwards.
    EXPECT_EQ(records.GetRecordCount(), 5);
    EXPECT_TRUE(records.IsEOF()) << "counting walks past the last record";

    // Positions start at zero, so five records have 0 to 4 and both calls are just outside. They
    // fail without a box.
    EXPECT_FALSE(records.MoveTo(5, false));
    EXPECT_FALSE(records.MoveTo(-1, false));
    EXPECT_EQ(boxCount(), 0u);
    CSafeString name;
    // The move works although counting had run past the end and two moves had failed. Position 3
    // is the fourth record, D.
    ASSERT_TRUE(records.MoveTo(3, false));
    ASSERT_TRUE(records.GetString(name, "Name", ""));
    EXPECT_STREQ(name, "D");
    EXPECT_TRUE(records.MoveNext(false));
    EXPECT_FALSE(records.MoveNext(false)) << "no record after E";
    ASSERT_TRUE(records.GetString(name, "Name", ""));
    EXPECT_STREQ(name, "E") << "a failed MoveNext stays on the last record";
    EXPECT_TRUE(records.MoveLast(false));

    // The widths are 100 to 104, so nothing matches. An empty result still opens successfully; it
    // is the moves on it that fail.
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings] WHERE [Width] > ?", {1000}));
    EXPECT_EQ(records.GetRecordCount(), 0);
    EXPECT_FALSE(records.MoveNext(false));
    EXPECT_FALSE(records.MoveLast(false));
    EXPECT_FALSE(records.MoveTo(0, false));
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(RecordAccess, FindStringValueIgnoresCaseAndWrapsAround) {
    addRows({"Cell A", "Cell B", "Nucleus", "Cell C"});
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    std::int32_t width = 0;

    // The value is both input and output: a match replaces it with the text as stored, so "CELL A"
    // comes back as "Cell A".
    CSafeString value("CELL A");
    ASSERT_TRUE(records.FindStringValue("Name", value));
    EXPECT_STREQ(value, "Cell A");
    // The search also leaves the found record current, which the width shows.
    EXPECT_TRUE(records.GetLong(width, "Width", 0, 0, 1000));
    EXPECT_EQ(width, 100);

    // Position 2 is Nucleus. The wanted record is at position 1, so a search that only went
    // forward would miss it.
    ASSERT_TRUE(records.MoveTo(2, true));
    value.Assign("cell b"); // before the current record: found after wrapping to the first
    ASSERT_TRUE(records.FindStringValue("Name", value));
    EXPECT_STREQ(value, "Cell B");
    EXPECT_TRUE(records.GetLong(width, "Width", 0, 0, 1000));
    EXPECT_EQ(width, 101);

    // Three names begin with "Cell", but only a whole text counts as a match. On failure the value
    // keeps what the caller put in.
    value.Assign("Cell");
    EXPECT_FALSE(records.FindStringValue("Name", value));
    EXPECT_STREQ(value, "Cell");
    EXPECT_FALSE(records.FindStringValue("Width", value)) << "a column that is not text";
}

TEST_F(RecordAccess, CallersSqlOnlyReadsAndTheirValuesAreBound) {
    addRows({"O'Neil", "Cell B"});
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));

    // Looking at the first word alone would not be enough: one statement hides its DELETE behind a
    // WITH clause and another puts it after a complete SELECT.
    for (const char* writer :
         {"DELETE FROM [Recordings]", "UPDATE [Recordings] SET [Width] = 0",
          "WITH [X] AS (SELECT 1) DELETE FROM [Recordings]",
          "SELECT * FROM [Recordings]; DELETE FROM [Recordings]", "DROP TABLE [Recordings]"}) {
        EXPECT_FALSE(records.OpenRecordset(writer)) << writer;
        EXPECT_FALSE(records.IsRecordsetOpen());
    }
    // Two numbers cover the writes: a DELETE would lower the count of 2, and the UPDATE would turn
    // the smallest width from 100 into 0.
    EXPECT_EQ(rawRows("SELECT COUNT(*), MIN([Width]) FROM [Recordings]")[0],
              (std::vector<Value>{Value(2), Value(100)}));

    // A value that would break out of a pasted literal matches only itself when bound.
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings] WHERE [Name] = ?", {"o'neil"}));
    // The quote in the bound value is plain data, and the column's collation ignores the case.
    EXPECT_EQ(records.GetRecordCount(), 1);
    // Pasted between quotes, this value would turn the condition into [Name] = 'x' OR '1'='1' and
    // return both records. Bound, it is compared as one text and matches none.
    ASSERT_TRUE(
        records.OpenRecordset("SELECT * FROM [Recordings] WHERE [Name] = ?", {"x' OR '1'='1"}));
    EXPECT_EQ(records.GetRecordCount(), 0);

    // Rows read apart from the recordset bind their values the same way and only read.
    std::vector<std::vector<Value>> rows;
    const std::vector<Value> name{Value("o'neil")};
    ASSERT_TRUE(records.QueryRows(rows, "SELECT [Width] FROM [Recordings] WHERE [Name] = ?", name));
    EXPECT_EQ(rows, (std::vector<std::vector<Value>>{{Value(100)}}));
    // A refused query also clears the rows left by the previous one, so old results cannot be
    // taken for new ones.
    EXPECT_FALSE(records.QueryRows(rows, "DELETE FROM [Recordings]", {}));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(rawRows("SELECT COUNT(*) FROM [Recordings]")[0], std::vector<Value>{Value(2)});

    CSafeString escaped;
    ASSERT_TRUE(CDaoRecordAccess::EscapeSqlQuotes(escaped, "O'Neil's"));
    EXPECT_STREQ(escaped, "O''Neil''s");
    // The stored name is O'Neil, not O'Neil's, so no record is expected. What matters is that the
    // statement opens: without the doubled quotes the literal would end after the O.
    ASSERT_TRUE(records.OpenRecordset(
        (std::string("SELECT * FROM [Recordings] WHERE [Name] = '") + escaped.GetString() + "'")
            .c_str()));
    EXPECT_EQ(records.GetRecordCount(), 0);
}

TEST_F(RecordAccess, OpeningFailsCleanlyAndReportsUnlessQuiet) {
    CDaoRecordAccess records;
    // A null path fails without a box even though quiet is false; the count of boxes below covers
    // this call as well as the quiet one.
    EXPECT_FALSE(records.OpenDatabase(nullptr, false));
    const std::string missing = testing::pathIn(m_folder, "Missing.mdb");
    EXPECT_FALSE(records.OpenDatabase(missing.c_str(), true));
    EXPECT_EQ(boxCount(), 0u);
    EXPECT_FALSE(records.OpenDatabase(missing.c_str(), false));
    EXPECT_EQ(lastBox(), "Unable to open database. \n" + missing);
    EXPECT_FALSE(std::filesystem::exists(missing)) << "opening never creates a file";
    EXPECT_FALSE(records.IsDatabaseOpen());
    // After a failed opening the path is an empty string, not null and not the path that was
    // tried.
    EXPECT_STREQ(records.GetPath(), "");
    // This statement needs no table, so its failure can come only from there being no open
    // database.
    EXPECT_FALSE(records.OpenRecordset("SELECT 1"));
    EXPECT_FALSE(records.HasTable("Recordings"));

    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    EXPECT_STREQ(records.GetPath(), m_path.c_str());
    // Table names match without regard to case but only as a whole, so "Recording" does not find
    // "Recordings".
    EXPECT_TRUE(records.HasTable("RECORDINGS"));
    EXPECT_TRUE(records.HasTable("empty table"));
    EXPECT_FALSE(records.HasTable("Recording"));
    EXPECT_FALSE(records.OpenRecordset("SELECT * FROM [No Such Table]"));
}

TEST_F(RecordAccess, AReadOnlyFileOpensReadOnlyAndWritesFailQuietly) {
    // The record has to be added before the permissions change, because addRows opens the file for
    // writing.
    addRows({"Cell A"});
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read);
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    // The caller did not ask for read-only access and gets no error. IsReadOnly and CanUpdate are
    // the way to find out before writing.
    EXPECT_TRUE(records.IsReadOnly());
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    EXPECT_FALSE(records.CanUpdate());
    EXPECT_FALSE(records.SetLong(1, "Width", true));
    EXPECT_FALSE(records.AddNew());
    EXPECT_FALSE(records.DeleteAllRecords());
    EXPECT_EQ(boxCount(), 0u);

    // With reporting on, a refused write shows a box as a failed read does, with its own wording.
    records.SetReportMissingColumns(true);
    EXPECT_FALSE(records.SetString("x", "Name", true));
    EXPECT_EQ(lastBox(), "Unable to write to column \"Name\" in database!");
    EXPECT_EQ(rawRows("SELECT [Width], [Name] FROM [Recordings]")[0],
              (std::vector<Value>{Value(100), Value("Cell A")}));
}

TEST_F(RecordAccess, AFailedWriteLeavesNoEditPending) {
    addRows({"A", "B"});
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    ASSERT_TRUE(records.MoveTo(0, true));
    // Two kinds of failure are tried in a row: a column that does not exist, and 60 characters for
    // a field of 50.
    EXPECT_FALSE(records.SetLong(5, "No Such Column", true));
    EXPECT_FALSE(records.SetString(std::string(60, 'x').c_str(), "Name", true))
        << "longer than the field";
    // An edit left open by either failure could spoil this move or be stored with the next write.
    // The final rows rule that out: the first width is still 100 and only the second went from 101
    // to 7.
    EXPECT_TRUE(records.MoveTo(1, false)) << "moving after a failed write";
    EXPECT_TRUE(records.SetLong(7, "Width", true));
    EXPECT_EQ(rawRows("SELECT [Width] FROM [Recordings] ORDER BY [ID]"),
              (std::vector<std::vector<Value>>{{Value(100)}, {Value(7)}}));
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(RecordAccess, DeletingOneOrAllRecords) {
    addRows({"A", "B", "C"});
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    ASSERT_TRUE(records.MoveTo(2, true));
    // There is no next record to move to here, which makes this the edge case of the deletion
    // below.
    EXPECT_TRUE(records.DeleteCurrentRecord()) << "the last record";
    EXPECT_EQ(records.GetRecordCount(), 2);
    ASSERT_TRUE(records.MoveTo(0, true));
    EXPECT_TRUE(records.DeleteCurrentRecord());
    CSafeString name;
    EXPECT_TRUE(records.GetString(name, "Name", ""));
    EXPECT_STREQ(name, "B") << "deleting moves to the next record";
    EXPECT_EQ(records.GetRecordCount(), 1);

    // These rows come through another connection, so the recordset is opened again to include
    // them. The table then holds B, D and E.
    addRows({"D", "E"});
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    EXPECT_TRUE(records.DeleteAllRecords());
    EXPECT_EQ(records.GetRecordCount(), 0);
    // False here means that there was no record to delete.
    EXPECT_FALSE(records.DeleteAllRecords()) << "nothing to delete";
    EXPECT_EQ(rawRows("SELECT COUNT(*) FROM [Recordings]")[0][0], Value(0));
}

TEST_F(RecordAccess, SharersUseTheOwnersDatabaseAndFailCleanlyOnceItCloses) {
    addRows({"A", "B"});
    // The owner is on the heap so that the test can destroy it while both sharers still exist.
    auto owner = std::make_unique<CDaoRecordAccess>();
    ASSERT_TRUE(owner->OpenDatabase(m_path.c_str(), false));
    // The two ways of sharing, by constructor and by AttachDatabase, are tested side by side. Each
    // sharer has a recordset of its own, so their counts of 2 and 1 do not disturb each other.
    CDaoRecordAccess shared(CDaoRecordAccess::ShareDatabase{}, *owner);
    CDaoRecordAccess attached;
    attached.AttachDatabase(*owner);
    EXPECT_STREQ(shared.GetPath(), m_path.c_str());
    ASSERT_TRUE(shared.OpenRecordset("SELECT * FROM [Recordings]"));
    ASSERT_TRUE(attached.OpenRecordset("SELECT [Name] FROM [Recordings] WHERE [Width] = ?", {101}));
    EXPECT_EQ(shared.GetRecordCount(), 2);
    EXPECT_EQ(attached.GetRecordCount(), 1);

    attached.Close(); // a sharer's close leaves the owner's database open
    EXPECT_TRUE(owner->IsDatabaseOpen());

    // Destroying the owner closes the database under an open recordset. The sharer has to notice
    // this on each later call and return failures and defaults.
    owner.reset();
    EXPECT_FALSE(shared.IsRecordsetOpen());
    EXPECT_FALSE(shared.MoveTo(0, true));
    std::int32_t width = 0;
    EXPECT_FALSE(shared.GetLong(width, "Width", 4, 0, 10));
    EXPECT_EQ(width, 4);
    EXPECT_FALSE(shared.OpenRecordset("SELECT * FROM [Recordings]"));
}

TEST_F(RecordAccess, RecordsDeletedByAnotherConnectionReadAsFailuresNotCrashes) {
    addRows({"A", "B", "C"});
    CDaoRecordAccess records;
    ASSERT_TRUE(records.OpenDatabase(m_path.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    // The current record is B, one of the two about to be deleted.
    ASSERT_TRUE(records.MoveTo(1, true));

    auto other = platform::Database::open(m_path, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->execute("DELETE FROM [Recordings] WHERE [Name] <> ?", {"A"}));

    std::int32_t width = 0;
    // The recordset still has its position but the record behind it is gone, so the read gives the
    // default 9, and the write below fails too.
    EXPECT_FALSE(records.GetLong(width, "Width", 9, 0, 1000));
    EXPECT_EQ(width, 9);
    EXPECT_FALSE(records.SetLong(5, "Width", true));
    // A single lost record does not end the recordset: A can still be reached and read without
    // opening it again.
    ASSERT_TRUE(records.MoveTo(0, false));
    EXPECT_TRUE(records.GetLong(width, "Width", 9, 0, 1000));
    EXPECT_EQ(width, 100);
    EXPECT_EQ(boxCount(), 0u);
}

} // namespace
} // namespace ostra
