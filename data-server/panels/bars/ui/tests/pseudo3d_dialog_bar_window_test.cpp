// The 2.5-D bar's window: the controls each mode shows, a distance out of range refused, and the
// channel list a user picks from.
#include <data-server/panels/bars/pseudo3d_palettes.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/ui/pseudo3d_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>

#include <platform/ui/noninteractive.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

namespace ostra {
namespace {

namespace P3 = Pseudo3dBarControl;

// The bar takes its channel data from `image` through its pipe, and the window shows the bar. The
// tests change either the window or the bar and check that the other one follows.
class Pseudo3dBarWindow : public testing::BarWindowTest {
protected:
    void SetUp() override {
        // The peer and the channel name are set before the window is made, because the list is
        // expected to show "Ch Alpha" without a further call.
        bar.ImagePipe().SetPeer(&image);
        ASSERT_TRUE(image.table.SetChannelName(0, "Ch Alpha"));
        Show(pseudo = new CPseudo3dDialogBarWindow(bar), bar);
    }
    // Asks whether the control would be seen if the window were, so the answer depends on the
    // control and the parents between the two, not on the window being on screen.
    bool Shown(QWidget* control) const { return control->isVisibleTo(window); }

    // Declared before the bar and so destroyed after it, as the bar's pipe has this object as its
    // peer.
    TableImage image;
    CPseudo3dDialogBar bar;
    CPseudo3dDialogBarWindow* pseudo = nullptr;
};

TEST_F(Pseudo3dBarWindow, FilledShowsThePalettesAndProfileOrGridTheDistanceControls) {
    EXPECT_EQ(window->Title(), "Pseudo 3D");
    EXPECT_TRUE(Shown(pseudo->DistanceField()));
    EXPECT_TRUE(Shown(pseudo->DistanceSlider()));
    EXPECT_FALSE(window->StripWindow(CPseudo3dDialogBar::kPaletteStrip)->isVisibleTo(window));
    Click(P3::kFilledMode);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands.back(), P3::kFilledMode);
    // Waited for separately, since the frame hearing the command does not prove that the strip has
    // already been shown.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return window->StripWindow(CPseudo3dDialogBar::kPaletteStrip)->isVisibleTo(window);
    }));
    EXPECT_FALSE(Shown(pseudo->DistanceField()));
    EXPECT_FALSE(Shown(pseudo->DistanceSlider()));
    Click(PaletteButton::kRainbow);
    ASSERT_TRUE(Heard(2));
    EXPECT_EQ(bar.IsChecked(PaletteButton::kRainbow), 1);
    // Set on the bar without a click: the controls must also follow a mode that does not come from
    // the user.
    bar.SelectMode(P3::kGridMode);
    ASSERT_TRUE(
        platform::testing::WaitProcessingEvents([&] { return Shown(pseudo->DistanceField()); }));
    EXPECT_FALSE(window->StripWindow(CPseudo3dDialogBar::kPaletteStrip)->isVisibleTo(window));
    EXPECT_GT(pseudo->DistanceSlider()->width(), pseudo->DistanceSlider()->height())
        << "the distance slider lies beside the field";
}

TEST_F(Pseudo3dBarWindow, TypingADistanceOutsideOneToTwentyIsRefused) {
    bar.SetDistance(5);
    EXPECT_EQ(pseudo->DistanceField()->text(), "5");
    EXPECT_EQ(pseudo->DistanceSlider()->value(), 5);
    QLineEdit* field = pseudo->DistanceField();
    // The refusal is logged instead of opening a message that waits for a person. The log is
    // cleared so that its size counts this refusal alone.
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    field->setFocus();
    // Selects the old 5 so that the typed digits replace it; otherwise they would be added to it.
    field->selectAll();
    QTest::keyClicks(field, "25");
    QTest::keyClick(field, Qt::Key_Return);
    platform::testing::ProcessPostedEvents();
    // Switched back before the first ASSERT that could leave the test, so the setting does not
    // stay behind for later tests.
    platform::setNonInteractive(false);
    EXPECT_EQ(bar.GetDistance(), 5);
    EXPECT_EQ(field->text(), "5") << "the stored value comes back";
    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 1U) << "the user is told";
    // The message has to name the upper limit of 20, so the user learns which values are accepted.
    EXPECT_NE(log[0].text.find("20"), std::string::npos) << log[0].text;
    field->selectAll();
    QTest::keyClicks(field, "12");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return bar.GetDistance() == 12; }));
    EXPECT_EQ(pseudo->DistanceSlider()->value(), 12);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands.back(), P3::kDistanceEdit);
}

TEST_F(Pseudo3dBarWindow, TheListShowsTheChannelNamesAndAPickReachesTheFrameAfterTheBar) {
    QComboBox* list = pseudo->ChannelList();
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), "Ch Alpha");
    // The return value is not the new count: 3 channels give 1, and 0 channels give 0 at the end
    // of the test.
    EXPECT_EQ(bar.SetChannelCount(3), 1);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentIndex(), 0);
    list->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the pick
    // is completed by hand.
    emit list->activated(2);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands, std::vector<int>{P3::kChannelList});
    EXPECT_EQ(bar.GetChannel(), 2);
    // Without channels the list is emptied and does not keep its old entries.
    EXPECT_EQ(bar.SetChannelCount(0), 0);
    EXPECT_EQ(list->count(), 0);
}

} // namespace
} // namespace ostra
