// Masks of every closed element kind against small fixtures checked by hand, and the areas
// their outlines give.
#include <data-server/overlay/overlay_bezier.h>
#include <data-server/overlay/overlay_circle.h>
#include <data-server/overlay/overlay_ellipse.h>
#include <data-server/overlay/overlay_polyline.h>
#include <data-server/overlay/overlay_rectangle.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ostra {
namespace {

// The mask as rows of '#' and '.', row by row from the top of its rectangle.
std::vector<std::string> maskOf(COverlayElement& e, bool includeOutline, OverlayRect& rect) {
    // The mask is requested for a frame of 100 × 100 at scale 1, so one mask bit stands for one
    // image pixel. The rectangle is handed back through the reference and is valid only after this
    // call.
    std::vector<std::uint8_t> mask;
    EXPECT_TRUE(e.MakeMask(&mask, rect, {0, 0, 100, 100}, 1.0, includeOutline));
    std::vector<std::string> rows;
    if (rect.IsEmpty())
        return rows;
    // Rows are padded to 4 bytes, so the 6 to 9 pixels of these fixtures take one word per row.
    const std::size_t rowBytes = std::size_t(((rect.right - rect.left + 31) >> 3) & ~3);
    EXPECT_EQ(mask.size(), rowBytes * std::size_t(rect.bottom - rect.top));
    for (std::int32_t y = 0; y < rect.bottom - rect.top; ++y) {
        std::string row;
        // The leftmost pixel is the lowest bit of the first byte.
        for (std::int32_t k = 0; k < rect.right - rect.left; ++k)
            row +=
                (mask[std::size_t(y) * rowBytes + std::size_t(k / 8)] >> (k % 8)) & 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The corners are pixels that belong to the figure, so (1, 1) and (6, 4) cover 6 × 4 pixels and
// the exclusive right and bottom of the mask are 7 and 5.
std::unique_ptr<COverlayElement> rectangle() {
    auto e = std::make_unique<COverlayRectangle>();
    const OverlayPoint corners[] = {{1, 1}, {6, 4}};
    e->SetPoints(corners, 2);
    return e;
}

// Centre (5, 5) and a point on the rim 3 away. The corner pixel (2, 2) is 3.54 from (4.5, 4.5),
// just over the limit of 3.5, so it is out, while (3, 2) at 2.92 is in.
std::unique_ptr<COverlayElement> circle() {
    auto e = std::make_unique<COverlayCircle>();
    const OverlayPoint points[] = {{5, 5}, {8, 5}};
    e->SetPoints(points, 2);
    return e;
}

// The clicks are the centre and the ends of the two half axes, 4 across and 2 down; the fourth
// repeats the third. The figure spans x from 2 to 10 and y from 2 to 6, which gives a mask of 9 ×
// 5 pixels.
std::unique_ptr<COverlayElement> ellipse() {
    auto e = std::make_unique<COverlayEllipse>();
    const OverlayPoint clicks[] = {{6, 4}, {10, 4}, {6, 6}, {6, 6}};
    for (const OverlayPoint& p : clicks)
        e->AddPoint(&p, nullptr);
    return e;
}

// Kind must offer kClosedType and a constructor that takes it. The knots are set together, and
// adding the first one again closes the figure, so the list must not be empty.
template <class Kind>
std::unique_ptr<COverlayElement> closed(std::vector<OverlayPoint> knots) {
    auto e = std::make_unique<Kind>(Kind::kClosedType);
    e->SetPoints(knots.data(), std::int32_t(knots.size()));
    e->AddPoint(&knots[0], nullptr);
    return e;
}

// The makers are plain function pointers, which lambdas without captures convert to. In the closed
// polyline the sloping side belongs to the mask, so the rows shrink by one pixel from 7 to 1.
TEST(RegionMaskFixtures, EveryClosedKind) {
    const struct {
        const char* name;
        std::unique_ptr<COverlayElement> (*make)();
        OverlayRect rect;
        std::vector<std::string> rows;
    } cases[] = {
        {"rectangle",
         rectangle,
         {1, 1, 7, 5},
         {"######", //
          "######", //
          "######", //
          "######"}},
        // The box (2, 2)-(8, 8), right and bottom excluded: pixel centres within half a
        // pixel beyond the radius of 3 about (4.5, 4.5).
        {"circle",
         circle,
         {2, 2, 8, 8},
         {".####.", //
          "######", //
          "######", //
          "######", //
          "######", //
          ".####."}},
        // Axis ends (10, 4), (6, 6), (2, 4), (6, 2); the control points beside B' are (4, 2) and
        // (8, 2), so the top and bottom rows run from x = 4 to 8.
        {"ellipse",
         ellipse,
         {2, 2, 11, 7},
         {"..#####..", //
          ".#######.", //
          "#########", //
          ".#######.", //
          "..#####.."}},
        {"closed polyline",
         [] {
             return closed<COverlayPolyline>({{1, 1}, {7, 1}, {1, 7}});
         },
         {1, 1, 8, 8},
         {"#######", //
          "######.", //
          "#####..", //
          "####...", //
          "###....", //
          "##.....", //
          "#......"}},
        // The closed spline through the square has the control points (3, 1), (5, 1) beside
        // its top side; flattened, that side runs through (2, 2), (3, 2), (4, 1), (5, 2).
        {"closed Bezier curve",
         [] {
             return closed<COverlayBezier>({{2, 2}, {6, 2}, {6, 6}, {2, 6}});
         },
         {1, 1, 8, 8},
         {"...#...", //
          ".#####.", //
          ".#####.", //
          "#######", //
          ".#####.", //
          ".#####.", //
          "...#..."}},
    };
    for (const auto& c : cases) {
        const auto e = c.make();
        // Checked before the mask, so a fixture that was not closed fails with its name and not
        // with a difference in rows.
        ASSERT_TRUE(e->EnclosesArea()) << c.name;
        OverlayRect rect;
        // This call fills rect, so the comparison of the rectangle has to come after it.
        EXPECT_EQ(maskOf(*e, true, rect), c.rows) << c.name;
        EXPECT_EQ(rect, c.rect) << c.name;
    }
}

// Without the outline the figure loses one pixel on each side, from 6 × 4 to 4 × 2, and the
// rectangle shrinks with it instead of keeping empty borders.
TEST(RegionMaskFixtures, InsideOnlyLeavesTheOutlineOut) {
    const auto e = rectangle();
    OverlayRect rect;
    EXPECT_EQ(maskOf(*e, false, rect), (std::vector<std::string>{"####", "####"}));
    EXPECT_EQ(rect, (OverlayRect{2, 2, 6, 4}));
}

TEST(RegionMaskFixtures, UnfinishedOrOpenElementsHaveNoRegion) {
    COverlayPolyline open(COverlayPolyline::kOpenType);
    // Joined up, these three knots would bound a triangle; the open type still gives neither a
    // mask nor an area.
    const OverlayPoint points[] = {{0, 0}, {10, 0}, {10, 10}};
    open.SetPoints(points, 3);
    open.AddPoint(nullptr, nullptr);
    OverlayRect rect;
    EXPECT_FALSE(open.MakeMask(nullptr, rect, {0, 0, 100, 100}, 1, true));
    double area = 0;
    EXPECT_FALSE(open.ComputeArea(area));
    COverlayRectangle unfinished;
    // One corner alone does not make a rectangle, so no area is given.
    unfinished.AddPoint(&points[0], nullptr);
    EXPECT_FALSE(unfinished.ComputeArea(area));
}

} // namespace
} // namespace ostra
