// Tests of the controls made from dialog descriptions: a combo box is one line high whatever
// height its description gives its open list, other controls keep the size they are given.
#include <platform/ui/dialog_template.h>

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QWidget>

namespace platform {
namespace {

TEST(DialogTemplate, AComboBoxIsOneLineHighAndAnEditKeepsItsHeight) {
    QWidget parent;
    const QWidget* combo = createDialogItem(
        parent, {kComboBoxClass, "", 1, 6, 4, 150, 60, WS_CHILD | WS_VISIBLE, 0, {}});
    const QWidget* edit =
        createDialogItem(parent, {kEditClass, "", 2, 6, 17, 150, 12, WS_CHILD | WS_VISIBLE, 0, {}});
    const QRect listRoom = dialogUnitsToPixels(6, 4, 150, 60);
    EXPECT_EQ(combo->geometry().topLeft(), listRoom.topLeft());
    EXPECT_EQ(combo->width(), listRoom.width());
    EXPECT_EQ(combo->height(), dialogUnitsToPixels(0, 0, 0, 13).height());
    EXPECT_FALSE(combo->geometry().intersects(edit->geometry()));
    EXPECT_EQ(edit->geometry(), dialogUnitsToPixels(6, 17, 150, 12));
    // A box given less than a line keeps what it was given.
    const QWidget* small = createDialogItem(
        parent, {kComboBoxClass, "", 3, 6, 40, 90, 8, WS_CHILD | WS_VISIBLE, 0, {}});
    EXPECT_EQ(small->geometry(), dialogUnitsToPixels(6, 40, 90, 8));
}

TEST(DialogTemplate, RadioGroupsFollowTheGroupStyleAndEachDescriptionHasItsOwn) {
    constexpr std::uint32_t kRadio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    DialogTemplate first;
    first.items = {{kButtonClass, "X", 1, 0, 0, 40, 10, kRadio | WS_GROUP, 0, {}},
                   {kButtonClass, "Y", 2, 0, 12, 40, 10, kRadio, 0, {}},
                   {kStaticClass, "Mode", 3, 0, 24, 40, 10, WS_CHILD | WS_VISIBLE, 0, {}},
                   {kButtonClass, "Max", 4, 0, 36, 40, 10, kRadio | WS_GROUP, 0, {}},
                   {kButtonClass, "Sum", 5, 0, 48, 40, 10, kRadio, 0, {}}};
    DialogTemplate second; // a page without group marks, made on the same parent
    second.items = {{kButtonClass, "A", 6, 60, 0, 40, 10, kRadio, 0, {}},
                    {kButtonClass, "B", 7, 60, 12, 40, 10, kRadio, 0, {}}};
    QWidget parent;
    createDialogItems(parent, first);
    createDialogItems(parent, second);
    const auto radio = [&](const char* text) {
        for (QRadioButton* r : parent.findChildren<QRadioButton*>())
            if (r->text() == QLatin1String(text))
                return r;
        return static_cast<QRadioButton*>(nullptr);
    };
    for (const char* text : {"Y", "Sum", "B"})
        radio(text)->click();
    radio("X")->click();
    EXPECT_TRUE(radio("X")->isChecked());
    EXPECT_FALSE(radio("Y")->isChecked()) << "one choice in a group";
    EXPECT_TRUE(radio("Sum")->isChecked()) << "the next group keeps its choice";
    EXPECT_TRUE(radio("B")->isChecked()) << "another description's radios keep theirs";
    radio("A")->click();
    EXPECT_FALSE(radio("B")->isChecked());
    EXPECT_TRUE(radio("X")->isChecked());
}

} // namespace
} // namespace platform
