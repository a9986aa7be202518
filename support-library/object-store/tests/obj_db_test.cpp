// The object table on database files made by the sqlite3 tool: records by (OID, Version),
// removal of versions and mirror rows, best-effort mirror rows, selections and the connection's
// states, and selections that would change the file or run for ever.
#include <support-library/interface/calivox_errors.h>
#include <support-library/object-store/obj_db.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/store_database.h>

#include <platform/automation/safe_array.h>
#include <platform/database/jet_errors.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calivox {
namespace {

using platform::Variant;
using testing::raisedBy;
using testing::sqliteOutput;

// ItemOID ignores case, so "{a}" and "{A}" name the same mirror row. Name and Size are the two
// fields the tests fill.
const std::string kMirror = "CREATE TABLE [Items] ([ItemOID] TEXT COLLATE NOCASE PRIMARY KEY, "
                            "[Name] TEXT, [Size] INTEGER);";

// Lets a test write a record's content as plain numbers. Each must lie in 0 to 255, since the cast
// keeps only the low eight bits.
std::vector<std::uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Builds the shape StoreObjFields takes for names and for values: a one-dimensional Variant array
// counted from 0, in which a name and its value stand at the same index.
Variant arrayOf(std::initializer_list<Variant> values) {
    auto array = platform::SafeArray::create1D(platform::VarType::Variant,
                                               static_cast<std::uint32_t>(values.size()));
    std::int32_t i = 0;
    for (const Variant& v : values)
        (void)array->put(i++, v);
    return Variant(std::move(*array));
}

// Database errors reach the caller through the same mapping as run-time errors, so the tests
// compare both kinds alike.
std::int32_t jet(int number) {
    return runTimeErrorCode(number);
}

// Every test gets its own folder and file with the object table and the mirror table, and a
// connected m_db. rows() reads the file apart from that connection, so it shows what has really
// been written.
class ObjectTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_file = m_folder.path() / "store.db";
        testing::makeStoreDatabase(m_file, kMirror);
        m_db.Connect(m_file.string());
    }
    std::string rows(const std::string& sql) { return sqliteOutput(m_file, sql); }

    // Members are destroyed in reverse order, so m_db goes before the folder that holds its file.
    // Keep the folder declared first.
    testing::TempFolder m_folder;
    std::filesystem::path m_file;
    cObjDB m_db;
};

TEST_F(ObjectTable, RecordsAreKeyedByOidAndVersionAndAStoreReplacesOnlyTheContent) {
    m_db.StoreObj("{A}", bytes({1, 2, 3}));
    m_db.StoreObj("{A}", bytes({4}), 1);
    // The lower-case OID hits the existing record of version 0. Only the content changes: the
    // table still shows "{A}", now with 0909, and version 1 keeps its 04.
    m_db.StoreObj("{a}", bytes({9, 9}));
    EXPECT_EQ(m_db.GetObj("{A}"), bytes({9, 9}));
    EXPECT_EQ(m_db.GetObj("{A}", 1), bytes({4}));
    EXPECT_EQ(rows("select OID, Version, hex(content) from Objects order by Version"),
              "{A}|0|0909\n{A}|1|04\n");
    // An unknown OID and an unknown version of a known OID raise the same error, so a caller can't
    // tell them apart by the code.
    EXPECT_EQ(raisedBy([&] { (void)m_db.GetObj("{never}"); }).code,
              jet(platform::kJetNoCurrentRecord));
    EXPECT_EQ(raisedBy([&] { (void)m_db.GetObj("{A}", 2); }).code,
              jet(platform::kJetNoCurrentRecord));
}

TEST_F(ObjectTable, RemovingTakesTheCurrentAndTheCountedVersionsOrOnlyTheOneNamed) {
    auto fill = [&] {
        // Version 2 is left out on purpose: a removal that counts down from 3 has to step over the
        // gap and still reach version 1.
        for (std::uint8_t v : {0, 1, 3})
            m_db.StoreObj("{A}", bytes({v}), v);
        m_db.StoreObj("{B}", bytes({7}));
        m_db.StoreObjFields("Items", "ItemOID", "{A}", arrayOf({Variant("Name")}),
                            arrayOf({Variant("first")}));
    };
    fill();
    // Versions 0, 3, 2 (missing) and 1 go; the mirror is left without a table name.
    m_db.RemoveObj("{A}", 3);
    EXPECT_EQ(rows("select OID, Version from Objects"), "{B}|0\n");
    EXPECT_EQ(rows("select count(*) from Items"), "1\n");
    // The records are already gone, yet the mirror row is still removed, so the call doesn't
    // depend on finding a record first.
    m_db.RemoveObj("{A}", 3, "Items", "ItemOID");
    EXPECT_EQ(rows("select count(*) from Items"), "0\n");

    // Storing again restores "{A}" and its mirror row. "{B}" is still there and is merely
    // replaced.
    fill();
    // Naming a version limits the removal to that one record. Version 2 doesn't exist, so this
    // call changes nothing and raises nothing, and the next one leaves 0 and 1.
    m_db.RemoveObj("{A}", 3, "Items", "ItemOID", 2); // a version that is not there
    m_db.RemoveObj("{A}", 3, "Items", "ItemOID", 3); // only version 3, the mirror row stays
    EXPECT_EQ(rows("select Version from Objects where OID = '{A}' order by Version"), "0\n1\n");
    EXPECT_EQ(rows("select ItemOID from Items"), "{A}\n");
    // A mirror table that is not there is no failure.
    m_db.RemoveObj("{A}", 1, "Missing", "ItemOID");
    EXPECT_EQ(rows("select count(*) from Objects where OID = '{A}'"), "0\n");
}

TEST_F(ObjectTable, MirrorRowsAreWrittenOnABestEffortAndKeepTheirIdentifier) {
    // The table doesn't exist yet. The call raises no error, and the table isn't counted among the
    // open ones.
    m_db.StoreObjFields("Later", "LaterOID", "{A}", arrayOf({Variant("Name")}),
                        arrayOf({Variant("x")}));
    EXPECT_EQ(m_db.openTables(), std::vector<std::string>{"Objects"});
    // The table is made while m_db stays connected. The same call then writes its row, so an
    // earlier miss isn't remembered.
    ASSERT_EQ(
        testing::runSqlite(m_file, "CREATE TABLE Later (LaterOID TEXT PRIMARY KEY, Name TEXT);"),
        0);
    m_db.StoreObjFields("Later", "LaterOID", "{A}", arrayOf({Variant("Name")}),
                        arrayOf({Variant("x")}));
    EXPECT_EQ(rows("select LaterOID, Name from Later"), "{A}|x\n");

    m_db.StoreObjFields("Items", "ItemOID", "{A}", arrayOf({Variant("Name"), Variant("Size")}),
                        arrayOf({Variant("first"), Variant(std::int32_t{3})}));
    // An existing row gets its fields; unknown fields and values of the wrong kind are passed
    // over and the rest is written.
    m_db.StoreObjFields("items", "Whatever", "{a}",
                        arrayOf({Variant("Size"), Variant("Nope"), Variant("Name")}),
                        arrayOf({Variant(std::int32_t{8}), Variant(std::int32_t{1}),
                                 Variant(platform::makeCom<cObjDB>())}));
    // For a row that exists, neither the case of the names nor the wrong key field "Whatever"
    // matters. Size becomes 8, "Nope" is dropped, and Name keeps "first" because an object can't
    // be stored in it.
    EXPECT_EQ(rows("select ItemOID, Name, Size from Items"), "{A}|first|8\n");
    // Arrays of another shape, or none at all, write the row with its identifier only.
    m_db.StoreObjFields("Items", "ItemOID", "{B}", Variant("Name"), Variant(std::int32_t{4}));
    // ifnull turns a Null name into "-", which tells it from an empty text in the output.
    EXPECT_EQ(rows("select ItemOID, ifnull(Name, '-') from Items where ItemOID = '{B}'"),
              "{B}|-\n");
    // Tables are listed once, in the order they were first opened. The later call with "items"
    // added no second entry.
    EXPECT_EQ(m_db.openTables(), (std::vector<std::string>{"Objects", "Later", "Items"}));
}

TEST_F(ObjectTable, ASelectionIsReadWholeIntoAFieldByRowArray) {
    for (std::uint8_t v : {0, 1, 2})
        m_db.StoreObj("{A}", bytes({v}), v);
    for (std::uint8_t v : {0, 1})
        m_db.StoreObj("{B}", bytes({v}), v);
    // One field and five records give the bounds 0 to 0 and 0 to 4: the first dimension counts the
    // fields, the second the rows.
    const Variant result = m_db.RunSQLQuery("select OID from Objects");
    ASSERT_TRUE(result.isArray());
    const platform::SafeArray& array = *result.array();
    EXPECT_EQ(array.dimensions(), 2);
    EXPECT_EQ(array.lowerBound(0), 0);
    EXPECT_EQ(array.upperBound(0), 0);
    EXPECT_EQ(array.lowerBound(1), 0);
    EXPECT_EQ(array.upperBound(1), 4);
    const Variant both = m_db.RunSQLQuery(
        "select Version, hex(content) from Objects where OID = '{B}' order by Version desc");
    // get takes the field and then the row. In descending order row 0 is version 1 and row 1 is
    // version 0, so get(1, 1) is the content of version 0, "00".
    EXPECT_EQ(both.array()->get(0, 0).valueOr({}), Variant(std::int32_t{1}));
    EXPECT_EQ(both.array()->get(1, 1).valueOr({}), Variant("00"));
    // A selection without rows raises an error and doesn't return an empty array, so callers have
    // to expect it.
    EXPECT_EQ(raisedBy([&] { (void)m_db.RunSQLQuery("select OID from Objects where 0"); }).code,
              jet(platform::kJetNoCurrentRecord));
}

TEST_F(ObjectTable, HostileSelectionsAreRefusedOrStoppedAndChangeNothing) {
    m_db.StoreObj("{A}", bytes({1}));
    // The second text starts with a harmless select, so looking at the first statement alone
    // wouldn't be enough. The check of the table after the loop shows that none of the four took
    // effect.
    for (const char* sql : {"delete from Objects", "select 1; drop table Objects",
                            "update Objects set content = null", "drop table Objects"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(raisedBy([&] { (void)m_db.RunSQLQuery(sql); }).code,
                  jet(platform::kJetInvalidOperation));
    }
    EXPECT_EQ(rows("select OID, hex(content) from Objects"), "{A}|01\n");

    // The recursion has no end and the count would only come after it, so no row ever arrives and
    // only the time limit can stop the query. The GetObj afterwards shows that the connection
    // still works.
    m_db.setQueryTimeout(200);
    const auto stopped = raisedBy([&] {
        (void)m_db.RunSQLQuery("with recursive n(i) as (select 1 union all select i + 1 from n) "
                               "select count(*) from n");
    });
    EXPECT_EQ(stopped.code, jet(platform::kJetQueryTimeout)) << stopped.description;
    EXPECT_EQ(m_db.GetObj("{A}"), bytes({1}));
}

TEST_F(ObjectTable, TheConnectionsStatesAndTheirErrors) {
    m_db.Disconnect();
    // The second call finds nothing to close and must not raise an error.
    m_db.Disconnect();
    const std::int32_t notSet = runTimeErrorCode(runtime_error::kObjectNotSet);
    EXPECT_EQ(raisedBy([&] { (void)m_db.GetObj("{A}"); }).code, notSet);
    EXPECT_EQ(raisedBy([&] { m_db.StoreObj("{A}", bytes({1})); }).code, notSet);
    EXPECT_EQ(raisedBy([&] { m_db.RemoveObj("{A}", 0); }).code, notSet);
    EXPECT_EQ(raisedBy([&] { (void)m_db.RunSQLQuery("select 1"); }).code, notSet);
    // Without a connection this one passes silently, unlike the four calls above, because mirror
    // rows are only a best effort.
    m_db.StoreObjFields("Items", "ItemOID", "{A}", arrayOf({Variant("Name")}),
                        arrayOf({Variant("x")}));

    // A file without "Objects": Connect fails and leaves it open until the next Connect.
    const auto bare = m_folder.path() / "bare.db";
    ASSERT_EQ(testing::runSqlite(bare, "CREATE TABLE Other (x INTEGER);"), 0);
    EXPECT_EQ(raisedBy([&] { m_db.Connect(bare.string()); }).code, jet(platform::kJetNoSuchTable));
    // A file that is open but has no object table doesn't count as a connection, so the members
    // still raise object-not-set.
    EXPECT_FALSE(m_db.isConnected());
    EXPECT_EQ(raisedBy([&] { (void)m_db.GetObj("{A}"); }).code, notSet);
    m_db.Connect(m_file.string());
    EXPECT_TRUE(m_db.isConnected());
    // Connect doesn't create a missing file but fails on it.
    EXPECT_EQ(raisedBy([&] { m_db.Connect((m_folder.path() / "none.db").string()); }).code,
              jet(platform::kJetFileNotFound));
}

TEST_F(ObjectTable, AWriterHoldingTheFileMakesAStoreFailWith3260) {
    m_db.StoreObj("{A}", bytes({1}));
    auto other = platform::Database::open(m_file, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(other.ok());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, and the open transaction keeps it until
    // the COMMIT below.
    ASSERT_TRUE(other->execute("BEGIN IMMEDIATE"));
    ASSERT_TRUE(other->execute("INSERT INTO Objects (OID, Version) VALUES ('{C}', 0)"));
    // The lock is held by this same thread and can't be released while StoreObj waits, so waiting
    // longer would only slow the test down.
    m_db.setBusyTimeout(100);
    const auto locked = raisedBy([&] { m_db.StoreObj("{A}", bytes({2})); });
    EXPECT_EQ(locked.code, jet(platform::kJetCouldNotUpdateLocked)) << locked.description;
    ASSERT_TRUE(other->execute("COMMIT"));
    // The same store succeeds once the lock is gone, so the failed attempt left the connection
    // usable.
    m_db.StoreObj("{A}", bytes({2}));
    EXPECT_EQ(m_db.GetObj("{A}"), bytes({2}));
}

// Needs no database file, so it stands outside the fixture.
TEST(ObjectTableRows, ItsDispatchTableBindsEveryRow) {
    EXPECT_TRUE(cObjDB::dispatchMap().validate().ok())
        << cObjDB::dispatchMap().validate().message();
}

} // namespace
} // namespace calivox
