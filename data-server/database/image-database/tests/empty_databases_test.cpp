// The compiled-in empty databases and the rule that a missing file is made and an existing one
// is never overwritten.
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/image-database/empty_databases.h>

#include <platform/base/paths.h>
#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using platform::Value;
using testing::pathIn;
using testing::TempFolder;

// A failed query also returns no rows, but it fails the test on the way, so an empty result in a
// passing test really means an empty table. Each call opens the file anew and therefore sees what
// is stored on disk.
std::vector<std::vector<Value>> Query(const std::string& path, const char* sql) {
    auto db = platform::Database::open(path, platform::OpenMode::ReadOnly);
    EXPECT_TRUE(db.ok());
    auto rows = db->query(sql);
    EXPECT_TRUE(rows.ok()) << sql;
    return rows.ok() ? *rows : std::vector<std::vector<Value>>{};
}

class EmptyDatabases : public ::testing::Test {
protected:
    // Collects the message boxes, so a test can check the exact error text or that no error was
    // shown.
    testing::RegisteredFakeHost m_app;
    TempFolder m_folder;
};

TEST_F(EmptyDatabases, EveryNamedDatabaseIsCompiledIn) {
    // The guided-mode databases are compiled into ostra_guided (see its tests).
    const std::vector<std::string> names{"EmptyUserDatabase", "FluorescenceDatabase"};
    for (const std::string& name : names) {
        const std::string path = pathIn(m_folder, name + ".mdb");
        EXPECT_TRUE(CreateFromResource(path.c_str(), name.c_str())) << name;
        // Opening the file shows that what was written is a database and not just that some file
        // was made.
        EXPECT_TRUE(platform::Database::open(path, platform::OpenMode::ReadOnly).ok()) << name;
    }
    CSafeString name;
    // This only builds the name from the number; no guided-mode database is created here.
    ASSERT_TRUE(GuidedModeDatabaseName(name, 7));
    EXPECT_STREQ(name, "GuidedModeDatabase7");
    EXPECT_TRUE(m_app.host.boxes().empty());
}

// The name has the form of a guided-mode one but no database is found for it. The failure has to
// come before the file is created, or an empty file would be left that later counts as an existing
// database.
TEST_F(EmptyDatabases, AnUnknownNameIsReportedAndWritesNothing) {
    const std::string path = pathIn(m_folder, "x.mdb");
    EXPECT_FALSE(CreateFromResource(path.c_str(), "GuidedModeDatabase10"));
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    EXPECT_EQ(m_app.host.boxes()[0].text, "Internal program error loading database resource.");
}

TEST_F(EmptyDatabases, TheUserDatabaseIsOfTheCurrentFormatAndCascadesDeletes) {
    const std::string path = pathIn(m_folder, "user.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
    const auto version = Query(path, "SELECT [Version Major], [Version Minor] FROM [Version]");
    ASSERT_EQ(version.size(), 1u);
    // Major 2 and minor 4 are the two halves of the format number 0x20004.
    EXPECT_EQ(*version[0][0].toLong(), 2);
    EXPECT_EQ(*version[0][1].toLong(), 4);

    auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(db.ok());
    // Parents are inserted before their children. Recording 1 has rows in every child table, and
    // its track 10 has rows in all four channel and splitter tables, so the one delete must reach
    // down two levels. Recording 2 gets a track, a detection channel and a laser that must outlast
    // it.
    for (const char* sql : {
             "INSERT INTO [Recordings] ([IDRecording], [RecordingName]) VALUES (1, 'a'), (2, 'b')",
             "INSERT INTO [Tracks] ([IDTrack], [IDRecording]) VALUES (10, 1), (20, 2)",
             "INSERT INTO [DetectionChannels] ([IDTrack]) VALUES (10), (20)",
             "INSERT INTO [IlluminationChannels] ([IDTrack]) VALUES (10)",
             "INSERT INTO [DataChannels] ([IDTrack]) VALUES (10)",
             "INSERT INTO [BeamSplitters] ([IDTrack]) VALUES (10)",
             "INSERT INTO [Lasers] ([IDRecording]) VALUES (1), (2)",
             "INSERT INTO [Timers] ([IDRecording]) VALUES (1)",
             "INSERT INTO [Markers] ([IDRecording]) VALUES (1)",
             "DELETE FROM [Recordings] WHERE [IDRecording] = 1",
         })
        ASSERT_TRUE(db->execute(sql).ok()) << sql;
    // The changes are finished and the connection closed before Query opens the same file again.
    db->close();
    // A count of 1 is the row belonging to recording 2, which shows that the delete took no more
    // than it should; a count of 0 is a table where only recording 1 had rows.
    const std::pair<const char*, std::int32_t> left[] = {
        {"SELECT count(*) FROM [Tracks]", 1},
        {"SELECT count(*) FROM [DetectionChannels]", 1},
        {"SELECT count(*) FROM [IlluminationChannels]", 0},
        {"SELECT count(*) FROM [DataChannels]", 0},
        {"SELECT count(*) FROM [BeamSplitters]", 0},
        {"SELECT count(*) FROM [Lasers]", 1},
        {"SELECT count(*) FROM [Timers]", 0},
        {"SELECT count(*) FROM [Markers]", 0},
    };
    for (const auto& [sql, count] : left)
        EXPECT_EQ(*Query(path, sql).at(0).at(0).toLong(), count) << sql;
}

// Neither GUIDED nor sub exists beforehand. The query also proves that the table is there, since a
// missing table would fail inside Query.
TEST_F(EmptyDatabases, AMissingFileIsCreatedWithItsFolders) {
    const std::string path = pathIn(m_folder, "GUIDED/sub/Fluor.mdb");
    EXPECT_TRUE(EnsureDatabaseFile(path.c_str(), kFluorescenceDatabase));
    EXPECT_TRUE(Query(path, "SELECT * FROM [Dyes]").empty());
}

TEST_F(EmptyDatabases, AnExistingFileIsNeverOverwritten) {
    // A file that is not (or not yet) a database and one that is: both stay as they are.
    const std::string junk = pathIn(m_folder, "junk.mdb");
    ASSERT_TRUE(platform::writeFileAtomically(junk, "not a database").ok());
    // The call succeeds although the content is no database: for an existing file that can be
    // opened, what it contains does not matter.
    EXPECT_TRUE(EnsureDatabaseFile(junk.c_str(), kEmptyUserDatabase));
    EXPECT_EQ(*platform::readWholeFile(junk), "not a database");

    const std::string user = pathIn(m_folder, "user.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(user.c_str()));
    // A row is added so that the user's file differs from a fresh empty database; overwriting it
    // would lose the row.
    auto db = platform::Database::open(user, platform::OpenMode::ReadWrite);
    ASSERT_TRUE(db->execute("INSERT INTO [Recordings] ([RecordingName]) VALUES ('kept')").ok());
    db->close();
    EXPECT_TRUE(EnsureDatabaseFile(user.c_str(), kEmptyUserDatabase));
    // The two calls treat an existing file differently: EnsureDatabaseFile reports success and
    // leaves it, while CreateFromResource refuses and returns false.
    EXPECT_FALSE(CreateFromResource(user.c_str(), kEmptyUserDatabase));
    EXPECT_EQ(Query(user, "SELECT [RecordingName] FROM [Recordings]").size(), 1u);
}

// A folder stands where the file should be. It exists but cannot be opened as a file, so the call
// has to fail rather than clear it away, and the inner folder shows that nothing was removed.
TEST_F(EmptyDatabases, APathThatCannotBeOpenedIsReportedAndKept) {
    const std::string path = pathIn(m_folder, "folder.mdb");
    fs::create_directories(fs::path(path) / "inside");
    EXPECT_FALSE(EnsureDatabaseFile(path.c_str(), kEmptyUserDatabase));
    EXPECT_TRUE(fs::is_directory(fs::path(path) / "inside"));
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    // The message ends with the full path on a line of its own.
    EXPECT_EQ(m_app.host.boxes()[0].text, "Unable to open database. \n" + path);
}

} // namespace
} // namespace ostra
