// The display dialogs' show rule and the animation dialog's slices.
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/panels/dialogs/plain_display_dialogs.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

class RecordingWindow final : public IDisplayDialogWindow {
public:
    void ShowDialogWindow(bool show) override { shown.push_back(show); }
    void PlaceBesideOwner(std::int32_t offset) override { offsets.push_back(offset); }
    std::vector<bool> shown;
    std::vector<std::int32_t> offsets;
};

TEST(DisplayDialog, ShowsOnlyWhileRequestedAvailableAndTheDocumentActive) {
    CLutEditorDialog dialog;
    EXPECT_FALSE(dialog.SetRequested(true)) << "no window yet; the flag is kept";
    RecordingWindow window;
    dialog.AttachWindow(&window);
    EXPECT_TRUE(dialog.Enable(true));
    EXPECT_TRUE(dialog.SetDocumentActive(true));
    EXPECT_EQ(window.shown, (std::vector<bool>{false, true}));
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
    EXPECT_EQ(window.offsets, (std::vector<std::int32_t>{360, 0}));
}

TEST(AnimateDialog, TheCurrentSliceStaysInThePlayRange) {
    CAnimateDialog dialog;
    dialog.SetSliceCount(20);
    EXPECT_EQ(dialog.GetStart(), 1);
    EXPECT_EQ(dialog.GetEnd(), 20);
    dialog.SetCurrentIndex(4);
    EXPECT_EQ(dialog.GetCurrent(), 5) << "0-based in, 1-based kept";
    dialog.SetCurrentIndex(25);
    EXPECT_EQ(dialog.GetCurrent(), 1) << "outside the range: its start";
    std::vector<std::int32_t> posted;
    dialog.SetCommandTarget([&](std::int32_t id) { posted.push_back(id); });
    dialog.NotifyOwner();
    EXPECT_EQ(posted, std::vector<std::int32_t>{AnimateCommandId::kShowCurrent});
}

} // namespace
} // namespace ostra
