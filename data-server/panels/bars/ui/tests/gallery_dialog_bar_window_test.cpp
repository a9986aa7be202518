// The gallery bar's window: the fresh bar a user sees, the colour palette dropping down from
// the colour button and the chosen colour on that button, kept for the next bar.
#include <data-server/panels/bars/ui/gallery_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/controls/ui/color_palette_window.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>
#include <platform/ui/ui_resources.h>

#include <algorithm>

namespace ostra {
namespace {

namespace Gal = GalleryBarButton;

class GalleryBarWindow : public testing::BarWindowTest {
protected:
    // The body runs after the members are built, so `bar` is constructed before this store is in
    // place, while a bar made inside a test is constructed with it. The store lies in the
    // temporary folder, away from the user's own settings.
    GalleryBarWindow() {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    // The store is global. It is taken out here while m_folder still exists, since members are
    // destroyed after this body.
    ~GalleryBarWindow() override { SetProfileStore(nullptr); }
    // The colour the colour button's picture shows inside its frame.
    QRgb ButtonColour() { return StripButton(Gal::kLabelColor).Bitmap().pixel(15, 10); }

    testing::TempFolder m_folder;
    CGalleryDialogBar bar;
};

TEST_F(GalleryBarWindow, AFreshBarLocksTheColourUntilDataIsCheckedAndTheKindsUntilTheViewAllows) {
    Show(new CGalleryDialogBarWindow(bar), bar);
    EXPECT_EQ(window->Title(), "Gallery");
    EXPECT_EQ(StripButton(Gal::kDataLabels).Label(), "Data");
    EXPECT_FALSE(StripButton(Gal::kDataLabels).IsChecked());
    EXPECT_FALSE(StripButton(Gal::kLabelColor).IsEnabled());
    EXPECT_FALSE(StripButton(Gal::kSubset).IsEnabled());
    EXPECT_TRUE(StripButton(Gal::kZ).IsChecked());
    EXPECT_FALSE(StripButton(Gal::kZ).IsEnabled());
    EXPECT_EQ(ButtonColour(), qRgb(255, 255, 255)) << "white labels by default";
    // Creating the window already posts one command for the colour, so the counts below start from
    // 1: the click on Data makes 2, the one on Time 3.
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands, std::vector<int>{Gal::kLabelColorChanged}) << "made with its colour";

    Click(Gal::kDataLabels);
    ASSERT_TRUE(Heard(2));
    EXPECT_EQ(frame.commands.back(), Gal::kDataLabels);
    EXPECT_EQ(frame.checks.back(), 1) << "checked before the frame read it";
    EXPECT_TRUE(StripButton(Gal::kLabelColor).IsEnabled());

    // The kind buttons stay disabled until this call, so the click on Time has to come after it.
    bar.EnableGalleryKinds();
    Click(Gal::kTime);
    ASSERT_TRUE(Heard(3));
    EXPECT_EQ(bar.IsTimeGallery(), 1);
    EXPECT_EQ(StripButton(Gal::kDataLabels).Bitmap(),
              platform::loadBitmapResource(GalleryBarBitmap::kTimeLabels))
        << "Data shows the time labels' picture";
}

TEST_F(GalleryBarWindow, AColourChosenInThePaletteIsShownOnTheButtonAndStartsTheNextBar) {
    Show(new CGalleryDialogBarWindow(bar), bar);
    // The colour button is locked until Data is checked. The check is set and its handler called
    // directly, in place of a click.
    bar.SetCheck(Gal::kDataLabels, true);
    bar.OnDataLabels();
    // Only a press, with no release: the palette has to open while the button is still down.
    QTest::mousePress(frame.windowHandle(), Qt::LeftButton, {},
                      window->mapTo(&frame, ButtonRect(Gal::kLabelColor).center()));
    auto* gallery = static_cast<CGalleryDialogBarWindow*>(window);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return gallery->ColorPopup(); }))
        << "the palette drops down while the button is held";
    CColorPaletteWindow* popup = gallery->ColorPopup();
    const auto colours = popup->Colors();
    // The colour has red in its lowest byte, so 0x00FFFF is full red and full green, the yellow
    // that the button's picture shows as qRgb(255, 255, 0).
    const auto yellow = std::find(colours.begin(), colours.end(), 0x00FFFF);
    ASSERT_NE(yellow, colours.end());
    popup->Pick(int(yellow - colours.begin()));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return bar.GetLabelColor() == 0x00FFFF;
    })) << ::testing::PrintToString(frame.commands);
    EXPECT_EQ(frame.commands.back(), Gal::kLabelColorChanged);
    EXPECT_EQ(ButtonColour(), qRgb(255, 255, 0));
    EXPECT_EQ(GetProfileLong("GalleyFlags", "Color", 0, 0, 0xFFFFFF), 0x00FFFF);

    CGalleryDialogBar next;
    // A second bar, built after the choice, must take its colour from the profile, as it shares no
    // state with the first.
    EXPECT_EQ(next.GetLabelColor(), 0x00FFFF);
}

} // namespace
} // namespace ostra
