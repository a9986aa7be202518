// The region editor offscreen: automatic colours, the rows and their scroll bar, editing a
// circle's size, the save question, list names that are taken or refused, and the bleach
// variant.
#include <data-server/overlay/ui/roi_editor_dialog.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/base/answers.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <filesystem>

namespace ostra {
namespace {

using namespace RoiEditorId;

// Keeps the scan and bleach lists apart so that a test can tell which one the editor changed; the
// bleach index makes no difference here.
class FakeSession final : public IRoiEditorSession {
public:
    CVectorOverlayModel* GetEditedRoiList(bool bleach, std::int32_t) override {
        return bleach ? &bleachList : &scanList;
    }
    bool GetFitFramesizeToROIs() override { return fit; }
    void SetFitFramesizeToROIs(bool value) override { fit = value; }
    void RaiseRoiFilesChanged() override { ++filesChanged; }

    CVectorOverlayModel scanList;
    CVectorOverlayModel bleachList;
    bool fit = false;
    int filesChanged = 0;
};

// The editor with the list name a user would type.
class NamedEditor : public CRoiEditorDialog {
public:
    NamedEditor() : CRoiEditorDialog(nullptr) {}
    std::string typedName = "Cells";

protected:
    // Answers in place of CAddRoiListDialog, so SaveRoiList runs to its end without a modal
    // dialog. It returns true even for an empty name, which leaves the refusal to the editor.
    bool AskListName(std::string& name) override {
        name = typedName;
        return true;
    }
};

class RoiEditorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        // Presets and log outlast a single test, so what an earlier one left is cleared before the
        // editor is shown.
        platform::clearPresets();
        platform::clearDialogLog();
        RegisterRoiEditorTemplates();
        // Has to exist even when a test saves nothing: the directory iterator in
        // NamesThatLeaveTheFolderAreRefused throws for a missing folder.
        std::filesystem::create_directories(testing::pathIn(folder, "program/ROIS"));
        ASSERT_TRUE(editor.Show(&session, false, 0));
    }
    void TearDown() override { platform::clearPresets(); }

    // A region drawn in the view: the list takes the model's colour, and the view tells the
    // dialog.
    void draw(std::int32_t type, OverlayPoint a, OverlayPoint b) {
        // The region goes straight into the scan list, even while the editor shows the bleach
        // list. The pipe call after it is the notice a view would send.
        const OverlayPoint points[] = {a, b};
        ASSERT_TRUE(list().AddElement(type, 2, points));
        editor.Pipe().OnRoiListChanged();
    }
    void press(unsigned tool) { editor.OnCommand(tool, 0, nullptr); }
    CVectorOverlayModel& list() { return session.scanList; }
    QScrollBar* scrollBar() {
        return qobject_cast<QScrollBar*>(platform::findControl(&editor, int(kScrollBar)));
    }
    std::string roisFile(const char* name) {
        return testing::pathIn(folder, std::string("program/ROIS/") + name);
    }

    // The order of these members matters. The folder comes first because the variables hold paths
    // inside it, the variables are set before the editor is built, and the editor comes last so
    // that it is destroyed first, while the session it points to still exists.
    testing::TempFolder folder;
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", testing::pathIn(folder, "registry").c_str()};
    testing::ScopedEnv data{"XDG_DATA_HOME", testing::pathIn(folder, "user").c_str()};
    testing::ScopedEnv home{"KYR_HOME", testing::pathIn(folder, "program").c_str()};
    testing::RegisteredFakeHost app;
    FakeSession session;
    NamedEditor editor;
};

TEST_F(RoiEditorDialog, AutomaticColoursFollowTheNumberOfRois) {
    ASSERT_EQ(editor.ColorSetting(), kAutomaticRoiColor);
    for (int i = 0; i < 3; ++i) {
        press(kRectangle);
        draw(OverlayMode::kRectangle, {10.0 + 20 * i, 10}, {20.0 + 20 * i, 20});
    }
    // Colours are 0x00BBGGRR: the first three regions are red, green and blue.
    EXPECT_EQ(list().GetElementColor(0), 0x0000FFu);
    EXPECT_EQ(list().GetElementColor(1), 0x00FF00u);
    EXPECT_EQ(list().GetElementColor(2), 0xFF0000u);

    // The next colour follows the count: after removing the green one, blue again.
    ASSERT_TRUE(list().RemoveElement(1));
    editor.Pipe().OnRoiListChanged();
    press(kCircle);
    draw(OverlayMode::kCircle, {80, 80}, {90, 80});
    // Red and blue remained, so the count was 2 and the new region took the third colour, although
    // green was free.
    EXPECT_EQ(list().GetElementColor(2), 0xFF0000u);

    // Until the colours are given to every region again.
    editor.OnColorPicked(kAutomaticRoiColor);
    // Picking a colour, automatic included, recolours the regions already there. Automatic then
    // goes by position, so region 1 turns from blue to green.
    EXPECT_EQ(list().GetElementColor(1), 0x00FF00u);
    EXPECT_EQ(list().GetElementColor(2), 0xFF0000u);
    editor.OnColorPicked(0x123456);
    EXPECT_EQ(list().GetElementColor(0), 0x123456u);
}

TEST_F(RoiEditorDialog, FinishedRegionReturnsTheToolToSelect) {
    press(kPolyline);
    EXPECT_EQ(list().DrawingMode(), OverlayMode::kClosedPolyline);
    EXPECT_EQ(editor.PressedTool(), kPolyline);
    ASSERT_TRUE(list().SetCropRectangle(nullptr, nullptr)); // no notice yet
    const OverlayPoint a{1, 1}, b{9, 9};
    ASSERT_TRUE(list().SetCropRectangle(&a, &b)); // raises the finished-element notice
    editor.Pipe().OnRoiListChanged();
    // Button and model have to return together: the drawing follows the model's mode, so a mode
    // left behind would start another figure while Select looks pressed.
    EXPECT_EQ(editor.PressedTool(), kSelect);
    EXPECT_EQ(list().DrawingMode(), OverlayMode::kSelect);
}

TEST_F(RoiEditorDialog, ScrollBarShowsOnlyBeyondSixRois) {
    for (int i = 0; i < 6; ++i)
        draw(OverlayMode::kRectangle, {10.0 * i, 0}, {10.0 * i + 5, 5});
    EXPECT_FALSE(editor.IsItemVisible(kScrollBar));
    EXPECT_TRUE(editor.IsItemVisible(kFirstCheck + 5));

    draw(OverlayMode::kRectangle, {70, 0}, {75, 5});
    EXPECT_TRUE(editor.IsItemVisible(kScrollBar));
    ASSERT_NE(scrollBar(), nullptr);
    EXPECT_EQ(scrollBar()->pageStep(), 6);
    EXPECT_EQ(scrollBar()->maximum(), 1); // six rows of seven: two first rows
    scrollBar()->setValue(1);
    EXPECT_EQ(editor.FirstVisibleRow(), 1);
    // Rows show region numbers counted from 1, so first row index 1 reads "2".
    EXPECT_EQ(editor.GetItemText(kFirstCheck).value_or(""), "2");
    scrollBar()->setValue(5); // held within 0 … count − 6 by the bar itself
    EXPECT_EQ(editor.FirstVisibleRow(), 1);
}

TEST_F(RoiEditorDialog, CircleWidthSetsItsHeight) {
    draw(OverlayMode::kCircle, {50, 50}, {60, 50});
    auto* width = qobject_cast<QLineEdit*>(platform::findControl(&editor, int(kFirstWidth)));
    ASSERT_NE(width, nullptr);
    // setText clears a QLineEdit's modified flag, which is why the flag is set by hand afterwards.
    width->setText("30");
    width->setModified(true); // as typing leaves it
    editor.routeCommand(kFirstWidth, EN_KILLFOCUS, width);
    double cx = 0, cy = 0, w = 0, h = 0;
    ASSERT_TRUE(list().GetElementCenterAndSize(0, cx, cy, w, h));
    // Only the width was typed; the height follows so that the figure stays a circle, and the
    // centre stays where the first point put it.
    EXPECT_DOUBLE_EQ(w, 30);
    EXPECT_DOUBLE_EQ(h, 30);
    EXPECT_DOUBLE_EQ(cx, 50);
}

TEST_F(RoiEditorDialog, CancelAtTheSaveQuestionKeepsTheRois) {
    // Written to the folder behind the editor's back: the list box shows the file only after its
    // next fill, which the save below brings.
    CVectorOverlayModel stored;
    const OverlayPoint points[] = {{1, 1}, {4, 4}};
    ASSERT_TRUE(stored.AddElement(OverlayMode::kRectangle, 2, points));
    std::int64_t size = 0;
    auto block = stored.SaveToMemory(size);
    ASSERT_TRUE(
        CRoiListFile(roisFile("stored.rls"), "Stored").Write({block.get(), std::size_t(size)}));
    draw(OverlayMode::kCircle, {50, 50}, {60, 50});
    draw(OverlayMode::kCircle, {70, 50}, {80, 50});
    auto* box = qobject_cast<QListWidget*>(platform::findControl(&editor, int(kListBox)));
    ASSERT_NE(box, nullptr);

    // Filled once more through a save, then chosen with Cancel at the question.
    editor.typedName = "Mine";
    ASSERT_TRUE(editor.SaveRoiList());
    ASSERT_EQ(box->count(), 2);
    draw(OverlayMode::kCircle, {90, 50}, {95, 50}); // modified again
    platform::presetAnswer("Do you want to save it?", platform::IDCANCEL, 1);
    // The order of the entries is not assumed; of the two rows, the one named Stored is looked up.
    const std::int32_t storedRow = editor.ListEntries()[0].Name() == "Stored" ? 0 : 1;
    box->setCurrentRow(storedRow);
    EXPECT_EQ(list().GetNumberElements(), 3);
    // Cancel takes back the choice too, so that no list is shown as loaded and the same row can be
    // chosen again below.
    EXPECT_EQ(editor.SelectedEntry(), -1);
    EXPECT_TRUE(box->selectedItems().isEmpty());

    // No: the chosen list replaces the regions and the dialog is no longer modified.
    platform::presetAnswer("Do you want to save it?", platform::IDNO, 1);
    box->setCurrentRow(storedRow);
    // The single stored rectangle; it is not added to the three circles.
    EXPECT_EQ(list().GetNumberElements(), 1);
    EXPECT_FALSE(editor.Modified());
}

TEST_F(RoiEditorDialog, TakenNameGetsANumber) {
    draw(OverlayMode::kRectangle, {1, 1}, {5, 5});
    ASSERT_TRUE(editor.SaveRoiList());
    // The second save finds Cells.rls taken and writes Cells1.rls instead of replacing it.
    ASSERT_TRUE(editor.SaveRoiList());
    EXPECT_TRUE(std::filesystem::exists(roisFile("Cells.rls")));
    EXPECT_TRUE(std::filesystem::exists(roisFile("Cells1.rls")));
    EXPECT_EQ(session.filesChanged, 2);
    // A -1 would turn into a huge index in the cast below, so the test stops here first.
    ASSERT_GE(editor.SelectedEntry(), 0);
    EXPECT_EQ(
        std::filesystem::path(editor.ListEntries()[std::size_t(editor.SelectedEntry())].Path())
            .filename(),
        "Cells1.rls");
    EXPECT_FALSE(editor.Modified());
}

TEST_F(RoiEditorDialog, NamesThatLeaveTheFolderAreRefused) {
    draw(OverlayMode::kRectangle, {1, 1}, {5, 5});
    for (const char* name : {"../x", "a/b", "..", ""}) {
        SCOPED_TRACE(name);
        editor.typedName = name;
        // A refused name counts as a failed save, unlike Cancel, and shows one message box: four
        // names, four boxes.
        EXPECT_FALSE(editor.SaveRoiList());
    }
    // Where ../x would have landed, one level above program/ROIS.
    EXPECT_FALSE(std::filesystem::exists(testing::pathIn(folder, "program/x.rls")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(roisFile("")),
                            std::filesystem::directory_iterator()),
              0);
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_NE(boxes[0].text.find("must not contain \"..\""), std::string::npos);
    EXPECT_EQ(session.filesChanged, 0);
}

TEST_F(RoiEditorDialog, RemovingAListDeletesItsFileAndTellsClients) {
    draw(OverlayMode::kRectangle, {1, 1}, {5, 5});
    ASSERT_TRUE(editor.SaveRoiList());
    EXPECT_TRUE(editor.IsItemEnabled(kRemoveList));
    editor.OnCommand(kRemoveList, 0, nullptr);
    EXPECT_FALSE(std::filesystem::exists(roisFile("Cells.rls")));
    EXPECT_TRUE(editor.ListEntries().empty());
    EXPECT_FALSE(editor.IsItemEnabled(kRemoveList));
    // Once for the save and once for the removal.
    EXPECT_EQ(session.filesChanged, 2);
    EXPECT_EQ(list().GetNumberElements(), 1); // the regions stay
}

TEST_F(RoiEditorDialog, FitFrameChoiceGoesToTheRecording) {
    editor.SetCheck(kFitFrame, 1);
    // Setting the check is only half of a click; the command makes the editor pass the choice on
    // to the session.
    editor.OnCommand(kFitFrame, 0, nullptr);
    EXPECT_TRUE(session.fit);
    // A change reported by the view shows the recording's value again.
    session.fit = false;
    editor.Pipe().OnRoiListChanged();
    EXPECT_EQ(editor.GetCheck(kFitFrame), 0);
}

TEST_F(RoiEditorDialog, BleachVariantHasItsCaptionAndNoFitFrameChoice) {
    EXPECT_EQ(editor.windowTitle().toStdString(), "Edit ROI");
    EXPECT_TRUE(editor.IsItemVisible(kFitFrame));
    // The same dialog is shown again for another list; from here on the tools act on the bleach
    // list, and the scan list's mode stays untouched.
    ASSERT_TRUE(editor.Show(&session, true, 2));
    EXPECT_EQ(editor.windowTitle().toStdString(), "Bleach Regions");
    EXPECT_FALSE(editor.IsItemVisible(kFitFrame));
    press(kRectangle);
    EXPECT_EQ(session.bleachList.DrawingMode(), OverlayMode::kRectangle);
    EXPECT_EQ(session.scanList.DrawingMode(), OverlayMode::kNone);
}

TEST_F(RoiEditorDialog, ADetachedSessionIsNeverCalledAgain) {
    // Equal to the fixture's session in type and content, so only its identity tells the editor
    // that this is not its own.
    FakeSession other;
    editor.DetachSession(other);
    EXPECT_TRUE(editor.isVisible()) << "another session's detach leaves the editor open";

    editor.DetachSession(session);
    EXPECT_FALSE(editor.isVisible());
    // Null rather than the old list, so the commands below have no session to reach.
    EXPECT_EQ(editor.GetEditedRoiList(), nullptr);
    // Commands that reach the session: the fit-frame choice and the list files.
    editor.SetCheck(kFitFrame, 1);
    press(kFitFrame);
    EXPECT_FALSE(session.fit);
    (void)editor.SaveRoiList();
    EXPECT_EQ(session.filesChanged, 0);
}

} // namespace
} // namespace ostra
