// The colocalisation bar's window: the lists a user picks sources and the mask display from, the
// swatches showing the sources' colours, and the result lines painted under the title.
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/ui/colocalisation_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/controls/ui/color_select_ctrl.h>

#include <QComboBox>

namespace ostra {
namespace {

namespace Coloc = ColocalisationBarControl;

// The fixture gives the bar three channels, black, 0x0000FF and 0x00FF00, through a fake image at
// the other end of its pipe, and shows the window over them. The tests then go both ways: a pick
// in a list has to reach the bar and the frame, and a change in the bar has to show in the window.
// Picks are made by Pick(), and their commands are awaited with Heard(), whose count runs over the
// whole test.
class ColocalisationBarWindow : public testing::BarWindowTest {
protected:
    void SetUp() override {
        // The image is connected and its colours are set before the channel count, so the sources
        // are chosen from the colours above.
        bar.ImagePipe().SetPeer(&image);
        ASSERT_TRUE(image.table.SetChannelColor(0, 0));
        ASSERT_TRUE(image.table.SetChannelColor(1, 0x0000FF));
        ASSERT_TRUE(image.table.SetChannelColor(2, 0x00FF00));
        ASSERT_TRUE(image.table.SetChannelName(2, "Ch Green"));
        (void)bar.SetChannelCount(3);
        Show(coloc = new CColocalisationDialogBarWindow(bar), bar, 800);
    }
    void Pick(std::int32_t list, int index) {
        QComboBox* combo = coloc->List(list);
        combo->setCurrentIndex(index);
        // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the
        // signal is sent by hand.
        emit combo->activated(index);
    }

    // Declared before `bar`, so it is destroyed after it and the pipe's peer stays valid for the
    // bar's whole life.
    TableImage image;
    CColocalisationDialogBar bar;
    CColocalisationDialogBarWindow* coloc = nullptr;
};

TEST_F(ColocalisationBarWindow, TheListsAndSwatchesShowTheSourcesPickedFromTheColours) {
    EXPECT_EQ(window->Title(), "Colocalisation");
    EXPECT_EQ(coloc->List(Coloc::kSource1List)->count(), 3);
    // Source 1 passes over black channel 0 and takes channel 1; source 2 gets the next one,
    // channel 2, listed by its name.
    EXPECT_EQ(coloc->List(Coloc::kSource1List)->currentIndex(), 1) << "channel 0 is black";
    EXPECT_EQ(coloc->List(Coloc::kSource2List)->currentText(), "Ch Green");
    EXPECT_EQ(coloc->Swatch(Coloc::kSource1Color)->Color(), 0x0000FF);
    EXPECT_EQ(coloc->Swatch(Coloc::kSource2Color)->Color(), 0x00FF00);
    EXPECT_EQ(coloc->Swatch(Coloc::kMaskColor)->Color(), 0xFFFFFF);
    QComboBox* mask = coloc->List(Coloc::kMaskDisplayList);
    ASSERT_EQ(mask->count(), 2);
    EXPECT_EQ(mask->itemText(0), "RGB");
    EXPECT_EQ(mask->itemText(1), "Overlay");

    Pick(Coloc::kMaskDisplayList, 1);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(bar.GetMaskDisplay(), 1);
    Pick(Coloc::kMaskDisplayList, 0);
    ASSERT_TRUE(Heard(2));
    EXPECT_EQ(bar.GetMaskDisplay(), 0);
    Pick(Coloc::kSource1List, 0);
    ASSERT_TRUE(Heard(3));
    EXPECT_EQ(frame.commands, (std::vector<int>{Coloc::kMaskDisplayList, Coloc::kMaskDisplayList,
                                                Coloc::kSource1List}));
    EXPECT_EQ(bar.GetSource1Channel(), 0) << "a user may pick a black channel";
    // A colour set on the bar reaches the swatch directly, without waiting for events.
    bar.SetMaskColor(0x808080);
    EXPECT_EQ(coloc->Swatch(Coloc::kMaskColor)->Color(), 0x808080);
}

TEST_F(ColocalisationBarWindow, TheResultsArePaintedUnderTheTitle) {
    const ControlRect results = bar.ControlLayout().results;
    ASSERT_FALSE(results.IsEmpty());
    // Counts the pixels inside the result rectangle whose grey value is below 64; its right and
    // bottom edges are exclusive.
    const auto darkPixels = [&] {
        const QImage shot = Shot();
        int dark = 0;
        for (int y = results.top; y < results.bottom; ++y)
            for (int x = results.left; x < results.right; ++x)
                dark += qGray(shot.pixel(x, y)) < 64;
        return dark;
    };
    // The rectangle may hold dark pixels already, so only an increase over this count shows that
    // text was drawn.
    const int before = darkPixels();
    bar.SetResults({3e-9, 1.5, 2.5, 40.2, 50.9, 750, 250});
    // The last two results are 750 and 250, and the share is taken of their sum: 750 / 1000 = 75
    // %.
    EXPECT_EQ(bar.ResultLines()[0], "750 Pixels match (75 %)");
    // The painting follows later, so the window is grabbed again until the count rises.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return darkPixels() > before; }))
        << "the nine lines are drawn in black";
}

} // namespace
} // namespace ostra
