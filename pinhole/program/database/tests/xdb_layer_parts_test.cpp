// The parts of the database access that the program does not call: type names, schema
// operations with their texts, the connection pool on its clock, the cached recordset with
// bound parameters and its refusals, the dump writer.
#include <pinhole/program/database/dao_exception.h>
#include <pinhole/program/database/dao_names.h>
#include <pinhole/program/database/database_pool.h>
#include <pinhole/program/database/dump_writer.h>
#include <pinhole/program/database/tests/recording_boxes.h>
#include <pinhole/program/database/xdb_database.h>
#include <pinhole/program/database/xdb_recordset.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/base/answers.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace irisett {
namespace {

using test_support::RecordingDatabaseBoxes;

// Exercises the name tables, schema operations, connection pool, recordset, dump writer and
// exception box, with a fresh object set in each test. The schema test is one long sequence in
// which a definition is built in memory, appended, reopened, altered and dropped, so its steps
// depend on their order. The pool and recordset tests work on small files of their own, while the
// dump writer sends its lines to a vector. Where boxes matter, the recorder stands in for the
// user: it stores the texts shown and gives a preset answer.
TEST(XdbLayerParts, TypeNamesFollowTheirTables) {
    EXPECT_EQ(FieldTypeName(1), "Bool");
    EXPECT_EQ(FieldTypeName(11), "Long Binary");
    EXPECT_EQ(FieldTypeName(15), "GUID");
    EXPECT_EQ(FieldTypeName(9), "Unknown");
    EXPECT_EQ(QueryTypeName(0), "Select");
    EXPECT_EQ(QueryTypeName(128), "Set Operation");
    EXPECT_EQ(QueryTypeName(240), "Action");
    EXPECT_EQ(QueryTypeName(1), "Unknown");
}

TEST(XdbLayerParts, SchemaOperationsCreateFindAndDropWithTheirTexts) {
    mavik::test_support::TempFolder folder;
    RecordingDatabaseBoxes boxes;
    CXDBDatabase db(boxes);
    const std::filesystem::path path = folder.path() / "made.mdb";
    ASSERT_TRUE(db.CreateDatabase(path, false))
        << (boxes.boxes.empty() ? "" : boxes.boxes[0].first);
    // The refused call has already closed the database opened before it, so the replacing call
    // below is also what gives the rest of the test an open one.
    EXPECT_FALSE(db.CreateDatabase(path, false)); // kept: it exists
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first.rfind("Couldn't create database:\n", 0), 0u);
    ASSERT_TRUE(db.CreateDatabase(path, true));

    ASSERT_TRUE(db.CreateTableDef("Detectors"));
    ASSERT_TRUE(db.CreateField({"Name", platform::ValueType::Text, 40, false}));
    ASSERT_TRUE(db.CreateField({"Gain", platform::ValueType::Double, 0, false}));
    // Names are compared without regard to case, so "gain" collides with "Gain" although the types
    // differ.
    EXPECT_FALSE(db.CreateField({"gain", platform::ValueType::Long, 0, false}));
    EXPECT_EQ(boxes.boxes.back().first, "A field by that name already exists.");
    // The definition so far lives in memory only; the table appears in the file with
    // AppendTableDef.
    EXPECT_FALSE(db.TableExists("Detectors"));
    ASSERT_TRUE(db.AppendTableDef());
    EXPECT_TRUE(db.TableExists("detectors"));
    EXPECT_TRUE(db.FieldExists("Detectors", "GAIN"));
    EXPECT_FALSE(db.FieldExists("Detectors", "Offset"));
    EXPECT_FALSE(db.CreateTableDef("Detectors"));
    EXPECT_EQ(boxes.boxes.back().first, "A table by that name already exists.");

    // A definition opened from the file counts as appended, so the CreateField that follows alters
    // the real table at once.
    ASSERT_TRUE(db.OpenTableDef("Detectors"));
    ASSERT_TRUE(db.CreateField({"Offset", platform::ValueType::Long, 0, false}));
    EXPECT_TRUE(db.FieldExists("Detectors", "Offset"));
    // The lookup goes through the open definition, again ignoring case.
    ASSERT_TRUE(db.GetFieldInfo("offset", false));
    EXPECT_EQ(db.FieldInfo()->type, platform::ValueType::Long);
    EXPECT_FALSE(db.GetFieldInfo("Missing", false));
    // Taken after the silent failure, so the difference of one belongs to the reporting call
    // alone.
    const std::size_t shown = boxes.boxes.size();
    EXPECT_FALSE(db.GetFieldInfo("Missing", true));
    EXPECT_EQ(boxes.boxes.size(), shown + 1);
    EXPECT_EQ(boxes.boxes.back().first.rfind("Couldn't get information on field:\n", 0), 0u);

    ASSERT_TRUE(db.Database()->execute("INSERT INTO [Detectors] ([Name]) VALUES (?)", {"Pmt1"}));
    ASSERT_TRUE(db.GetTableInfo("Detectors", true));
    // Name and Gain from the first definition plus Offset added later make three fields; the
    // insert filled only Name, and that is the one record.
    EXPECT_EQ(db.TableInfo()->fieldCount, 3);
    EXPECT_EQ(db.TableInfo()->recordCount, 1);
    ASSERT_TRUE(db.DeleteField("Offset"));
    EXPECT_FALSE(db.FieldExists("Detectors", "Offset"));
    // An absent table gives false without a box.
    EXPECT_FALSE(db.DeleteTableDef("Nowhere"));
    ASSERT_TRUE(db.DeleteTableDef("Detectors"));
    EXPECT_FALSE(db.TableExists("Detectors"));
    EXPECT_FALSE(db.GetTableInfo("Detectors", false));
}

TEST(XdbLayerParts, ThePoolHandsOutAReleasedConnectionAndTimesOutOnItsClock) {
    mavik::test_support::TempFolder folder;
    const std::filesystem::path path = folder.path() / "pool.mdb";
    ASSERT_TRUE(platform::Database::create(path, "CREATE TABLE [T] ([A] INTEGER)").ok());

    CDaoDatabasePool pool;
    ASSERT_TRUE(pool.Open(path, 2).ok());
    platform::Database* first = nullptr;
    platform::Database* second = nullptr;
    const std::int32_t a = pool.Acquire(first);
    const std::int32_t b = pool.Acquire(second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(first, second);

    // Starts at -2, which is neither the timeout result -1 nor a slot number, so an Acquire that
    // never stored its result would show.
    std::atomic<std::int32_t> third{-2};
    platform::Database* got = nullptr;
    std::thread waiter([&] { third = pool.Acquire(got); });
    EXPECT_TRUE(pool.Release(a));
    EXPECT_FALSE(pool.Release(a)); // not busy any more
    // The join must precede the reads below: got is a plain pointer written by the other thread,
    // and only the end of that thread orders the write before them.
    waiter.join();
    EXPECT_EQ(third.load(), a);
    EXPECT_EQ(got, first);

    // No connection frees itself: -1 once 10000 ms have passed on the pool's clock.
    platform::ManualClock clock;
    // Nothing in this test moves the manual clock, so it is the pool's own waiting that advances
    // it, and the timeout needs no real ten seconds.
    CDaoDatabasePool timed(clock);
    ASSERT_TRUE(timed.Open(path, 1).ok());
    platform::Database* only = nullptr;
    ASSERT_EQ(timed.Acquire(only), 0);
    // Starts out non-null so that the null found afterwards proves Acquire cleared it on timeout.
    platform::Database* none = first;
    const std::int64_t start = clock.tickMilliseconds();
    EXPECT_EQ(timed.Acquire(none), -1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(clock.tickMilliseconds() - start, CDaoDatabasePool::kAcquireTimeoutMs);
}

TEST(XdbLayerParts, TheRecordsetBindsItsParametersAndRefusesASecondPendingEdit) {
    mavik::test_support::TempFolder folder;
    const std::filesystem::path path = folder.path() / "rs.mdb";
    ASSERT_TRUE(platform::Database::create(
                    path, "CREATE TABLE [Wheels] ([Name] TEXT(40), [Position] INTEGER);"
                          "INSERT INTO [Wheels] VALUES ('HT', 1), ('HT', 2), ('NT1', 3), "
                          "('O''Hare; DROP TABLE [Wheels]', 4), ('EF1', 5);")
                    .ok());
    auto database = platform::Database::open(path, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(database.ok());
    RecordingDatabaseBoxes boxes;

    CXDBRecordSet rs(*database, boxes);
    ASSERT_TRUE(rs.AddOutputField("Position"));
    // The second name contains a quote and SQL text. It matches its row as a plain value because
    // it is bound and never becomes part of the statement.
    ASSERT_TRUE(rs.AddParameter("Name", "IN", {"HT", "O'Hare; DROP TABLE [Wheels]"}));
    ASSERT_TRUE(rs.AddParameter("Position", "BETWEEN", {2, 9}));
    EXPECT_FALSE(rs.AddParameter("Position", "LIKE", {1}));
    // BETWEEN needs two values. The filter checked below shows that the refused calls left nothing
    // behind.
    EXPECT_FALSE(rs.AddParameter("Position", "BETWEEN", {1}));
    EXPECT_FALSE(rs.AddOutputField("x]; DROP"));
    ASSERT_TRUE(rs.AddSort("Position", false));
    // One placeholder stands for each value, four in all, in the order the parameters were added.
    EXPECT_EQ(rs.Filter(), "[Name] IN (?, ?) AND [Position] BETWEEN ? AND ?");
    EXPECT_EQ(rs.SortClause(), "[Position] DESC");
    ASSERT_TRUE(rs.Open("Wheels"));
    // The names pick positions 1, 2 and 4, and the range 2 to 9 removes 1; descending order then
    // gives 4, 2.
    ASSERT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.GetFieldCount(), 1);
    std::vector<std::int64_t> positions;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        positions.push_back(rs.GetValue(0).rawInteger());
    EXPECT_EQ(positions, (std::vector<std::int64_t>{4, 2}));

    rs.MoveFirst();
    ASSERT_TRUE(rs.Edit());
    // The edit begun above is still pending, so both calls are refused with their own texts, and
    // the edit survives them to be saved by Update.
    EXPECT_FALSE(rs.AddNew());
    EXPECT_FALSE(rs.Edit());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].first, kAddNewZombieText);
    EXPECT_EQ(boxes.boxes[1].first, kEditZombieText);
    ASSERT_TRUE(rs.SetValue("Position", 40));
    ASSERT_TRUE(rs.Update());
    // The cached row shows the new value without a new query, and stays although 40 lies outside
    // the filter's range.
    EXPECT_EQ(rs.GetValue(0).rawInteger(), 40);
    ASSERT_TRUE(rs.AddNew());
    // Name is not among the output fields, yet it can be set for the new record.
    ASSERT_TRUE(rs.SetValue("Name", "NT2"));
    ASSERT_TRUE(rs.Update());
    auto all = database->query("SELECT [Name], [Position] FROM [Wheels] ORDER BY rowid");
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 6u);
    // In rowid order, index 3 is the row that had position 4, and index 5 is the added one.
    EXPECT_EQ((*all)[3][1].rawInteger(), 40);
    EXPECT_EQ((*all)[5][0].rawText(), "NT2");
}

TEST(XdbLayerParts, TheDumpWriterFramesItsLinesAndIndentsNestedWriters) {
    std::vector<std::string> lines;
    // The line is copied into a string, because a view need not outlive the call.
    const auto sink = [&](std::string_view line) { lines.emplace_back(line); };
    {
        // The constructor writes the opening line and the destructor the closing one, so the
        // braces decide where the closing lines fall.
        CDumpWriter outer("Pool", sink);
        outer.Write("connections", std::int64_t{2});
        {
            CDumpWriter inner("Slot", sink);
            inner.WriteBits("flags", 0x80000001u);
            // 600 characters are more than a line may hold, so the writer cuts this line to
            // exactly kLongestLine.
            inner.Write("name", std::string(600, 'x'));
        }
        outer.Write("factor", 0.5);
    }
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Pool dump:");
    EXPECT_EQ(lines[1], "    connections : 2");
    EXPECT_EQ(lines[2], "    Slot dump:");
    EXPECT_EQ(lines[3], "        flags : 10000000000000000000000000000001");
    EXPECT_EQ(lines[4].size(), CDumpWriter::kLongestLine);
    EXPECT_EQ(lines[5], "    End of Slot dump.");
    EXPECT_EQ(lines[6], "    factor : 0.5");
    EXPECT_EQ(lines[7], "End of Pool dump.");
    EXPECT_EQ(CDumpWriter::LiveWriters(), 0);
}

TEST(XdbLayerParts, ADaoExceptionWithoutDetailsShowsItsStatusCodesParts) {
    RecordingDatabaseBoxes boxes;
    DaoException exception;
    exception.hasDetails = false;
    // Split by hand: the low 16 bits 0x0E14 are 3604, the facility bits hold 4 and the top bit is
    // the severity 1. Read as a signed number the whole is -2147217900.
    exception.scode = static_cast<std::int32_t>(0x80040E14u);
    ShowDaoException(exception, boxes);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first,
              "ERROR: CDaoException\n\nSCODE_CODE\t\t  = 3604\nSCODE_FACILITY\t  = 4\n"
              "SCODE_SEVERITY\t  = 1\nResultFromScode  = -2147217900\n");

    // With details and a help file, Yes opens it at the context.
    boxes.answer = platform::IDYES;
    ShowDaoException({true, 3024, "not found", "dao.hlp", 5, 0}, boxes);
    EXPECT_EQ(boxes.boxes.back().first, "not found   (3024)\n\nWould you like to see help ?");
    ASSERT_EQ(boxes.helps.size(), 1u);
    EXPECT_EQ(boxes.helps[0], (std::pair<std::string, std::int32_t>{"dao.hlp", 5}));
}

} // namespace
} // namespace irisett
