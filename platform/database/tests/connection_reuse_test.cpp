// Tests of what a database opened again gets when the layer reuses the handle and the
// statements of a database closed a moment before: always the file as it stands now.
#include "test_database_fixture.h"

#include <platform/database/jet_errors.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::DatabaseFixture;
namespace fs = std::filesystem;

// Each test changes the database file or leaves work unfinished, closes the database, opens the
// same path again and checks what the new Database reports. The fixture supplies the first
// database and its path, and the helpers reopen that path, list a table's fields and count the
// rows of [Names]. The row counts tell the cases apart: a replaced file has to count 0 where the
// old one counted 1.
class ConnectionReuseTest : public DatabaseFixture {
protected:
    Database reopen() {
        auto again = Database::open(m_path, OpenMode::ReadWrite);
        EXPECT_TRUE(again) << again.error().message;
        return std::move(*again);
    }
    // A failed call is reported by EXPECT_TRUE and then yields an empty list, so the caller's
    // comparison runs without dereferencing an error.
    static std::vector<std::string> fieldNames(const Database& database, std::string_view table) {
        auto fields = database.fields(table);
        EXPECT_TRUE(fields) << fields.error().message;
        std::vector<std::string> names;
        for (const FieldInfo& f : fields ? *fields : std::vector<FieldInfo>{})
            names.push_back(f.name);
        return names;
    }
    // Returns -1 when the query fails, a value no real count can have, so a failure is never taken
    // for an empty table.
    std::int64_t countNames(Database& database) {
        auto rows = database.query("SELECT count(*) FROM [Names]");
        EXPECT_TRUE(rows) << rows.error().message;
        return rows ? (*rows)[0][0].rawInteger() : -1;
    }
};

TEST_F(ConnectionReuseTest, FieldsAddedByAnotherConnectionShowWhileOpenAndAfterAReopen) {
    // Read before the other connection adds its field, so that this connection has already seen
    // the old field list once when it is asked again.
    const std::vector<std::string> before = fieldNames(db(), "Names");
    {
        auto other = Database::open(m_path, OpenMode::ReadWrite);
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->createField("Names", {"Added Later", ValueType::Long}));
    }
    std::vector<std::string> after = before;
    after.push_back("Added Later");
    EXPECT_EQ(fieldNames(db(), "Names"), after); // the same connection, still open

    db().close();
    Database again = reopen();
    EXPECT_EQ(fieldNames(again, "Names"), after);
    again.close();
    // The Database returned here is a temporary destroyed at the end of the statement, so the open
    // below follows its destruction rather than an explicit close().
    ASSERT_TRUE(reopen().createField("Names", {"Added Last", ValueType::Text}));
    after.push_back("Added Last");
    const Database last = reopen();
    // The lower-case table name also checks that tables are found without regard to case.
    EXPECT_EQ(fieldNames(last, "names"), after);
}

TEST_F(ConnectionReuseTest, AFilePutInPlaceOfAClosedDatabaseIsOpenedAsItself) {
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"first"}));
    ASSERT_EQ(countNames(db()), 1);
    db().close();

    // Another database with an empty [Names] replaces the file, as an upgrade renames over it.
    const fs::path other = m_dir / "other.mdb";
    ASSERT_TRUE(createDatabaseFromSchema(other, "database_test"));
    // The path stays the same while the file behind it changes, so matching on the path alone
    // would bring back the row "first" and make the next count 1.
    fs::rename(other, m_path);
    Database again = reopen();
    EXPECT_EQ(countNames(again), 0);
    ASSERT_TRUE(again.execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"second"}));
    again.close();
    // A different open mode right after a read-write close must still see the row just written: 1
    // for "second" alone.
    auto readOnly = Database::open(m_path, OpenMode::ReadOnly);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(countNames(*readOnly), 1);
}

TEST_F(ConnectionReuseTest, AFilePutInPlaceOfAnOpenDatabaseIsOpenedAsItself) {
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"first"}));
    // Replaced while the database is still open: its handle holds the file that is gone.
    const fs::path other = m_dir / "other.mdb";
    ASSERT_TRUE(createDatabaseFromSchema(other, "database_test"));
    fs::rename(other, m_path);
    // Still 1, since the open handle reads the file it was opened on, not the one now at the path.
    ASSERT_EQ(countNames(db()), 1);
    db().close();
    Database again = reopen();
    EXPECT_EQ(countNames(again), 0);
}

TEST_F(ConnectionReuseTest, AnUncommittedTransactionIsRolledBackWhenItsDatabaseCloses) {
    ASSERT_TRUE(db().beginTransaction());
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"never"}));
    db().close();
    Database again = reopen();
    // A handle kept with its transaction still open would show its own uncommitted row here and
    // count 1.
    EXPECT_EQ(countNames(again), 0);
    // Nothing the closed transaction held comes back with a later commit either.
    ASSERT_TRUE(again.beginTransaction());
    ASSERT_TRUE(again.execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"kept"}));
    ASSERT_TRUE(again.commitTransaction());
    // Exactly "kept" is counted; 2 would mean that "never" had been committed along with it.
    EXPECT_EQ(countNames(again), 1);
}

TEST_F(ConnectionReuseTest, AStatementLeftHalfReadStartsAfreshWithItsNewValues) {
    for (const char* name : {"a1", "a2", "b1"})
        ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {name}));
    const char* sql = "SELECT [Name] FROM [Names] WHERE [Name] LIKE ?";
    // The reopened database is moved into the fixture at the end of a round, so the second round
    // repeats the steps on a database that was itself opened again.
    for (int round = 0; round < 2; ++round) {
        {
            auto half = db().openRecordset(sql, RecordsetType::Snapshot, {"a%"});
            ASSERT_TRUE(half) << half.error().message;
        } // given back before its end
        db().close();
        Database again = reopen();
        auto rows = again.query(sql, {"a%"});
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->size(), 2u);
        // Same SQL text with another value: "a%" matches a1 and a2, "b%" just b1. A value left
        // over from the previous run would give 2 again.
        rows = again.query(sql, {"b%"});
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->size(), 1u);
        *m_db = std::move(again);
    }
}

TEST_F(ConnectionReuseTest, ARecordsetOpenAtTheCloseStillFailsCleanlyAndTheNextOpenWorks) {
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"a"}));
    auto rs = db().openRecordset("Names", RecordsetType::Dynaset);
    ASSERT_TRUE(rs);
    db().close();
    // The recordset outlives its database, so reading a field has to give the object-closed error
    // rather than a value.
    EXPECT_EQ(rs->value("Name").error().code, kJetObjectClosed);
    Database again = reopen();
    EXPECT_EQ(countNames(again), 1);
}

} // namespace
} // namespace platform
