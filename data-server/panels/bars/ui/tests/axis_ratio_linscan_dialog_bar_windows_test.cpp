// The aspect-ratio and line-scan bars' windows: the ratio field's first text, typed ratios and
// where they put the slider, the ones refused, "1 : 1", the x:t bar without a title, the diagram
// bar's table buttons and mode columns, and the line bar's width and colour drop-downs.
#include <data-server/panels/bars/linscan_diagram_dialog_bar.h>
#include <data-server/panels/bars/ui/axis_ratio_dialog_bar_window.h>
#include <data-server/panels/bars/ui/linscan_xy_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <platform/registry/registry.h>
#include <platform/ui/noninteractive.h>

#include <QLineEdit>
#include <QSlider>

namespace ostra {
namespace {

namespace Asp = AspectBarControl;

// Each test shows a bar's window in the recording frame, acts on it by typing, clicking or setting
// the bar's state, and then reads back the window, the bar and the command ids the frame kept.
// Commands may arrive through posted events, so tests wait for them before reading the list. The
// bar is a member of its fixture and the window refers to it, so the window is deleted first. The
// line bar's fixture also installs a profile store, which has to be in place before its window
// opens.
class AspectBarWindow : public testing::BarWindowTest {
protected:
    // The same object is kept twice: `aspect` gives access to Field() and Slider(), while the
    // base's `window` is the pointer that TearDown deletes.
    void SetUp() override { Show(aspect = new CAspectRatioDialogBarWindow(bar), bar); }
    // Types the text into the field and presses Enter, as a user does.
    void Type(const char* text) {
        QLineEdit* field = aspect->Field();
        field->setFocus();
        // With the old text selected, the first key replaces it; otherwise the typed digits would
        // join "1.00".
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        platform::testing::ProcessPostedEvents();
    }
    CAspectRatioDialogBarXZ bar;
    CAspectRatioDialogBarWindow* aspect = nullptr;
};

TEST_F(AspectBarWindow, TypedRatiosPutTheSliderOnTheNearestTableEntry) {
    EXPECT_EQ(window->Title(), "Z-Scan");
    EXPECT_EQ(aspect->Field()->text(), "1.00");
    EXPECT_EQ(aspect->Slider()->value(), 14);
    // The slider holds a position in the table, not a ratio: 1.00 stands at 14 and 7.3 at 35.
    struct Case {
        const char* typed;
        int position;
    };
    for (const Case c : {Case{"0.045", 3}, Case{"0.035", 2}, Case{"7.3", 35}}) {
        Type(c.typed);
        EXPECT_EQ(aspect->Slider()->value(), c.position) << c.typed;
    }
    // This reads the ratio left by the last case, so 7.3 has to stay at the end of the list above.
    EXPECT_DOUBLE_EQ(bar.GetRatio(), 7.3) << "the typed ratio, not the table's";
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands.back(), Asp::kField);
}

TEST_F(AspectBarWindow, RatiosOutsideTheRangeAreRefusedWithTheBindingsMessage) {
    // The refusal's message is then counted in the dialog log. The switch is not part of the
    // fixture, so it is turned back below for the tests that follow.
    platform::setNonInteractive(true);
    for (const char* typed : {"12", "0.005"}) {
        // Without clearing, the second ratio would find two entries in the log instead of its own
        // one.
        platform::clearDialogLog();
        Type(typed);
        EXPECT_EQ(platform::dialogLog().size(), 1U) << typed;
        EXPECT_DOUBLE_EQ(bar.GetRatio(), 1.0) << typed;
    }
    platform::setNonInteractive(false);
    EXPECT_EQ(aspect->Field()->text(), "1.00");
}

TEST_F(AspectBarWindow, OneToOneSendsTheFieldsCommandEvenAtOne) {
    Click(Asp::kReset);
    // Only the field's id is counted, so other ids the click brings to the frame do not matter.
    // The ratio is already 1.0 here, and the command still has to come.
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        return std::count(frame.commands.begin(), frame.commands.end(), Asp::kField) == 1;
    }));
    // A ratio set through the bar's state shows in the field and on the slider at once, with no
    // events processed in between.
    bar.SetRatio(3.0);
    EXPECT_EQ(aspect->Field()->text(), "3.00");
    EXPECT_EQ(aspect->Slider()->value(), 26);
    Click(Asp::kReset);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        // The list is not cleared between the clicks: 2 is the first click's command plus this
        // one.
        return std::count(frame.commands.begin(), frame.commands.end(), Asp::kField) == 2;
    }));
    EXPECT_EQ(aspect->Field()->text(), "1.00");
}

TEST_F(AspectBarWindow, TheSliderStepsThroughTheTable) {
    QSlider* slider = aspect->Slider();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Up);
    ASSERT_TRUE(Heard(1));
    // The size of the step is taken without its sign, so the test holds whichever way the table
    // runs. The tolerance is needed because 1.1 - 1.0 is not exactly 0.1 in a double.
    const double step = std::abs(bar.GetRatio() - 1.0);
    EXPECT_NEAR(step, 0.1, 1e-9) << "to a neighbouring entry: 0.9 or 1.1";
}

// This test has no fixture, so it does for itself what Show and TearDown do elsewhere, in the same
// order: serve the bar, create the window, delete it at the end.
TEST(AspectBarWithoutTitle, TheXtCaptionStartsAtTheTop) {
    platform::testing::ClassicPalette palette;
    testing::Frame frame;
    CAspectRatioDialogBarXT bar;
    auto* window = new CAspectRatioDialogBarWindow(bar);
    frame.Serve(bar);
    ASSERT_TRUE(window->Create(&frame, platform::WS_VISIBLE, 0));
    (void)window->CalcLayoutSize(0, 0);
    EXPECT_EQ(window->Title(), "");
    EXPECT_EQ(bar.ControlLayout().caption.top, 4);
    // Two text lines less four pixels is the least height accepted, which allows for lines set
    // slightly closer than the font's full height.
    EXPECT_GE(bar.ControlLayout().caption.Height(), 2 * window->fontMetrics().height() - 4)
        << "two lines";
    // `bar` is destroyed before `frame`, so a window left to its parent would outlive the state it
    // refers to.
    delete window;
}

class LinscanDiagramBarWindow : public testing::BarWindowTest {
protected:
    void SetUp() override { Show(new CDialogBarWithPipesWindow(bar), bar); }
    CLinscanDiagramDialogBar bar;
};

TEST_F(LinscanDiagramBarWindow, ModesStandInTwoColumnsAndATableNotAllowedLocksCopyAndSave) {
    namespace Dia = LinscanDiagramButton;
    EXPECT_EQ(window->Title(), "Diagram");
    // Columns are told by their left edges: an equal edge means the same column, a larger one the
    // column beside it.
    const QRect marker1 = ButtonRect(Dia::kMarker1);
    EXPECT_EQ(ButtonRect(Dia::kDiagramZoom).left(), marker1.left()) << "zoom under marker 1";
    EXPECT_GT(ButtonRect(Dia::kMarker2).left(), marker1.left()) << "marker 2 beside";
    Click(Dia::kShowTable);
    ASSERT_TRUE(
        platform::testing::WaitProcessingEvents([&] { return bar.IsShowTableChecked() != 0; }));
    // The table is still checked as shown at this point, so it is the permission alone that
    // disables the two buttons.
    bar.SetTableAllowed(false);
    EXPECT_FALSE(StripButton(Dia::kCopyTable).IsEnabled());
    EXPECT_FALSE(StripButton(Dia::kSaveTable).IsEnabled());
    bar.SetTableAllowed(true);
    EXPECT_TRUE(StripButton(Dia::kSaveTable).IsEnabled());
}

class LinscanXyBarWindow : public testing::BarWindowTest {
protected:
    // The window is not shown here, so that a test can first write to the profile what the bar
    // should find. The store lives in the test's own temporary folder, which keeps stored values
    // from passing between tests.
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    void TearDown() override {
        // The window goes while the store is still set; the store is let go next, before m_folder
        // is destroyed with the fixture.
        BarWindowTest::TearDown();
        SetProfileStore(nullptr);
    }
    void Open() {
        // The strips get their buttons from the resources before the window over them is created.
        ASSERT_TRUE(bar.FillStrips(EveryBarResource()));
        Show(new CLinscanXyDialogBarWindow(bar), bar);
    }
    CKyrToolbarControl& Strip() const { return *window->StripWindow(0); }
    testing::TempFolder m_folder;
    CLinscanXyDialogBar bar;
};

TEST_F(LinscanXyBarWindow, TheWidthDropDownShowsWhatTheBarHolds) {
    Open();
    EXPECT_EQ(window->Title(), "Line");
    EXPECT_EQ(Strip().GetPopupSelectedIndex(LinscanXyButton::kLineWidth), 3) << "width 4";
    EXPECT_EQ(Strip().GetPopupSelectedValue(LinscanXyButton::kLineColor), 0x0000FF);
    // Index and width are different numbers: width 4 is item 3, width 9 is item 5, and item 1 is
    // width 2.
    bar.SetLineWidth(9);
    EXPECT_EQ(Strip().GetPopupSelectedIndex(LinscanXyButton::kLineWidth), 5);
    // A user's choice in the drop-down, as the strip reports it.
    ASSERT_TRUE(Strip().SelectPopupItemByIndex(LinscanXyButton::kLineWidth, 1));
    // Selecting the item by code is followed by passing on the command by hand; after it the bar
    // holds the new width.
    ASSERT_TRUE(window->OnCommand(unsigned(LinscanXyButton::kLineWidth), 0, &Strip()));
    EXPECT_EQ(bar.GetLineWidth(), 2);
    // The profile keeps the item's index, 1, and not the width, 2.
    EXPECT_EQ(GetProfileLong(LinscanXyProfile::kSection, LinscanXyProfile::kLineWidth, -1, -9, 9),
              1);
}

TEST_F(LinscanXyBarWindow, AStoredColourNoSwatchHoldsSelectsNoneAndIsTheLineColour) {
    // This has to come before Open(), or the bar would be filled without the stored colour.
    ASSERT_TRUE(WriteProfileLong(LinscanXyProfile::kSection, LinscanXyProfile::kColor, 0x123456));
    Open();
    EXPECT_EQ(Strip().GetPopupSelectedIndex(LinscanXyButton::kLineColor), -1);
    // With no item selected, the drop-down still reports the colour itself, so index -1 does not
    // mean that there is no value.
    EXPECT_EQ(Strip().GetPopupSelectedValue(LinscanXyButton::kLineColor), 0x123456);
    EXPECT_EQ(bar.GetLineColor(), 0x123456U);
}

} // namespace
} // namespace ostra
