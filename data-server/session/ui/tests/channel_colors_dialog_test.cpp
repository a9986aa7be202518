// The "Channel Colors" window over a session's colour table: the Add and Remove states and
// what pressing them does to the table and the profile, the six fields keeping both colour
// models in step, drags on the colour field and the luminosity strip, and the dialog ending
// at once when the colours cannot be counted.
#include <data-server/session/ui/channel_colors_dialog.h>

#include <data-server/session/tests/channel_color_table_fixture.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/session/predefined_channel_color_table.h>

#include <platform/registry/registry.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <memory>
#include <string>

namespace ostra {
namespace {

// Drives the real dialog over small colour tables and checks its controls, its editor, the table
// and the profile together. Each test gets a profile store of its own in a temporary folder, so
// stored counts and colours start out empty. The helpers act through the dialog's own controls:
// Button finds one to click, Type commits a field as a loss of focus would, and Shown reads a
// field's text back. Dialogs are declared after their table and so are destroyed before it.
class ChannelColorsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setNonInteractive(true);
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path().string()));
    }
    // Runs before m_folder is destroyed, so the store is let go while its folder still exists.
    void TearDown() override { SetProfileStore(nullptr); }

    static std::unique_ptr<CPredefinedChannelColorTable> TableOf(std::int32_t count) {
        return testing::ChannelColorTableOf(count);
    }
    static std::int32_t Stored(const char* key) {
        // -1 is neither a count nor a colour, so a missing entry cannot pass for a stored value.
        return GetProfileLong(kChannelColorsSection, key, -1, -1, 0xFFFFFF);
    }
    static QAbstractButton* Button(CChannelColorsDialog& dialog, unsigned id) {
        return qobject_cast<QAbstractButton*>(platform::findControl(&dialog, int(id)));
    }
    static bool Enabled(CChannelColorsDialog& dialog, unsigned id) {
        return Button(dialog, id)->isEnabled();
    }
    static void Type(CChannelColorsDialog& dialog, std::size_t field, int value) {
        auto* edit =
            qobject_cast<QLineEdit*>(platform::findControl(&dialog, int(kColorEditIds[field])));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::number(value));
        // Must follow setText, which clears the modified flag of a QLineEdit.
        edit->setModified(true); // as typed by the user
        // The notification is handed over directly, so the test does not depend on which window
        // has the keyboard focus.
        dialog.routeCommand(kColorEditIds[field], EN_KILLFOCUS, edit);
    }
    static int Shown(CChannelColorsDialog& dialog, std::size_t field) {
        // A field without text gives -1, which no field can hold as a value.
        return std::stoi(dialog.GetItemText(kColorEditIds[field]).value_or("-1"));
    }

    testing::TempFolder m_folder;
};

TEST_F(ChannelColorsDialogTest, AddIsDisabledFromTwentyThreeColoursOn) {
    // More colours than the 23 buttons can show: the buttons are all in use and Add stays off.
    auto full = TableOf(30);
    {
        CChannelColorsDialog dialog(*full);
        ASSERT_TRUE(dialog.ensureCreated());
        EXPECT_FALSE(Enabled(dialog, kAddColorButton));
        EXPECT_TRUE(Enabled(dialog, kFirstColorButton + 22)) << "the 23rd colour has a button";
    }

    auto table = TableOf(22);
    CChannelColorsDialog dialog(*table);
    ASSERT_TRUE(dialog.ensureCreated());
    EXPECT_TRUE(Enabled(dialog, kAddColorButton));
    EXPECT_FALSE(Enabled(dialog, kFirstColorButton + 22)) << "no colour for the last button";

    // The table has 5 fixed colours, so 22 entries hold 17 user colours. The click makes it 23
    // entries and 18 user colours; the profile counts only the user's, hence Count 18 and the new
    // entry Color18.
    Button(dialog, kAddColorButton)->click();
    EXPECT_FALSE(Enabled(dialog, kAddColorButton));
    EXPECT_TRUE(Enabled(dialog, kFirstColorButton + 22));
    std::int32_t count = 0;
    ASSERT_TRUE(table->GetColorCount(count));
    EXPECT_EQ(count, 23);
    EXPECT_EQ(Stored("Count"), 18);
    EXPECT_EQ(Stored("Color18"), std::int32_t(dialog.Editor().Color()));
}

TEST_F(ChannelColorsDialogTest, RemoveTakesTheSelectedUserColourOutOfTableAndProfile) {
    auto table = TableOf(8); // user colours 0x100, 0x200, 0x300
    CChannelColorsDialog dialog(*table);
    ASSERT_TRUE(dialog.ensureCreated());
    EXPECT_FALSE(Enabled(dialog, kRemoveColorButton)) << "nothing selected";

    // Index 2 is among the fixed colours: it can be chosen as the current colour but not removed.
    Button(dialog, kFirstColorButton + 2)->click();
    EXPECT_EQ(dialog.Editor().Color(), 0x00FF00u) << "a fixed colour becomes the current one";
    EXPECT_FALSE(Enabled(dialog, kRemoveColorButton)) << "fixed colours stay";

    // Index 5 is the first user colour, 0x000100. Green is the second byte, so the green field
    // shows 1.
    Button(dialog, kFirstColorButton + 5)->click();
    EXPECT_EQ(Shown(dialog, 4), 1) << "green of 0x000100";
    ASSERT_TRUE(Enabled(dialog, kRemoveColorButton));
    Button(dialog, kRemoveColorButton)->click();

    std::int32_t count = 0;
    ASSERT_TRUE(table->GetColorCount(count));
    EXPECT_EQ(count, 7);
    ColorRef moved = 0;
    // The later colours close the gap: 0x000200 moves from index 6 to index 5. The profile numbers
    // user colours from 1, so table index 5 is Color1 and index 6 is Color2.
    ASSERT_TRUE(table->GetColor(5, moved));
    EXPECT_EQ(moved, 0x000200u);
    EXPECT_EQ(Stored("Count"), 2);
    EXPECT_EQ(Stored("Color1"), 0x000200);
    EXPECT_EQ(Stored("Color2"), 0x000300);
    EXPECT_FALSE(Enabled(dialog, kFirstColorButton + 7)) << "one button fewer";
    EXPECT_TRUE(Enabled(dialog, kRemoveColorButton)) << "the next user colour moved up";
}

TEST_F(ChannelColorsDialogTest, EditingEitherModelUpdatesTheOtherAndIsRememberedAtTheEnd) {
    auto table = TableOf(5);
    {
        CChannelColorsDialog dialog(*table);
        ASSERT_TRUE(dialog.ensureCreated());
        EXPECT_EQ(Shown(dialog, 3), 255) << "red until something was edited";

        // From red, moving the hue alone to 80 already turns the colour towards green; the next
        // two entries settle saturation and luminosity, and the red, green and blue fields follow.
        Type(dialog, 0, 80); // hue of green
        Type(dialog, 1, 241);
        Type(dialog, 2, 120);
        EXPECT_EQ(Shown(dialog, 3), 0);
        EXPECT_EQ(Shown(dialog, 4), 255);
        EXPECT_EQ(Shown(dialog, 5), 0);

        // Now the other direction: green 255 with red 255 is yellow, and the hue field has to
        // follow to 40.
        Type(dialog, 3, 255);
        EXPECT_EQ(Shown(dialog, 0), 40) << "green and red make yellow";
        // All three parts at 255 make white, which has no hue of its own, so the earlier 40 must
        // remain.
        Type(dialog, 5, 255);
        EXPECT_EQ(Shown(dialog, 1), 0) << "white has no saturation";
        EXPECT_EQ(Shown(dialog, 2), 240);
        EXPECT_EQ(Shown(dialog, 0), 40) << "and keeps the hue it had";

        // 500 lies above the hue's upper limit, so the bound value stays 40, TakeEditedValue sees
        // no change and the editor is not called.
        Type(dialog, 0, 500);
        EXPECT_EQ(Shown(dialog, 0), 40) << "a hue out of range is refused";
        EXPECT_EQ(dialog.Editor().Color(), 0xFFFFFFu) << "and leaves the colour as it was";
    }
    // Read after the inner block, because the last edited colour is stored when the dialog is
    // destroyed.
    EXPECT_EQ(Stored(kLastEditedColorKey), 0xFFFFFF);
}

TEST_F(ChannelColorsDialogTest, DragsPickHueAndSaturationOnTheFieldAndLuminosityBesideTheBar) {
    auto table = TableOf(5);
    CChannelColorsDialog dialog(*table);
    ASSERT_TRUE(dialog.ensureCreated());
    // Sends the event straight to the dialog in its own coordinates. sendEvent returns only after
    // the handler has run, so the editor can be checked on the next line.
    const auto press = [&](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, dialog.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    };

    const QRect field = dialog.GetItemRect(kColorField);
    press(QEvent::MouseButtonPress, field.center());
    // Right of and above the field, so both components must be held at their maximum and not run
    // past it.
    press(QEvent::MouseMove, QPoint(field.right() + 50, field.top() - 50));
    press(QEvent::MouseButtonRelease, QPoint(field.right() + 50, field.top() - 50));
    EXPECT_EQ(dialog.Editor().Hsl().hue, kHslMaxHue) << "a drag beyond the field stays on it";
    EXPECT_EQ(dialog.Editor().Hsl().saturation, kHslMaxSaturation);
    EXPECT_EQ(Shown(dialog, 0), kHslMaxHue);

    const QRect bar = dialog.GetItemRect(kLuminosityBar);
    // QRect::right() is the bar's last column, so one more is needed to enter the strip. For a bar
    // over x 100 to 115 this is 115 + 8 + 1 = 124, inside the strip from 116 to 131. The bottom
    // row stands for luminosity 0.
    const QPoint besideTheBar(bar.right() + bar.width() / 2 + 1, bar.bottom());
    press(QEvent::MouseButtonPress, besideTheBar);
    // Press and release at one point, without a move between them, must already set the value.
    press(QEvent::MouseButtonRelease, besideTheBar);
    EXPECT_EQ(dialog.Editor().Hsl().luminosity, 0);
    EXPECT_EQ(dialog.Editor().Hsl().hue, kHslMaxHue) << "the luminosity drag keeps the hue";
    EXPECT_EQ(Shown(dialog, 2), 0);
    EXPECT_EQ(dialog.Editor().Color(), 0u) << "luminosity 0 is black";
}

TEST_F(ChannelColorsDialogTest, ColoursThatCannotBeCountedEndTheDialogAtOnce) {
    CChannelColorPipe nowhere; // leads to no colour list
    CChannelColorsDialog dialog(nowhere);
    // Initialise fails without a colour list, so OnInitDialog ends the dialog with -1 and DoModal
    // returns without waiting for the user.
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace
} // namespace ostra
