// Opening image databases of every format for saving: which ask for the upgrade, what the
// upgrade leaves behind when it works and when it fails, and deleting a recording's row.
#include <data-server/acquisition/acquisition_collection.h>
#include <data-server/acquisition/tests/image_database_fixture.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/image_database_upgrade.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using platform::Value;
using test_support::ImageDatabaseFixture;

// Stands for a database without a Version table, the format number 0 in these tests.
constexpr std::uint32_t kNone = 0;
// The major number is in the upper 16 bits and the minor in the lower, so this is 2.4 and 0x10003
// is 1.3. Formats can therefore be compared as plain numbers.
constexpr std::uint32_t kCurrent = 0x20004;

// A database of an older format with recordings 3 ("first") and 8 ("second").
struct OldDatabase : ImageDatabaseFixture {
    // The fixture is given 1.3 when no version is wanted, and the Version table it made is then
    // dropped.
    explicit OldDatabase(std::uint32_t version)
        : ImageDatabaseFixture(version == kNone ? 0x10003 : version) {
        if (version == kNone)
            Execute("DROP TABLE [Version]");
        Execute("CREATE TABLE [Recordings] ([IDRecording] INTEGER PRIMARY KEY, "
                "[RecordingName] TEXT, [Type] TEXT)");
        // The keys leave gaps on purpose. A new file numbers its rows 1 and 2, so a key that was
        // not translated during the upgrade would show up as 3 or 8.
        Execute("INSERT INTO [Recordings] VALUES (3, 'first', 'Plane'), (8, 'second', 'Line')");
    }
};

// Copies a recording's name, as the recording's own load and save will; checks on the way that
// the old database is still whole while the new one is written.
struct FakeCopier {
    // Called once per recording with the old file, the key there and the new file; it returns the
    // key the row got in the new file through `newId`. Returning false makes the upgrade fail.
    bool operator()(const char* from, std::int32_t id, const char* to, std::int32_t& newId) {
        // Counted before the failure check, so a refused copy counts as a call too.
        ++calls;
        if (id == failAt)
            return false;
        auto old = platform::Database::open(from, platform::OpenMode::ReadOnly);
        auto name = old->query("SELECT [RecordingName] FROM [Recordings] WHERE [IDRecording] = ?",
                               {Value(id)});
        // Once false it stays false, so a single check at the end covers every copy.
        oldIntact = oldIntact && name.ok() && name->size() == 1;
        auto target = platform::Database::open(to, platform::OpenMode::ReadWrite);
        // No key is given, so the new file assigns its own.
        if (!target
                 ->execute("INSERT INTO [Recordings] ([RecordingName]) VALUES (?)", {(*name)[0][0]})
                 .ok())
            return false;
        // The row just added has the highest key: recording 3 becomes 1 and recording 8 becomes 2.
        newId = *(*target->query("SELECT max([IDRecording]) FROM [Recordings]"))[0][0].toLong();
        return true;
    }
    int calls = 0;
    // No recording has the key -1, so by default no copy fails.
    std::int32_t failAt = -1;
    bool oldIntact = true;
};

// Lists the folder of a database, which holds just that one file; a second entry means the upgrade
// left a temporary file behind.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class ImageDatabaseUpgrade : public ::testing::Test {
protected:
    testing::RegisteredFakeHost m_app;
};

TEST_F(ImageDatabaseUpgrade, FormatsUpTo22AreUpgradedAndWrittenInTheNewFormat) {
    // Every format here lies below 2.3 and must be upgraded, including the one without a version.
    // Each round starts from a new database file.
    for (std::uint32_t format : {kNone, 0x10003u, 0x10004u, 0x10006u, 0x10007u, 0x20002u}) {
        OldDatabase db(format);
        FakeCopier copier;
        // The answer is queued before the call, because the question is asked and answered inside
        // it.
        m_app.host.answerNext(platform::IDYES);
        CDaoRecordAccess records;
        std::uint32_t version = 0;
        std::int32_t id = 8;
        ASSERT_TRUE(
            OpenImageDatabaseForSaving(records, db.path().c_str(), version, id, std::ref(copier)))
            << format;
        EXPECT_EQ(version, kCurrent) << format; // not the format it had
        // Read through the connection that was handed back, which must therefore be open on the
        // new file and not on the old one.
        EXPECT_EQ(ReadDatabaseVersion(records), kCurrent);
        // The key goes in as 8 and comes back as 2, so the caller goes on with the same recording.
        EXPECT_EQ(id, 2) << format; // "second" is the second row of the new file
        EXPECT_EQ(copier.calls, 2);
        EXPECT_TRUE(copier.oldIntact);
        const auto rows = db.Query("SELECT [IDRecording], [RecordingName] FROM [Recordings]");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(*rows[1][1].toText(), "second");
        EXPECT_EQ(FilesIn(fs::path(db.path()).parent_path()).size(), 1u) << "a temporary file";
    }
    // Six formats give six boxes: one question each and no error message.
    EXPECT_EQ(m_app.host.boxes().size(), 6u);
    EXPECT_EQ(m_app.host.boxes()[0].type, platform::MB_YESNO);
}

// A group the test may give a file other than its own primary one; none when it has no other.
std::optional<gid_t> AnotherGroup() {
    // Root may give a file to any group number, even one that no group uses.
    if (::geteuid() == 0)
        return gid_t{4242};
    // The first call only asks for the number of groups, and the second fills the list and trims
    // it to what was returned.
    std::vector<gid_t> groups(std::size_t(::getgroups(0, nullptr)));
    groups.resize(std::size_t(::getgroups(int(groups.size()), groups.data())));
    for (const gid_t group : groups)
        if (group != ::getegid())
            return group;
    return std::nullopt;
}

// The upgrade puts a new file in place of the old one. With default permissions, others who share
// the database could lose access, or strangers gain it, so mode and group have to be carried over.
TEST_F(ImageDatabaseUpgrade, TheUpgradedDatabaseKeepsTheModeAndGroupOfTheOldOne) {
    OldDatabase db(0x10004);
    const std::optional<gid_t> group = AnotherGroup();
    if (group) {
        // An owner of -1 leaves the owner as it is; only the group changes.
        ASSERT_EQ(::chown(db.path().c_str(), static_cast<uid_t>(-1), *group), 0);
    }
    // Shared with the group for writing, and with nobody else.
    ASSERT_EQ(::chmod(db.path().c_str(), 0660), 0);
    FakeCopier copier;
    m_app.host.answerNext(platform::IDYES);
    CDaoRecordAccess records;
    std::uint32_t version = 0;
    std::int32_t id = 3;
    ASSERT_TRUE(
        OpenImageDatabaseForSaving(records, db.path().c_str(), version, id, std::ref(copier)));
    ASSERT_EQ(version, kCurrent);
    struct stat after {};
    ASSERT_EQ(::stat(db.path().c_str(), &after), 0);
    // The mask drops the file type bits and keeps the permissions. The comparison is exact: a new
    // file made under the common umask 022 would have 0644 and fail.
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    // Without a second group to use, the test still checks the mode.
    if (group) {
        EXPECT_EQ(after.st_gid, *group);
    }
}

TEST_F(ImageDatabaseUpgrade, NewerFormatsOpenWithoutAQuestion) {
    // Format 2.3 is older than the current one, yet it is opened as it is: its version is reported
    // unchanged, the key stays 3 and nothing is copied. No answer is queued, since no question may
    // come.
    for (std::uint32_t format : {0x20003u, kCurrent}) {
        OldDatabase db(format);
        FakeCopier copier;
        CDaoRecordAccess records;
        std::uint32_t version = 0;
        std::int32_t id = 3;
        ASSERT_TRUE(
            OpenImageDatabaseForSaving(records, db.path().c_str(), version, id, std::ref(copier)));
        EXPECT_EQ(version, format);
        EXPECT_EQ(id, 3);
        EXPECT_EQ(copier.calls, 0);
    }
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(ImageDatabaseUpgrade, DecliningOrAFailedCopyLeavesTheDatabaseAsItWas) {
    OldDatabase db(0x10004);
    // The whole file is kept for a byte comparison, which would also notice changes outside the
    // tables queried elsewhere.
    const auto before = *platform::readWholeFile(db.path());
    FakeCopier copier;
    CDaoRecordAccess records;
    std::uint32_t version = 0;
    std::int32_t id = 8;

    // After a No the call fails before any copying starts.
    m_app.host.answerNext(platform::IDNO);
    EXPECT_FALSE(
        OpenImageDatabaseForSaving(records, db.path().c_str(), version, id, std::ref(copier)));
    EXPECT_EQ(copier.calls, 0);

    // The failure is set on the second recording, so the new file already holds the first one when
    // the upgrade has to be abandoned.
    copier.failAt = 8;
    m_app.host.answerNext(platform::IDYES);
    EXPECT_FALSE(
        OpenImageDatabaseForSaving(records, db.path().c_str(), version, id, std::ref(copier)));
    // The key must not be changed to one from the abandoned file, since the caller still works
    // with the old database.
    EXPECT_EQ(id, 8);
    EXPECT_EQ(m_app.host.boxes().back().text, "Database access error ");
    EXPECT_EQ(*platform::readWholeFile(db.path()), before);
    // The partly filled new file is gone as well.
    EXPECT_EQ(FilesIn(fs::path(db.path()).parent_path()).size(), 1u);
}

TEST_F(ImageDatabaseUpgrade, DeletingARecordingRowTakesItsChildRows) {
    testing::TempFolder folder;
    const std::string path = testing::pathIn(folder, "db.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
    {
        // The inner block ends this connection before the row is deleted through the path.
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        ASSERT_TRUE(db->execute("INSERT INTO [Recordings] ([IDRecording]) VALUES (1), (2)").ok());
        ASSERT_TRUE(
            db->execute("INSERT INTO [Tracks] ([IDTrack], [IDRecording]) VALUES (5, 1)").ok());
        ASSERT_TRUE(db->execute("INSERT INTO [DataChannels] ([IDTrack]) VALUES (5)").ok());
        ASSERT_TRUE(db->execute("INSERT INTO [Timers] ([IDRecording]) VALUES (1), (2)").ok());
    }
    // The data channel refers only to track 5, so it goes only if the delete passes from the
    // recording to the track and on to the track's rows. The timer of recording 2 has to stay.
    EXPECT_TRUE(DeleteRecordingRow(path.c_str(), 1));
    auto db = platform::Database::open(path, platform::OpenMode::ReadOnly);
    EXPECT_EQ(db->query("SELECT * FROM [Recordings]")->size(), 1u);
    EXPECT_EQ(db->query("SELECT * FROM [Tracks]")->size(), 0u);
    EXPECT_EQ(db->query("SELECT * FROM [DataChannels]")->size(), 0u);
    EXPECT_EQ(db->query("SELECT * FROM [Timers]")->size(), 1u);
    EXPECT_FALSE(DeleteRecordingRow("", 2));
}

} // namespace
} // namespace ostra
