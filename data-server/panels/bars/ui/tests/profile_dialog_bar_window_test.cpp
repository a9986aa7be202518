// The profile bar's window: the table buttons following Show Table, and a colour picked in the
// grid reaching the frame with the bar already knowing it.
#include <data-server/panels/bars/ui/profile_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/controls/color_field_layout.h>
#include <data-server/panels/controls/ui/color_field_window.h>

#include <data-server/panels/controls/ui/qt_geometry.h>

namespace ostra {
namespace {

namespace Prof = ProfileBarControl;

// The window is made in each test and not in SetUp, so the bar starts with the state its
// constructor gave it.
class ProfileBarWindow : public testing::BarWindowTest {
protected:
    CProfileDialogBar bar;
};

TEST_F(ProfileBarWindow, CopyAndSaveAreUsableOnlyWhileShowTableIsDown) {
    Show(new CProfileDialogBarWindow(bar), bar);
    EXPECT_EQ(window->Title(), "Profile");
    // The width buttons are addressed by number: 1035 is width 1, so 1038, clicked below, is width
    // 1 + 3 = 4.
    EXPECT_TRUE(StripButton(1035).IsChecked()) << "a line width of 1";
    EXPECT_FALSE(StripButton(Prof::kCopyTable).IsEnabled());
    EXPECT_FALSE(StripButton(Prof::kSaveTable).IsEnabled());
    Click(Prof::kShowTable);
    // The frame's command is awaited first, because the copy and save buttons are looked at only
    // after the click has gone all the way through.
    ASSERT_TRUE(Heard(1));
    EXPECT_TRUE(StripButton(Prof::kCopyTable).IsEnabled());
    EXPECT_TRUE(StripButton(Prof::kSaveTable).IsEnabled());
    Click(1038);
    ASSERT_TRUE(Heard(2));
    EXPECT_EQ(bar.GetLineWidth(), 4);
}

TEST_F(ProfileBarWindow, AColourPickedInTheGridIsTheProfileColourWhenTheFrameHearsIt) {
    Show(new CProfileDialogBarWindow(bar), bar);
    // The cast holds because the line above has just shown a window of this type.
    auto* profile = static_cast<CProfileDialogBarWindow*>(window);
    CProfileColorSelectWindow* grid = profile->ColorGrid();
    ASSERT_TRUE(grid->isVisible());
    // The grid has to lie between the line width strip and the diagram strip without overlapping
    // either.
    EXPECT_GT(grid->y(),
              window->StripWindow(CProfileDialogBar::kLineWidthStrip)->geometry().bottom());
    EXPECT_LT(grid->geometry().bottom(),
              window->StripWindow(CProfileDialogBar::kDiagramStrip)->y());
    // Bar and grid agree before any pick, so the later change comes from the click.
    EXPECT_EQ(bar.GetProfileColor(), grid->SelectedColor());
    const QRect cell =
        ToQRect(ColorFieldCellRect(ColorFieldKind::Profile, 0, {grid->width(), grid->height()}));
    QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands, std::vector<int>{Prof::kColorGrid});
    // Cell 0 was clicked, so the bar must hold entry 0 of the same colour table that the layout
    // function numbers.
    EXPECT_EQ(bar.GetProfileColor(), ColorFieldColors(ColorFieldKind::Profile)[0]);
}

} // namespace
} // namespace ostra
