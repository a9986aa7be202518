// Tests of the controls made from dialog descriptions: a combo box is one line high whatever
// height its description gives its open list, other controls keep the size they are given.
#include <platform/ui/dialog_template.h>

#include <gtest/gtest.h>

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

} // namespace
} // namespace platform
