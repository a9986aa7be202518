// "Choose Directory": OK opens a typed folder and stays, OK on the folder shown ends with it, a
// folder opened in the list is shown, a folder that cannot be entered is reported with the
// typed text; Cancel keeps the caller's.
#include <data-server/files/dialogs/ui/choose_directory_dialog.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/core/working_folder.h>
#include <data-server/ui/tests/toolkit_fixture.h>

#include <platform/base/answers.h>

#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>

#include <filesystem>

namespace ostra {
namespace {

using testing::pathIn;

class ChooseDirectoryDialogTest : public testing::ToolkitTest {
protected:
    // Runs `drive` once the dialog's modal run has started.
    static void Drive(CChooseDirectoryDialog& dialog, std::function<void()> drive) {
        platform::setNonInteractive(false);
        QTimer::singleShot(0, &dialog, std::move(drive));
    }
    static void TypeAndOk(CChooseDirectoryDialog& dialog, const std::string& text) {
        dialog.NameBox()->setText(QString::fromStdString(text));
        dialog.accept();
    }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_root;
};

TEST_F(ChooseDirectoryDialogTest, ATypedFolderOpensAndOkOnTheFolderShownEndsWithIt) {
    std::filesystem::create_directories(m_root.path() / "a" / "b");
    const std::string a = pathIn(m_root, "a");
    const std::string b = pathIn(m_root, "a/b");
    CChooseDirectoryDialog dialog;
    std::string shownFirst, shownAfterTyping, nameBox;
    bool stayedOpen = false;
    Drive(dialog, [&] {
        shownFirst = dialog.ShownFolder();
        TypeAndOk(dialog, "b");
        stayedOpen = dialog.isVisible();
        shownAfterTyping = dialog.ShownFolder();
        nameBox = dialog.NameBox()->text().toStdString();
        dialog.accept();
    });
    const std::string working = GetWorkingFolder();
    std::string folder = a;
    ASSERT_TRUE(dialog.ChooseDirectory(folder));
    EXPECT_EQ(shownFirst, a);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownAfterTyping, b);
    EXPECT_EQ(nameBox, b);
    EXPECT_EQ(folder, b);
    EXPECT_EQ(GetWorkingFolder(), working);
    EXPECT_TRUE(m_app.host.texts().empty());
}

TEST_F(ChooseDirectoryDialogTest, AFolderOpenedInTheListIsShownAndOkEndsWithIt) {
    std::filesystem::create_directories(m_root.path() / "a" / "b");
    const std::string b = pathIn(m_root, "a/b");
    CChooseDirectoryDialog dialog;
    std::string nameBox;
    Drive(dialog, [&] {
        auto* model = qobject_cast<QFileSystemModel*>(dialog.FolderList()->model());
        ASSERT_NE(model, nullptr);
        emit dialog.FolderList()->activated(model->index(QString::fromStdString(b)));
        nameBox = dialog.NameBox()->text().toStdString();
        dialog.accept();
    });
    std::string folder = pathIn(m_root, "a");
    ASSERT_TRUE(dialog.ChooseDirectory(folder));
    EXPECT_EQ(nameBox, b);
    EXPECT_EQ(folder, b);
}

TEST_F(ChooseDirectoryDialogTest, AFolderThatCannotBeEnteredIsReportedAndCancelKeepsTheCallers) {
    const std::string missing = pathIn(m_root, "missing");
    CChooseDirectoryDialog dialog;
    bool stayedOpen = false;
    std::string shown;
    Drive(dialog, [&] {
        TypeAndOk(dialog, missing);
        m_app.host.queue.processPending();
        stayedOpen = dialog.isVisible();
        shown = dialog.ShownFolder();
        dialog.reject();
    });
    std::string folder = m_root.path().string();
    ASSERT_TRUE(dialog.ChooseDirectory(folder));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown, m_root.path().string());
    EXPECT_EQ(m_app.host.texts(),
              std::vector<std::string>{"\"" + missing + "\" is not a valid path"});
    EXPECT_EQ(folder, m_root.path().string());
}

TEST_F(ChooseDirectoryDialogTest, WithoutAPersonThePresetAnswers) {
    platform::presetFilePath("Choose Directory", std::string("/data/images"), 1);
    CChooseDirectoryDialog dialog;
    std::string folder = "/start";
    ASSERT_TRUE(dialog.ChooseDirectory(folder));
    EXPECT_EQ(folder, "/data/images");
    ASSERT_TRUE(dialog.ChooseDirectory(folder)) << "no rule left: Cancel";
    EXPECT_EQ(folder, "/data/images");
}

} // namespace
} // namespace ostra
