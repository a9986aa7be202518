// Recordings that a client opens from an image database or imports from a foreign file: each
// arrives in a new document of the session whose images a background job reads. Documents
// that a client stores into an image database open again as they were; exports without dialog
// refuse unknown formats. A command that fails leaves neither a document, a record nor a job.
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <data-server/core/tests/small_file_system.h>
#include <data-server/files/conversion/tests/held_job.h>
#include <data-server/files/conversion/tests/job_without_thread.h>
#include <data-server/files/dialogs/export_choices.h>
#include <data-server/files/formats/table/image_file_format.h>
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/session/recent_file_list.h>

#include <platform/base/answers.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include <unistd.h>

namespace ostra {
namespace {

using testing::GreyBitmap;
using testing::ReadSample;
using testing::WriteBmp;

using SessionFileCommandsTest = testing::SessionFileCommandsFixture;

TEST_F(SessionFileCommandsTest, AStoredRecordingOpensWithItsNameAndImages) {
    const std::string database = PathOf("images.mdb");
    const std::int32_t id = StoreRecording(database, "Cells");

    // As a client calls it, by its DISPID.
    const auto object = platform::call<IOstra::OpenRecording>(
        platform::ComPtr<platform::IDispatch>(m_root), database, id);
    ASSERT_TRUE(object.ok());
    ASSERT_NE(*object, nullptr);
    // Waits for the job that reads the images; before it ends the pixels checked below need not be
    // there.
    CRecordingDocument& document = LoadedDocument();
    EXPECT_EQ(document.GetTitle(), "Cells");
    EXPECT_FALSE(document.IsModified());
    CImageContainer& images = *document.GetImageContainer();
    ASSERT_EQ(images.GetDimensions().planes, 2u);
    EXPECT_EQ(ReadSample(images, 0, 0, 1, 2, 3), testing::Sample(0, 0, 1, 2, 3));
    EXPECT_EQ(document.GetAcquisitionParameters()->m_idRecording, id);
}

TEST_F(SessionFileCommandsTest, AMissingRecordClosesTheNewDocumentAndReturnsNothing) {
    const std::string database = PathOf("images.mdb");
    const std::int32_t id = StoreRecording(database, "Cells");

    // The database holds a single record, so id + 100 names none. Here the file itself opens; in
    // the second call even that fails.
    EXPECT_EQ(m_root->OpenRecording(database, id + 100), nullptr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(m_root->OpenRecording(PathOf("absent.mdb"), id), nullptr);
    EXPECT_TRUE(Documents().empty());
    // Messages may still wait in this thread's queue, so they are counted after it has been
    // served.
    m_app.host.queue.processPending();
    EXPECT_GE(Messages().size(), 2u) << "each failure is reported";
}

TEST_F(SessionFileCommandsTest, ARecordWhoseImageFileIsGoneLeavesNoDocumentOrJob) {
    const std::string database = PathOf("images.mdb");
    const std::int32_t id = StoreRecording(database, "Cells");
    // The record stays and still names this file. The loss is found before the call returns, so
    // the answer is null, unlike a file with a good header and cut pixels, which fails later in
    // its job.
    std::filesystem::remove(PathOf("stored.kyr"));

    EXPECT_EQ(m_root->OpenRecording(database, id), nullptr);
    EXPECT_TRUE(Documents().empty());
}

TEST_F(SessionFileCommandsTest, ADocumentSavedToADatabaseOpensAgainAsItWas) {
    const std::string database = PathOf("images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    const auto client = PatternDocument();
    CRecordingDocument& saved = *Documents().back();

    // The record number comes back while a job may still be writing the images. Title and modified
    // flag are therefore looked at after the job has ended.
    const auto id = platform::call<IRecordingDocument::SaveToDatabase>(client, database, "Cells");
    ASSERT_TRUE(id.ok());
    ASSERT_GT(*id, 0);
    ASSERT_TRUE(m_app.host.queue.runUntil([&] { return !saved.IsOperationRunning(); },
                                          platform::testing::kWaitDeadline.count()));
    EXPECT_EQ(saved.GetTitle(), "Cells");
    EXPECT_FALSE(saved.IsModified());

    ASSERT_NE(m_root->OpenRecording(database, *id), nullptr);
    // The saved document stays open, so the session now has two, and the newest is the last in the
    // list. LoadedDocument expects a single one and does not fit here.
    CRecordingDocument& opened = *Documents().back();
    ASSERT_NE(&opened, &saved);
    ASSERT_TRUE(m_app.host.queue.runUntil([&] { return !opened.IsOperationRunning(); },
                                          platform::testing::kWaitDeadline.count()));
    EXPECT_EQ(opened.GetTitle(), "Cells");
    CImageContainer& images = *opened.GetImageContainer();
    ASSERT_EQ(images.GetDimensions().planes, 2u);
    EXPECT_EQ(ReadSample(images, 0, 0, 1, 2, 3), testing::Sample(0, 0, 1, 2, 3));
}

// What a client gives a document beside its pixels comes back with the record: voxel sizes, the
// origin it was moved to, time stamps, events, channel names and colours and the drawing overlay.
TEST_F(SessionFileCommandsTest, EverythingAStoredDocumentHoldsOpensAgain) {
    using I = IRecordingDocument;
    const std::string database = PathOf("images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    // Two channels and two times on one plane of 8 x 6 samples, so index 1 exists for the channel
    // name, the channel colour and the time stamp.
    const auto client = m_root->MakeNewImageDocument(8, 6, 1, 2, 2, SampleType::k8Bit, 0);
    ASSERT_NE(client, nullptr);
    CRecordingDocument& saved = *Documents().back();
    ASSERT_TRUE(platform::call<I::SetVoxelSizeX>(client, 0.25e-6).ok());
    ASSERT_TRUE(platform::call<I::SetVoxelSizeZ>(client, 2e-6).ok());
    // X and Z are moved and Y is left alone; it has to come back as 0.0.
    ASSERT_TRUE(platform::call<I::SetOriginX>(client, 12.5e-6).ok());
    ASSERT_TRUE(platform::call<I::SetOriginZ>(client, -3e-6).ok());
    // Stamps are read relative to the first one: 10.0 and 12.5 go in, and stamp 1 comes back as
    // 12.5 - 10.0 = 2.5.
    ASSERT_TRUE(platform::call<I::SetTimeStamp>(client, 0, 10.0).ok());
    ASSERT_TRUE(platform::call<I::SetTimeStamp>(client, 1, 12.5).ok());
    // Written as 1.5 and read back as 1.5 - 10.0 = -8.5: the event lies before the first stamp.
    ASSERT_TRUE(platform::call<I::AddEvent>(client, 1.5, std::int32_t{eEventTypeMarker},
                                            std::string("wash-in"))
                    .ok());
    ASSERT_TRUE(platform::call<I::SetChannelName>(client, 1, std::string("Cyan dye")).ok());
    ASSERT_TRUE(platform::call<I::SetChannelColor>(client, 1, 0x00FF80).ok());
    // Two knots make the rectangle. Knot 1 is the second corner, 5 and 4, which is read back at
    // the end.
    const OverlayPoint corners[] = {{1, 1}, {5, 4}};
    ASSERT_TRUE(saved.GetImageContainer()->GetVectorOverlay(1)->AddElement(OverlayMode::kRectangle,
                                                                           2, corners));

    const auto id = platform::call<I::SaveToDatabase>(client, database, "Cells");
    ASSERT_TRUE(id.ok());
    ASSERT_GT(*id, 0);
    ASSERT_TRUE(Finished(saved));
    const auto reopened = m_root->OpenRecording(database, *id);
    ASSERT_NE(reopened, nullptr);
    CRecordingDocument& opened = *Documents().back();
    ASSERT_TRUE(Finished(opened));

    // Takes the value out of a call's answer; a call that failed gives the zero or empty value of
    // its type.
    const auto value = [](auto result) { return result.valueOr({}); };
    EXPECT_EQ(value(platform::call<I::GetVoxelSizeX>(reopened)), 0.25e-6);
    EXPECT_EQ(value(platform::call<I::GetVoxelSizeZ>(reopened)), 2e-6);
    // The origins may differ in the last digits after the round through the record, so they are
    // compared with EXPECT_DOUBLE_EQ. The voxel sizes have to come back exactly.
    EXPECT_DOUBLE_EQ(value(platform::call<I::GetOriginX>(reopened)), 12.5e-6);
    EXPECT_EQ(value(platform::call<I::GetOriginY>(reopened)), 0.0);
    EXPECT_DOUBLE_EQ(value(platform::call<I::GetOriginZ>(reopened)), -3e-6);
    EXPECT_EQ(value(platform::call<I::GetTimeStamp>(reopened, 1)), 2.5);
    ASSERT_EQ(value(platform::call<I::GetNumberEvents>(reopened)), 1);
    // Events read relative to the first stamp, before the save as after it.
    EXPECT_EQ(value(platform::call<I::GetEventTime>(reopened, 0)), 1.5 - 10.0);
    EXPECT_EQ(value(platform::call<I::GetEventType>(reopened, 0)), eEventTypeMarker);
    EXPECT_EQ(value(platform::call<I::GetEventDescription>(reopened, 0)), "wash-in");
    EXPECT_EQ(value(platform::call<I::GetChannelName>(reopened, 1)), "Cyan dye");
    EXPECT_EQ(value(platform::call<I::GetChannelColor>(reopened, 1)), 0x00FF80);
    CVectorOverlayModel& overlay = *opened.GetImageContainer()->GetVectorOverlay(1);
    ASSERT_EQ(overlay.GetNumberElements(), 1);
    EXPECT_EQ(overlay.GetElementType(0), OverlayMode::kRectangle);
    OverlayPoint corner{};
    ASSERT_TRUE(overlay.GetKnot(0, 1, corner));
    EXPECT_EQ(corner.x, 5);
    EXPECT_EQ(corner.y, 4);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(SessionFileCommandsTest, ASaveThatCannotBeMadeWritesNoRecord) {
    const std::string database = PathOf("images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    const auto client = PatternDocument();
    CRecordingDocument& document = *Documents().back();
    struct Case {
        std::string database;
        std::string name;
    };
    // A name whose image file name the file system would not take (over 255 bytes with a
    // number and the extension) is refused before its record is written.
    for (const Case& c :
         {Case{PathOf("absent.mdb"), "Cells"}, Case{database, "a/b"},
          Case{database, std::string(248, 'n')}, Case{database, std::string(10000, 'n')}}) {
        SCOPED_TRACE(c.name.substr(0, 20));
        // Messages add up over the cases, so each case is measured against the count before it.
        const std::size_t shown = Messages().size();
        EXPECT_EQ(m_root->GetSessionCommands()->SaveToDatabase(document, c.database, c.name), 0);
        m_app.host.queue.processPending();
        EXPECT_GT(Messages().size(), shown) << "the failure is reported";
        EXPECT_FALSE(document.IsOperationRunning());
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("absent.mdb")));
    // The database was new, so a record written by one of the refused saves would be expected at
    // number 1.
    EXPECT_EQ(m_root->OpenRecording(database, 1), nullptr) << "no record was written";

    // The longest name taken is saved, its image file (and the temporary one before it)
    // written.
    const std::string longest(247, 'n');
    // The limit is held from both sides: 248 letters were refused above and 247 are taken, which
    // leaves 255 - 247 = 8 bytes for what is added to the name.
    const std::int32_t id =
        m_root->GetSessionCommands()->SaveToDatabase(document, database, longest);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(Finished(document));
    EXPECT_NE(m_root->OpenRecording(database, id), nullptr);
}

TEST_F(SessionFileCommandsTest, ASaveGoesOnUnderTheSessionWhenItsDocumentCloses) {
    const std::string database = PathOf("images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    testing::HeldJob* held = nullptr;
    // From here on a job made by the commands is held until letGo is set, and held points to it.
    Commands().SetJobMaker(testing::HeldJobMaker(held));
    const auto client = PatternDocument();
    const auto id = platform::call<IRecordingDocument::SaveToDatabase>(client, database, "Cells");
    ASSERT_TRUE(id.ok());
    ASSERT_GT(*id, 0);
    // Back to the ordinary jobs; otherwise the open further down would be given a held job as
    // well.
    Commands().SetJobMaker({});
    ASSERT_NE(held, nullptr);

    // The argument 0 closes without a question. The running job stays with the session's pending
    // operations, so the document can go while its images are not yet written.
    EXPECT_EQ(m_root->CloseAllImageWindows(0), -1);
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(m_root->GetPendingOperations().GetCount(), 1) << "the save goes on";
    held->letGo = true;
    // PurgeEnded drops the ended jobs and returns how many are left; 0 means that the save is
    // through.
    ASSERT_TRUE(m_app.host.queue.runUntil(
        [&] { return m_root->GetPendingOperations().PurgeEnded() == 0; }, 10000));
    // Read before Release, since held is the test's own reference to the job.
    EXPECT_EQ(held->GetResult(), 1);
    held->Release();

    ASSERT_NE(m_root->OpenRecording(database, *id), nullptr);
    CRecordingDocument& opened = LoadedDocument();
    EXPECT_EQ(opened.GetTitle(), "Cells");
    EXPECT_EQ(ReadSample(*opened.GetImageContainer(), 0, 0, 1, 2, 3),
              testing::Sample(0, 0, 1, 2, 3));
    EXPECT_TRUE(Messages().empty());
}

// Closing every image window asks about each modified document; every answer does what it says:
// Yes saves it into the image database (or says why it cannot) and it closes only once saved, No
// closes it unsaved, and Cancel keeps them all.
TEST_F(SessionFileCommandsTest, ClosingAllImageWindowsDoesWhatEachAnswerSays) {
    // How to read a row: two modified documents are closed with these answers, after which the
    // database has that number of records and that number of documents is left open. In the first
    // and the last row one answer is enough, because a failed save or Cancel ends the round and
    // both documents stay.
    const struct {
        const char* what;
        bool database;
        std::vector<int> answers;
        std::int64_t records;
        std::size_t left;
        bool told; // "No database specified!"
    } cases[] = {
        // First, while the session knows of no database yet.
        {"yes without a database", false, {platform::IDYES}, 0, 2, true},
        {"yes to both", true, {platform::IDYES, platform::IDYES}, 2, 0, false},
        {"no to both", true, {platform::IDNO, platform::IDNO}, 0, 0, false},
        {"cancel", true, {platform::IDCANCEL}, 0, 2, false},
    };
    // The run number keeps the cases apart: the second one uses images2.mdb and the files 2-1.kyr
    // and 2-2.kyr.
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string database = PathOf(("images" + std::to_string(++run) + ".mdb").c_str());
        if (c.database) {
            ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
            m_root->AddRecentDatabase(database);
        }
        int saved = 0;
        // The dialog refers to locals of this turn of the loop. The next turn replaces it, and the
        // last close below asks nothing and so does not call it.
        Commands().SetSaveDialog([&](CRecordingDocument& document, bool) {
            const std::string file =
                PathOf((std::to_string(run) + "-" + std::to_string(++saved)).c_str());
            EXPECT_TRUE(document.GetAcquisitionParameters()->m_sampleData.Assign(file.c_str()));
            return CSessionCommands::SaveTarget{database, file + ".kyr"};
        });
        for (int i = 0; i < 2; ++i) {
            PatternDocument();
            // The question is put for modified documents; without the flag the queued answers
            // would stay unused.
            Documents().back()->SetModifiedFlag(true);
        }
        for (const int answer : c.answers)
            m_app.host.answerNext(answer);
        const std::size_t before = Messages().size();

        // The answer is -1 when nothing is left open and 0 when a document stayed.
        EXPECT_EQ(m_root->CloseAllImageWindows(-1), c.left == 0 ? -1 : 0);
        EXPECT_EQ(Documents().size(), c.left);
        // The records are counted after the pending jobs have ended, since a job that fails takes
        // its record out again.
        ASSERT_TRUE(m_app.host.queue.runUntil(
            [&] { return m_root->GetPendingOperations().PurgeEnded() == 0; }, 10000));
        if (c.database) {
            EXPECT_EQ(RecordCount(database), c.records);
        }
        m_app.host.queue.processPending();
        // Looks at the last message only when this case added one; the text of the first case
        // would otherwise count for the later ones.
        const bool told =
            Messages().size() > before && Messages().back().rfind("No database specified!", 0) == 0;
        EXPECT_EQ(told, c.told);
        // Closes without asking what Cancel or the failed save kept, so that the next case starts
        // with no document.
        EXPECT_EQ(m_root->CloseAllImageWindows(0), -1);
    }
}

TEST_F(SessionFileCommandsTest, ASaveOnAFullDiskLeavesNoRecordAndItsDocumentModified) {
    const std::filesystem::path folder = File("small");
    testing::SmallFileSystem disk(folder, "1m");
    if (!disk.Mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (" << disk.Error()
                     << "); the full-disk path needs one";
    const std::string database = (folder / "images.mdb").string();
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    // 2048 x 2048 x 64 samples of one byte are 268435456 bytes, or 256 MiB, far beyond the file
    // system of 1m made above, on which the empty database still fits.
    const auto client = m_root->MakeNewImageDocument(2048, 2048, 64, 1, 1, SampleType::k8Bit, 0);
    ASSERT_NE(client, nullptr);
    CRecordingDocument& document = *Documents().back();

    const auto id = platform::call<IRecordingDocument::SaveToDatabase>(client, database, "Big");
    ASSERT_TRUE(id.ok());
    // A number is given although the images cannot fit: the record is written first, and the job
    // meets the full disk later. The checks below show that the failed job takes the record out
    // again and puts the recording's number back to 0.
    ASSERT_GT(*id, 0);
    ASSERT_TRUE(Finished(document));
    m_app.host.queue.processPending();
    ASSERT_EQ(Messages().size(), 1u) << "shown once";
    EXPECT_NE(Messages()[0].find("\nOut of disk space."), std::string::npos) << Messages()[0];
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetAcquisitionParameters()->m_idRecording, 0);
    EXPECT_EQ(RecordCount(database), 0) << "no record points at images that were never written";
}

TEST_F(SessionFileCommandsTest, AnOverwriteThatIsStoppedKeepsTheFormerRecord) {
    const std::string database = PathOf("images.mdb");
    CRecordingDocument* stored = nullptr;
    const std::int32_t former = OverwritableDocument(database, stored);
    ASSERT_GT(former, 0);
    CRecordingDocument& document = *stored;

    testing::HeldJob* held = nullptr;
    // The save that follows makes one job, which stays held with its record written and its images
    // not. This is the moment that the first checks look at.
    Commands().SetJobMaker(testing::HeldJobMaker(held));
    // No answer is queued here, because OverwritableDocument has turned the overwrite warning off.
    EXPECT_EQ(m_root->SaveRecording(), -1);
    Commands().SetJobMaker({});
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(RecordCount(database), 2) << "the former record stays until the images are written";
    // letGo is not set in this test: the job ends through the stop request alone.
    document.GetRunningOperation()->RequestStop();
    ASSERT_TRUE(Finished(document));

    // The stop undoes what the save had already shown: the modified flag is back, the recording
    // names its former record and the new record is gone, so the count goes from 2 to 1.
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetAcquisitionParameters()->m_idRecording, former);
    EXPECT_EQ(RecordCount(database), 1);
    ASSERT_NE(m_root->OpenRecording(database, former), nullptr);
    // The stored document is still open at a lower index; the one just opened is the last.
    CRecordingDocument& opened = LoadedDocumentAt(Documents().size() - 1);
    EXPECT_EQ(ReadSample(*opened.GetImageContainer(), 0, 0, 1, 2, 3),
              testing::Sample(0, 0, 1, 2, 3));
    EXPECT_TRUE(Messages().empty()) << "a stop is no failure to report";
    held->Release();
}

TEST_F(SessionFileCommandsTest, AnExportToAnUnknownFormatIsRefused) {
    const auto client = PatternDocument();
    const std::string file = PathOf("out.tif");
    const auto started =
        platform::call<IRecordingDocument::Export>(client, 999, file, 0, 0, 0, 0, 0, 0, -1, -1);
    // The unknown format is no error of the call itself, which goes through and answers 0.
    ASSERT_TRUE(started.ok());
    EXPECT_EQ(*started, 0);
    m_app.host.queue.processPending();
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("The export format is not supported!"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(Documents().back()->IsOperationRunning());
}

TEST_F(SessionFileCommandsTest, AStoredRecordingIsOverwrittenOrAfterNoSavedAsANewRecord) {
    const std::string database = PathOf("images.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    m_root->AddRecentDatabase(database);
    InstallSaveDialog(database);
    Options().SetFlag(OptionId::DatabaseWarnOverwrite, true);
    // One row for each answer. No leads to the dialog in save-as mode and leaves two records, the
    // former and the new one. Yes runs no dialog and leaves the former number without a record.
    struct Case {
        int answer;
        bool dialogAsSaveAs; // the dialog ran, in its save-as mode
        bool formerRecordKept;
    };
    for (const Case& c : {Case{platform::IDNO, true, true}, Case{platform::IDYES, false, false}}) {
        SCOPED_TRACE(c.answer);
        m_dialogRuns.clear();
        CRecordingDocument* stored = nullptr;
        const std::int32_t former = StoredActiveDocument(database, stored);
        ASSERT_GT(former, 0);
        CRecordingDocument& document = *stored;

        m_app.host.answerNext(c.answer);
        EXPECT_EQ(m_root->SaveRecording(), -1);
        ASSERT_TRUE(Finished(document));
        // The vector holds the saveAs flag of each run, so a single true means one run in that
        // mode and an empty vector means no run.
        EXPECT_EQ(m_dialogRuns, c.dialogAsSaveAs ? std::vector<bool>{true} : std::vector<bool>{});
        const std::int32_t now = document.GetAcquisitionParameters()->m_idRecording;
        // Overwriting, too, writes a new record and then gives up the former one, so the number
        // changes with both answers.
        EXPECT_NE(now, former);
        EXPECT_NE(m_root->OpenRecording(database, now), nullptr);
        EXPECT_EQ(m_root->OpenRecording(database, former) != nullptr, c.formerRecordKept);
    }
}

TEST_F(SessionFileCommandsTest, AnOverwriteWhoseJobCannotStartKeepsTheFormerRecord) {
    const std::string database = PathOf("images.mdb");
    CRecordingDocument* stored = nullptr;
    const std::int32_t former = OverwritableDocument(database, stored);
    ASSERT_GT(former, 0);
    CRecordingDocument& document = *stored;

    // Gives the save a job that cannot start: the save answers 0 and the former record has to
    // survive.
    Commands().SetJobMaker([] { return new testing::JobWithoutThread(); });
    EXPECT_EQ(m_root->SaveRecording(), 0);
    EXPECT_FALSE(document.IsOperationRunning());
    EXPECT_EQ(document.GetAcquisitionParameters()->m_idRecording, former)
        << "the recording still names its record";
    Commands().SetJobMaker({});
    ASSERT_NE(m_root->OpenRecording(database, former), nullptr);
    CRecordingDocument& opened = LoadedDocumentAt(Documents().size() - 1);
    EXPECT_EQ(opened.GetTitle(), "Cells");
    EXPECT_EQ(ReadSample(*opened.GetImageContainer(), 0, 0, 1, 2, 3),
              testing::Sample(0, 0, 1, 2, 3));
    // A second record in this database would be expected at the number after former; nothing opens
    // there.
    EXPECT_EQ(m_root->OpenRecording(database, former + 1), nullptr) << "no second record";
}

TEST_F(SessionFileCommandsTest, AutomaticNamingCountsOnWithoutDialog) {
    const std::string database = PathOf("auto.mdb");
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    // Installed so that a run would be noticed: m_dialogRuns has to stay empty.
    InstallSaveDialog(database);
    Options().SetLong(OptionId::UseAutoSave, 1);
    ASSERT_TRUE(Options().SetText(OptionId::AutoSaveBaseName, "Cell"));
    ASSERT_TRUE(Options().SetText(OptionId::AutoSaveDatabasePath, database.c_str()));
    // The title is made of the base name, a blank and the count, here Cell 7. The count then goes
    // up to 8 for the next save.
    Options().SetLong(OptionId::AutoSaveCount, 7);
    PatternDocument();
    CRecordingDocument& document = *Documents().back();
    // SaveRecording is given no document; it works on the active one.
    dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments()).ActivateDocument(document);

    EXPECT_EQ(m_root->SaveRecording(), -1);
    ASSERT_TRUE(Finished(document));
    EXPECT_TRUE(m_dialogRuns.empty());
    EXPECT_EQ(document.GetTitle(), "Cell 7");
    EXPECT_EQ(Options().GetLong(OptionId::AutoSaveCount), 8);
    ASSERT_NE(m_root->OpenRecording(database, document.GetAcquisitionParameters()->m_idRecording),
              nullptr);
    CRecordingDocument& opened = LoadedDocumentAt(Documents().size() - 1);
    EXPECT_EQ(opened.GetTitle(), "Cell 7");
    EXPECT_EQ(ReadSample(*opened.GetImageContainer(), 0, 0, 1, 2, 3),
              testing::Sample(0, 0, 1, 2, 3));
}

TEST_F(SessionFileCommandsTest, ExperimentSavesExportIntoTheirFoldersWithoutDatabaseOrDialog) {
    InstallSaveDialog(PathOf("images.mdb"));
    const std::string atto = PathOf("atto");
    const std::string meta = PathOf("meta");
    // The first folder is made here and the second is not: the export has to make meta and KYR4
    // itself.
    std::filesystem::create_directories(atto);
    ASSERT_TRUE(Options().SetText(OptionId::AttoExperimentalDirectory, atto.c_str()));
    ASSERT_TRUE(Options().SetText(OptionId::MetaBaseDirectory, meta.c_str()));
    // With 4 the second case writes into meta/KYR4, and the option stands at 5 afterwards. The
    // first case leaves the count alone.
    Options().SetLong(OptionId::MetaSubDirectoryCount, 4);
    struct Case {
        std::int32_t useAutoSave;
        std::string written; // a file the export leaves
    };
    for (const Case& c : {Case{2, atto}, Case{3, meta + "/KYR4/"}}) {
        SCOPED_TRACE(c.useAutoSave);
        Options().SetLong(OptionId::UseAutoSave, c.useAutoSave);
        PatternDocument();
        CRecordingDocument& document = *Documents().back();
        dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments())
            .ActivateDocument(document);
        EXPECT_EQ(m_root->SaveRecording(), -1);
        ASSERT_TRUE(Finished(document));
        EXPECT_TRUE(m_dialogRuns.empty());
        EXPECT_EQ(document.GetAcquisitionParameters()->m_idRecording, 0) << "no record";
        EXPECT_TRUE(std::filesystem::exists(c.written));
        EXPECT_FALSE(std::filesystem::is_empty(std::filesystem::path(c.written).parent_path()));
    }
    EXPECT_EQ(Options().GetLong(OptionId::MetaSubDirectoryCount), 5);
}

TEST_F(SessionFileCommandsTest, ASaveWithoutAnyDatabaseIsRefused) {
    // The dialog is there and could give a target, but the save is refused before it is shown.
    InstallSaveDialog(PathOf("images.mdb"));
    PatternDocument();
    dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments())
        .ActivateDocument(*Documents().back());
    // The recent list of this test is empty and no database was opened, so there is nothing to
    // save into.
    EXPECT_EQ(m_root->SaveRecordingAs(), 0);
    EXPECT_TRUE(m_dialogRuns.empty());
    m_app.host.queue.processPending();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().rfind("No database specified!", 0), 0u) << Messages().back();
}

TEST_F(SessionFileCommandsTest, TheExportDialogsChoiceIsWrittenAsTheDocumentsJob) {
    PatternDocument();
    CRecordingDocument& document = *Documents().back();
    dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments()).ActivateDocument(document);
    const std::string file = PathOf("cells.tif");
    int runs = 0;
    // The first run gives Cancel. The second gives a choice made from the settings offered, with a
    // single image as its content instead of the series.
    Commands().SetExportDialog(
        [&](CRecordingDocument& shown, const ExportSettings& initial,
            const ExportDialogInput& offered) -> std::optional<ExportSettings> {
            EXPECT_EQ(&shown, &document);
            EXPECT_TRUE(offered.available[0]) << "two planes make a series";
            if (++runs == 1)
                return std::nullopt; // Cancel
            ExportSettings settings = initial;
            settings.content = ExportContent::kCurrentImage;
            EXPECT_TRUE(CImageFormatList().GetExportFormatName(settings.formatName, eExportTiff));
            settings.fileName = file;
            return settings;
        });

    EXPECT_EQ(m_root->ExportRecording(), 0);
    EXPECT_FALSE(document.IsOperationRunning());
    // Set so that a flag cleared by the export would show. The title is noted for the same reason.
    document.SetModifiedFlag(true);
    const std::string title = document.GetTitle();
    EXPECT_EQ(m_root->ExportRecording(), -1);
    ASSERT_TRUE(Finished(document));
    m_app.host.queue.processPending();
    EXPECT_TRUE(std::filesystem::exists(file));
    // An export is no save: the window keeps its name and still asks to be saved.
    EXPECT_EQ(document.GetTitle(), title);
    EXPECT_TRUE(document.IsModified());
}

// A client's export answers False, with the reason, for what it can know before the file is
// tried; the document keeps its title and its modified flag until the file is written.
TEST_F(SessionFileCommandsTest, AnExportThatCannotWriteItsFileIsRefusedAndChangesNothing) {
    using I = IRecordingDocument;
    const auto client = PatternDocument();
    CRecordingDocument& document = *Documents().back();
    document.SetModifiedFlag(true);
    const std::string title = document.GetTitle();
    const std::string locked = PathOf("locked");
    std::filesystem::create_directory(locked);
    // The owner may read and enter but not write: the folder is found, yet no file can be made in
    // it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    // 300 letters and the four characters of .tif make the 304 bytes, over the limit of 255 that
    // the message names.
    const std::string longName = PathOf("") + std::string(300, 'n') + ".tif";
    const struct {
        const char* what;
        std::string file;
        bool windowImage;
        std::string text;
    } cases[] = {
        {"a missing folder", PathOf("gone/cells.tif"), false,
         "\"" + PathOf("gone") + "\" is not a valid path."},
        {"no name", "", false, "\"\" is not a valid path."},
        {"a folder's name", PathOf(""), false, "\"" + PathOf("") + "\" is not a valid path."},
        {"a name of 304 bytes", longName, false,
         "\"" + longName + "\"\nThe spcified filename has more than 255 characters!"},
        {"a folder that may not be written", locked + "/cells.tif", false,
         locked + "/cells.tif\nUnable to write to image file.\nPermission denied"},
        {"a window image without a window", PathOf("window.tif"), true,
         "No current image window\nClick to select an image window. "},
    };
    const bool privileged = ::geteuid() == 0; // may write anywhere
    for (const auto& c : cases) {
        if (privileged && c.file.rfind(locked, 0) == 0)
            continue;
        SCOPED_TRACE(c.what);
        const std::size_t before = Messages().size();
        const auto answer = platform::call<I::Export>(
            client, std::int32_t{eExportTiff}, c.file, std::int16_t{0},
            std::int16_t(c.windowImage ? -1 : 0), 0, 0, std::int16_t{0}, 0, 1, 2);
        // A refused export is an answer of 0 and not a failed call; exactly one more message gives
        // the reason.
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(*answer, 0);
        EXPECT_FALSE(document.IsOperationRunning());
        const auto shown = Messages();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back(), c.text);
        EXPECT_EQ(document.GetTitle(), title);
        EXPECT_TRUE(document.IsModified());
    }
    // Gives the rights back before the fixture clears its folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST_F(SessionFileCommandsTest, AnImportedSeriesIsTitledWithoutItsCounterAndRemembered) {
    // Five files, series001.bmp to series005.bmp, with the grey values 20, 40, 60, 80 and 100.
    // Only the first is named to the import, which finds the others by their counter.
    for (int i = 1; i <= 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "series%03d.bmp", i);
        WriteBmp(PathOf(name), GreyBitmap(4, 3, static_cast<std::uint8_t>(20 * i)).get());
    }
    const std::string first = PathOf("series001.bmp");
    ASSERT_NE(m_root->ImportRecording(first), nullptr);
    CRecordingDocument& document = LoadedDocument();
    // The title is the whole path with the counter 001 taken out.
    EXPECT_EQ(document.GetTitle(), PathOf("series.bmp"));
    EXPECT_EQ(document.GetImageContainer()->GetDimensions().planes, 5u);
    ASSERT_FALSE(m_root->RecentRecordings()->Entries().empty());
    // The list keeps the file that was named, not the title.
    EXPECT_EQ(m_root->RecentRecordings()->Entries().front(), first);
}

TEST_F(SessionFileCommandsTest, AnImportWithoutNameTakesTheImportDialogsChoice) {
    const std::string file = PathOf("single.bmp");
    WriteBmp(file, GreyBitmap(4, 3, 40).get());
    int runs = 0;
    Commands().SetImportDialog([&]() -> std::optional<ExportSettings> {
        if (++runs == 1)
            return std::nullopt; // Cancel
        ExportSettings settings;
        settings.fileName = file;
        settings.series = false;
        return settings;
    });

    // A call without a name asks the dialog. After Cancel there is neither a document nor a
    // message; the second call gets the file.
    EXPECT_EQ(m_root->ImportRecording(""), nullptr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(Messages().empty()) << "Cancel is no failure";
    ASSERT_NE(m_root->ImportRecording(""), nullptr);
    CRecordingDocument& document = LoadedDocument();
    EXPECT_EQ(document.GetTitle(), file);
    EXPECT_EQ(document.GetImageContainer()->GetDimensions().samples, 4u);
    EXPECT_EQ(runs, 2);
}

// A name with a zero byte would be cut there and import another file than the one named.
TEST_F(SessionFileCommandsTest, ANameWithAZeroByteImportsNothing) {
    const std::string file = PathOf("single.bmp");
    WriteBmp(file, GreyBitmap(4, 3, 40).get());
    // The length 5 keeps the zero byte in the string; without it the literal would end before its
    // first character. The part before the zero byte names a file that exists, so a name cut there
    // would import it.
    EXPECT_EQ(m_root->ImportRecording(file + std::string("\0.tif", 5)), nullptr);
    EXPECT_EQ(m_root->OpenRecording(PathOf("Images.mdb") + std::string("\0x", 2), 1), nullptr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(m_root->RecentRecordings()->Entries().empty());
    EXPECT_EQ(Messages(), std::vector<std::string>(2, "Invalid parameter at ole call."));
}

// A file whose header reads well but whose pixels are cut short fails in the job: the document
// made for it closes, and the file does not join the recent list.
TEST_F(SessionFileCommandsTest, AReadThatFailsInItsJobClosesItsDocument) {
    const std::string bmp = PathOf("short.bmp");
    WriteBmp(bmp, GreyBitmap(64, 64, 40).get());
    // Even at one byte a sample, 64 x 64 pixels need 4096 bytes, so a file of 1200 bytes cannot
    // hold them.
    std::filesystem::resize_file(bmp, 1200);
    const std::string database = PathOf("images.mdb");
    const std::int32_t id = StoreRecording(database, "Cut");
    // The stored file is cut in the middle of its last plane's pixels (written uncoded, the
    // pattern's values in a row, before the thumbnails): its header and blocks stay whole.
    const std::string stored = PathOf("stored.kyr");
    // The twelve bytes of plane 1 in the order of the file, line after line.
    std::string plane;
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
            plane.push_back(static_cast<char>(testing::Sample(0, 0, 1, y, x)));
    std::ifstream in(stored, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::size_t at = bytes.find(plane);
    // If the pattern were stored in another way it would not be found, and the cut would fall in
    // the wrong place.
    ASSERT_NE(at, std::string::npos);
    // Cuts at 12 / 2 = 6 bytes into the plane, so half of its samples stay.
    std::filesystem::resize_file(stored, at + plane.size() / 2);

    for (const bool import : {true, false}) {
        SCOPED_TRACE(import ? "import" : "open");
        // This reference keeps the client's object for the wait below. A failed IsValid call
        // counts as -1 there, so the wait ends only when the object itself answers 0.
        const auto document =
            import ? m_root->ImportRecording(bmp) : m_root->OpenRecording(database, id);
        ASSERT_NE(document, nullptr) << "the header reads; the pixels fail in the job";
        // The document goes while this thread runs what the job's end handed to it: the
        // client's object, which outlives it, tells.
        EXPECT_TRUE(m_app.host.queue.runUntil(
            [&] { return platform::call<IRecordingDocument::IsValid>(document).valueOr(-1) == 0; },
            30000));
        EXPECT_TRUE(Documents().empty());
        EXPECT_TRUE(m_root->RecentRecordings()->Entries().empty());
    }
    EXPECT_FALSE(Messages().empty());
}

TEST_F(SessionFileCommandsTest, AnImportThatFailsLeavesNoDocument) {
    for (const std::string& name : {PathOf("missing.bmp"), std::string()}) {
        SCOPED_TRACE(name);
        // The first name is that of a file that does not exist. For the second no import dialog is
        // installed, so nothing chooses a file.
        EXPECT_EQ(m_root->ImportRecording(name), nullptr);
        EXPECT_TRUE(Documents().empty());
    }
}

} // namespace
} // namespace ostra
