// The display dialogs' show rule, their placement beside the owner and the animation dialog's
// slices.
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/panels/dialogs/display_dialog_placement.h>
#include <data-server/panels/dialogs/plain_display_dialogs.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// Stands in for a dialog's window and logs what the dialog asks of it. Its visibility follows the
// last show or hide call, because the show rule reads it back to choose the next action; raising
// and placing leave it unchanged.
class RecordingWindow final : public IDisplayDialogWindow {
public:
    bool IsDialogWindowVisible() const override { return visible; }
    void ShowDialogWindow(bool show) override {
        // Logged even if the state stays the same, so a needless second show appears as an extra
        // entry.
        shown.push_back(show);
        visible = show;
    }
    void RaiseDialogWindow() override { ++raised; }
    void PlaceBesideOwner(std::int32_t offset) override { offsets.push_back(offset); }
    bool visible = false;
    int raised = 0;
    std::vector<bool> shown;
    std::vector<std::int32_t> offsets;
};

TEST(DisplayDialog, TheShowRuleRaisesOnlyOnRequestAndHidesWhenAConditionGoes) {
    using A = DialogWindowAction;
    struct Case {
        bool visible, all, raising;
        A action;
    };
    // All eight combinations are listed. Raising matters in just one place, a visible dialog whose
    // conditions all hold; a hidden one with all conditions is shown either way, and a missing
    // condition hides it or does nothing.
    const Case cases[] = {
        {true, true, true, A::Raise},  {true, true, false, A::None},
        {true, false, true, A::Hide},  {true, false, false, A::Hide},
        {false, true, true, A::Show},  {false, true, false, A::Show},
        {false, false, true, A::None}, {false, false, false, A::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShowRuleAction(c.visible, c.all, c.raising), c.action)
            << c.visible << c.all << c.raising;
}

TEST(DisplayDialog, AnotherDocumentsActivationSwapsTheShownDialogs) {
    CLutEditorDialog mine, theirs;
    RecordingWindow myWindow, theirWindow;
    mine.AttachWindow(&myWindow);
    theirs.AttachWindow(&theirWindow);
    // Both dialogs get two of the three conditions here. The document's activation is left as the
    // one difference between them.
    for (CDisplayDialog* dialog :
         {static_cast<CDisplayDialog*>(&mine), static_cast<CDisplayDialog*>(&theirs)}) {
        dialog->Enable(true);
        dialog->SetRequested(true);
    }
    mine.SetDocumentActive(true);
    EXPECT_TRUE(myWindow.visible);
    EXPECT_FALSE(theirWindow.visible) << "its document is not active";
    // The other document's window takes the focus: every dialog hears of it.
    mine.SetDocumentActive(false);
    // No new request is needed: the one made before is still kept, so activation alone shows the
    // dialog.
    theirs.SetDocumentActive(true);
    EXPECT_FALSE(myWindow.visible);
    EXPECT_TRUE(theirWindow.visible);
    EXPECT_EQ(theirWindow.raised, 0) << "shown, not raised";
    theirs.SetRequested(true);
    EXPECT_EQ(theirWindow.raised, 1) << "a new request raises the visible dialog";
    EXPECT_TRUE(mine.HasWindow()) << "hiding never destroys";
}

TEST(DisplayDialogPlacement, GoesToTheSideWithMoreRoomAndStaysOnTheScreen) {
    const DialogRect screen{0, 0, 1000, 800};
    const DialogRect dialog{0, 0, 200, 300};
    struct Case {
        const char* what;
        DialogRect owner;
        std::int32_t offset;
        DialogRect placed;
    };
    // Rectangles are left, top, right, bottom. The side with more room wins and a tie goes right,
    // then the result is pushed back onto the screen. An owner from 100 to 900 leaves 100 on both
    // sides, so the dialog would span 900 to 1100 and moves to 800. In the tall case 400 + 360 +
    // 300 = 1060 passes the bottom at 800, so the top becomes 500.
    const Case cases[] = {
        {"equal room: the right", {300, 100, 700, 500}, 0, {700, 100, 900, 400}},
        {"more room on the left", {500, 100, 900, 500}, 0, {300, 100, 500, 400}},
        {"no room right: pushed back", {100, 50, 900, 500}, 0, {800, 50, 1000, 350}},
        {"no room left: pushed back", {150, 50, 990, 500}, 0, {0, 50, 200, 350}},
        {"offset below the top", {300, 100, 700, 500}, 360, {700, 460, 900, 760}},
        {"too tall for the room: up to the bottom",
         {300, 400, 700, 700},
         360,
         {700, 500, 900, 800}},
        {"above the screen: down to its top", {300, -80, 700, 500}, 0, {700, 0, 900, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceDialogBesideOwner(dialog, c.owner, screen, c.offset), c.placed) << c.what;
}

TEST(DisplayDialog, ShowsOnlyWhileRequestedAvailableAndTheDocumentActive) {
    CLutEditorDialog dialog;
    EXPECT_FALSE(dialog.SetRequested(true)) << "no window yet; the flag is kept";
    RecordingWindow window;
    dialog.AttachWindow(&window);
    EXPECT_TRUE(dialog.Enable(true));
    EXPECT_TRUE(dialog.SetDocumentActive(true));
    // Enabling came before the document was active, so it made no show or hide call; the single
    // entry comes from the activation.
    EXPECT_EQ(window.shown, (std::vector<bool>{true})) << "a hidden dialog is left hidden";
    EXPECT_TRUE(dialog.Enable(false));
    EXPECT_FALSE(window.shown.back());
}

TEST(DisplayDialog, PlacesItselfBesideItsOwnerAtItsOffset) {
    RecordingWindow window;
    CPaletteEditorDialog palette;
    palette.AttachWindow(&window);
    palette.PlaceBesideOwner();
    CAnimateDialog animate;
    animate.AttachWindow(&window);
    animate.PlaceBesideOwner();
    // Both dialogs share one recording window, so the offsets stand in call order: 360 for the
    // palette editor, then 0 for the animation dialog.
    EXPECT_EQ(window.offsets, (std::vector<std::int32_t>{360, 0}));
}

TEST(AnimateDialog, TheCurrentSliceStaysInThePlayRange) {
    CAnimateDialog dialog;
    dialog.SetSliceCount(20);
    EXPECT_EQ(dialog.GetStart(), 1);
    EXPECT_EQ(dialog.GetEnd(), 20);
    dialog.SetCurrentIndex(4);
    EXPECT_EQ(dialog.GetCurrent(), 5) << "0-based in, 1-based kept";
    // Index 25 would be slice 26, past the end at 20, so the current slice becomes the start of
    // the range and not its nearest end.
    dialog.SetCurrentIndex(25);
    EXPECT_EQ(dialog.GetCurrent(), 1) << "outside the range: its start";
    std::vector<std::int32_t> posted;
    dialog.SetCommandTarget([&](std::int32_t id) { posted.push_back(id); });
    dialog.NotifyOwner();
    EXPECT_EQ(posted, std::vector<std::int32_t>{AnimateCommandId::kShowCurrent});
}

} // namespace
} // namespace ostra
