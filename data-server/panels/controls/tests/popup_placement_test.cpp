// Drop-down placement on a 1000 x 800 desktop whose work area starts at (0, 0).
#include <data-server/panels/controls/popup_placement.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

// Checks that a popup goes to the right of its anchor, or below it when the right side lacks room,
// and is then shifted onto the work area. Whole rectangles are compared, so a shift must not
// change the size.
TEST(PopupPlacement, BesideTheAnchorKeptOnTheDesktop) {
    const ControlRect desktop{0, 0, 1000, 800};
    const ControlSize size{120, 90};
    struct Case {
        std::string name;
        ControlRect anchor;
        ControlRect expected;
    };
    // Second row: 980 + 120 passes 1000, so the top becomes the anchor's bottom, 120, and the left
    // 1000 - 120 = 880.
    for (const Case& c : {
             Case{"room on the right", {100, 100, 130, 120}, {130, 100, 250, 190}},
             Case{"at the right edge: below, shifted left",
                  {950, 100, 980, 120},
                  {880, 120, 1000, 210}},
             Case{"at the bottom: moved up", {100, 760, 130, 780}, {130, 710, 250, 800}},
             Case{"bottom right corner: below, then up",
                  {950, 760, 980, 780},
                  {880, 710, 1000, 800}},
             Case{
                 "anchor above the work area: moved down", {100, -50, 130, -30}, {130, 0, 250, 90}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacePopupBeside(c.anchor, size, desktop), c.expected);
    }
}

TEST(PopupPlacement, WorkAreaOffsetFromTheOrigin) {
    const ControlRect desktop{1600, 30, 3200, 1200};
    // The limit is the right edge, 3200, not the width, 1600: 3180 + 100 is too far, so the left
    // is 3100.
    EXPECT_EQ(PlacePopupBeside({3150, 40, 3180, 60}, {100, 50}, desktop),
              (ControlRect{3100, 60, 3200, 110}));
}

} // namespace
} // namespace ostra
