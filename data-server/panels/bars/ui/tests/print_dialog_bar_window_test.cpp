// The print bar's window: a new bar's locked enlargement, the factor shown within its range, a
// field that cannot be typed into, and the slider's steps of a quarter.
#include <data-server/panels/bars/ui/print_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>

#include <QLineEdit>
#include <QSlider>

namespace ostra {
namespace {

namespace Prn = PrintBarControl;

// `print` and the base's `window` are used side by side: the first for the field and the slider,
// the second for the title and the strips.
class PrintBarWindow : public testing::BarWindowTest {
protected:
    void SetUp() override { Show(print = new CPrintDialogBarWindow(bar), bar); }
    CPrintDialogBar bar;
    CPrintDialogBarWindow* print = nullptr;
};

TEST_F(PrintBarWindow, ANewBarShowsOneWithFieldAndSliderLockedUntilAnImageIsSelected) {
    EXPECT_EQ(window->Title(), "Print");
    EXPECT_FALSE(StripButton(Prn::kInfo).IsChecked());
    // Read as a number, so the check does not depend on how many decimals the field shows.
    EXPECT_EQ(print->Field()->text().toDouble(), 1.0);
    EXPECT_FALSE(print->Field()->isEnabled());
    EXPECT_FALSE(print->Slider()->isEnabled());
    // Called on the bar, not on the window: the field and the slider have to follow the bar's
    // state.
    bar.EnableEnlargement(true);
    EXPECT_TRUE(print->Field()->isEnabled());
    EXPECT_TRUE(print->Slider()->isEnabled());
    EXPECT_GT(print->Slider()->height(), print->Slider()->width()) << "upright below the strip";
}

TEST_F(PrintBarWindow, TheFactorIsShownWithinAQuarterAndTen) {
    // 12 is shown as 10 and 0.1 as 0.25. Both limits are exact in binary, so plain equality is
    // enough.
    for (const auto& [given, shown] : {std::pair{12.0, 10.0}, std::pair{0.1, 0.25}}) {
        bar.SetEnlargement(given);
        EXPECT_EQ(print->Field()->text().toDouble(), shown) << given;
    }
}

TEST_F(PrintBarWindow, TheFieldTakesNoTypingAndTheSliderStepsByAQuarter) {
    bar.EnableEnlargement(true);
    QLineEdit* field = print->Field();
    const QString before = field->text();
    field->setFocus();
    QTest::keyClicks(field, "7");
    EXPECT_EQ(field->text(), before);
    EXPECT_TRUE(field->isReadOnly());
    QSlider* slider = print->Slider();
    slider->setFocus();
    const double start = bar.GetEnlargement();
    QTest::keyClick(slider, Qt::Key_Up);
    ASSERT_TRUE(Heard(1));
    // A step of the slider is reported under the field's id.
    EXPECT_EQ(frame.commands.back(), Prn::kEnlargementField);
    // Only the size of the step is checked, not whether the Up key raises or lowers the factor.
    EXPECT_DOUBLE_EQ(std::abs(bar.GetEnlargement() - start), 0.25);
    EXPECT_EQ(field->text().toDouble(), bar.GetEnlargement());
}

} // namespace
} // namespace ostra
