// The region editor's pickers: a picked cell reaches the editor and its settings; an editor
// closed while a picker is open takes the picker along.
#include <data-server/overlay/ui/roi_editor_dialog.h>

#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/ui/noninteractive.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Whatever list the editor asks its session for, it gets the same member, so a test reads straight
// from `list` what a pick has written.
class NoSession final : public IRoiEditorSession {
public:
    CVectorOverlayModel* GetEditedRoiList(bool, std::int32_t) override { return &list; }
    bool GetFitFramesizeToROIs() override { return false; }
    void SetFitFramesizeToROIs(bool) override {}
    void RaiseRoiFilesChanged() override {}
    CVectorOverlayModel list;
};

TEST(RoiPickers, PickedCellsReachTheEditor) {
    platform::setNonInteractive(true);
    // The folder comes first because locals are destroyed in reverse order: it must outlive the
    // two variables that point into it.
    testing::TempFolder folder;
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", testing::pathIn(folder, "registry").c_str()};
    testing::ScopedEnv home{"KYR_HOME", testing::pathIn(folder, "program").c_str()};
    RegisterRoiEditorTemplates();
    // Declared ahead of the editor so that it is destroyed after it; the editor writes into its
    // list while commands run.
    NoSession session;
    CRoiEditorDialog editor(nullptr);
    ASSERT_TRUE(editor.Show(&session, false, 0));

    editor.OnCommand(RoiEditorId::kColor, 0, nullptr);
    ASSERT_NE(editor.ColorPicker(), nullptr);
    ASSERT_EQ(editor.ColorPicker()->CellCount(), 20);
    editor.ColorPicker()->Pick(1);
    EXPECT_EQ(editor.ColorSetting(), 0x00FFFF);
    EXPECT_EQ(session.list.ColorField(), 0x00FFFFu);

    editor.OnCommand(RoiEditorId::kLineWidth, 0, nullptr);
    ASSERT_NE(editor.LineWidthPicker(), nullptr);
    editor.LineWidthPicker()->Pick(4);
    // Cells count from zero and widths from one, so cell 4 gives a width of 5.
    EXPECT_EQ(editor.LineWidthSetting(), 5);
    EXPECT_EQ(session.list.LineWidthField(), 5);

    // The settings last: a new editor starts with them.
    CRoiEditorDialog again(nullptr);
    EXPECT_EQ(again.ColorSetting(), 0x00FFFF);
    EXPECT_EQ(again.LineWidthSetting(), 5);
}

TEST(RoiPickers, EditorClosedWhileAPickerIsOpenTakesItAlong) {
    platform::setNonInteractive(true);
    testing::TempFolder folder;
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", testing::pathIn(folder, "registry").c_str()};
    testing::ScopedEnv home{"KYR_HOME", testing::pathIn(folder, "program").c_str()};
    RegisterRoiEditorTemplates();
    NoSession session;
    // On the heap, so that the test itself sets the moment of destruction, with the picker still
    // open.
    auto* editor = new CRoiEditorDialog(nullptr);
    ASSERT_TRUE(editor->Show(&session, false, 0));
    editor->OnCommand(RoiEditorId::kLineWidth, 0, nullptr);
    // A QPointer turns null when its object is destroyed; a plain pointer could not show below
    // that the picker went along with the editor.
    QPointer<CLineWidthPicker> picker = editor->LineWidthPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->IsOpen());

    delete editor;
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // What an open picker would have heard must reach nothing of it now.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the application object, where an event filter left behind by the picker
    // would still be called.
    QApplication::sendEvent(qApp, &key);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    // Events still queued are delivered now, while the test can notice a call into the destroyed
    // picker.
    QCoreApplication::sendPostedEvents();
}

} // namespace
} // namespace ostra
