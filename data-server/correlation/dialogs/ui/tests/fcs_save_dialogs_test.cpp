// The "Save Method", correlation "Save" and export windows, run modally and driven from timers
// as a person would: the blank name kept open, the file name following task and directory, a
// task that would leave the directory refused, what OK leaves in the document, the profile and
// the remembered correlation directory, and the export's rows in its file dialog.
#include <data-server/correlation/dialogs/ui/fcs_save_dialogs.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/working_folder.h>
#include <data-server/correlation/dialogs/fcs_save_rules.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/tests/fcs_document_test_support.h>
#include <data-server/options/options_store.h>
#include <data-server/ui/tests/toolkit_fixture.h>

#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>
#include <platform/ui/modal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace ostra {
namespace {

using QuietSession = testing::FakeFcsSession;

// A document of one data set whose measurement task is "Probe".
struct ProbeDocument {
    ProbeDocument() {
        document.SetSessionRoot(&session);
        // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(document.GetDataContainer()->AddDataSet(1, 1, 1, 1, 1));
        document.GetDataContainer()->SetMeasureTask(0, "Probe");
    }
    // Declared before the document, which is given its address, so that it is destroyed after it.
    QuietSession session;
    CFcsDocument document;
};

// Gives each test a temporary folder with its own profile store, so remembered directories and
// export choices start out empty and do not reach the user's profile.
class FcsSaveDialogsTest : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        platform::setNonInteractive(false); // real modal runs, driven from timers
        SetProfileStore(m_registry);
    }
    void TearDown() override {
        // The store is taken out of global use before the members, and with them the temporary
        // folder, are destroyed.
        SetProfileStore(nullptr);
        ToolkitTest::TearDown();
    }
    // Runs `dialog` modally; `steps` run in turn, each once the dialog is up.
    static int run(CExtendedDialog& dialog, std::vector<std::function<void()>> steps) {
        // The chain holds itself only weakly (a strong hold would be a cycle that never ends);
        // `next` keeps it for the dialog's run, each pending step for its own turn.
        auto next = std::make_shared<std::function<void(std::size_t)>>();
        std::weak_ptr<std::function<void(std::size_t)>> chain = next;
        *next = [steps, chain](std::size_t i) {
            // Ends the chain: with two steps the calls are 0, 1 and 2, and the last does nothing.
            // An empty list ends at the first call, so the dialog then has to close by itself.
            if (i >= steps.size())
                return;
            steps[i]();
            // The next step is queued and not called directly, so the dialog's event loop turns in
            // between and can handle what this step caused. Once run() has returned and dropped
            // `next`, the lock can fail and the chain stops.
            if (auto step = chain.lock())
                QTimer::singleShot(0, [step, i] { (*step)(i + 1); });
        };
        // Queued before DoModal blocks; it fires when the dialog's event loop is running.
        QTimer::singleShot(0, [next] { (*next)(0); });
        return dialog.DoModal();
    }
    // Enters text as an edit of the field. A control that is no plain line edit, or is not found
    // as one, goes through the dialog's own SetItemText instead.
    static void type(CExtendedDialog& dialog, unsigned id, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(platform::findControl(&dialog, int(id)));
        if (edit)
            edit->setText(QString::fromUtf8(text));
        else
            dialog.SetItemText(id, text);
    }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
};

TEST_F(FcsSaveDialogsTest, SaveMethodKeepsABlankNameOpenAndStoresTheTexts) {
    auto method = platform::makeCom<CFcsMeasureParameters>();
    CSaveMethodDialog dialog(nullptr, method.get());
    // Stays -1 if the second step never runs, which tells that case apart from a dialog that had
    // closed (0).
    int openAfterBlank = -1;
    const int result = run(dialog, {
                                       [&] {
                                           type(dialog, kSaveMethodName, "   ");
                                           type(dialog, kSaveMethodCategory, "Dyes");
                                           // Sends the OK command straight to the dialog's
                                           // handler. The blank name must be refused here, so the
                                           // dialog stays up for the next step.
                                           dialog.OnCmdMsg(kIdOk, 0, nullptr);
                                       },
                                       [&] {
                                           openAfterBlank = dialog.isVisible() ? 1 : 0;
                                           // The blanks around the name are deliberate: the stored
                                           // name is expected without them.
                                           type(dialog, kSaveMethodName, " Method A ");
                                           dialog.OnCmdMsg(kIdOk, 0, nullptr);
                                       },
                                   });
    EXPECT_EQ(result, int(kIdOk));
    EXPECT_EQ(openAfterBlank, 1);
    // Exactly one report: the blank name caused it, and the second OK added none.
    EXPECT_EQ(m_app.host.texts(), std::vector<std::string>{"No method name specified!"});
    EXPECT_EQ(std::string(method->Held().methodName.View()), "Method A");
    // The category was typed before the refused OK and not again, so it must have survived the
    // refusal.
    EXPECT_EQ(std::string(method->Held().methodCategory.View()), "Dyes");
}

TEST_F(FcsSaveDialogsTest, SaveBuildsTheFileNameAndRefusesATaskThatLeavesTheDirectory) {
    QuietSession session;
    CFcsDocument document;
    document.SetSessionRoot(&session);
    CFcsDataContainer& container = *document.GetDataContainer();
    ASSERT_TRUE(container.AddDataSet(1, 1, 1, 1, 1));
    ASSERT_TRUE(container.AddDataSet(1, 1, 1, 1, 1));
    // The first data set is left without a task. The file name offered can therefore come from the
    // last one alone, and the check on data set 0 further down shows that OK wrote the task there.
    container.SetMeasureTask(1, "Probe");
    const std::string folder = (m_folder.path() / "data").string();
    std::filesystem::create_directories(folder);

    COptionsStore folders;
    folders.SetFileDialogFolder(FileDialogKind::Fcs, folder);
    // Noted beforehand, to show at the end that saving does not change the process's working
    // folder.
    const std::string working = GetWorkingFolder();
    CFcsSaveDialog dialog(nullptr, &document, &folders);
    std::string shownFirst, shownTyped;
    const int result =
        run(dialog, {
                        [&] {
                            shownFirst = dialog.GetItemText(kFcsSaveFileName).value_or("");
                            // Joined to the directory, this name would point to the parent of
                            // `data`, so OK must report it and keep the dialog open.
                            type(dialog, kFcsSaveTask, "../Probe");
                            dialog.OnCmdMsg(kIdOk, 0, nullptr);
                        },
                        [&] {
                            type(dialog, kFcsSaveTask, "Probe 2");
                            // Read straight after typing, with no OK in between: the file name has
                            // to follow the task as it changes.
                            shownTyped = dialog.GetItemText(kFcsSaveFileName).value_or("");
                            // Text form is chosen by setting both buttons, so the result does not
                            // depend on which of them was checked at the start.
                            dialog.SetCheck(kFcsSaveAnsiText, 1);
                            dialog.SetCheck(kFcsSaveBinary, 0);
                            dialog.OnCmdMsg(kIdOk, 0, nullptr);
                        },
                    });
    EXPECT_EQ(result, int(kIdOk));
    EXPECT_EQ(shownFirst, folder + "/Probe.fcs") << "the last data set's task";
    EXPECT_EQ(shownTyped, folder + "/Probe 2.fcs");
    EXPECT_EQ(m_app.host.texts(),
              std::vector<std::string>{"\"../Probe\" is not a valid file name."});
    EXPECT_EQ(dialog.GetFileName(), folder + "/Probe 2.fcs");
    EXPECT_TRUE(dialog.IsTextForm());
    // OK settles on a name but writes no data, and whatever the dialog did to test the name must
    // not remain on disk.
    EXPECT_FALSE(std::filesystem::exists(dialog.GetFileName())) << "the probe left nothing";
    CSafeString task;
    // This data set had no task when the dialog opened.
    container.GetMeasureTask(0, task);
    EXPECT_EQ(std::string(task.View()), "Probe 2") << "every data set takes the task";
    // The list holds the directory once, although OK was pressed twice; the refused attempt left
    // no entry of its own.
    EXPECT_EQ(ReadFcsRecentDirectories(), std::vector<std::string>{folder});
    EXPECT_TRUE(ReadFcsTextFormChoice());
    EXPECT_EQ(GetWorkingFolder(), working);
}

TEST_F(FcsSaveDialogsTest, SaveMakesTheChosenDirectoryTheRememberedOne) {
    ProbeDocument probe;
    CFcsDocument& document = probe.document;
    const std::string remembered = (m_folder.path() / "old").string();
    const std::string chosen = (m_folder.path() / "new").string();
    std::filesystem::create_directories(remembered);
    std::filesystem::create_directories(chosen);
    COptionsStore folders;
    // The remembered and the chosen directory both exist and differ, so the checks below can tell
    // which of them was used.
    folders.SetFileDialogFolder(FileDialogKind::Fcs, remembered);
    const std::string working = GetWorkingFolder();

    CFcsSaveDialog dialog(nullptr, &document, &folders);
    std::string offered;
    EXPECT_EQ(run(dialog, {[&] {
                      // Read before it is overwritten, to catch what the dialog offered by itself.
                      offered = dialog.GetItemText(kFcsSaveDirectory).value_or("");
                      dialog.SetItemText(kFcsSaveDirectory, chosen.c_str());
                      dialog.OnCmdMsg(kIdOk, 0, nullptr);
                  }}),
              int(kIdOk));
    EXPECT_EQ(offered, remembered) << "no recent directory yet: the remembered one";
    EXPECT_EQ(folders.FileDialogFolder(FileDialogKind::Fcs), chosen);
    EXPECT_EQ(GetWorkingFolder(), working) << "the data server's own folder stays";
    EXPECT_EQ(ReadFcsRecentDirectories(), std::vector<std::string>{chosen});

    // Cancel moves nothing.
    CFcsSaveDialog again(nullptr, &document, &folders);
    // Set back to the old directory because the first dialog moved it to `new`. If Cancel stored
    // anything, the value would no longer be `old`.
    folders.SetFileDialogFolder(FileDialogKind::Fcs, remembered);
    EXPECT_EQ(run(again, {[&] {
                      // This directory is never created; Cancel has to leave without taking it
                      // over.
                      again.SetItemText(kFcsSaveDirectory, (m_folder.path() / "other").c_str());
                      again.OnCmdMsg(kIdCancel, 0, nullptr);
                  }}),
              int(kIdCancel));
    EXPECT_EQ(folders.FileDialogFolder(FileDialogKind::Fcs), remembered);
}

TEST_F(FcsSaveDialogsTest, SaveWithoutDataSetsEndsAfterItsReport) {
    QuietSession session;
    CFcsDocument document;
    document.SetSessionRoot(&session);
    CFcsSaveDialog dialog(nullptr, &document, nullptr);
    // No step presses a button: the dialog must report the missing data and end with Cancel on its
    // own, or this call would not return.
    EXPECT_EQ(run(dialog, {}), int(kIdCancel));
    EXPECT_EQ(m_app.host.texts(), std::vector<std::string>{"No measure parameter infomation."});
}

TEST_F(FcsSaveDialogsTest, TheExportsFileDialogAsksTheRowsAndKeepsThemAlsoAfterCancel) {
    const std::string folder = (m_folder.path() / "export").string();
    std::filesystem::create_directories(folder);
    COptionsStore folders;
    folders.SetFileDialogFolder(FileDialogKind::Fcs, folder);
    // Once the file dialog is up: which row button is checked, then `row` clicked and the
    // dialog ended with `answer`.
    int checkedFirst = 0;
    // Prepares the answer for the next file dialog. It must be called before DoModal, which blocks
    // until the queued function has ended the dialog.
    const auto choose = [&](std::int32_t row, int answer) {
        // Row and answer are captured by value, since `choose` has returned by the time this runs.
        // The checked row goes back by reference to the test's local variable.
        QTimer::singleShot(0, [&checkedFirst, row, answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Export");
            for (const std::int32_t id :
                 {FcsExportRows::kSelectedRows, FcsExportRows::kCurrentRow, FcsExportRows::kAll}) {
                auto* button =
                    qobject_cast<QAbstractButton*>(platform::findControl(dialog, int(id)));
                ASSERT_NE(button, nullptr) << id;
                EXPECT_TRUE(button->isVisible());
                // Recorded for all three buttons before the click below, so it shows the dialog's
                // own preset and not the row chosen here.
                if (button->isChecked())
                    checkedFirst = id;
            }
            qobject_cast<QAbstractButton*>(platform::findControl(dialog, row))->click();
            // Ends the modal run with the given answer, so no button of the file dialog has to be
            // found and pressed.
            platform::endActiveModal(answer);
        });
    };

    CFcsExportFileDialog cancelled(nullptr, &folders);
    // A recognisable text, to show that a cancelled dialog does not write to the caller's path.
    std::string path = "untouched";
    choose(FcsExportRows::kCurrentRow, platform::IDCANCEL);
    EXPECT_FALSE(cancelled.DoModal("Probe.fcs", path));
    // Nothing is stored in the fresh profile yet, so the preset is all rows.
    EXPECT_EQ(checkedFirst, FcsExportRows::kAll);
    EXPECT_EQ(path, "untouched");
    EXPECT_TRUE(cancelled.ExportCurrent());
    EXPECT_TRUE(ReadFcsExportRows().current) << "kept after Cancel";

    // A new object, so the current row found checked in it can have come from the stored choice
    // alone.
    CFcsExportFileDialog confirmed(nullptr, &folders);
    choose(FcsExportRows::kSelectedRows, platform::IDOK);
    ASSERT_TRUE(confirmed.DoModal("Probe.fcs", path));
    EXPECT_EQ(checkedFirst, FcsExportRows::kCurrentRow) << "the stored choice is checked";
    // The path is the remembered folder joined with the name passed to DoModal.
    EXPECT_EQ(path, folder + "/Probe.fcs");
    EXPECT_TRUE(confirmed.ExportSelected());
    EXPECT_FALSE(confirmed.ExportCurrent());
    const FcsExportRows stored = ReadFcsExportRows();
    // Choosing the selected rows must also clear the flag that the cancelled dialog had stored for
    // the current row.
    EXPECT_TRUE(stored.selected);
    EXPECT_FALSE(stored.current);
}

} // namespace
} // namespace ostra

namespace ostra {
namespace {

// Run by hand on a screen (--gtest_also_run_disabled_tests): the Save dialog waits for a person,
// who types a task and presses OK.
TEST_F(FcsSaveDialogsTest, DISABLED_SaveByHand) {
    ProbeDocument probe;
    CFcsDocument& document = probe.document;
    const std::string folder = (m_folder.path() / "data").string();
    std::filesystem::create_directories(folder);
    COptionsStore folders;
    folders.SetFileDialogFolder(FileDialogKind::Fcs, folder);
    CFcsSaveDialog dialog(nullptr, &document, &folders);
    // No steps are queued, so the call waits for the person; Cancel fails the test here.
    ASSERT_EQ(dialog.DoModal(), int(kIdOk));
    std::printf("chosen: %s (%s)\n", dialog.GetFileName().c_str(),
                dialog.IsTextForm() ? "text" : "binary");
}

} // namespace
} // namespace ostra
