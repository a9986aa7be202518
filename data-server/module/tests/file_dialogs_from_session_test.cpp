// The loaded data server's sessions run the program's own file dialogs: a save that needs one
// opens "Save Image and Parameter", an import without a name and an export the import and
// export dialog, and what the user chooses there is what is stored, read or written.
#include "loaded_data_server.h"
#include "modal_answer.h"

#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/files/conversion/ui/save_image_dialog.h>
#include <data-server/files/dialogs/ui/import_export_dialog.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/options/options_store.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>
#include <data-server/ui/message_dialog.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

namespace ostra {
namespace {

// The dialogs are modal, so a session call that opens one does not return until it is closed. A
// test therefore registers its answer first, makes the call, and then checks the result,
// m_unexpected and what was stored.
class FileDialogsFromSession : public ::testing::Test {
protected:
    // A database made from the empty schema, known to the session as a recent one.
    void SetUp() override {
        ASSERT_TRUE(server.Loaded());
        ASSERT_TRUE(root->CreateTemplates(false)); // the recent-file lists
        ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
        root->AddRecentDatabase(database);
    }
    // Jobs may still be using files in the folder, so they are waited for before it is removed.
    // EXPECT rather than ASSERT lets the removal go ahead even when a job fails to end.
    void TearDown() override {
        for (CRecordingDocument* document : Documents())
            EXPECT_TRUE(Finished(*document));
        std::filesystem::remove_all(m_folder);
    }
    std::vector<CRecordingDocument*> Documents() {
        auto* set = dynamic_cast<CSessionRecordingSet*>(root->GetSessionDocuments());
        return set ? set->GetDocuments() : std::vector<CRecordingDocument*>{};
    }
    // A new 8 x 8 image document, the session's active one.
    CRecordingDocument* MakeImageDocument() {
        auto made =
            platform::call<IOstra::MakeNewImageDocument>(client, 8, 8, 1, 1, 1, 1, std::int16_t{0});
        return made.ok() && *made ? Documents().back() : nullptr;
    }
    // Serves both the platform's queue and Qt's events, since a job's progress may depend on
    // either, and gives up after 10 seconds. The flag is read once more at the end, so a job that
    // finishes just at the limit counts as finished.
    static bool Finished(CRecordingDocument& document) {
        QElapsedTimer waited;
        waited.start();
        while (document.IsOperationRunning() && waited.elapsed() < 10000) {
            platform::uiQueue().processPending();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return !document.IsOperationRunning();
    }
    // Answers the next modal dialog of type `Dialog` with `answer` once it is up; any other
    // modal window that comes up first is noted in `m_unexpected` and closed.
    template <class Dialog>
    void AnswerDialog(std::function<void(Dialog&)> answer) {
        // The answer runs later, inside the call that opens the dialog, so the locals it captures
        // by reference must live until that call returns.
        testing::AnswerModal<Dialog>(std::move(answer), m_unexpected);
    }

    testing::LoadedDataServer server; // outlives the session and its documents
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    platform::ComPtr<platform::IDispatch> client{root};
    std::vector<std::string> m_unexpected;
    // mkdtemp replaces the six X characters in the string's own buffer, so on success `folder`
    // already holds the real name. On failure the path is empty.
    std::filesystem::path m_folder = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "filedlg-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(folder.data()) ? folder : std::string());
    }();
    // Built from m_folder, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    std::string database = (m_folder / "Images.mdb").string();
};

TEST_F(FileDialogsFromSession, SaveAsStoresWhatTheSaveDialogWasGiven) {
    CRecordingDocument* document = MakeImageDocument();
    ASSERT_NE(document, nullptr);

    std::string caption;
    // Registered before SaveRecordingAs because that call blocks while the dialog is up. The
    // caption is copied out here, as the dialog can't be relied on once the call has returned.
    AnswerDialog<CSaveImageDialog>([&](CSaveImageDialog& dialog) {
        caption = dialog.windowTitle().toStdString();
        dialog.SetItemText(kSaveNameEdit, "Typed name");
        // Row 0 stands for the database that SetUp added to the recent ones. The new record is
        // later looked for in that file.
        if (auto* list =
                qobject_cast<QListWidget*>(platform::findControl(&dialog, int(kSaveDatabaseList))))
            list->setCurrentRow(0);
        dialog.OnCmdMsg(kIdOk, 0, nullptr);
    });
    EXPECT_EQ(root->SaveRecordingAs(), -1);
    EXPECT_TRUE(m_unexpected.empty()) << m_unexpected.front();
    EXPECT_EQ(caption, "Save Image and Parameter As");
    ASSERT_TRUE(Finished(*document));
    EXPECT_EQ(document->GetTitle(), "Typed name");
    ASSERT_NE(root->OpenRecording(database, 1), nullptr) << "the new database's first record";
    // The reopened recording is the newest document, hence the last in the list. Its title and its
    // width of 8 samples show that both the typed name and the image were stored.
    CRecordingDocument& opened = *Documents().back();
    ASSERT_TRUE(Finished(opened));
    EXPECT_EQ(opened.GetTitle(), "Typed name");
    EXPECT_EQ(opened.GetImageContainer()->GetDimensions().samples, 8u);
}

TEST_F(FileDialogsFromSession, AnImageFileNameAskedForOpensWhereDatabaseFilesWereLastChosen) {
    CRecordingDocument* document = MakeImageDocument();
    ASSERT_NE(document, nullptr);
    // Every name "ab" can be numbered to is taken beside the database, so one is asked for.
    const std::filesystem::path images = m_folder / "IMAGES";
    std::filesystem::create_directories(images);
    const auto touch = [](const std::filesystem::path& file) { std::ofstream created(file); };
    touch(images / "ab.kyr");
    // Together with ab.kyr this makes 2047 files, ab1.kyr to ab2046.kyr being the numbered ones.
    // With a single gap the save could use that name and no file dialog would come up.
    for (int i = 1; i <= 2046; ++i)
        touch(images / ("ab" + std::to_string(i) + ".kyr"));
    // A folder other than the database's own, so that the place where the file dialog opens tells
    // which of the two was used.
    const std::filesystem::path remembered = m_folder / "remembered";
    std::filesystem::create_directories(remembered);
    COptionsStore& options = root->GetOptionsStore();
    options.SetLong(OptionId::DatabaseSeparatePath, 1);
    options.SetFileDialogFolder(FileDialogKind::Database, remembered.string());

    std::string opened;
    AnswerDialog<CSaveImageDialog>([&](CSaveImageDialog& dialog) {
        dialog.SetItemText(kSaveNameEdit, "ab");
        if (auto* list =
                qobject_cast<QListWidget*>(platform::findControl(&dialog, int(kSaveDatabaseList))))
            list->setCurrentRow(0);
        // The file dialog comes up while OK is handled.
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            // On early ticks the active modal window can still be the save dialog; the cast then
            // gives null and the next tick tries again.
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (files == nullptr)
                return;
            // The timer is inside its own timeout signal here, so it is deleted later from the
            // event loop and not on the spot.
            timer->deleteLater();
            opened = files->directory().absolutePath().toStdString();
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog; a
            // native system dialog has no such child.
            files->findChild<QLineEdit*>("fileNameEdit")
                ->setText(QString::fromStdString((remembered / "chosen.kyr").string()));
            // accept is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(files)->accept();
        });
        timer->start(50);
        dialog.OnCmdMsg(kIdOk, 0, nullptr);
    });
    EXPECT_EQ(root->SaveRecordingAs(), -1);
    EXPECT_TRUE(m_unexpected.empty()) << m_unexpected.front();
    EXPECT_EQ(opened, remembered.string());
    ASSERT_TRUE(Finished(*document));
    EXPECT_TRUE(std::filesystem::exists(remembered / "chosen.kyr"));
}

TEST_F(FileDialogsFromSession, CancelInTheSaveDialogStoresNothing) {
    CRecordingDocument* document = MakeImageDocument();
    ASSERT_NE(document, nullptr);

    AnswerDialog<CSaveImageDialog>(
        [](CSaveImageDialog& dialog) { dialog.OnCmdMsg(kIdCancel, 0, nullptr); });
    // SaveRecording opens the dialog too, because this document has never been stored. Cancel
    // gives 0, where a save that goes ahead gives -1.
    EXPECT_EQ(root->SaveRecording(), 0);
    EXPECT_FALSE(document->IsOperationRunning());
    EXPECT_TRUE(document->GetTitle().empty());
    CDaoRecordAccess records;
    // The database is opened directly, so the check does not depend on what the session believes
    // it stored.
    ASSERT_TRUE(records.OpenDatabase(database.c_str(), false));
    ASSERT_TRUE(records.OpenRecordset("SELECT * FROM [Recordings]"));
    EXPECT_EQ(records.GetRecordCount(), 0);
}

TEST_F(FileDialogsFromSession, ImportAndExportGoThroughTheImportExportDialog) {
    const std::string picture = (m_folder / "cells.bmp").string();
    testing::WriteBmp(picture, testing::GreyBitmap(6, 4, 70).get());
    // Returns an answer that holds its own copy of the path, so it stays valid after `choose` has
    // returned.
    const auto choose = [](const std::string& path) {
        return [path](CImportExportDialog& dialog) {
            dialog.FileChooser()->findChild<QLineEdit*>("fileNameEdit")->setText(path.c_str());
            static_cast<QDialog*>(dialog.FileChooser())->accept();
        };
    };
    std::string importTitle;
    AnswerDialog<CImportExportDialog>([&](CImportExportDialog& dialog) {
        importTitle = dialog.windowTitle().toStdString();
        choose(picture)(dialog);
    });
    // An empty name is what makes the import ask through the dialog.
    ASSERT_NE(root->ImportRecording(""), nullptr);
    EXPECT_EQ(importTitle, "Import Images");
    CRecordingDocument& imported = *Documents().back();
    ASSERT_TRUE(Finished(imported));
    // The picture is 6 wide and 4 high, so a mix-up of width and height would show here.
    EXPECT_EQ(imported.GetImageContainer()->GetDimensions().samples, 6u);

    const std::string exported = (m_folder / "out").string();
    const std::string title = imported.GetTitle();
    AnswerDialog<CImportExportDialog>([&](CImportExportDialog& dialog) {
        QFileDialog* files = dialog.FileChooser();
        // Matched by its beginning, so the rest of the filter's text may change. The filter is
        // selected before the name is accepted because "out" has no extension: the choice of
        // filter is what leads to out.tif.
        for (const QString& filter : files->nameFilters())
            if (filter.startsWith("TIF - "))
                files->selectNameFilter(filter);
        choose(exported)(dialog);
    });
    // No document is named, so the active one is exported, which is the recording just imported.
    EXPECT_EQ(root->ExportRecording(), -1);
    EXPECT_TRUE(m_unexpected.empty()) << m_unexpected.front();
    ASSERT_TRUE(Finished(imported));
    EXPECT_TRUE(std::filesystem::exists(exported + ".tif"));
    EXPECT_EQ(imported.GetTitle(), title) << "an export keeps the window's name";
}

} // namespace
} // namespace ostra
