// The popup's place: its size is the text's plus the frame, left of or above the mouse, and on a
// 1024 x 768 desktop at every edge.
#include <data-server/analysis/annotation_placement.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(AnnotationPlacement, StandsLeftOfOrAboveTheAnchorAndStaysOnTheDesktop) {
    const QRect desktop(0, 0, 1024, 768);
    const QSize text(100, 20); // the popup: 106 x 26
    const struct {
        const char* what;
        QPoint anchor;
        bool left;
        QRect placed;
    } rows[] = {
        {"left, centred in height", {500, 400}, true, {394, 387, 106, 26}},
        {"above, centred in width", {500, 400}, false, {447, 374, 106, 26}},
        {"at the left edge", {10, 400}, true, {0, 387, 106, 26}},
        {"at the top edge", {500, 5}, false, {447, 0, 106, 26}},
        {"at the bottom edge", {500, 765}, true, {394, 742, 106, 26}},
        {"at the right edge", {1020, 400}, false, {918, 400, 106, 26}},
        {"in the bottom right corner", {1020, 760}, false, {918, 742, 106, 26}},
        {"in the top left corner", {2, 3}, false, {0, 0, 106, 26}},
    };
    for (const auto& row : rows) {
        const QRect placed = PlaceAnnotation(text, row.anchor, row.left, desktop);
        EXPECT_EQ(placed, row.placed) << row.what;
        EXPECT_TRUE(desktop.contains(placed)) << row.what;
    }
}

TEST(AnnotationPlacement, ADesktopThatDoesNotStartAtZeroIsKeptToo) {
    const QRect desktop(1024, 100, 800, 600); // a second screen below a bar
    EXPECT_EQ(PlaceAnnotation({50, 10}, {1030, 105}, true, desktop), QRect(1024, 100, 56, 16));
    EXPECT_EQ(PlaceAnnotation({50, 10}, {1820, 690}, false, desktop), QRect(1768, 684, 56, 16));
}

} // namespace
} // namespace ostra
