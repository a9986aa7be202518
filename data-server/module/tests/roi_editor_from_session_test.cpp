// IOstra's DefineRoisModlessDialog and DefineBleachRoisModlessDialog on a session of the loaded
// data server: one modeless region editor, made on the first call, edits the live recording's
// scan regions or its bleach regions, and its pipe is the session's dialog pipe while it shows.
#include "loaded_data_server.h"

#include <data-server/interface/iostra_interface.h>
#include <data-server/overlay/ui/roi_editor_dialog.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/session/session_roi_pipe.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <vector>

namespace ostra {
namespace {

// QApplication::allWidgets lists hidden and parentless widgets too, so a second editor would be
// counted even if it was never shown. The pointers are borrowed and hold only while the dialogs
// live.
std::vector<CRoiEditorDialog*> Editors() {
    std::vector<CRoiEditorDialog*> editors;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* editor = dynamic_cast<CRoiEditorDialog*>(widget))
            editors.push_back(editor);
    return editors;
}

TEST(RoiEditorFromSession, OneModelessEditorServesTheScanAndTheBleachRegions) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    auto root = platform::makeCom<COstraSessionRoot>();
    IScanSetup* setup = root->EnsureScanSetup();
    ASSERT_TRUE(setup && setup->LiveRecording());
    platform::ComPtr<platform::IDispatch> client(root);
    EXPECT_EQ(root->GetRoiDialogPipe(), nullptr) << "no editor before a client asks";

    // Automation's true is -1. A failed call becomes 0 through valueOr, so an error and an answer
    // of false both fail here.
    EXPECT_EQ(platform::call<IOstra::DefineRoisModlessDialog>(client).valueOr(0), -1);
    ASSERT_EQ(Editors().size(), 1u);
    // QPointer turns null when the dialog is destroyed, which the last check relies on; a plain
    // pointer would dangle there.
    QPointer<CRoiEditorDialog> editor = Editors().front();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    // Kept only to be compared with the list edited after the second call.
    CVectorOverlayModel* scanRegions = editor->GetEditedRoiList();
    EXPECT_NE(scanRegions, nullptr);
    EXPECT_EQ(root->GetRoiDialogPipe(), &editor->Pipe());
    EXPECT_EQ(editor->Pipe().GetPeer(), &root->GetRootPipes().RoiPipe())
        << "the editor's calls go through the session";

    EXPECT_EQ(
        platform::call<IOstra::DefineBleachRoisModlessDialog>(client, std::int32_t{2}).valueOr(0),
        -1);
    EXPECT_EQ(Editors().size(), 1u) << "the same editor";
    EXPECT_NE(editor->GetEditedRoiList(), nullptr);
    EXPECT_NE(editor->GetEditedRoiList(), scanRegions) << "the bleach regions";

    // Closing alone must take the pipe away from the session; the session is still alive at this
    // point.
    editor->close();
    EXPECT_EQ(root->GetRoiDialogPipe(), nullptr) << "no pipe without its window";
    // The client holds its own reference to the session, so both references must go before the
    // session can end and take the editor with it.
    client.reset();
    root.reset();
    EXPECT_TRUE(editor.isNull()) << "the editor goes with its session";
}

} // namespace
} // namespace ostra
