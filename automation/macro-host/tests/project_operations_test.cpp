// The application's operations on its projects, as the entry objects call them: finding by
// position, path and title, new projects, closing them all with their questions, and the
// recording that a request starts and ends.
#include "project_fixture.h"

#include <platform/automation/class_registry.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using test_support::ReadBytes;

class ProjectOperationsTest : public test_support::ProjectTest {
protected:
    // Checks for each load that the flag and the returned document agree. A failed load is
    // reported but does not end the test, so callers that need the document assert on the result.
    ComPtr<CKyr7VbaDoc> Load(const std::string& path) {
        std::int16_t success = 0;
        auto document = app->LoadProjectDocument(path, success);
        EXPECT_EQ(success, document ? 1 : 0);
        return document;
    }
};

TEST_F(ProjectOperationsTest, PositionsCountFromZeroInOpeningOrder) {
    // SavedProject closes what it creates, so only the two loads below decide the positions.
    const std::string first = SavedProject("First");
    const std::string second = SavedProject("Second");
    ASSERT_TRUE(Load(first));
    ASSERT_TRUE(Load(second));
    const struct {
        std::int32_t index;
        const char* title;
        std::string path;
    } cases[] = {
        {-1, nullptr, ""},     {0, "First", first},
        {1, "Second", second}, {2, nullptr, ""}, // the count
        {3, nullptr, ""},                        // count + 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Starts from 9, neither of the two answers, to prove that the calls set the flag on
        // failure too and do not leave it as it was.
        std::int16_t titleFound = 9;
        std::int16_t pathFound = 9;
        EXPECT_EQ(app->ProjectAt(c.index) != nullptr, c.title != nullptr);
        EXPECT_EQ(app->ProjectTitleAt(c.index, titleFound), c.title ? c.title : "");
        EXPECT_EQ(app->ProjectPathAt(c.index, pathFound), c.path);
        EXPECT_EQ(titleFound, c.title ? 1 : 0);
        EXPECT_EQ(pathFound, c.title ? 1 : 0);
    }
}

TEST_F(ProjectOperationsTest, TitlesAndPathsAreFoundInAnyLetterCaseAndPathsWithoutExtension) {
    const std::string path = SavedProject("Focus");
    const auto document = Load(path);
    ASSERT_TRUE(document);
    for (const char* title : {"Focus", "FOCUS", "focus"})
        EXPECT_EQ(app->FindProjectByTitle(title), document) << title;
    EXPECT_EQ(app->FindProjectByTitle("Focus.kvb"), nullptr) << "titles carry no extension";
    // Cuts the four characters of ".kvb".
    const std::string stem = path.substr(0, path.size() - 4);
    // "FOCUS" and ".KVB" name no file on a disk where case counts, so the search has to compare
    // with the open documents and not ask the file system.
    for (const std::string& given : {path, stem, stem + ".KVB", PathOf("FOCUS")})
        EXPECT_EQ(app->FindProjectByPath(given), document) << given;
    EXPECT_EQ(app->FindProjectByPath(PathOf("Other")), nullptr);

    EXPECT_EQ(Load(stem), document) << "an open project is not opened twice";
    EXPECT_EQ(app->DocTemplate().Count(), 1);
    // An empty path is refused, and the flag is reset from 7 to 0.
    std::int16_t success = 7;
    EXPECT_EQ(app->LoadProjectDocument("", success), nullptr);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(app->UnloadProject(""), 0);
}

TEST_F(ProjectOperationsTest, ANewProjectIsTitledByTheTimeAndAsksWhereToGoOnItsFirstSave) {
    app->HostSettings()->SetProjectFilePath(PathOf("macros"));
    std::int16_t success = 0;
    const auto document = app->NewProjectDocument(success);
    ASSERT_EQ(success, 1);
    EXPECT_EQ(document->GetTitle().substr(0, 3), "Kyr");
    // The clock stands still until a test advances it, so this second reading gives the same text.
    // At 14:07:09 local time the title is "Kyr140709", three letters and six digits.
    EXPECT_EQ(document->GetTitle(), app->Stamps().LocalTime("Kyr%H%M%S"));
    EXPECT_EQ(document->GetTitle().size(), 9u);
    EXPECT_EQ(document->Project().name(), document->GetTitle());
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetPathName().empty());
    ASSERT_EQ(document->Project().modules().size(), 1u);
    EXPECT_EQ(document->Project().modules()[0].name, "Kyr7VbaDocFile");
    EXPECT_EQ(document->Project().modules()[0].kind, platform::macro::ModuleKind::Document);

    // No save path is scripted, so the dialog returns nothing, which counts as cancelled. The
    // project must stay modified, or its content could later be closed without a question.
    EXPECT_FALSE(document->SaveProject()) << "the prompt was cancelled";
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0], PathOf("macros") + "/" + document->GetTitle() + ".kvb");
    EXPECT_TRUE(document->IsModified());

    // The class a macro creates by name is a new project.
    auto created = platform::classRegistry().createObject("Kyr7Vba.Project");
    ASSERT_TRUE(created) << created.error().message;
    EXPECT_EQ(app->DocTemplate().Count(), 2);
    // The macro receives the document itself and not a wrapper around it, and the application
    // already counts it among its open projects.
    EXPECT_EQ(app->ProjectAt(1).get(), dynamic_cast<CKyr7VbaDoc*>(created->get()));
}

TEST_F(ProjectOperationsTest, ClosingAllAsksAboutTheModifiedLastOpenedFirst) {
    const std::string first = SavedProject("First", "one");
    const std::string second = SavedProject("Second", "two");
    const std::string third = SavedProject("Third", "three");
    const std::string firstBytes = ReadBytes(first);
    const std::string thirdBytes = ReadBytes(third);
    // Second stays unmodified and must close without a question. The local reference ends with
    // each pass; the application keeps the projects open.
    for (const std::string& path : {first, second, third}) {
        auto document = Load(path);
        ASSERT_TRUE(document);
        if (path != second) {
            ASSERT_TRUE(document->Project().addModule("Added", "Sub Added()\nEnd Sub\n"));
            document->SetModifiedFlag(true);
        }
    }
    // Answers are used in the order of asking, which is last opened first: Yes goes to Third and
    // No to First.
    ui.answers = {platform::IDYES, platform::IDNO};
    EXPECT_TRUE(app->CloseAllProjects());
    EXPECT_EQ(ui.Texts(),
              (std::vector<std::string>{"Save this project:\nThird", "Save this project:\nFirst"}));
    EXPECT_EQ(ui.boxes[0].caption, "Question");
    EXPECT_EQ(app->DocTemplate().Count(), 0);
    EXPECT_NE(ReadBytes(third), thirdBytes) << "Yes saved it";
    EXPECT_EQ(ReadBytes(first), firstBytes) << "No kept the file";
    // Reads the file again, so the added macro is proved to be on disk and not just in memory.
    auto reopened = Load(third);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->Project().macroExists("Added"));
}

TEST_F(ProjectOperationsTest, EachAnswerAtClosingAllIsFinalButAFileThatCannotBeWritten) {
    // Opened in this order; asked about from the last to the first.
    std::int16_t success = 0;
    ASSERT_TRUE(std::filesystem::create_directory(folder.path() / "gone"));
    const auto unwritable = OpenSavedProject("gone/Unwritable", "Sub One()\nEnd Sub\n");
    // New projects are titled by the second, so each needs a later time for a title of its own;
    // the checks below tell the boxes apart by title.
    clock.advance(1000);
    const auto unanswered = app->NewProjectDocument(success);
    clock.advance(1000);
    const auto cancelled = app->NewProjectDocument(success);
    clock.advance(1000);
    const auto saved = app->NewProjectDocument(success);
    clock.advance(1000);
    const auto discarded = app->NewProjectDocument(success);
    // It has just been saved and would close unasked without this flag. The new projects need
    // none, as they start out modified.
    unwritable->SetModifiedFlag(true);
    // Its folder has become a plain file: the write fails, and says so.
    std::filesystem::remove_all(folder.path() / "gone");
    { std::ofstream(folder.path() / "gone") << "no folder"; }
    const std::string savedPath = PathOf("Kept");
    // The fourth answer is the OK of the box that tells of the cancelled prompt.
    ui.answers = {platform::IDNO, platform::IDYES,    platform::IDYES,
                  platform::IDOK, platform::IDCANCEL, platform::IDYES};
    // One entry for each Yes on a project without a path: the first is saved as Kept with the
    // extension added, the second prompt is cancelled.
    ui.savePaths = {savedPath, std::nullopt};
    // The questions run backwards: No discards the last project, Yes saves the next, Yes with a
    // cancelled prompt brings the extra box, Cancel keeps "unanswered" open, and Yes for
    // Unwritable fails at the write. Cancel does not stop the round, since Unwritable is still
    // asked about after it. The result is false because projects stay open.
    EXPECT_FALSE(app->CloseAllProjects());

    const std::string notSaved = "The project was not saved:\n" + cancelled->GetTitle();
    const std::vector<std::string> texts = ui.Texts();
    // Must end the test when boxes are missing, as the fixed positions below would otherwise read
    // past the end.
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[2], "Save this project:\n" + cancelled->GetTitle());
    EXPECT_EQ(texts[3], notSaved) << "a cancelled prompt says so";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), notSaved), 1);
    EXPECT_EQ(texts[5], "Save this project:\nUnwritable");
    EXPECT_GT(texts.size(), 6u) << "the failed write is shown";
    EXPECT_TRUE(std::filesystem::exists(savedPath + ".kvb"));
    // The project whose prompt was cancelled is closed as well: Yes was its final answer, and its
    // content is gone.
    for (const auto& closed : {discarded, saved, cancelled})
        EXPECT_TRUE(closed->IsClosed()) << closed->GetTitle();
    // The two that stay keep their opening order and move up to positions 0 and 1.
    ASSERT_EQ(app->DocTemplate().Count(), 2);
    EXPECT_EQ(app->ProjectAt(0), unwritable);
    EXPECT_EQ(app->ProjectAt(1), unanswered);
    EXPECT_TRUE(unwritable->IsModified()) << "a file that could not be written keeps the edits";

    // Closing again asks only about the two that stayed.
    ui.boxes.clear();
    ui.answers = {platform::IDNO, platform::IDNO};
    EXPECT_TRUE(app->CloseAllProjects());
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(app->DocTemplate().Count(), 0);
}

TEST_F(ProjectOperationsTest, ARecordingStartsAndEndsThroughTheFrame) {
    const auto document = Load(SavedProject("Rec"));
    ASSERT_TRUE(document);
    EXPECT_EQ(app->RecordEnd(0), 0) << "nothing to end";
    EXPECT_EQ(app->RecordCancel(), 0);
    EXPECT_EQ(queue.pendingCount(), 0u) << "and nothing posted";

    // A recording needs a project that is open: an empty title and an unknown one are both
    // refused.
    EXPECT_EQ(app->RecordStart("", "Focus", ""), 0);
    EXPECT_EQ(app->RecordStart("Other", "Focus", ""), 0);
    // Drops whatever the refusals above may have shown, so the next check sees one box.
    ui.boxes.clear();
    // "rec" finds the project Rec, as titles ignore letter case, and Main comes from SavedProject.
    EXPECT_EQ(app->RecordStart("rec", "Main", ""), 0) << "the macro exists";
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Macro allready exist!"});
    EXPECT_EQ(queue.pendingCount(), 0u);

    // The 1 means that the request was posted; recording begins only when the queue runs, and
    // ending works the same way. Without processPending between the two, RecordEnd would still
    // find nothing to end.
    EXPECT_EQ(app->RecordStart("rec", "Focus", "the focus series"), 1);
    EXPECT_FALSE(app->IsRecording()) << "not inside the call";
    queue.processPending();
    ASSERT_TRUE(app->IsRecording());
    EXPECT_EQ(app->RecordStart("rec", "Main", ""), 0) << "while recording, whatever the name";
    // Goes straight to the root's recorder, the one the application reaches through SetRoot, so
    // the recording has content when it ends.
    root.recorder.RecordPropertyLong("Recording", "SamplesPerLine", 512);
    EXPECT_EQ(app->RecordEnd(0), 1);
    queue.processPending();
    EXPECT_FALSE(app->IsRecording());
    EXPECT_TRUE(document->Project().macroExists("Focus"));
    // Recorded macros go into the module NewMacros, along with the description given at the start.
    // If that module were missing, the empty fallback would make the search fail rather than the
    // test crash.
    EXPECT_NE(document->Project().moduleSource("NewMacros").value_or("").find("the focus series"),
              std::string::npos);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(ProjectOperationsTest, TheHostWindowIsHandedOnAndToolDialogsClosedThroughTheRoot) {
    // Zero is refused before it reaches the root, which is why the list below holds 4711 alone.
    EXPECT_EQ(app->SetHostWindow(0), 0);
    EXPECT_EQ(app->SetHostWindow(4711), 1);
    EXPECT_EQ(app->HostWindow(), 4711);
    EXPECT_EQ(root.parentWindows, std::vector<std::int32_t>{4711});
    app->CloseToolDialogs();
    EXPECT_EQ(root.toolDialogCloses, 1);
}

} // namespace
} // namespace kyr7vba
