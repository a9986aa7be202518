// "Camera Setup" and "Camera Configurations" run modally offscreen, driven from timers as a
// person would use them: the lists they show, what OK, Cancel, "Apply", "Store" and "Delete" do,
// and the files of a configuration folder of their own.
#include <data-server/image-operations/camera/ui/camera_config_dialog.h>
#include <data-server/image-operations/camera/ui/camera_setup_dialog.h>

#include <data-server/image-operations/camera/camera_catalogue.h>

#include "../../tests/camera_folder_fixture.h"

#include <data-server/ui/binding_host.h>

#include <platform/base/answers.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ostra {
namespace {

using testing::FileText;
using testing::PutFile;
using Names = std::vector<std::string>;

// Drives two modal dialogs through their own controls and checks what they hand back. Run does not
// return until the dialog closes, so a test first queues its steps with Then and calls Run
// afterwards; the steps execute inside the modal loop and end with a command that closes the
// dialog. The setup dialog reads a fixed table of two drivers, three cameras and their channels,
// which makes every expected list known. The configuration dialog works on real files in the
// fixture's folder, so those tests also compare what is on disk.
class TableCatalogue final : public ICameraCatalogue {
public:
    bool GetDriverName(std::int32_t index, CSafeString& name) override {
        return Entry(Names{"Board A", "Board B"}, index, name);
    }
    bool GetCameraNameOf(const char* driver, std::int32_t index, CSafeString& name) override {
        // find is used rather than operator[], so asking for an unknown driver answers false and
        // adds no empty entry to the map.
        const auto it = m_cameras.find(driver);
        return it != m_cameras.end() && Entry(it->second, index, name);
    }
    // The driver is ignored: no camera name occurs under both boards, so the camera alone decides
    // the channels.
    bool GetChannelNameOf(const char*, const char* camera, std::int32_t index,
                          CSafeString& name) override {
        const auto it = m_channels.find(camera);
        return it != m_channels.end() && Entry(it->second, index, name);
    }

private:
    // Answers false for an index outside the list and then leaves name as it was; for "Cam 2",
    // index 0 gives "Channel 0" and index 1 already fails.
    static bool Entry(const Names& names, std::int32_t index, CSafeString& name) {
        return index >= 0 && std::size_t(index) < names.size() &&
               name.Assign(names[std::size_t(index)].c_str());
    }
    // "Cam 9" exists only under "Board B"; the tests use this to ask for a camera that the chosen
    // board does not have.
    std::map<std::string, Names> m_cameras{{"Board A", {"Cam 1", "Cam 2"}}, {"Board B", {"Cam 9"}}};
    std::map<std::string, Names> m_channels{
        {"Cam 1", {"Channel 0", "Channel 1"}}, {"Cam 2", {"Channel 0"}}, {"Cam 9", {"Channel 3"}}};
};

// Null when the dialog has no control of that id or the control is not a combo box.
QComboBox* Combo(QWidget& dialog, unsigned id) {
    return qobject_cast<QComboBox*>(platform::findControl(&dialog, int(id)));
}

Names Items(QComboBox* combo) {
    Names items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

// A pick as the mouse makes it: the index set, then "activated".
void Pick(QComboBox* combo, int index) {
    // Qt emits "activated" only for a choice made by the user, so setting the index alone would
    // not reach anything that listens to that signal.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

class CameraDialogsTest : public testing::CameraFolderTest {
protected:
    // Non-interactive mode is off only for the length of a test; TearDown also runs after a failed
    // ASSERT in the test body, so the mode is on again for whatever runs next.
    void SetUp() override { platform::setNonInteractive(false); }
    void TearDown() override { platform::setNonInteractive(true); }
    // Runs `steps` once the dialog is up.
    static void Then(QWidget& dialog, std::function<void()> steps) {
        // A zero delay fires once an event loop runs, which is the one inside Run. The dialog is
        // the timer's context object, so the steps are dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, std::move(steps));
    }
    // Writes a configuration that differs from a default one in its name and the given binning,
    // which later tells the tests which settings were loaded. ASSERT_TRUE leaves this helper only;
    // the calling test goes on after a failure.
    void Stored(const char* name, std::int32_t binning) {
        CCameraConfiguration c;
        c.Binning = binning;
        (void)c.ConfigurationName.Assign(name);
        ASSERT_TRUE(c.Write(name, true, true));
    }
};

// The names passed in contradict each other on purpose: "Cam 9" is not a camera of "Board A". The
// driver is still selected, the camera is left at -1, and with no camera there are no channels to
// list.
TEST_F(CameraDialogsTest, SetupListsDriversAndLeavesAnUnknownCameraUnselected) {
    TableCatalogue catalogue;
    CCameraSetupDialog dialog(catalogue);
    CameraSetupNames names;
    (void)names.grabber.Assign("Board A");
    (void)names.camera.Assign("Cam 9");
    (void)names.channel.Assign("Channel 1");
    Then(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Camera Setup");
        EXPECT_EQ(Items(Combo(dialog, kGrabberCombo)), (Names{"Board A", "Board B"}));
        EXPECT_EQ(Combo(dialog, kGrabberCombo)->currentIndex(), 0);
        EXPECT_EQ(Combo(dialog, kCameraCombo)->currentIndex(), -1);
        EXPECT_EQ(Combo(dialog, kChannelCombo)->count(), 0);
        Pick(Combo(dialog, kCameraCombo), 0);
        EXPECT_EQ(Items(Combo(dialog, kChannelCombo)), (Names{"Channel 0", "Channel 1"}));
        // The requested channel name outlives the empty list: picking "Cam 1" fills in two
        // channels, and "Channel 1" is found at index 1 instead of the first being taken.
        EXPECT_EQ(Combo(dialog, kChannelCombo)->currentIndex(), 1);
        dialog.routeCommand(kIdOk, BN_CLICKED, nullptr);
    });
    ASSERT_TRUE(dialog.Run(names));
    EXPECT_STREQ(names.camera.GetString(), "Cam 1");
    EXPECT_STREQ(names.channel.GetString(), "Channel 1");
}

TEST_F(CameraDialogsTest, SetupOkCopiesTheChoiceBackAndCancelDoesNot) {
    TableCatalogue catalogue;
    // Each pass builds its own dialog and names, so nothing chosen in the Cancel pass can show up
    // in the OK pass.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        CCameraSetupDialog dialog(catalogue);
        CameraSetupNames names;
        (void)names.grabber.Assign("Board A");
        (void)names.camera.Assign("Cam 2");
        Then(dialog, [&] {
            // An empty stored channel selects the first.
            EXPECT_EQ(Combo(dialog, kChannelCombo)->currentIndex(), 0);
            // The picks go from board to camera to channel because each list depends on the choice
            // before it. Under "Board B" index 0 is "Cam 9", and its index 0 is "Channel 3".
            Pick(Combo(dialog, kGrabberCombo), 1);
            Pick(Combo(dialog, kCameraCombo), 0);
            Pick(Combo(dialog, kChannelCombo), 0);
            dialog.routeCommand(ok ? kIdOk : kIdCancel, BN_CLICKED, nullptr);
        });
        EXPECT_EQ(dialog.Run(names), ok);
        EXPECT_STREQ(names.grabber.GetString(), ok ? "Board B" : "Board A");
        EXPECT_STREQ(names.camera.GetString(), ok ? "Cam 9" : "Cam 2");
        // After Cancel the channel is still empty, although the dialog itself had "Channel 0"
        // selected: a selection made for display is not copied back either.
        EXPECT_STREQ(names.channel.GetString(), ok ? "Channel 3" : "");
    }
}

// The name is compared with its case: "ALPHA" does not load "Alpha", and the refusal leaves the
// dialog open for another try. The second press both copies the settings and closes the dialog,
// since Run returns true without an OK.
TEST_F(CameraDialogsTest, ApplyNeedsTheExactNameAndCopiesTheConfiguration) {
    Stored("Alpha", 3);
    CCameraConfigDialog dialog;
    CCameraConfiguration settings;
    Then(dialog, [&] {
        EXPECT_EQ(Items(Combo(dialog, kConfigurationNameCombo)), Names{"Alpha"});
        Combo(dialog, kConfigurationNameCombo)->setEditText("ALPHA");
        dialog.routeCommand(kApplyConfigurationButton, BN_CLICKED, nullptr);
        EXPECT_EQ(Texts().back(), "Configuration to load must exist :\n\"ALPHA\"");
        EXPECT_TRUE(dialog.isVisible());
        Combo(dialog, kConfigurationNameCombo)->setEditText("Alpha");
        dialog.routeCommand(kApplyConfigurationButton, BN_CLICKED, nullptr);
    });
    ASSERT_TRUE(dialog.Run(settings));
    EXPECT_EQ(settings.Binning, 3);
}

// One dialog goes through three stores: a new name is written without a question, an existing one
// is kept on No and replaced on Yes. Storing does not close the dialog, so Cancel ends it.
TEST_F(CameraDialogsTest, StoreListsANewNameAndAsksBeforeOverwriting) {
    Stored("Alpha", 2);
    const auto alpha = CameraFolder() / "Alpha.ccf";
    // The whole file is kept for comparison, so that a refused overwrite is shown to have changed
    // no byte.
    const std::string before = FileText(alpha);
    CCameraConfigDialog dialog;
    CCameraConfiguration settings;
    settings.Binning = 5;
    Then(dialog, [&] {
        QComboBox* combo = Combo(dialog, kConfigurationNameCombo);
        combo->setEditText("Fresh");
        dialog.routeCommand(kStoreConfigurationButton, BN_CLICKED, nullptr);
        EXPECT_EQ(Items(combo), (Names{"Alpha", "Fresh"}));

        combo->setEditText("Alpha");
        // The answer has to be queued before the command, because the question is asked and
        // answered inside routeCommand.
        AnswerNext(platform::IDNO);
        dialog.routeCommand(kStoreConfigurationButton, BN_CLICKED, nullptr);
        EXPECT_EQ(Texts().back(), "Overwrite this configuration :\n\"Alpha\"");
        EXPECT_EQ(FileText(alpha), before);
        AnswerNext(platform::IDYES);
        dialog.routeCommand(kStoreConfigurationButton, BN_CLICKED, nullptr);
        EXPECT_NE(FileText(alpha), before);
        dialog.routeCommand(kIdCancel, BN_CLICKED, nullptr);
    });
    // Run reports false because of the Cancel, yet the files already stored remain; Cancel undoes
    // no store.
    EXPECT_FALSE(dialog.Run(settings));
    CCameraConfiguration back;
    // Reading the file again shows that binning 5 from settings replaced the stored 2, which a
    // mere change of bytes would not prove.
    ASSERT_TRUE(back.Read(alpha.c_str(), true));
    EXPECT_EQ(back.Binning, 5);
}

// No step closes the dialog here: deleting the last configuration must do it, or Run would not
// return. The result is false, as nothing was loaded.
TEST_F(CameraDialogsTest, DeleteOfTheOnlyConfigurationEmptiesTheListAndCloses) {
    Stored("Only", 2);
    CCameraConfigDialog dialog;
    CCameraConfiguration settings;
    Then(dialog, [&] {
        Combo(dialog, kConfigurationNameCombo)->setEditText("Only");
        dialog.routeCommand(kDeleteConfigurationButton, BN_CLICKED, nullptr);
    });
    EXPECT_FALSE(dialog.Run(settings));
    EXPECT_EQ(Combo(dialog, kConfigurationNameCombo)->count(), 0);
    EXPECT_FALSE(std::filesystem::exists(CameraFolder() / "Only.ccf"));
}

// A configuration carries a file path of its own. Here that path points at an unrelated file
// outside the configuration folder, and Delete must remove the file that was listed, not the one
// named inside it.
TEST_F(CameraDialogsTest, DeleteNeverRemovesTheFileACraftedConfigurationNames) {
    const auto victim = m_folder.path() / "precious.dat";
    PutFile(victim, "keep me");
    CCameraConfiguration crafted;
    (void)crafted.ConfigurationName.Assign("Crafted");
    (void)crafted.ConfigurationFile.Assign(victim.c_str());
    std::string bytes;
    // FileBytes supplies the content without writing it, so the test can place it under a file
    // name that differs from the path held inside.
    ASSERT_TRUE(crafted.FileBytes(bytes));
    PutFile(CameraFolder() / "crafted.ccf", bytes);
    CCameraConfigDialog dialog;
    CCameraConfiguration settings;
    Then(dialog, [&] {
        Combo(dialog, kConfigurationNameCombo)->setEditText("Crafted");
        dialog.routeCommand(kDeleteConfigurationButton, BN_CLICKED, nullptr);
    });
    EXPECT_FALSE(dialog.Run(settings));
    EXPECT_FALSE(std::filesystem::exists(CameraFolder() / "crafted.ccf"));
    EXPECT_EQ(FileText(victim), "keep me");
}

// No configuration is stored beforehand. The edit still accepts a typed name, and Apply answers
// with the same message as for a wrong name; the dialog stays open, so Cancel is needed to end
// Run.
TEST_F(CameraDialogsTest, MissingFolderGivesAnEmptyListAndApplyReportsMissing) {
    CCameraConfigDialog dialog;
    CCameraConfiguration settings;
    Then(dialog, [&] {
        EXPECT_EQ(Combo(dialog, kConfigurationNameCombo)->count(), 0);
        Combo(dialog, kConfigurationNameCombo)->setEditText("Any");
        dialog.routeCommand(kApplyConfigurationButton, BN_CLICKED, nullptr);
        EXPECT_EQ(Texts().back(), "Configuration to load must exist :\n\"Any\"");
        dialog.routeCommand(kIdCancel, BN_CLICKED, nullptr);
    });
    EXPECT_FALSE(dialog.Run(settings));
}

} // namespace
} // namespace ostra
