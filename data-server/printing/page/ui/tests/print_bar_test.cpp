// The print bar in its frame: its six buttons, the exclusive orientation buttons, the scale on
// the slider in quarters reaching the frame as command 9397, and its layout for the height it is
// given.
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/printing/page/ui/print_bar.h>
#include <data-server/printing/page/ui/print_frame_window.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <vector>

namespace ostra {
namespace {

namespace PrintCmd = PrintBarCommand;

// Puts a real bar into a shown frame and records the command ids that reach it, so the tests can
// follow a control's effect through to the frame.
class PrintBarInFrame : public ::testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<CPrintVbFrameWindow>(std::make_unique<CPrintDocument>(), nullptr);
        // The unique_ptr owns the frame; if closing deleted it too, it would be freed twice.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(frame->CreateViewAndBar());
        frame->commandSeen = [this](unsigned id) { commands.push_back(id); };
        frame->resize(500, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        bar = frame->Bar();
    }
    // Commands are posted to the frame, so they arrive only while events are processed. The wait
    // ends as soon as the id has been recorded.
    bool Heard(unsigned id) {
        return platform::testing::WaitProcessingEvents(
            [&] { return std::find(commands.begin(), commands.end(), id) != commands.end(); });
    }

    std::unique_ptr<CPrintVbFrameWindow> frame;
    CPrintBar* bar = nullptr;
    std::vector<unsigned> commands;
};

TEST_F(PrintBarInFrame, StripHoldsTheSixButtonsInOrder) {
    CKyrToolbarControl& strip = bar->Strip();
    std::vector<std::int32_t> ids;
    // Static entries are the separators, which carry no command to compare.
    for (int i = 0; i < strip.ButtonCount(); ++i)
        if (!strip.Button(i).IsStatic())
            ids.push_back(strip.Button(i).commandId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1232, 1295, 1207, 1208, 1291, 1292}));
    EXPECT_EQ(strip.ButtonCount(), 8); // with the two separators
}

TEST_F(PrintBarInFrame, LandscapeAndPortraitAreExclusive) {
    bar->SetLandscape(true);
    EXPECT_TRUE(bar->IsLandscape());
    EXPECT_EQ(bar->Strip().IsChecked(PrintCmd::kPortrait), 0);
    bar->SetLandscape(false);
    EXPECT_FALSE(bar->IsLandscape());
    EXPECT_NE(bar->Strip().IsChecked(PrintCmd::kPortrait), 0);

    // A click on Landsc. checks it, releases Portrait and reaches the frame.
    QRect button;
    ASSERT_TRUE(bar->Strip().GetButtonRectById(PrintCmd::kLandscape, button));
    // The click goes to the frame's native window, so the button's centre is first mapped from the
    // strip to the frame.
    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {},
                      bar->Strip().mapTo(frame.get(), button.center()));
    // The wait has to come before the checks below, which read the state after the click was
    // handled.
    ASSERT_TRUE(Heard(PrintCmd::kLandscape));
    EXPECT_TRUE(bar->IsLandscape());
    EXPECT_EQ(bar->Strip().IsChecked(PrintCmd::kPortrait), 0);
}

TEST_F(PrintBarInFrame, SliderPositionsAreQuarterScalesAndReachTheFrame) {
    // Nothing lies on the sheet yet, so the view has left the scale controls off.
    EXPECT_FALSE(bar->IsScaleEnabled());
    EXPECT_FALSE(bar->Slider()->isEnabled());
    EXPECT_FALSE(bar->Edit()->isEnabled());
    EXPECT_DOUBLE_EQ(bar->GetScale(), 1.0);
    EXPECT_EQ(bar->Slider()->value(), 3);
    bar->EnableScale(true);
    EXPECT_TRUE(bar->Slider()->isEnabled());
    // Position p stands for the scale (p + 1) / 4: 39 gives 10, 0 gives 0.25 and 3 gives 1. The
    // slider starts at 3, so that case comes last; QSlider signals only a changed value, and
    // setting 3 first would send no command.
    const struct {
        int position;
        double scale;
    } cases[] = {{39, 10.0}, {0, 0.25}, {3, 1.0}};
    for (const auto& c : cases) {
        // The same id comes in every round, so an old entry would satisfy Heard at once.
        commands.clear();
        bar->Slider()->setValue(c.position);
        EXPECT_DOUBLE_EQ(bar->GetScale(), c.scale) << c.position;
        EXPECT_DOUBLE_EQ(bar->Edit()->text().toDouble(), c.scale) << c.position;
        EXPECT_TRUE(Heard(PrintCmd::kScaleEdit)) << c.position;
    }
    // A scale set by the view is clamped and moves the slider.
    EXPECT_TRUE(bar->SetScale(2.0));
    // 2.0 is eight quarters, hence position 8 - 1 = 7.
    EXPECT_EQ(bar->Slider()->value(), 7);
    EXPECT_TRUE(bar->SetScale(12.0));
    EXPECT_DOUBLE_EQ(bar->GetScale(), 10.0);
    EXPECT_EQ(bar->Slider()->value(), 39);
}

TEST_F(PrintBarInFrame, MoreHeightPutsTheEditAtTheBottomAndLessKeepsTheNaturalLayout) {
    const QSize natural = bar->CalcLayoutSize(0, 0);
    // CreateViewAndBar set the natural height as the minimum, and Qt would not let the second
    // resize below go under it.
    bar->setMinimumHeight(0);
    bar->resize(bar->width(), natural.height() + 300);
    const QRect edit = bar->Edit()->geometry();
    // The edit keeps 4 pixels to the bottom edge. With a natural height of 400 the bar is 700 high
    // and the edit ends at 696.
    EXPECT_EQ(edit.y() + edit.height(), natural.height() + 300 - 4);
    const QRect slider = bar->Slider()->geometry();
    // The slider takes the height above the edit and stops 4 pixels short of it.
    EXPECT_EQ(slider.y() + slider.height(), edit.y() - 4);
    EXPECT_GT(slider.height(), slider.width()) << "upright";

    bar->resize(bar->width(), natural.height() - 100);
    // With 100 pixels too few the layout does not shrink; it keeps its natural size and reaches
    // past the bar's lower edge.
    EXPECT_EQ(bar->Layout().size, natural);
    EXPECT_EQ(bar->Edit()->geometry(), bar->Layout().edit);
    EXPECT_EQ(bar->Layout().edit.y() + bar->Layout().edit.height() + 4, natural.height());
}

} // namespace
} // namespace ostra
