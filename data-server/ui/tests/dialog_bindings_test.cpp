// Bound fields on a real dialog: text, slider and spin kept in step, validation on kill focus
// and Apply, step keys and the spin arrow they press, and the quiet close.
#include <data-server/ui/extended_dialog.h>
#include <data-server/ui/numeric_edit.h>

#include "toolkit_fixture.h"

#include <platform/ui/control_id.h>
#include <platform/ui/up_down_control.h>

#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace ostra {
namespace {

using testing::kEdit;
using testing::kFieldDialog;
using testing::kOtherEdit;
using testing::kSlider;
using testing::kSpin;

// Counts the Apply commands that got through to the dialog's own handler.
class ApplyDialog : public CExtendedDialog {
public:
    ApplyDialog() : CExtendedDialog(kFieldDialog, nullptr) {}
    int applied = 0;
    std::vector<unsigned> changed;
    bool OnCommand(unsigned id, int notification, QWidget* control) override {
        if (id == kIdApply) {
            ++applied;
            return true;
        }
        return CExtendedDialog::OnCommand(id, notification, control);
    }
};

class DialogBindings : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_TRUE(dialog.ensureCreated());
        ASSERT_TRUE(
            dialog.BindDoubleControl(&fraction, kEdit, kSlider, 0, 0.01, 100, 0, 1, 0.01, 0.1));
        edit = qobject_cast<QLineEdit*>(platform::findControl(&dialog, int(kEdit)));
        slider = qobject_cast<QSlider*>(platform::findControl(&dialog, int(kSlider)));
        ASSERT_TRUE(edit && slider);
    }
    void type(const char* text) {
        edit->setText(text);
        edit->setModified(true);
    }
    ApplyDialog dialog;
    double fraction = 0.5;
    QLineEdit* edit = nullptr;
    QSlider* slider = nullptr;
};

TEST_F(DialogBindings, ShowsTheScaledValueAndRunsTheSliderOverTheScaledRange) {
    EXPECT_EQ(edit->text(), "50");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_NE(CNumericEdit::of(edit), nullptr);

    slider->setValue(30); // as the person drags it
    EXPECT_DOUBLE_EQ(fraction, 0.3);
    EXPECT_EQ(edit->text(), "30");
}

TEST_F(DialogBindings, LeavingTheFieldTakesValuesWithinOneStepAndRefusesOthersWithAMessage) {
    type("100.4");
    EXPECT_TRUE(dialog.routeCommand(kEdit, EN_KILLFOCUS, edit));
    EXPECT_DOUBLE_EQ(fraction, 1.0);
    EXPECT_EQ(edit->text(), "100");
    EXPECT_EQ(slider->value(), 100);
    EXPECT_TRUE(boxTexts().empty());

    type("102");
    dialog.routeCommand(kEdit, EN_KILLFOCUS, edit);
    EXPECT_DOUBLE_EQ(fraction, 1.0);
    EXPECT_EQ(edit->text(), "100");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "102 \n Value is out of range \n (  0 ... 100 )");

    platform::clearDialogLog();
    type("");
    dialog.routeCommand(kEdit, EN_KILLFOCUS, edit);
    EXPECT_EQ(edit->text(), "100"); // refilled with the unchanged value
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(DialogBindings, ApplyWithAnInvalidTextShowsTheMessageAndIsNotExecuted) {
    type("abc");
    EXPECT_TRUE(dialog.routeCommand(kIdApply, BN_CLICKED, nullptr));
    EXPECT_EQ(dialog.applied, 0);
    EXPECT_DOUBLE_EQ(fraction, 0.5);
    EXPECT_EQ(edit->text(), "50");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "Unable to determine the value in the edit field.");

    type("25");
    dialog.routeCommand(kIdApply, BN_CLICKED, nullptr);
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_DOUBLE_EQ(fraction, 0.25);
}

TEST_F(DialogBindings, AfterCloseAnInvalidTextIsDiscardedWithoutAMessage) {
    dialog.OnSysCommand(SC_CLOSE);
    type("abc");
    dialog.routeCommand(kEdit, EN_KILLFOCUS, edit);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(edit->text(), "50");
    EXPECT_DOUBLE_EQ(fraction, 0.5);
}

TEST_F(DialogBindings, EnterTakesAChangedTextFirstAndThenPressesTheDefaultButton) {
    type("70");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(fraction, 0.7);
    EXPECT_EQ(edit->text(), "70");
    EXPECT_EQ(dialog.result(), 0); // the default button was not pressed yet
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), int(kIdOk));
}

TEST_F(DialogBindings, OnlyNumberCharactersGetIntoTheField) {
    edit->clear();
    QTest::keyClicks(edit, "1a2.5x");
    EXPECT_EQ(edit->text(), "12.5");
    // Ctrl+A selects the field, so that what is typed next replaces it; undo brings it back.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), "12.5");
    QTest::keyClicks(edit, "40");
    EXPECT_EQ(edit->text(), "40");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12.5");
}

TEST_F(DialogBindings, RefreshAndRangeChangesClampTheVariable) {
    fraction = 3;
    EXPECT_TRUE(dialog.RefreshBinding(kSlider));
    EXPECT_DOUBLE_EQ(fraction, 1.0);
    EXPECT_EQ(edit->text(), "100");
    EXPECT_TRUE(dialog.SetBindingRange(kEdit, 0, 0.5));
    EXPECT_DOUBLE_EQ(fraction, 0.5);
    EXPECT_EQ(slider->maximum(), 50);
    double lo = -1, hi = -1;
    EXPECT_TRUE(dialog.GetBindingRange(kEdit, lo, hi));
    EXPECT_EQ(hi, 0.5);
    EXPECT_FALSE(dialog.RefreshBinding(0));
    EXPECT_FALSE(dialog.RefreshBinding(999));
}

// A refresh that finds the value shown touches the field not at all; one that finds another
// text, or the caret moved, shows the value again with the caret at its end. A field without the
// focus shows nothing selected.
TEST_F(DialogBindings, ARefreshChangesTheFieldOnlyWhereItDiffers) {
    ASSERT_FALSE(edit->hasFocus());
    QSignalSpy texts(edit, &QLineEdit::textChanged);
    QSignalSpy selections(edit, &QLineEdit::selectionChanged);
    QSignalSpy carets(edit, &QLineEdit::cursorPositionChanged);
    EXPECT_TRUE(dialog.RefreshBinding(kEdit));
    EXPECT_EQ(texts.count() + selections.count() + carets.count(), 0);
    EXPECT_EQ(edit->text(), "50");
    EXPECT_FALSE(edit->hasSelectedText());

    struct Case {
        const char* name;
        void (*before)(QLineEdit&);
    };
    const Case cases[] = {
        {"a new value", [](QLineEdit&) {}},
        {"the caret moved", [](QLineEdit& e) { e.setCursorPosition(0); }},
        {"a selection made by code", [](QLineEdit& e) { e.selectAll(); }},
        {"a typed text",
         [](QLineEdit& e) {
             e.setText("7");
             e.setModified(true);
         }},
    };
    for (const Case& c : cases) {
        c.before(*edit);
        fraction = 0.25;
        EXPECT_TRUE(dialog.RefreshBinding(kSlider)) << c.name;
        EXPECT_EQ(edit->text(), "25") << c.name;
        EXPECT_FALSE(edit->hasSelectedText()) << c.name;
        EXPECT_EQ(edit->cursorPosition(), 2) << c.name;
        EXPECT_FALSE(edit->isModified()) << c.name;
        EXPECT_EQ(slider->value(), 25) << c.name;
    }
}

// The bound controls are found again when one is replaced by a new control with its id, and a
// control moved to another window is no longer used.
TEST_F(DialogBindings, AReplacedControlIsFoundByItsId) {
    EXPECT_TRUE(dialog.RefreshBinding(kEdit));
    delete edit;
    delete slider;
    auto* newEdit = new QLineEdit(&dialog);
    platform::setControlId(*newEdit, int(kEdit));
    auto* newSlider = new QSlider(&dialog);
    newSlider->setRange(0, 100);
    platform::setControlId(*newSlider, int(kSlider));
    fraction = 0.75;
    EXPECT_TRUE(dialog.RefreshBinding(kEdit));
    EXPECT_EQ(newEdit->text(), "75");
    EXPECT_EQ(newSlider->value(), 75);

    QWidget elsewhere;
    newEdit->setParent(&elsewhere);
    auto* thirdEdit = new QLineEdit(&dialog);
    platform::setControlId(*thirdEdit, int(kEdit));
    fraction = 0.5;
    EXPECT_TRUE(dialog.RefreshBinding(kEdit));
    EXPECT_EQ(thirdEdit->text(), "50");
    EXPECT_EQ(newEdit->text(), "75");
}

TEST_F(DialogBindings, MissingControlsMakeTheBindingFailWithoutAMessage) {
    std::int32_t value = 3;
    EXPECT_FALSE(dialog.BindLongControl(&value, 999, 0, 0, 1, 1, 0, 10, 1, 2));
    EXPECT_FALSE(dialog.BindLongControl(&value, kOtherEdit, 998, 0, 1, 1, 0, 10, 1, 2));
    EXPECT_EQ(dialog.controlManager().bindingCount(), 1u);
    EXPECT_TRUE(boxTexts().empty());
}

class SpinBindings : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_TRUE(dialog.ensureCreated());
        ASSERT_TRUE(dialog.BindLongControl(&value, kOtherEdit, 0, kSpin, 1, 1, -5, 5, 1, 3));
        edit = qobject_cast<QLineEdit*>(platform::findControl(&dialog, int(kOtherEdit)));
        spin = qobject_cast<platform::UpDownControl*>(platform::findControl(&dialog, int(kSpin)));
        ASSERT_TRUE(edit && spin);
    }
    CExtendedDialog dialog{kFieldDialog, nullptr};
    std::int32_t value = -2;
    QLineEdit* edit = nullptr;
    platform::UpDownControl* spin = nullptr;
};

TEST_F(SpinBindings, SpinRangeIsOffsetToStartAtZero) {
    EXPECT_EQ(spin->lower(), 0);
    EXPECT_EQ(spin->upper(), 10);
    EXPECT_EQ(spin->position(), 3);
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(2, 1)); // upper arrow
    EXPECT_EQ(value, -1);
    EXPECT_EQ(edit->text(), "-1");
}

TEST_F(SpinBindings, StepKeysStepStopAtTheLimitAndHoldTheArrowDownUntilReleased) {
    QTest::keyPress(edit, Qt::Key_Up);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(spin->pressedArrow(), 1);
    EXPECT_EQ(value, -1); // the pressed arrow's own step is ignored while the key is held
    QTest::keyRelease(edit, Qt::Key_Up);
    EXPECT_EQ(spin->pressedArrow(), 0);
    EXPECT_EQ(spin->position(), 4);

    QTest::keyPress(edit, Qt::Key_PageUp);
    QTest::keyRelease(edit, Qt::Key_PageUp);
    QTest::keyPress(edit, Qt::Key_PageUp);
    QTest::keyRelease(edit, Qt::Key_PageUp);
    EXPECT_EQ(value, 5); // never above the maximum

    QTest::keyPress(edit, Qt::Key_PageDown);
    EXPECT_EQ(spin->pressedArrow(), -1); // lower arrow shown pressed while held
    EXPECT_EQ(value, 2);
    QTest::keyRelease(edit, Qt::Key_PageDown);
    EXPECT_EQ(spin->pressedArrow(), 0);
}

TEST_F(SpinBindings, AStepKeyTakesTheTypedNumberFirst) {
    edit->setText("4");
    edit->setModified(true);
    QTest::keyPress(edit, Qt::Key_Down);
    QTest::keyRelease(edit, Qt::Key_Down);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(edit->text(), "3");
}

TEST_F(DialogBindings, ASliderThatOutlivesItsManagerNoLongerReachesIt) {
    QWidget host;
    auto* field = new QLineEdit(&host);
    auto* slider = new QSlider(&host);
    platform::setControlId(*field, 1);
    platform::setControlId(*slider, 2);
    double value = 3;
    {
        CDialogControlManager manager;
        ASSERT_TRUE(manager.BindDouble(&host, &value, 1, 2, 0, 1, 1, 0, 10, 1, 2));
        slider->setValue(4);
        EXPECT_EQ(value, 4);
    }
    slider->setValue(6);
    EXPECT_EQ(value, 4);
}

class LargeSpinRange : public testing::ToolkitTest {};

TEST_F(LargeSpinRange, IsScaledDownToFitSixteenBits) {
    CExtendedDialog dialog(kFieldDialog, nullptr);
    ASSERT_TRUE(dialog.ensureCreated());
    std::int32_t value = 50000;
    ASSERT_TRUE(dialog.BindLongControl(&value, kOtherEdit, 0, kSpin, 1, 1, 0, 100000, 1, 10));
    auto* spin = qobject_cast<platform::UpDownControl*>(platform::findControl(&dialog, int(kSpin)));
    EXPECT_EQ(spin->upper(), 10000);
    EXPECT_EQ(spin->position(), 5000);
}

} // namespace
} // namespace ostra
