// The overlay plane painter: unmarked pixels stay, planes narrower than the view, mirrored
// columns and the rows and bytes read at half size.
#include <data-server/display/render/overlay_plane_painter.h>

#include <data-server/display/render/tests/render_test_support.h>

#include <gtest/gtest.h>

#include <numeric>

namespace ostra {
namespace {

using testing::Bgr;
using testing::Surface;
using testing::TestImage;
using testing::ViewOf;
using Bytes = std::vector<std::uint8_t>;

// Entry c = (c, c + 1, c + 2, 0xAA).
Bytes maskTable() {
    // Four bytes for each of the 256 codes a plane byte can hold.
    Bytes table(1024);
    // The cast wraps the last entries: code 255 gives (255, 0, 1, 0xAA). The 0xAA sits where no
    // pixel may show it, since the 32-bit tests expect the fourth byte to keep its 0xEE.
    for (std::size_t c = 0; c < 256; ++c)
        for (std::size_t k = 0; k < 4; ++k)
            table[4 * c + k] = static_cast<std::uint8_t>(k == 3 ? 0xAA : c + k);
    return table;
}

// Owns the bytes and the row pointers that the OverlayPlane refers to, so it must outlive each
// paint call. A copied Plane would still point into the vectors of its source.
struct Plane {
    Plane(std::int32_t width, std::int32_t height, std::uint8_t code = 0)
        : bytes(static_cast<std::size_t>(width * height), code) {
        // Rows lie back to back: in a plane 5 wide, row 2 starts at byte 10.
        for (std::int32_t r = 0; r < height; ++r)
            rows.push_back(bytes.data() + r * width);
        // Taken only after the last push_back, because growing the vector moves the row pointers.
        plane = {rows.data(), width, height};
    }
    // Goes through the row pointers, so a change made here is what the painter reads next.
    std::uint8_t& at(std::int32_t x, std::int32_t y) {
        return rows[static_cast<std::size_t>(y)][x];
    }
    Bytes bytes;
    std::vector<std::uint8_t*> rows;
    OverlayPlane plane;
};

TEST(OverlayPlanePainter, OnlyMarkedPixelsOfThePlaneChange) {
    TestImage image(testing::Dimensions({1}, 1, 1, 4, 6), false);
    const Bytes table = maskTable();
    Surface surface(6, 4, 4);
    Plane zeros(6, 4);
    // Code 0 leaves a pixel alone. The call still succeeds, and the surface keeps its 0xEE fill
    // instead of taking entry 0 = (0, 1, 2).
    ASSERT_TRUE(PaintOverlayPlane(surface.target, ViewOf(image, 0), zeros.plane, table.data()));
    EXPECT_EQ(surface.bits, Bytes(surface.bits.size(), 0xEE));

    Plane narrow(3, 4, 5); // every code 5, three columns only
    ASSERT_TRUE(PaintOverlayPlane(surface.target, ViewOf(image, 0), narrow.plane, table.data()));
    // Columns 0 to 2 take entry 5 = (5, 6, 7). Columns 3 to 5 lie in the view but past the plane's
    // edge and stay as they were.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(surface.Pixel(x, 2), x < 3 ? Bgr(5, 6, 7, 4, 0xEE) : Bytes(4, 0xEE)) << x;
    // Plane modes run from 0 to 11, so 12 is the first one refused.
    EXPECT_FALSE(PaintOverlayPlane(surface.target, ViewOf(image, 12), narrow.plane, table.data()));
}

TEST(OverlayPlanePainter, MirroredViewPutsColumnZeroLast) {
    TestImage image(testing::Dimensions({1}, 1, 1, 1, 512), false);
    const Bytes table = maskTable();
    Plane plane(512, 1);
    // One marked byte in an otherwise zero row shows where column 0 lands: 511 - 0 = 511.
    plane.at(0, 0) = 9;
    RowRenderView view = ViewOf(image, 0);
    view.reverseX = true;
    Surface surface(512, 1, 3);
    ASSERT_TRUE(PaintOverlayPlane(surface.target, view, plane.plane, table.data()));
    EXPECT_EQ(surface.Pixel(511, 0), Bgr(9, 10, 11, 3));
    EXPECT_EQ(surface.Pixel(0, 0), Bytes(3, 0xEE));
    // A surface narrower than the mirrored view is never written past its edge.
    Surface narrow(100, 1, 3);
    // Columns 0 to 99 show plane columns 511 down to 412, which are all 0; the marked one would
    // belong at 511.
    ASSERT_TRUE(PaintOverlayPlane(narrow.target, view, plane.plane, table.data()));
    EXPECT_EQ(narrow.bits, Bytes(narrow.bits.size(), 0xEE));
}

TEST(OverlayPlanePainter, HalfSizeReadsEverySecondRowAndByteInsideThePlane) {
    TestImage image(testing::Dimensions({1}, 1, 1, 1024, 1024), false);
    const Bytes table = maskTable();
    Plane plane(1024, 1024);
    // Only positions with both coordinates even hold 2, so reading any odd row or byte would show
    // entry 1 instead.
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            plane.at(x, y) = (x % 2 == 0 && y % 2 == 0) ? 2 : 1;
    RowRenderView view = ViewOf(image, 0);
    view.halfSize = true;
    Surface surface(512, 512, 4);
    ASSERT_TRUE(PaintOverlayPlane(surface.target, view, plane.plane, table.data()));
    // Every column is checked, but only each 37th row (0, 37, ... 481), which takes in odd and
    // even output rows.
    for (int y = 0; y < 512; y += 37)
        for (int x = 0; x < 512; ++x)
            ASSERT_EQ(surface.Pixel(x, y), Bgr(2, 3, 4, 4, 0xEE)) << x << "," << y;

    // A plane of 5 x 3 bytes under a half-size view of 4 x 4: bytes 0, 2, 4 of rows 0 and 2.
    TestImage eight(testing::Dimensions({1}, 1, 1, 8, 8), false);
    view = ViewOf(eight, 0);
    view.halfSize = true;
    Plane small(5, 3, 3);
    Surface four(4, 4, 3);
    ASSERT_TRUE(PaintOverlayPlane(four.target, view, small.plane, table.data()));
    // Output (x, y) reads byte 2x of row 2y. x = 2 reads byte 4, the last of five, while x = 3
    // would need byte 6; y = 1 reads row 2, while y = 2 would need row 4.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(four.Pixel(x, y), x < 3 && y < 2 ? Bgr(3, 4, 5, 3) : Bytes(3, 0xEE))
                << x << "," << y;
}

} // namespace
} // namespace ostra
