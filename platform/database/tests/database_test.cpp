// Tests of opening, creating, enumerating and copying databases.
#include "test_database_fixture.h"

#include <platform/database/jet_errors.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <thread>

namespace platform {
namespace {

using testing::DatabaseFixture;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

// Runs Database against real files in the fixture's directory m_dir and checks result codes,
// messages and what is left on disk. The fixture's connection db() works on the file m_path, so a
// test that needs a rival opens m_path a second time with Database::open. Failures come back as a
// returned value or Status, not as an exception. Where a call must have no effect, the test looks
// at the file's bytes, its rows or the directory listing afterwards. The locking tests depend on
// the order in which the connections begin and end their transactions.
class DatabaseTest : public DatabaseFixture {};

TEST_F(DatabaseTest, EachOpenFailureHasItsOwnErrorAndLeavesTheFileUntouched) {
    const std::string text = "Name;Value\nnot a database at all\n";
    const std::string notDb = (m_dir / "notes.mdb").string();
    writeBytes(notDb, text);
    writeBytes(m_dir / "empty.mdb", "");
    // An absent file and an absent folder get different codes, while a text file, an empty file
    // and a directory share kJetNotADatabase. The text file is tried in both modes, so neither
    // kind of open may put off the check until the first query.
    struct Case {
        fs::path path;
        OpenMode mode;
        int code;
    } cases[] = {
        {m_dir / "missing.mdb", OpenMode::ReadWrite, kJetFileNotFound},
        {m_dir / "no folder" / "x.mdb", OpenMode::ReadOnly, kJetPathNotFound},
        {notDb, OpenMode::ReadWrite, kJetNotADatabase},
        {notDb, OpenMode::ReadOnly, kJetNotADatabase},
        {m_dir / "empty.mdb", OpenMode::ReadWrite, kJetNotADatabase},
        {m_dir, OpenMode::ReadOnly, kJetNotADatabase},
    };
    for (const auto& c : cases) {
        auto db = Database::open(c.path, c.mode);
        ASSERT_FALSE(db) << c.path;
        EXPECT_EQ(db.error().code, c.code) << c.path << ": " << db.error().message;
        // The message has to name the path that failed, so it is searched for the last part of
        // that path.
        EXPECT_NE(db.error().message.find(c.path.filename().string()), std::string::npos)
            << db.error().message;
    }
    EXPECT_EQ(readBytes(notDb), text);
    // SQLite by itself can open an empty file as a new database, so the size of 0 shows that the
    // refused read-write open wrote no header into it.
    EXPECT_EQ(fs::file_size(m_dir / "empty.mdb"), 0u);
    EXPECT_FALSE(fs::exists(m_dir / "missing.mdb"));
    EXPECT_FALSE(fs::exists(m_dir / "no folder"));
}

TEST_F(DatabaseTest, ALockedDatabaseTimesOutWithTheLockErrors) {
    auto other = Database::open(m_path, OpenMode::ReadWrite);
    ASSERT_TRUE(other);
    // An exclusive transaction in SQLite's rollback journal mode shuts out readers as well as
    // writers, which is why the plain SELECT below fails too.
    ASSERT_TRUE(other->execute("BEGIN EXCLUSIVE"));
    // A refused statement waits for the lock until this timeout runs out, so a small value keeps
    // the test short.
    db().setBusyTimeout(50);

    auto written = db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"x"});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, kJetCouldNotUpdateLocked);
    EXPECT_NE(written.error().message.find("Test Database.mdb"), std::string::npos);

    // The code depends on the kind of statement, not on the lock: the INSERT above got
    // kJetCouldNotUpdateLocked, this SELECT gets kJetDatabaseLocked.
    auto read = db().query("SELECT * FROM [Names]");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, kJetDatabaseLocked);

    ASSERT_TRUE(other->execute("COMMIT"));
    // Repeating the same insert also shows that the timed out attempt stored nothing, since the
    // key on [Name] would refuse a second "x".
    EXPECT_TRUE(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"x"}));
}

TEST_F(DatabaseTest, CreationKeepsAnExistingFileUnlessAskedAndLeavesNoTemporaryFiles) {
    const std::string before = readBytes(m_path);
    Status again = createDatabaseFromSchema(m_path, "database_test");
    ASSERT_FALSE(again);
    EXPECT_EQ(again.code(), kJetDatabaseExists);
    EXPECT_EQ(readBytes(m_path), before);

    // The first statement is valid and only the second fails, so creation has to be undone as a
    // whole. The directory listing at the end would show a half built broken.mdb.
    Status broken = Database::create(m_dir / "broken.mdb", "CREATE TABLE [A] ([x] INTEGER); oops");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.code(), kJetSyntaxError);

    Status unknown = createDatabaseFromSchema(m_dir / "u.mdb", "no such schema");
    EXPECT_EQ(unknown.code(), kJetItemNotFound);

    fs::path replaced = m_dir / "replaced.mdb";
    // The old content is not a database, so replacing must work without being able to open what it
    // replaces.
    writeBytes(replaced, "old");
    ASSERT_TRUE(createDatabaseFromSchema(replaced, "database_test", ReplaceExisting::Yes));
    EXPECT_TRUE(Database::open(replaced, OpenMode::ReadOnly));

    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(m_dir))
        files.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    // The sort is by character code, which puts the capital T before the small r. The exact list
    // also rules out broken.mdb, u.mdb and leftovers under other names.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Test Database.mdb", "replaced.mdb"}));
}

TEST_F(DatabaseTest, TablesAndFieldsAreEnumeratedAndCreatedWithSpacesInNames) {
    auto names = db().tableNames();
    ASSERT_TRUE(names);
    // The comparison includes the order, and this one is not alphabetical: "Names" comes after
    // "Objects".
    EXPECT_EQ(*names, (std::vector<std::string>{"Objectives", "Objects", "Names", "Beam Paths",
                                                "Path Elements"}));
    EXPECT_TRUE(*db().hasTable("[beam paths]"));
    EXPECT_FALSE(*db().hasTable("Favourite Filters"));

    TableDef favourites{"Favourite Filters",
                        {{"ID Potential", ValueType::Text, 40, true}, {"Type", ValueType::Text}},
                        {"ID Potential"}};
    ASSERT_TRUE(db().createTable(favourites));
    // The new field goes behind the two from the definition, so it is found at index 2 below.
    ASSERT_TRUE(db().createField("Favourite Filters", {"Customer Added", ValueType::Date}));
    auto fields = db().fields("favourite filters");
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 3u);
    EXPECT_EQ((*fields)[0].name, "ID Potential");
    EXPECT_EQ((*fields)[0].size, 40);
    EXPECT_TRUE((*fields)[0].required);
    EXPECT_EQ((*fields)[2].type, ValueType::Date);

    // Text fields the layer creates compare without regard to case.
    ASSERT_TRUE(
        db().execute("INSERT INTO [Favourite Filters] ([ID Potential]) VALUES (?)", {"Alexa 488"}));
    auto rows =
        db().query("SELECT * FROM [Favourite Filters] WHERE [ID Potential] = ?", {"ALEXA 488"});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);
}

TEST_F(DatabaseTest, MissingTablesAndFieldsGiveDistinctErrorsNamingThem) {
    auto table = db().openRecordset("Favourite Filters", RecordsetType::Table);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error().code, kJetNoSuchTable);
    EXPECT_NE(table.error().message.find("Favourite Filters"), std::string::npos);

    auto fields = db().fields("Favourite Filters");
    EXPECT_EQ(fields.error().code, kJetNoSuchTable);

    // A missing field inside a statement gives kJetItemNotFound, while a missing table gives
    // kJetNoSuchTable whether it is reached through a recordset, the field list or SQL.
    auto sql = db().query("SELECT [Customer Added] FROM [Names]");
    ASSERT_FALSE(sql);
    EXPECT_EQ(sql.error().code, kJetItemNotFound);
    EXPECT_NE(sql.error().message.find("Customer Added"), std::string::npos);

    auto sqlTable = db().query("SELECT * FROM [Potentials]");
    EXPECT_EQ(sqlTable.error().code, kJetNoSuchTable);
}

TEST_F(DatabaseTest, BoundValuesCannotChangeTheStatement) {
    // Pasted into a statement, this text would close a quoted literal or a bracketed name, start a
    // second statement and comment out the rest. Bound to a placeholder it is only a value.
    const std::string hostile = "O'Neil]; DROP TABLE [Names]; --";
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name], [Rank]) VALUES (?, ?)", {hostile, 1}));
    auto rows = db().query("SELECT [Name] FROM [Names] WHERE [Name] = ?", {hostile});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0][0].rawText(), hostile);
    EXPECT_TRUE(*db().hasTable("Names"));

    // A second statement after the first is refused rather than run.
    auto stacked = db().execute("DELETE FROM [Names]; DROP TABLE [Names]");
    ASSERT_FALSE(stacked);
    EXPECT_EQ(stacked.error().code, kJetSyntaxError);
    EXPECT_TRUE(*db().hasTable("Names"));

    // The update has no WHERE, so its count is the number of rows in the table. A count of 1 means
    // the row inserted above is still there, and so the DELETE at the head of the refused pair did
    // not run either.
    auto count = db().execute("UPDATE [Names] SET [Rank] = ?", {2});
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, 1);
    // Two values for one placeholder are an error; the surplus value is not ignored.
    EXPECT_EQ(db().execute("UPDATE [Names] SET [Rank] = ?", {1, 2}).error().code, kJetSyntaxError);
}

TEST_F(DatabaseTest, ConstraintViolationsKeepTheEngineNumbers) {
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"Cell A"}));
    // The two names differ only in case, so the key on [Name] must compare without regard to case
    // to refuse the second.
    EXPECT_EQ(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"CELL a"}).error().code,
              kJetDuplicateKey);
    EXPECT_EQ(
        db().execute("INSERT INTO [Objectives] ([Magnification]) VALUES (?)", {10.0}).error().code,
        kJetFieldRequired);
    // No beam path is called "Nowhere", so the element would have no parent row.
    EXPECT_EQ(db().execute("INSERT INTO [Path Elements] VALUES (?, ?)", {"Mirror", "Nowhere"})
                  .error()
                  .code,
              kJetRelatedRecordRequired);
}

TEST_F(DatabaseTest, DeletingAndRenamingAParentCascades) {
    // The paths go in first, because an element is refused while its path is missing.
    ASSERT_TRUE(db().execute("INSERT INTO [Beam Paths] VALUES (?)", {"Confocal"}));
    ASSERT_TRUE(db().execute("INSERT INTO [Beam Paths] VALUES (?)", {"Widefield"}));
    for (const char* element : {"Mirror", "Lens"})
        ASSERT_TRUE(
            db().execute("INSERT INTO [Path Elements] VALUES (?, ?)", {element, "Confocal"}));
    // This row belongs to the other path and must survive both cascades below.
    ASSERT_TRUE(db().execute("INSERT INTO [Path Elements] VALUES (?, ?)", {"Lamp", "Widefield"}));

    // Only the parent is updated here; the elements "Mirror" and "Lens" have to follow by
    // themselves to be found under the new name.
    ASSERT_TRUE(db().execute("UPDATE [Beam Paths] SET [Path Name] = ? WHERE [Path Name] = ?",
                             {"Confocal 2", "Confocal"}));
    auto renamed =
        db().query("SELECT * FROM [Path Elements] WHERE [Path Name] = ?", {"Confocal 2"});
    EXPECT_EQ(renamed->size(), 2u);

    ASSERT_TRUE(db().execute("DELETE FROM [Beam Paths] WHERE [Path Name] = ?", {"Confocal 2"}));
    auto left = db().query("SELECT [Element] FROM [Path Elements]");
    ASSERT_TRUE(left);
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ((*left)[0][0].rawText(), "Lamp");
}

TEST_F(DatabaseTest, BackupCopiesACommittedStateWhileAnotherConnectionWrites) {
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name], [Rank]) VALUES (?, ?)", {"kept", 1}));
    auto writer = Database::open(m_path, OpenMode::ReadWrite);
    ASSERT_TRUE(writer);
    // The transaction stays open across the backup, so at that moment the source holds one
    // committed row and one pending row. It is committed only afterwards, and the copy must still
    // hold just "kept".
    ASSERT_TRUE(writer->beginTransaction());
    ASSERT_TRUE(writer->execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"uncommitted"}));

    fs::path copy = m_dir / "copy.mdb";
    Status backedUp = db().backupTo(copy);
    ASSERT_TRUE(backedUp) << backedUp.message();
    ASSERT_TRUE(writer->commitTransaction());

    auto copied = Database::open(copy, OpenMode::ReadOnly);
    ASSERT_TRUE(copied);
    auto rows = copied->query("SELECT [Name] FROM [Names]");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0][0].rawText(), "kept");

    const std::string before = readBytes(copy);
    EXPECT_EQ(db().backupTo(copy).code(), kJetDatabaseExists);
    EXPECT_EQ(readBytes(copy), before);
    // The replacement has to succeed although `copied` is still open on the file.
    EXPECT_TRUE(db().backupTo(copy, ReplaceExisting::Yes));
}

TEST_F(DatabaseTest, BackupOfADatabaseInWalModeHoldsWhatTheLogHasNotGivenBack) {
    const fs::path logged = m_dir / "logged.mdb";
    // The sqlite3 command line tool has to be installed, otherwise the status is not 0 and the
    // test stops here. WAL mode is recorded in the database file, so the connection opened next
    // uses it without asking.
    ASSERT_EQ(std::system(("sqlite3 '" + logged.string() +
                           "' 'PRAGMA journal_mode = WAL; CREATE TABLE N (x TEXT);' > /dev/null")
                              .c_str()),
              0);
    auto db = Database::open(logged, OpenMode::ReadWrite);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute("INSERT INTO [N] ([x]) VALUES (?)", {"in the log"}));
    // The log exists while `db` is open, and a row this small stays in it until a checkpoint.
    // Copying only the main file would therefore miss the row, so `db` must not be closed before
    // the backup.
    ASSERT_TRUE(fs::exists(m_dir / "logged.mdb-wal"));
    const fs::path copy = m_dir / "copy.mdb";
    ASSERT_TRUE(db->backupTo(copy));
    auto copied = Database::open(copy, OpenMode::ReadOnly);
    ASSERT_TRUE(copied);
    auto rows = copied->query("SELECT [x] FROM [N]");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0][0].rawText(), "in the log");
}

TEST_F(DatabaseTest, RestoreReplacesTheContentInTheSameFileUnlessAnotherConnectionHoldsIt) {
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name], [Rank]) VALUES (?, ?)", {"saved", 1}));
    const fs::path copy = m_dir / "copy.mdb";
    ASSERT_TRUE(db().backupTo(copy));
    ASSERT_TRUE(db().execute("UPDATE [Names] SET [Name] = ?", {"changed"}));
    // The inode number is kept to tell writing into the file from putting a new file in its place.
    struct stat before {};
    ASSERT_EQ(::stat(m_path.c_str(), &before), 0);

    auto reader = Database::open(m_path, OpenMode::ReadOnly);
    ASSERT_TRUE(reader);
    auto locker = Database::open(m_path, OpenMode::ReadWrite);
    ASSERT_TRUE(locker);
    ASSERT_TRUE(locker->execute("BEGIN EXCLUSIVE"));
    db().setBusyTimeout(100);
    const Status busy = db().restoreFrom(copy);
    EXPECT_EQ(busy.code(), kJetCouldNotUpdateLocked) << busy.message();
    // The exclusive lock would stop `reader` too, so it is released before the rows are checked.
    // Finding "changed" shows that the refused restore left the content alone.
    ASSERT_TRUE(locker->execute("COMMIT"));
    auto rows = reader->query("SELECT [Name] FROM [Names]");
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0][0].rawText(), "changed");

    // `reader` is still open but has no statement running, so it does not block the restore. It
    // then reads "saved" without being opened again, which works only because the file it holds is
    // the one that was rewritten.
    const Status restored = db().restoreFrom(copy);
    ASSERT_TRUE(restored) << restored.message();
    rows = reader->query("SELECT [Name] FROM [Names]");
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0][0].rawText(), "saved");
    struct stat after {};
    ASSERT_EQ(::stat(m_path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    writeBytes(m_dir / "text.mdb", "no database");
    EXPECT_EQ(db().restoreFrom(m_dir / "text.mdb").code(), kJetNotADatabase);
    EXPECT_EQ(db().restoreFrom(m_dir / "missing.mdb").code(), kJetFileNotFound);
}

TEST_F(DatabaseTest, SeparateConnectionsOnSeveralThreadsAllGetTheirWritesIn) {
    constexpr int kThreads = 4;
    constexpr int kRowsEach = 25;
    std::vector<std::thread> threads;
    // The vector has its full size before a thread starts and each thread touches only its own
    // element, so no mutex is needed. The threads record text here and the main thread does the
    // checking after the joins.
    std::vector<std::string> failures(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &failures] {
            auto own = Database::open(m_path, OpenMode::ReadWrite);
            if (!own) {
                failures[t] = own.error().message;
                return;
            }
            for (int i = 0; i < kRowsEach && failures[t].empty(); ++i) {
                // Names run from "t0-0" to "t3-24", so no two inserts collide on the key and a
                // failure can only come from the connections getting in each other's way.
                auto r = own->execute("INSERT INTO [Names] ([Name], [Rank]) VALUES (?, ?)",
                                      {"t" + std::to_string(t) + "-" + std::to_string(i), t});
                if (!r)
                    failures[t] = r.error().message;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (const auto& f : failures)
        EXPECT_EQ(f, "");
    auto count = db().query("SELECT COUNT(*) FROM [Names]");
    ASSERT_TRUE(count);
    EXPECT_EQ((*count)[0][0].rawInteger(), kThreads * kRowsEach);
}

TEST_F(DatabaseTest, AReadOnlyDatabaseRefusesWrites) {
    auto reader = Database::open(m_path, OpenMode::ReadOnly);
    ASSERT_TRUE(reader);
    // The table is empty, so the refusal comes from the statement being a write and not from any
    // row it would change.
    EXPECT_EQ(reader->execute("DELETE FROM [Names]").error().code, kJetReadOnly);
    // Opening a table recordset is allowed on a read-only connection; only the change is refused,
    // with the same code as the statement above.
    auto rs = reader->openRecordset("Names", RecordsetType::Table);
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->isUpdatable());
    EXPECT_EQ(rs->addNew().code(), kJetReadOnly);
}

TEST_F(DatabaseTest, ARecordsetOutlivingItsDatabaseFailsCleanly) {
    ASSERT_TRUE(db().execute("INSERT INTO [Names] ([Name]) VALUES (?)", {"a"}));
    Recordset rs = open("Names");
    // The recordset stays in scope after its connection is closed, so reading it must give
    // kJetObjectClosed instead of reaching for the closed connection.
    db().close();
    auto v = rs.value("Name");
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().code, kJetObjectClosed);
    EXPECT_EQ(db().execute("DELETE FROM [Names]").error().code, kJetObjectClosed);
}

} // namespace
} // namespace platform
