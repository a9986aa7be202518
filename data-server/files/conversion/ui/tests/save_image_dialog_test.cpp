// "Save Image and Parameter": the proposed texts, the database list, OK without a database,
// OK that saves, Cancel, which keeps the stored choices, and OK answered from the presets when
// nobody is at the screen.
//
// The recording's header comes before any Qt header: Qt's "slots" keyword macro would otherwise
// change it.
#include <data-server/acquisition/ole_recording.h>

#include <data-server/files/conversion/ui/save_image_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/ui/tests/toolkit_fixture.h>

#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QTimer>

#include <fstream>

namespace ostra {
namespace {

// Runs the dialog through its modal loop and checks what is left afterwards: the return code, the
// form's paths, the recording's texts, the reported messages and the stored profile. A zero-delay
// timer set before DoModal fires once the loop is running, reads or clicks controls and sends OK
// or Cancel. The last test sets no timer and lets preset answers end the dialog. The registry
// store and the database path lie in a temporary folder belonging to the fixture, so no test sees
// another's settings.
class SaveImageDialogTest : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        platform::setNonInteractive(false); // real modal runs, driven from timers
        // Has to be in place before a test body writes profile entries or builds a dialog, so that
        // both use the store in the temporary folder.
        SetProfileStore(m_registry);
    }
    void TearDown() override {
        m_recording->Disconnect();
        // Detached here because m_registry and its folder are destroyed with the fixture, after
        // TearDown.
        SetProfileStore(nullptr);
        ToolkitTest::TearDown();
    }
    // Returns the entries in list order. A missing list control also gives an empty vector.
    static std::vector<std::string> ListItems(const CSaveImageDialog& dialog) {
        std::vector<std::string> items;
        const auto* list =
            qobject_cast<QListWidget*>(platform::findControl(&dialog, int(kSaveDatabaseList)));
        for (int i = 0; list != nullptr && i < list->count(); ++i)
            items.push_back(list->item(i)->text().toStdString());
        return items;
    }
    // Goes through click(), so a check box toggles and sends its signals as for a user. An id
    // without a button does nothing, which shows only in the test's later expectations.
    static void Click(CSaveImageDialog& dialog, unsigned id) {
        if (auto* box = qobject_cast<QAbstractButton*>(platform::findControl(&dialog, int(id))))
            box->click();
    }

    std::vector<std::string> Messages() const { return m_app.host.texts(); }

    testing::RegisteredFakeHost m_app;
    // Stays ahead of m_registry and m_database: members are initialised in declaration order and
    // both initialisers use the folder.
    testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
    platform::ComPtr<COleRecording> m_recording = platform::makeCom<COleRecording>();
    const std::string m_database = testing::pathIn(m_folder, "Images.mdb");
};

TEST_F(SaveImageDialogTest, ProposesTheRememberedDescriptionAndListsADatabaseOnce) {
    ASSERT_TRUE(WriteProfileLong("SaveFlags", "RememberDialogEntries", 1));
    // The test gives the recording no description, so the text expected in the edit has to come
    // from this entry.
    ASSERT_TRUE(WriteProfileStringValue("SaveFlags", "MruDescription", "last description"));
    ASSERT_TRUE(m_recording->m_name.Assign("cells"));
    // m_database is passed both as an open and as a recent database, yet the expected list holds
    // it once, ahead of the other recent one.
    CSaveImageDialog dialog(nullptr, m_recording.get(),
                            {{m_database}, 0, {m_database, "/other/Old.mdb"}});
    dialog.m_saveAs = true;
    std::string caption, description;
    std::vector<std::string> items;
    // The values are copied out while the dialog is up, because OK closes it and the expectations
    // run only after DoModal has returned.
    QTimer::singleShot(0, &dialog, [&] {
        caption = dialog.windowTitle().toStdString();
        description = dialog.GetItemText(kSaveDescriptionEdit).value_or("");
        items = ListItems(dialog);
        dialog.OnCmdMsg(kIdOk, 0, nullptr);
    });
    EXPECT_EQ(dialog.DoModal(), int(kIdOk));
    EXPECT_EQ(caption, "Save Image and Parameter As");
    EXPECT_EQ(description, "last description");
    EXPECT_EQ(items, (std::vector<std::string>{m_database, "/other/Old.mdb"}));
    // The image path is the IMAGES folder beside the database plus the recording's name:
    // Images.mdb and "cells" give IMAGES/cells.kyr.
    EXPECT_EQ(dialog.Form().GetImageFilePath(), testing::pathIn(m_folder, "IMAGES/cells.kyr"));
    EXPECT_STREQ(m_recording->m_description.GetString(), "last description");
}

TEST_F(SaveImageDialogTest, OkWithoutADatabaseKeepsTheDialogOpen) {
    ASSERT_TRUE(m_recording->m_name.Assign("cells"));
    CSaveImageDialog dialog(nullptr, m_recording.get(), {});
    bool stillOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.OnCmdMsg(kIdOk, 0, nullptr);
        // OK is handled before OnCmdMsg returns, so visibility at this point tells whether it
        // closed the dialog. The Cancel that follows is what lets DoModal return.
        stillOpen = dialog.isVisible();
        dialog.OnCmdMsg(kIdCancel, 0, nullptr);
    });
    EXPECT_EQ(dialog.DoModal(), int(kIdCancel));
    EXPECT_TRUE(stillOpen);
    // Runs what is still queued in the host, so that the message is among the texts read next.
    m_app.host.queue.processPending();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              "No database specified!\n\nUse the \"New Database\" and \"Open Database\" - "
              "buttons!");
}

TEST_F(SaveImageDialogTest, CancelKeepsTheStoredChoicesAndOkStoresTheChecks) {
    ASSERT_TRUE(WriteProfileLong("Save", "Compression", 1));
    ASSERT_TRUE(m_recording->m_name.Assign("cells"));
    // Cancel has to come first. It leaves the stored 1, so the OK round also starts with the box
    // checked and its click stores 0; after an OK round the value would already be 0.
    for (const int ending : {int(kIdCancel), int(kIdOk)}) {
        SCOPED_TRACE(ending);
        {
            // A new dialog for each round takes its check mark from the profile again, and it is
            // destroyed before the stored value is read.
            CSaveImageDialog dialog(nullptr, m_recording.get(), {{m_database}, 0, {}});
            QTimer::singleShot(0, &dialog, [&] {
                Click(dialog, kSaveCompressCheck); // off
                dialog.OnCmdMsg(unsigned(ending), 0, nullptr);
            });
            EXPECT_EQ(dialog.DoModal(), ending);
        }
        EXPECT_EQ(GetProfileLong("Save", "Compression", -1, -1, 1), ending == int(kIdOk) ? 0 : 1);
    }
}

TEST_F(SaveImageDialogTest, CancelledFileNameQuestionCancelsTheSave) {
    // Every name "ab" can be numbered to is taken, so the user is asked for one.
    const std::filesystem::path images = m_folder.path() / "IMAGES";
    std::filesystem::create_directories(images);
    // Opening the stream creates an empty file, and leaving the lambda closes it.
    const auto touch = [](const std::filesystem::path& file) { std::ofstream created(file); };
    touch(images / "ab.kyr");
    for (int i = 1; i <= 2046; ++i)
        touch(images / ("ab" + std::to_string(i) + ".kyr"));
    ASSERT_TRUE(m_recording->m_name.Assign("ab"));
    CSaveImageDialog dialog(nullptr, m_recording.get(), {{m_database}, 0, {}});
    int asked = 0;
    // An empty answer stands for a cancelled file question.
    dialog.m_askFileName = [&] {
        ++asked;
        return std::string();
    };
    // Only OK is sent. The dialog has to end itself with Cancel after the empty answer, or DoModal
    // would not return.
    QTimer::singleShot(0, &dialog, [&] { dialog.OnCmdMsg(kIdOk, 0, nullptr); });
    EXPECT_EQ(dialog.DoModal(), int(kIdCancel));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dialog.Form().GetImageFilePath().empty());
}

// Nobody at the screen: the OK the presets give runs OK's handling, as a click does. What cannot
// be saved ends with Cancel, never with an OK that names no file.
TEST_F(SaveImageDialogTest, OkAnsweredFromThePresetsSavesOrEndsWithCancel) {
    struct Case {
        const char* what;
        const char* name; // the recording's
        bool database;
        bool saveAs;
        std::string presetFile; // matched by the caption; empty: none
        int ending;
        std::string file;
    };
    const std::string chosen = testing::pathIn(m_folder, "chosen.kyr");
    const Case cases[] = {
        {"into the database's image folder", "cells", true, false, "", int(kIdOk),
         testing::pathIn(m_folder, "IMAGES/cells.kyr")},
        {"under the preset file name", "cells", true, true, chosen, int(kIdOk), chosen},
        {"named after the preset file", "", true, true, chosen, int(kIdOk), chosen},
        {"without a name", "", true, false, "", int(kIdCancel), ""},
        {"without a database", "cells", false, false, "", int(kIdCancel), ""},
    };
    // Applies beyond this test; SetUp switches it off again for the next one.
    platform::setNonInteractive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in every round because a successful save can change it: the third case leaves the
        // recording named "chosen", and the fourth needs it empty.
        ASSERT_TRUE(m_recording->m_name.Assign(c.name));
        // Keeps a file rule of one case from reaching the next.
        platform::clearPresets();
        platform::presetAnswer("Save Image and Parameter", int(kIdOk));
        // The rule carries the caption with "As", which the dialog shows only when m_saveAs is
        // set; both cases with a preset file set it.
        if (!c.presetFile.empty())
            platform::presetFilePath("Save Image and Parameter As", c.presetFile);
        CSaveImageDialog dialog(nullptr, m_recording.get(),
                                c.database ? CSaveImageDialog::Databases{{m_database}, 0, {}}
                                           : CSaveImageDialog::Databases{});
        dialog.m_saveAs = c.saveAs;
        EXPECT_EQ(dialog.DoModal(), c.ending);
        EXPECT_EQ(dialog.Form().GetImageFilePath(), c.file);
        // After Cancel the form names no database either, even in the case without a name, where
        // one was listed.
        EXPECT_EQ(dialog.Form().GetDatabasePath(), c.ending == int(kIdOk) ? m_database : "");
        if (c.ending == int(kIdOk)) {
            // An empty name is filled from the preset file without its extension: chosen.kyr gives
            // "chosen".
            EXPECT_STREQ(m_recording->m_name.GetString(), *c.name ? c.name : "chosen");
        }
    }
    // The case without a database is the last in the table, so its message is the last one
    // reported. A case added after it could change that.
    m_app.host.queue.processPending();
    ASSERT_FALSE(Messages().empty());
    // The 23 characters are the message's first line with its line break.
    EXPECT_EQ(Messages().back().substr(0, 23), "No database specified!\n");
}

} // namespace
} // namespace ostra
