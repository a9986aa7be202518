// The overlay text dialog beside its image window on a 1600 x 1200 screen.
#include <data-server/panels/controls/text_dialog_placement.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

// Checks which side of its window the dialog takes, its 180-pixel drop on the right side only, and
// the final shift that keeps the whole dialog on screen.
TEST(TextDialogPlacement, LeftOfARightHalfWindowRightOfALeftHalfOneKeptOnScreen) {
    const ControlRect screen{0, 0, 1600, 1200};
    const ControlSize dialog{350, 210};
    struct Case {
        std::string name;
        ControlRect reference;
        ControlRect expected;
    };
    // The third and fifth windows both span the middle; their centres, 725 and 895, fall on either
    // side of 800. The fifth puts the dialog at 200 - 350 = -150, which is moved to 0.
    for (const Case& c : {
             Case{"right half: left of it, top-aligned",
                  {900, 100, 1500, 600},
                  {550, 100, 900, 310}},
             Case{"left half: right of it, 180 lower", {100, 100, 700, 600}, {700, 280, 1050, 490}},
             Case{"wide on the left: pushed back onto the screen",
                  {50, 300, 1400, 700},
                  {1250, 480, 1600, 690}},
             Case{"near the bottom: moved up", {100, 950, 700, 1150}, {700, 990, 1050, 1200}},
             Case{"right half near the left edge: moved right",
                  {200, 20, 1590, 400},
                  {0, 20, 350, 230}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceTextDialog(c.reference, dialog, screen), c.expected);
    }
}

} // namespace
} // namespace ostra
