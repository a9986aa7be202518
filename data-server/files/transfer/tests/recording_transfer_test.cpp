// Copies and moves of recordings between two image databases: the rows and files each ends
// with, a stored name outside the source's folder, a read-only source, a cancelled copy, running
// out of memory, and names that must not become file names.
#include <data-server/files/transfer/recording_transfer.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/files/transfer/file_copy_job.h>

#include <platform/base/paths.h>
#include <platform/database/value.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <sys/stat.h>

namespace ostra {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Transfers recordings between two freshly made databases in sibling folders, then compares the
// rows and image files on both sides and the messages shown. AddRecording writes a real image file
// and saves a row that names it, and its identifiers are what the tests hand to the transfer. The
// options copy with CopyFileWithoutDialog; tests of a cancelled or failing copy replace only that
// function and leave the rest of the path as it is.
class RecordingTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_folder.path() / "source");
        fs::create_directories(m_folder.path() / "target");
        // The database paths lie in the two folders, so these must exist first. A failed ASSERT in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(CreateEmptyUserDatabase(m_source.c_str()));
        ASSERT_TRUE(CreateEmptyUserDatabase(m_target.c_str()));
    }

    // A recording of the source database whose image file (holding `content`) lies at
    // `file`; its stored name is relative to the database when the file is in its folder.
    std::int32_t AddRecording(const char* name, const fs::path& file, const std::string& content) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        auto r = platform::makeCom<COleRecording>();
        // The closing slash matters: without it a sibling folder such as "source2" would pass as
        // being inside "source".
        const std::string folder = (m_folder.path() / "source").string() + "/";
        std::string stored = file.string();
        // Only the text of the path is compared. ".../source/IMAGES/cells.kyr" is stored as
        // "%DatabasePath%\IMAGES/cells.kyr", and ".../source/../elsewhere/climb.kyr" also gets the
        // placeholder although it leads out of the folder.
        if (stored.rfind(folder, 0) == 0)
            stored = "%DatabasePath%\\" + stored.substr(folder.size());
        EXPECT_TRUE(r->m_name.Assign(name) && r->m_sampleData.Assign(stored.c_str()));
        EXPECT_TRUE(SaveToImageDatabase(*r, m_source.c_str(), {}, false));
        // Taken after the save, so that it is the identifier under which the row is found.
        const std::int32_t id = r->m_idRecording;
        r->Disconnect();
        return id;
    }

    // The stored image file names of a database's recordings.
    static std::vector<std::string> StoredNames(const std::string& database) {
        CDaoRecordAccess records;
        EXPECT_TRUE(records.OpenDatabase(database.c_str(), false));
        // The query asks for no order, so the tests compare names only where one row is expected
        // and otherwise count them.
        EXPECT_TRUE(records.OpenRecordset("SELECT [SampleData] FROM [Recordings]"));
        std::vector<std::string> names;
        // The number of rows is not asked for; the loop ends at the first index that MoveTo cannot
        // reach.
        for (std::int32_t i = 0; records.MoveTo(i, true); ++i) {
            CSafeString name;
            EXPECT_TRUE(records.GetString(name, "SampleData", ""));
            names.push_back(name.GetString());
        }
        return names;
    }

    std::vector<std::string> Messages() const { return m_app.host.texts(); }

    fs::path SourceFile(const char* name) const {
        return m_folder.path() / "source" / "IMAGES" / name;
    }
    fs::path TargetFile(const char* name) const {
        return m_folder.path() / "target" / "IMAGES" / name;
    }

    testing::TempFolder m_folder;
    testing::RegisteredFakeHost m_app;
    // Both paths are built from m_folder, which must therefore stay declared above them: members
    // are initialised in the order of declaration.
    const std::string m_source = testing::pathIn(m_folder, "source/Images.mdb");
    const std::string m_target = testing::pathIn(m_folder, "target/Images.mdb");
    TransferOptions m_options{true, CopyFileWithoutDialog};
};

TEST_F(RecordingTransferTest, CopyWritesTheFileBesideTheTargetAndKeepsTheSource) {
    const std::int32_t id = AddRecording("cells", SourceFile("cells.kyr"), "pixels");
    CRecordingTransferList list;
    // The weight is only summed for the caller; with one entry the sum is the 2.5 given here.
    list.Add(m_source, id, 2.5);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_DOUBLE_EQ(list.GetWeight(), 2.5);

    ASSERT_TRUE(CopyRecordingList(list, m_target.c_str(), m_options));
    // The stored name mixes separators: a backslash after the placeholder, then a slash below
    // IMAGES. Comparing the whole text fixes that form.
    EXPECT_EQ(StoredNames(m_target), std::vector<std::string>{"%DatabasePath%\\IMAGES/cells.kyr"});
    EXPECT_EQ(platform::readWholeFile(TargetFile("cells.kyr")).valueOr(""), "pixels");
    EXPECT_EQ(StoredNames(m_source).size(), 1u);
    EXPECT_TRUE(fs::exists(SourceFile("cells.kyr")));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RecordingTransferTest, MoveDeletesOnlyTheFilesInsideTheSourceFolder) {
    // This path does not begin with the source folder, so AddRecording stores it in full, without
    // the placeholder.
    const fs::path outside = m_folder.path() / "elsewhere" / "shared.kyr";
    const std::int32_t ids[] = {
        AddRecording("cells", SourceFile("cells.kyr"), "one"),
        AddRecording("shared", outside, "two"),
        // A stored name that climbs out of the database's folder is outside it too.
        AddRecording("climb", m_folder.path() / "source" / ".." / "elsewhere" / "climb.kyr",
                     "three"),
    };
    ASSERT_TRUE(TransferRecordings(m_target.c_str(), m_source.c_str(), ids, true, m_options));

    EXPECT_EQ(StoredNames(m_target).size(), 3u);
    // All three rows go, also those whose image files stay on disk.
    EXPECT_TRUE(StoredNames(m_source).empty());
    EXPECT_FALSE(fs::exists(SourceFile("cells.kyr")));
    EXPECT_TRUE(fs::exists(outside));
    // This file's stored name begins with the placeholder, so a check of the text alone would take
    // it for a file of the source and delete it.
    EXPECT_TRUE(fs::exists(m_folder.path() / "elsewhere" / "climb.kyr"));
    // The new file is named after the recording and lies below the target's IMAGES folder,
    // wherever the source file was.
    EXPECT_EQ(platform::readWholeFile(TargetFile("shared.kyr")).valueOr(""), "two");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RecordingTransferTest, AMoveNeverDeletesTheSourceDatabaseItself) {
    // A second recording that is not moved; finding its row at the end shows that the database can
    // still be read.
    const std::int32_t kept = AddRecording("cells", SourceFile("cells.kyr"), "one");
    // A record whose image file is named as the database file.
    auto r = platform::makeCom<COleRecording>();
    // With the placeholder standing for the source folder, this names the file at m_source itself,
    // and a move that deleted every image file would delete the database.
    ASSERT_TRUE(r->m_name.Assign("odd") && r->m_sampleData.Assign("%DatabasePath%\\Images.mdb"));
    ASSERT_TRUE(SaveToImageDatabase(*r, m_source.c_str(), {}, false));
    const std::int32_t ids[] = {r->m_idRecording};
    r->Disconnect();

    ASSERT_TRUE(TransferRecordings(m_target.c_str(), m_source.c_str(), ids, true, m_options));
    // Fatal, because the next check opens this database.
    ASSERT_TRUE(fs::exists(m_source));
    // The moved row is gone and only the kept one remains, so the deletion did run and spared just
    // the file.
    EXPECT_EQ(StoredNames(m_source).size(), 1u) << "recording " << kept << " is still there";
}

TEST_F(RecordingTransferTest, MoveFromReadOnlySourceCopiesButDeletesNothing) {
    const std::int32_t ids[] = {AddRecording("cells", SourceFile("cells.kyr"), "pixels")};
    // Takes away write permission on the database file only; the image file and its folder stay
    // writable, so nothing but the database's state holds back their deletion.
    ASSERT_EQ(::chmod(m_source.c_str(), 0444), 0);
    // True although the deletion is refused, since the result speaks only of the copying.
    EXPECT_TRUE(TransferRecordings(m_target.c_str(), m_source.c_str(), ids, true, m_options));
    ::chmod(m_source.c_str(), 0644);

    EXPECT_EQ(StoredNames(m_target).size(), 1u);
    EXPECT_EQ(StoredNames(m_source).size(), 1u);
    // The image file must outlive the refused deletion, or the remaining row would name a missing
    // file.
    EXPECT_TRUE(fs::exists(SourceFile("cells.kyr")));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Can not delete because only read access is allowed."});
}

TEST_F(RecordingTransferTest, CancelledCopyEndsTheRestAndLeavesNoFile) {
    const std::int32_t ids[] = {
        AddRecording("first", SourceFile("first.kyr"),
                     std::string(3 * CFileCopyJob::kBlockBytes, 'a')),
        AddRecording("second", SourceFile("second.kyr"), "b"),
    };
    int copies = 0;
    TransferOptions options = m_options;
    // The user cancels the first copy: the copy dialog then answers false.
    options.copyFile = [&](const char*, const char*, const char*) {
        // Counted because a transfer that went on after the first refusal would call the copier
        // for the second recording too.
        ++copies;
        return false;
    };
    EXPECT_FALSE(TransferRecordings(m_target.c_str(), m_source.c_str(), ids, true, options));
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(StoredNames(m_target).empty());
    // The IMAGES folder may have been made before the copy was tried, so an empty one is accepted
    // and only a file in it fails the test.
    EXPECT_FALSE(fs::exists(m_folder.path() / "target" / "IMAGES") &&
                 !fs::is_empty(m_folder.path() / "target" / "IMAGES"));
    // A move deletes from the source only after every copy has succeeded, so both rows are still
    // there.
    EXPECT_EQ(StoredNames(m_source).size(), 2u);
}

TEST_F(RecordingTransferTest, RunningOutOfMemoryIsReportedAndEndsTheTransfer) {
    const std::int32_t ids[] = {
        AddRecording("first", SourceFile("first.kyr"), "a"),
        AddRecording("second", SourceFile("second.kyr"), "b"),
    };
    int copies = 0;
    TransferOptions options = m_options;
    // The return type is written out because a body that only counts and throws would be deduced
    // as void, which FileCopier does not accept.
    options.copyFile = [&](const char*, const char*, const char*) -> bool {
        ++copies;
        throw std::bad_alloc();
    };
    EXPECT_FALSE(TransferRecordings(m_target.c_str(), m_source.c_str(), ids, true, options));
    CRecordingTransferList list;
    // One entry for the second entry point, so that CopyRecordingList is shown to handle the
    // exception as well.
    list.Add(m_source, ids[1]);
    EXPECT_FALSE(CopyRecordingList(list, m_target.c_str(), options));

    // One call from each transfer: the first ends at the first of its two recordings, and the list
    // holds a single entry.
    EXPECT_EQ(copies, 2);
    // This constructor repeats the text twice, one message for each transfer that failed.
    EXPECT_EQ(Messages(), std::vector<std::string>(2, "System is low on memory."));
    EXPECT_TRUE(StoredNames(m_target).empty());
    EXPECT_EQ(StoredNames(m_source).size(), 2u);
}

TEST_F(RecordingTransferTest, RefusedNamesAndMissingTargetCopyNothing) {
    // Each recording name goes with the part of the message that explains its refusal; a name of
    // blanks counts as empty.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"..", "must not contain \"..\""},
        {"a/b", "must not contain \"/\" or \"\\\""},
        {"", "is empty"},
        {"  ", "is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingTransferList list;
        // The image file itself is valid each time; only the recording's name, from which the new
        // file name is made, causes the refusal. The source gains a row per case, but the fresh
        // list carries just the latest.
        list.Add(m_source, AddRecording(c.name, SourceFile("x.kyr"), "x"));
        EXPECT_FALSE(CopyRecordingList(list, m_target.c_str(), m_options));
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(Messages().empty());
        // The quotation marks belong to the message; the reason follows on a later line and is
        // searched for separately.
        EXPECT_EQ(Messages().back().rfind("\"Could not create new filename.\"\n", 0), 0u);
        EXPECT_NE(Messages().back().find(c.reason), std::string::npos) << Messages().back();
    }
    // Checked once after all cases: a row written for any of the refused names would still be
    // here.
    EXPECT_TRUE(StoredNames(m_target).empty());

    CRecordingTransferList list;
    list.Add(m_source, 1);
    EXPECT_FALSE(CopyRecordingList(list, "", m_options));
    EXPECT_EQ(Messages().back(),
              "Could not paste into database,\nNo Database Pathname was specified.");
}

} // namespace
} // namespace ostra
