// The typed message box's look by type and the geometry that fits a box to its text.
#include <automation/macro-host/dialogs/info_box_layout.h>
#include <automation/macro-host/dialogs/info_box_style.h>

#include <gtest/gtest.h>

#include <string>

namespace kyr7vba {
namespace {

// Covers the choice of buttons, caption and icon from a type number, through a table of rows, and
// the placing of text, icon and buttons, through relations between the rectangles. Because
// positions are compared with each other and not with fixed pixels, spacing can change as long as
// order, centring and containment hold; the text width is the one exact pixel figure.
struct StyleRow {
    unsigned type;
    InfoBoxButtons buttons;
    std::string caption;
    int iconId;
};

// Example: 0x31 splits into 1, which gives OK and Cancel, and 0x30, which gives the warning
// caption and icon.
TEST(InfoBoxStyle, ButtonsFollowTheLowBitsAndCaptionAndIconTheIconBits) {
    const StyleRow rows[] = {
        {0x00, InfoBoxButtons::Ok, "Info", kWarningIconId},
        {0x10, InfoBoxButtons::Ok, "Error", kErrorIconId},
        {0x01, InfoBoxButtons::OkCancel, "Info", kWarningIconId},
        {0x31, InfoBoxButtons::OkCancel, "Warning", kWarningIconId},
        {0x40, InfoBoxButtons::Ok, "Information", kInformationIconId},
        // A question icon and a Yes/No set are nothing this box knows.
        {0x24, InfoBoxButtons::None, "Info", kWarningIconId},
        // Bits above the icon bits change nothing.
        {0x40010, InfoBoxButtons::Ok, "Error", kErrorIconId},
    };
    for (const StyleRow& row : rows) {
        SCOPED_TRACE(row.type);
        const InfoBoxStyle style = StyleOfInfoBoxType(row.type);
        EXPECT_EQ(style.buttons, row.buttons);
        EXPECT_EQ(std::string(style.caption), row.caption);
        EXPECT_EQ(style.iconId, row.iconId);
    }
}

TEST(InfoBoxLayout, TheBoxGrowsWithItsTextAndCentresItsButtonsBelowIt) {
    const InfoBoxLayout oneLine = FitInfoBox(120, 13, 32, 75, 23, 1);
    const InfoBoxLayout threeLines = FitInfoBox(120, 39, 32, 75, 23, 1);
    EXPECT_GT(threeLines.clientHeight, oneLine.clientHeight);
    EXPECT_EQ(threeLines.clientWidth, oneLine.clientWidth);
    for (const InfoBoxLayout* layout : {&oneLine, &threeLines}) {
        // Stops the test before the index below when the list is empty.
        ASSERT_EQ(layout->buttons.size(), 1u);
        const BoxRect& ok = layout->buttons[0];
        EXPECT_EQ(layout->text.width, 128); // 4 pixels on each side of the measured text
        // Either one can reach lower, a 13-pixel line or a 39-pixel text beside the 32-pixel icon,
        // so the button has to clear both.
        EXPECT_GE(ok.y, std::max(layout->text.Bottom(), layout->icon.Bottom()));
        EXPECT_LE(ok.Bottom(), layout->clientHeight);
        // One pixel of play, since whole-pixel positions cannot centre an odd remainder.
        EXPECT_NEAR(ok.x + ok.width / 2.0, layout->clientWidth / 2.0, 1.0);
        EXPECT_LE(layout->text.Right(), layout->clientWidth);
    }
}

TEST(InfoBoxLayout, TwoButtonsSitSideBySideCentredTogetherAndWidenANarrowBox) {
    // The padded text would need 18 pixels while two buttons of 75 need more than 150, so here the
    // buttons decide the width.
    const InfoBoxLayout layout = FitInfoBox(10, 13, 32, 75, 23, 2);
    ASSERT_EQ(layout.buttons.size(), 2u);
    const BoxRect& ok = layout.buttons[0];
    const BoxRect& cancel = layout.buttons[1];
    EXPECT_EQ(ok.y, cancel.y);
    EXPECT_LT(ok.Right(), cancel.x);
    EXPECT_GE(ok.x, 0);
    EXPECT_LE(cancel.Right(), layout.clientWidth);
    EXPECT_NEAR((ok.x + cancel.Right()) / 2.0, layout.clientWidth / 2.0, 1.0);
}

TEST(InfoBoxLayout, ABoxWithoutButtonsKeepsTheirRoom) {
    const InfoBoxLayout none = FitInfoBox(120, 13, 32, 75, 23, 0);
    const InfoBoxLayout one = FitInfoBox(120, 13, 32, 75, 23, 1);
    EXPECT_TRUE(none.buttons.empty());
    EXPECT_EQ(none.clientHeight, one.clientHeight);
}

} // namespace
} // namespace kyr7vba
