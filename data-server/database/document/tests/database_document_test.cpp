// The image database document on small image databases: counts and positions, the tool bar's
// buttons, the start options, deletes and their files, copy and paste between windows, the
// status line's texts, drops from elsewhere, and filters that cannot be applied.
#include <data-server/database/document/database_document.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>
#include <data-server/database/document/tests/database_fixture.h>
#include <data-server/database/image-database/empty_databases.h>

#include <platform/base/answers.h>
#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ostra {
namespace {

namespace fs = std::filesystem;
namespace Cmd = DatabaseCommand;

using DatabaseDocument = testing::DatabaseFixture;

TEST_F(DatabaseDocument, AnEmptyDatabaseHasNoCurrentRecordAndDisablesWhatNeedsOne) {
    const auto document = Open(MakeDatabase("Empty.mdb", {}));
    EXPECT_EQ(document->GetRecordCount(), 0);
    // Positions count from 1, which leaves 0 free to mean that there is no current record.
    EXPECT_EQ(document->Navigation().position, 0);
    EXPECT_EQ(document->GetCurrentId(), -1);
    // Paste is off here because the clipboard is empty, not for want of records: an empty database
    // with a filled clipboard offers it.
    for (int command : {Cmd::kLoad, Cmd::kSubset, Cmd::kCopy, Cmd::kReuse, Cmd::kDelete,
                        Cmd::kPaste, Cmd::kEditFilter})
        EXPECT_FALSE(document->Button(command).enabled) << command;
    EXPECT_TRUE(document->Button(Cmd::kRefresh).enabled);
}

TEST_F(DatabaseDocument, ARequeryKeepsTheLastRecordNotAfterThePreviousOne) {
    const auto document = Open(MakeDatabase("Images.mdb", {60, 10, 40}));
    // In identifier order the records are 10, 40, 60. The last one not after 57 is 40, at position
    // 2, although 60 was inserted first.
    ASSERT_TRUE(document->Requery(57));
    EXPECT_EQ(document->GetCurrentId(), 40);
    EXPECT_EQ(document->Navigation().position, 2) << "the records are ordered by identifier";
    const auto other = Open(MakeDatabase("Other/Images.mdb", {70, 80}));
    // Both identifiers lie after 57, so there is no record to keep and the first one, 70, becomes
    // current.
    ASSERT_TRUE(other->Requery(57));
    EXPECT_EQ(other->GetCurrentId(), 70);
    ASSERT_TRUE(other->OnCommand(Cmd::kNext));
    EXPECT_EQ(other->GetCurrentId(), 80);
    // Next at the end still counts as handled: the command returns true and the position stays at
    // 2.
    ASSERT_TRUE(other->OnCommand(Cmd::kNext));
    EXPECT_EQ(other->Navigation().position, 2) << "Next on the last record keeps the count";
    ASSERT_TRUE(other->OnCommand(Cmd::kRefresh));
    EXPECT_EQ(other->GetCurrentId(), 80);
}

TEST_F(DatabaseDocument, TheToolBarButtonsFollowRecordsClipboardAndRoutineMode) {
    struct Case {
        bool records, clipboard, routine;
        bool paste, copy, reuse, load, filter, remove;
    };
    // Paste follows the clipboard and not the records. Routine mode takes away paste, copy and
    // load even when both are there, but leaves reuse, the filter and delete.
    const Case cases[] = {
        {false, false, false, false, false, false, false, false, false},
        {true, false, false, false, true, true, true, true, true},
        {true, true, false, true, true, true, true, true, true},
        {true, true, true, false, false, true, false, true, true},
        {false, true, false, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.records << c.clipboard << c.routine);
        // The cases share one session, so a recording added for an earlier case would enable Paste
        // in a later one.
        m_session.clipboard.Clear();
        if (c.clipboard)
            m_session.clipboard.Add("elsewhere.mdb", 1);
        // The GUIDED folder below the program folder is what puts a document into routine mode.
        // The other cases are named after the flag, "0.mdb" or "1.mdb", so cases with the same
        // flag use the same file and it has to be removed first.
        const std::string path =
            c.routine ? (m_folder.path() / "program" / "GUIDED" / "Guided.mdb").string()
                      : testing::pathIn(m_folder, std::to_string(c.records) + ".mdb");
        fs::remove(path);
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(CreateEmptyUserDatabase(path.c_str()));
        if (c.records) {
            auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
            ASSERT_TRUE(db->execute("INSERT INTO [Recordings] ([RecordingName]) VALUES ('a')"));
        }
        const auto document = Open(path);
        // Open has put a bare pointer into the session, and the document dies at the end of this
        // pass. Clearing the list now keeps a dead document out of the next case.
        m_session.documents.clear();
        EXPECT_EQ(document->Button(Cmd::kPaste).enabled, c.paste);
        EXPECT_EQ(document->Button(Cmd::kCopy).enabled, c.copy);
        EXPECT_EQ(document->Button(Cmd::kReuse).enabled, c.reuse);
        EXPECT_EQ(document->Button(Cmd::kLoad).enabled, c.load);
        // Subset has no column of its own in the table; it is expected to follow Load.
        EXPECT_EQ(document->Button(Cmd::kSubset).enabled, c.load);
        EXPECT_EQ(document->Button(Cmd::kEditFilter).enabled, c.filter);
        EXPECT_EQ(document->Button(Cmd::kDelete).enabled, c.remove);
        if (c.routine) {
            EXPECT_EQ(document->title().toStdString(), "Routinemode Database");
            // The call reports success although the session is never asked to load, so the return
            // value alone does not tell that a recording was loaded.
            EXPECT_TRUE(document->LoadRecord(0, false));
            EXPECT_TRUE(m_session.loaded.empty()) << "routine mode loads nothing";
        }
    }
}

TEST_F(DatabaseDocument, TheInitialRecordOption) {
    const std::string path = MakeDatabase("Images.mdb", {1, 2, 3, 4});
    for (const auto& [option, id] : {std::pair{0, 1}, {1, 2}, {2, 4}}) {
        // The option has to be set before Open, because the document is attached to the session in
        // there and takes its first record from it.
        m_session.initialRecord = option;
        // The document is a temporary that is gone after this statement, which is why the
        // session's list is cleared right after it.
        EXPECT_EQ(Open(path)->GetCurrentId(), id) << option;
        m_session.documents.clear();
    }
}

TEST_F(DatabaseDocument, DeletingSelectedRecordsAsksOnceAndTakesRowsParametersAndFiles) {
    const std::string path = MakeDatabase("Images.mdb", {1, 2, 3, 4});
    const auto document = Open(path);
    // Deleting several records at once needs the gallery; the second half of this test shows the
    // form view ignoring the selection.
    ASSERT_TRUE(document->OnCommand(Cmd::kGallery));
    // These are positions from 0, not identifiers: 0, 2 and 3 are the recordings 1, 3 and 4, so
    // recording 2 is the one that stays.
    for (std::int32_t i : {0, 2, 3})
        document->SelectRecord(i);
    EXPECT_EQ(document->GetSelectedCount(), 3);
    // The answer has to be queued before the command, which asks its question while it runs.
    m_app.host.answerNext(platform::IDYES);
    ASSERT_TRUE(document->OnCommand(Cmd::kDelete));
    EXPECT_EQ(m_app.host.texts().back(),
              "Warning !\nDelete 3 images.\nCorresponding database entries and image files will "
              "be deleted.\nContinue ?");
    EXPECT_EQ(document->GetRecordCount(), 1);
    // Each recording was made with one track, so the single row left belongs to recording 2.
    EXPECT_EQ(Rows(path, "Tracks"), 1) << "the parameter rows go with their recordings";
    const fs::path images = fs::path(path).parent_path() / "IMAGES";
    EXPECT_TRUE(fs::exists(images / "rec2.kyr"));
    for (const char* gone : {"rec1.kyr", "rec3.kyr", "rec4.kyr"})
        EXPECT_FALSE(fs::exists(images / gone)) << gone;

    // In the form view only the current record goes, whatever is selected.
    const std::string other = MakeDatabase("Form/Images.mdb", {5, 6});
    const auto form = Open(other);
    // Position 1 is recording 6, while recording 5 is current. The question must therefore name
    // "rec 5", and 6 must be the one left.
    form->SelectRecord(1);
    m_app.host.answerNext(platform::IDYES);
    ASSERT_TRUE(form->OnCommand(Cmd::kDelete));
    // A find from the end that may only match at 0 tests the beginning of the text, so the rest of
    // the message is left open.
    EXPECT_EQ(m_app.host.texts().back().rfind("Warning !\nDelete image \"rec 5\".", 0), 0u);
    EXPECT_EQ(form->GetRecordCount(), 1);
    EXPECT_EQ(form->GetCurrentId(), 6);
}

TEST_F(DatabaseDocument, ARecordNamingAFileOutsideItsFolderKeepsTheFile) {
    // The database lies one folder down, in "db", so that "..\x" in the record below leads to the
    // file x in the temporary folder, outside the database's own folder.
    const std::string path = MakeDatabase("db/Images.mdb", {1});
    const fs::path outside = m_folder.path() / "x";
    std::ofstream(outside) << "keep";
    {
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        // Recording 2 climbs out of the folder with "..", and recording 3 names the database file
        // itself as its image.
        ASSERT_TRUE(db->execute(
            "INSERT INTO [Recordings] ([IDRecording], [SampleData]) VALUES (2, ?), (3, ?)",
            {"%DatabasePath%\\..\\x", path}));
    }
    const auto document = Open(path);
    // Deleting still succeeds for both records; a file that may not be removed does not make the
    // delete fail.
    EXPECT_TRUE(document->DeleteRecord(2));
    EXPECT_TRUE(document->DeleteRecord(3));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(path)) << "never the database itself";
}

TEST_F(DatabaseDocument, ADeleteInAReadOnlyDatabaseIsRefused) {
    const std::string path = MakeDatabase("Images.mdb", {1});
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    const auto document = Open(path);
    // With a yes waiting, the refusal cannot come from a question that was declined.
    m_app.host.answerNext(platform::IDYES);
    EXPECT_FALSE(document->OnCommand(Cmd::kDelete));
    EXPECT_EQ(m_app.host.texts().back(), "Can not delete because only read access is allowed.");
    EXPECT_EQ(document->GetRecordCount(), 1);
}

TEST_F(DatabaseDocument, CopyInOneWindowEnablesPasteInAnother) {
    const auto first = Open(MakeDatabase("a/Images.mdb", {1, 2}));
    const auto second = Open(MakeDatabase("b/Images.mdb", {}));
    EXPECT_FALSE(second->Button(Cmd::kPaste).enabled);
    // The two windows share the session's clipboard, so a copy here changes the buttons and the
    // status line of the other window without a call to it.
    ASSERT_TRUE(first->OnCommand(Cmd::kCopy));
    ASSERT_EQ(m_session.clipboard.GetCount(), 1);
    // The form view copies the current record, recording 1, whose image file has 1 x 100 bytes.
    EXPECT_EQ(m_session.clipboard.GetWeight(), 100.0);
    EXPECT_TRUE(second->Button(Cmd::kPaste).enabled);
    // Field 3 is the last of the status line, the clipboard's size.
    EXPECT_EQ(second->StatusSizes()[3], 100u);
    ASSERT_TRUE(second->OnCommand(Cmd::kPaste));
    // The fake session just counts the paste; no rows reach the second database.
    EXPECT_EQ(m_session.pastes, 1);
}

TEST_F(DatabaseDocument, StatusTexts) {
    // The unit changes exactly at 1024 and at 1024 x 1024. There is none above MByte, so 5 x 2^30
    // bytes read as 5 x 1024 = 5120.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {1023, "  1023 Bytes"},
        {1024, "  1.000 kByte"},
        {1048576, "  1.000 MByte"},
        {5ull << 30, "  5120.000 MByte"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatStatusSize(bytes), text);
    // (415 - 15) / 4 is 100. For 418 it is 403 / 4 = 100.75, and the fraction is dropped.
    EXPECT_EQ(StatusFieldWidth(415), 100);
    EXPECT_EQ(StatusFieldWidth(418), 100);
}

TEST_F(DatabaseDocument, HostileDropsAreRefusedAndCopyNothing) {
    const std::string path = MakeDatabase("a/Images.mdb", {1});
    const std::string source = MakeDatabase("b/Images.mdb", {7, 8});
    const auto document = Open(path);
    const std::int32_t seven[] = {7};
    // Recording 7 exists in the source and 9 does not. The whole drop must be refused, without
    // taking 7 on the way.
    const std::int32_t missing[] = {7, 9};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> block;
    };
    // A block that counts n records and holds one.
    auto counted = [&](std::int32_t n) {
        // The block is written by hand because MakeRecordDropBlock takes its count from the ids
        // and could not produce one that disagrees with them. The source path is a real one, so
        // just the count is wrong.
        CPropertyArchive archive;
        archive.SetStoring();
        CSafeString from(source.c_str());
        std::int32_t id = 7;
        (void)archive.ExchangeStringBinary(from);
        (void)archive.ExchangeLongBinary(n);
        (void)archive.ExchangeLongBinary(id);
        return archive.GetBufferCopy();
    };
    // Counts of -1 and 10^9 fall outside 1 ... 100000. A count of 2 passes that range and also the
    // reader's room check, as the count record and the one id alone make 24 / 12 = 2; it fails
    // later, where the second id is missing.
    const Case cases[] = {
        {"unknown path", MakeRecordDropBlock((m_folder.path() / "none.mdb").c_str(), seven)},
        {"this database", MakeRecordDropBlock(path.c_str(), seven)},
        {"N of -1", counted(-1)},
        {"N of 10^9", counted(1000000000)},
        {"N above the block", counted(2)},
        {"ids missing in the source", MakeRecordDropBlock(source.c_str(), missing)},
        {"no block", {}},
        {"cut block", std::vector<std::uint8_t>(5, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t boxes = m_app.host.boxes().size();
        EXPECT_FALSE(document->DropRecords(c.block, true));
        // Each refused drop shows exactly one message box, with the reason after a fixed
        // beginning.
        ASSERT_EQ(m_app.host.boxes().size(), boxes + 1);
        EXPECT_EQ(m_app.host.texts().back().rfind("The dropped recordings are not taken: ", 0), 0u);
    }
    EXPECT_EQ(m_session.transferred, 0);
    EXPECT_EQ(Rows(source, "Recordings"), 2);
    // A good block from the same source goes through, so the refusals above were not caused by the
    // databases themselves.
    EXPECT_TRUE(document->DropRecords(MakeRecordDropBlock(source.c_str(), seven), false));
    EXPECT_EQ(m_session.transferred, 1);
}

TEST_F(DatabaseDocument, AFilterThatCannotBeAppliedIsReportedAndAllRecordsAreShown) {
    const auto document = Open(MakeDatabase("Images.mdb", {1, 2, 3}));
    CTextTable conditions;
    // The rows of a column are one condition: field, comparison and value stand in rows 2, 3 and
    // 4, and the first two stay empty. The recordings have as many planes as their identifier, so
    // "> 1" keeps 2 and 3.
    const char* parts[] = {nullptr, nullptr, "# Planes ( z )", ">", "1"};
    for (std::int32_t r = 0; r < 5; ++r)
        ASSERT_TRUE(conditions.SetCell(r, 0, parts[r]));
    ASSERT_TRUE(document->SetRecordFilter(conditions));
    EXPECT_EQ(document->GetRecordCount(), 2);
    EXPECT_TRUE(document->IsFilterOn());

    // Only the value changes, to one below the allowed 1. SetRecordFilter still returns true: the
    // document falls back to all records instead of failing.
    ASSERT_TRUE(conditions.SetCell(4, 0, "0"));
    ASSERT_TRUE(document->SetRecordFilter(conditions));
    EXPECT_EQ(document->GetRecordCount(), 3);
    EXPECT_FALSE(document->IsFilterOn()) << "the switch goes off";
    EXPECT_EQ(m_app.host.texts().back(),
              "The filter cannot be applied: condition 1, the value is not a whole number in 1 "
              "... 1000000.\nAll recordings are shown.");
}

} // namespace
} // namespace ostra
