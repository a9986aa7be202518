// Tests of step 0 and the method loading dialog in the program, offscreen, on the fake
// automation server with a table of methods and a stored method list in memory: the buttons and
// the pool step 0 shows, applying a standard or a pool method, a database that cannot be
// reached, and the dialog's marks stored by "Close", dropped by "Cancel", kept when the store
// refuses the write.
#include <user-interface/program_shell.h>

#include <user-interface/guided/tests/memory_method_list_store.h>
#include <user-interface/guided/tests/table_method_database.h>
#include <user-interface/guided/ui/guided_forms.h>
#include <user-interface/guided/ui/listed_method_database.h>
#include <user-interface/guided/ui/method_thumbnail.h>
#include <user-interface/guided/ui/method_thumbnail_decoder.h>
#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <data-server/database/image-database/thumbnail_column.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IOstraRecording;
using test_support::FakeKyr7;
using test_support::MemoryMethodListStore;
using test_support::TableMethod;
using test_support::TableMethodDatabase;
using V = platform::Variant;

// Runs the whole program shell on the fake server, with the method table and the stored list held
// in memory. A test prepares the table, the list or the recording, opens step 0 through Enter(),
// clicks real controls, and then looks at the forms, the guide's state, the stored list and the
// calls the server received.
class MethodWindowsTest : public testing::Test {
protected:
    MethodWindowsTest() {
        // Message boxes are written to a log instead of waiting for an answer. The log is shared
        // by the whole process, so each test starts by emptying it.
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        server.tools->values[kyr7vba::IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{1});
        server.tools->values[kyr7vba::IKyr7Tools::GetWindowPositionKey.id] =
            V("UI\\WindowPositions");
        server.root->values[IKyr7::ShowStageControlDialog.id] = V(true);
        server.root->values[IKyr7::CloseAllDatabaseWindows.id] = V(true);
        server.root->values[IKyr7::ReuseFromGuidedMode.id] = V(true);
        // Three objectives make the microscope setup part of the way through the steps; with two
        // it is left out, as the test of "Next" shows.
        server.proxies.at(kyr7vba::IKyr7Hardware::MavikObjectiveRevolver.id)
            ->values[kyr7vba::IMavikObjectiveRevolver::CountObjectives.id] = V(std::int32_t{3});
        Method("Plane", 1, true);
        shell = std::make_unique<ProgramShell>("", [](int) {});
        auto owned =
            std::make_unique<MemoryMethodListStore>(MethodSelection{{5, 0, 0, 0, 0}, {8, 9}});
        // Kept before the store is moved into the forms, which own it from then on. The pointer is
        // good only while the shell lives.
        store = owned.get();
        Guided().SetMethodSources(
            [this] {
                // The table and the failure flag are read when this runs, not when it is handed
                // over, so a test can still change both before the database is opened.
                auto database = std::make_unique<TableMethodDatabase>(methods);
                database->failing = databaseFails;
                return database;
            },
            std::move(owned));
        shell->forms.introDialog.get().showForm();
    }
    // The shell goes first, while the server and the table its callbacks use still exist. Settle()
    // then deletes the forms that were only marked for deletion.
    ~MethodWindowsTest() override {
        shell.reset();
        Settle();
    }
    // The fake server applies no method itself, so this plays what an applied one leaves in the
    // recording. Call it before the click, because the step list is built from these values.
    void Method(const char* scanMode, std::int32_t frames, bool time) {
        server.recording->values[IOstraRecording::ScanMode.id] = V(scanMode);
        server.recording->values[IOstraRecording::SpecialScanMode.id] = V("NoSpecialMode");
        server.recording->values[IOstraRecording::FramesPerStack.id] = V(frames);
        server.recording->values[IOstraRecording::TimeSeries.id] = V(time);
        server.recording->values[IOstraRecording::Sample0X.id] = V(0.0);
        server.recording->values[IOstraRecording::Sample0Y.id] = V(0.0);
    }
    GuidedForms& Guided() { return shell->programForms.Guided(); }
    // Opens step 0 as a user does, with the first button of the intro dialog. EXPECT is used since
    // ASSERT works only in functions that return nothing.
    ExperimentWizzardMain& Enter() {
        shell->forms.introDialog.get().CmdIntroSelect[0]->click();
        ExperimentWizzardMain* main = Guided().LoadedMain();
        EXPECT_NE(main, nullptr);
        return *main;
    }
    // Qt deletes an object given to deleteLater() only when its event is delivered, and no event
    // loop runs here. Without this call a closed form would still count as loaded.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The IDs of the methods applied so far, in the order of the calls; an argument that cannot be
    // read becomes -1.
    std::vector<std::int32_t> Applied() {
        std::vector<std::int32_t> ids;
        for (const auto& call : server.CallsTo(*server.root, IKyr7::ReuseFromGuidedMode.id))
            ids.push_back(call.args.at(0).toI4().valueOr(-1));
        return ids;
    }
    bool Said(const std::string& text) {
        const auto log = platform::dialogLog();
        return std::any_of(log.begin(), log.end(), [&](const platform::DialogLogEntry& entry) {
            return entry.text.find(text) != std::string::npos;
        });
    }
    // False as well for a step that has not been loaded yet.
    bool Shows(GuideWindow window) {
        const GuideStepForm* form = Guided().LoadedStep(window);
        return form != nullptr && form->isVisible();
    }
    std::vector<QString> ListNames(const QListWidget& list) {
        std::vector<QString> names;
        for (int row = 0; row < list.count(); ++row)
            names.push_back(list.item(row)->text());
        return names;
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives the shell
    // that uses it.
    FakeKyr7 server;
    // The stored list also names method 9, which is not in this table, so loading has to cope with
    // an entry that no longer exists.
    std::vector<TableMethod> methods{
        {3, "Cells", "Fixed cells", "Two channels"}, {5, "A&B", "", ""}, {8, "Beads", "", ""}};
    bool databaseFails = false;
    MemoryMethodListStore* store = nullptr;
    std::unique_ptr<ProgramShell> shell;
};

// The stored list has method 5 in the first slot and 8 and 9 in the pool. Step 0 shows only what
// the database holds as well.
TEST_F(MethodWindowsTest, StepZeroShowsTheStoredMethodsTheDatabaseHolds) {
    ExperimentWizzardMain& main = Enter();
    // In a caption a single ampersand marks the access key, so it is doubled to be seen as one.
    EXPECT_EQ(main.StdName[0]->caption(), " A&&B");
    EXPECT_EQ(main.StdName[0]->buddy(), main.StandardMethod[0]) << "it shows \"A&B\" from it";
    EXPECT_TRUE(main.StandardMethod[0]->isEnabled());
    // A slot holding 0 has no method and its button cannot be clicked.
    for (int slot = 1; slot < 5; ++slot)
        EXPECT_FALSE(main.StandardMethod[slot]->isEnabled()) << slot;
    // 9 is not in the database: out of view.
    ASSERT_EQ(main.FreeList->listCount(), 1);
    EXPECT_EQ(main.FreeList->list(0), "Beads");
    EXPECT_FALSE(main.CmdNext->isEnabled());
    EXPECT_FALSE(main.Previous->isEnabled());
    EXPECT_FALSE(main.Thumbnail->isVisible());
    // Method 9 is dropped from the guide's list too, not just from the list on the form.
    EXPECT_EQ(Guided().Guide().methods.pool, (std::vector<std::int32_t>{8}));
}

TEST_F(MethodWindowsTest, ASecondAmpersandInANameStaysTheButtonsAccessKey) {
    methods.push_back({6, "Red&Green&Blue", "", ""});
    // Table and stored list are changed before Enter(), since step 0 reads them when it opens.
    store->stored.standard = {5, 6, 0, 0, 0};
    ExperimentWizzardMain& main = Enter();
    // Only the first ampersand is doubled. The second stays single and makes B the access key,
    // which moves the focus from the label to its button.
    EXPECT_EQ(main.StdName[1]->caption(), " Red&&Green&Blue");
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    // The focus is put elsewhere first, so that finding it on the button proves that the key moved
    // it.
    main.CmdCancel->setFocus();
    QTest::keyClick(&main, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(main.StandardMethod[1]->hasFocus());
    QTest::keyClick(&main, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(main.StandardMethod[1]->hasFocus()) << "the doubled one is no key";
}

TEST_F(MethodWindowsTest, AStandardClickAppliesItsMethodAndShowsTheNextStep) {
    ExperimentWizzardMain& main = Enter();
    main.StandardMethod[0]->click();
    EXPECT_EQ(Applied(), (std::vector<std::int32_t>{5}));
    // The recording was prepared as one plane with a time series, so the list has 4 for the time
    // series but no 3 for a stack.
    EXPECT_EQ(Guided().Guide().stepList, "012*45*");
    // A standard method is named after its label, with the leading space and the doubled
    // ampersand; a pool method takes the plain list text.
    EXPECT_EQ(Guided().Guide().method.name, " A&&B");
    EXPECT_TRUE(Guided().Guide().standardMethodChosen[0]);
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(Shows(GuideWindow::Brevanto));
    EXPECT_TRUE(shell->state.eventsReady);
    const ExperimentWizzardTrack* menu = Guided().LoadedMenu();
    // The menu may not have been created at all or may be hidden; both are right here.
    EXPECT_TRUE(menu == nullptr || !menu->isVisible());
}

// A pool click applies the method and stays on step 0 to show its scan type, while a standard
// click applies and goes on at once.
TEST_F(MethodWindowsTest, APoolClickShowsItsTypeAndAStandardClickThenClearsIt) {
    ExperimentWizzardMain& main = Enter();
    Method("Line", 20, false);
    // Setting the index from code raises the list's click just as the mouse does.
    main.FreeList->setListIndex(0);
    EXPECT_EQ(Applied(), (std::vector<std::int32_t>{8}));
    EXPECT_TRUE(main.Thumbnail->isVisible());
    EXPECT_TRUE(main.CmdNext->isEnabled());
    // Twenty frames and no time series: this time 3 is in the list and 4 is not.
    EXPECT_EQ(Guided().Guide().stepList, "0123*5*");
    EXPECT_EQ(main.LScanMode->caption(), "Line  Stack");
    EXPECT_TRUE(main.ScanTypePic[0]->isVisible());
    EXPECT_FALSE(main.ScanTypePic[2]->isVisible());

    // The recording is changed between the clicks, so the shorter step list below can only come
    // from the second method.
    Method("Plane", 1, false);
    main.StandardMethod[0]->click();
    // The list's own click from clearing the selection applies nothing.
    EXPECT_EQ(Applied(), (std::vector<std::int32_t>{8, 5}));
    EXPECT_EQ(main.FreeList->listIndex(), -1);
    EXPECT_FALSE(main.Thumbnail->isVisible());
    EXPECT_EQ(main.LScanMode->caption(), "");
    EXPECT_EQ(Guided().Guide().stepList, "012**5*");
    EXPECT_TRUE(Shows(GuideWindow::Brevanto));
}

TEST_F(MethodWindowsTest, NextGoesOnWithThePoolMethodAppliedByTheClick) {
    ExperimentWizzardMain& main = Enter();
    // Lowered before "Next", which chooses the following step by the number of objectives.
    server.proxies.at(kyr7vba::IKyr7Hardware::MavikObjectiveRevolver.id)
        ->values[kyr7vba::IMavikObjectiveRevolver::CountObjectives.id] = V(std::int32_t{2});
    main.FreeList->setListIndex(0);
    main.CmdNext->click();
    EXPECT_EQ(Guided().Guide().method.name, "Beads");
    EXPECT_TRUE(Shows(GuideWindow::ImageQual)) << "two objectives: no microscope setup";
    EXPECT_FALSE(main.isVisible());
}

TEST_F(MethodWindowsTest, ADatabaseThatCannotBeReachedChangesNothingAndSaysSo) {
    ExperimentWizzardMain& main = Enter();
    // Entering step 0 has already opened a working database. Releasing it makes the next access
    // ask for a new one, which then fails.
    Guided().ReleaseMethodDatabase();
    databaseFails = true;
    const std::string before = Guided().Guide().stepList;
    // Each way forward is tried in turn. "Next" stays disabled without an applied method, and a
    // disabled button ignores click().
    main.StandardMethod[0]->click();
    main.FreeList->setListIndex(0);
    main.CmdNext->click();
    EXPECT_TRUE(Said("Guided-mode database not available"));
    EXPECT_TRUE(Applied().empty());
    EXPECT_EQ(Guided().Guide().stepList, before);
    EXPECT_FALSE(main.CmdNext->isEnabled());
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(Shows(GuideWindow::Brevanto));
}

// With no standard method stored, the slots fall back to IDs 1 to 5, each in the slot of its
// number, so methods 3 and 5 appear at the indexes 2 and 4.
TEST_F(MethodWindowsTest, NoStandardMethodFoundShowsTheDeliveredOnesAndTheDialogOffersThem) {
    store->stored.standard = {0, 0, 0, 0, 0};
    ExperimentWizzardMain& main = Enter();
    // Of the delivered IDs 1 to 5 the database holds 3 and 5.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(main.StandardMethod[slot]->isEnabled(), slot == 2 || slot == 4) << slot;
    main.AddMethod->click();
    Settle();
    RecordLoad* dialog = Guided().LoadedMethodLoading();
    ASSERT_NE(dialog, nullptr);
    // Method 3 and 5 are among the IDs 1 to 5, 8 stays in the pool.
    EXPECT_EQ(dialog->Editor().Mark(0), MethodMark::Standard);
    EXPECT_EQ(dialog->Editor().Mark(1), MethodMark::Standard);
    EXPECT_EQ(dialog->Editor().Mark(2), MethodMark::User);
    dialog->BtnCancel->click();
    Settle();
}

// Follows one change through the dialog: the marks are edited there, written to the store by
// "Close", and read again by a newly loaded step 0.
TEST_F(MethodWindowsTest, TheDialogsMarksAreStoredByCloseAndStepZeroShowsThem) {
    Enter().AddMethod->click();
    Settle();
    EXPECT_EQ(Guided().LoadedMain(), nullptr) << "step 0 is closed while the dialog is open";
    RecordLoad* dialog = Guided().LoadedMethodLoading();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption(), "Select Method To Add");
    // A list has no access keys, so the ampersand appears single here, unlike in the caption of
    // step 0.
    EXPECT_EQ(ListNames(*dialog->LVRecording), (std::vector<QString>{"Cells", "A&B", "Beads"}));
    EXPECT_EQ(dialog->EdDescription->toPlainText(), "Fixed cells");
    EXPECT_EQ(dialog->EdNotes->toPlainText(), "Two channels");
    // Method 3 is neither standard nor in the pool and has no icon; method 5, a standard one, has.
    EXPECT_TRUE(dialog->LVRecording->item(0)->icon().isNull());
    EXPECT_FALSE(dialog->LVRecording->item(1)->icon().isNull());

    dialog->LVRecording->setCurrentRow(2);
    EXPECT_TRUE(dialog->OptBtMarkUser->value());
    dialog->OptBtMarkStandard->click();
    EXPECT_TRUE(dialog->OptBtMarkStandard->value());
    EXPECT_FALSE(dialog->OptBtMarkUser->value());
    // Leaving a row must keep its mark: method 8 stays standard while row 0 is edited.
    dialog->LVRecording->setCurrentRow(0);
    EXPECT_EQ(dialog->EdDescription->toPlainText(), "Fixed cells");
    dialog->OptBtMarkUser->click();
    dialog->BtnOk->click();
    Settle();
    // Method 5 keeps its slot, 8 moves from the pool to the first free slot, and 3 enters the
    // pool.
    EXPECT_EQ(store->stored, (MethodSelection{{5, 8, 0, 0, 0}, {3}}))
        << "9, missing from the database, was dropped from the pool when step 0 loaded";

    EXPECT_EQ(Guided().LoadedMethodLoading(), nullptr);
    // Step 0 was deleted and made anew, so it has to be fetched again; the one from Enter() no
    // longer exists.
    ExperimentWizzardMain* main = Guided().LoadedMain();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->StdName[1]->caption(), " Beads");
    EXPECT_TRUE(main->StandardMethod[1]->isEnabled());
    EXPECT_EQ(main->FreeList->list(0), "Cells");
}

// Two ways of not saving, one after the other on the same dialog: first the store refuses the
// write, then the user cancels.
TEST_F(MethodWindowsTest, CancelAndARefusedWriteKeepTheStoredList) {
    const MethodSelection before = store->stored;
    Enter().AddMethod->click();
    Settle();
    RecordLoad* dialog = Guided().LoadedMethodLoading();
    ASSERT_NE(dialog, nullptr);
    dialog->LVRecording->setCurrentRow(0);
    dialog->OptBtMarkStandard->click();

    store->failing = true;
    dialog->BtnOk->click();
    Settle();
    EXPECT_TRUE(Said("Method list not saved"));
    EXPECT_EQ(store->stored, before);
    // The same dialog object is still there, so the user's marks were not lost by closing and
    // opening it again.
    ASSERT_EQ(Guided().LoadedMethodLoading(), dialog) << "open, the choice kept";
    EXPECT_EQ(dialog->Editor().Mark(0), MethodMark::Standard);

    // Cancelling drops the mark on row 0 as well, which is why the second slot of step 0 is empty
    // below.
    dialog->BtnCancel->click();
    Settle();
    EXPECT_EQ(store->stored, before);
    ExperimentWizzardMain* main = Guided().LoadedMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->StdName[0]->caption(), " A&&B");
    EXPECT_FALSE(main->StandardMethod[1]->isEnabled());
    // Only the guide's list has lost method 9. The stored one still names it, because nothing was
    // written.
    EXPECT_EQ(Guided().Guide().methods, (MethodSelection{{5, 0, 0, 0, 0}, {8}}));
}

// The picture is wider than it is high, so a decoder that swapped the two sizes would fail.
TEST(MethodThumbnailDecoderTest, WrappedAndBarePicturesDecodeOthersGiveNothing) {
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    // A view into bmp without a copy, so bmp must stay unchanged until the last check below.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(bmp.data()),
                                              static_cast<std::size_t>(bmp.size()));
    const auto wrapped = ostra::MakeThumbnailColumn(bytes);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(DecodeMethodThumbnail(*wrapped).size(), QSize(6, 4));
    EXPECT_EQ(DecodeMethodThumbnail(bytes).size(), QSize(6, 4));

    // The start of a proper value, cut off after 60 bytes.
    std::vector<std::uint8_t> torn(wrapped->begin(), wrapped->begin() + 60);
    EXPECT_TRUE(DecodeMethodThumbnail(torn).isNull());
    EXPECT_TRUE(DecodeMethodThumbnail({}).isNull());
    // Rows missing at the end would show whatever the memory held.
    EXPECT_TRUE(DecodeMethodThumbnail(bytes.first(bytes.size() - 4)).isNull());
    // A complete bitmap followed by zeros, one byte over the limit, so it is the size alone that
    // has it refused.
    std::vector<std::uint8_t> large(kLargestThumbnailBytes + 1, 0);
    std::copy(bytes.begin(), bytes.end(), large.begin());
    EXPECT_TRUE(DecodeMethodThumbnail(large).isNull()) << "above 8 MB";
}

TEST(ReadMethodListTest, AFileThatIsNoMethodDatabaseListsNothing) {
    // The list starts with an entry to show that a failed read empties it and does not leave old
    // methods standing.
    std::vector<MethodEntry> methods{{1, "kept?"}};
    EXPECT_FALSE(ReadMethodList("", methods));
    EXPECT_TRUE(methods.empty());
    // The folder is missing too, so the check below would also notice a reader that creates its
    // path or file.
    const auto missing = std::filesystem::temp_directory_path() / "no-such-folder" / "x.mdb";
    EXPECT_FALSE(ReadMethodList(missing.string(), methods));
    EXPECT_FALSE(std::filesystem::exists(missing)) << "nothing is made";
}

// The fuzz target's corpus, its seeds and any finds kept beside them, replayed here so that the
// sanitizer builds run them too: every value decodes or is refused, the method seeds decode.
TEST(MethodThumbnailDecoderTest, TheFuzzCorpusDecodesOrIsRefused) {
    const std::filesystem::path corpus =
        std::filesystem::path(KYR_TEST_SOURCE_DIR) / "fuzz" / "corpus" / "guided_thumbnail";
    // Counted so that a folder without any seeds fails the test instead of passing with nothing
    // checked.
    int seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(file.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep the compiler from reading this as a
        // function declaration.
        const std::vector<std::uint8_t> value((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        const QImage picture = DecodeMethodThumbnail(value);
        // Only the seeds must give a picture. For the other files it is enough that the decoder
        // returns, with or without one.
        if (file.path().filename().string().starts_with("seed-")) {
            EXPECT_FALSE(picture.isNull()) << file.path();
            ++seeds;
        }
    }
    EXPECT_GT(seeds, 0);
}

} // namespace
} // namespace kyr710
