// The work raster and the region rasterisation: the flood fill, the area estimate with its
// scaling, the masks and their row layout, and the refusal of rasters beyond the pixel limit.
#include <data-server/overlay/outline_raster.h>

#include <data-server/overlay/overlay_element.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// A closed polygon through its points, as the closed kinds draw their outlines.
class PolygonElement : public COverlayElement {
public:
    explicit PolygonElement(std::vector<OverlayPoint> points)
        : COverlayElement(OverlayFamily::kMultiClick, 342), m_points(std::move(points)) {}

    bool DrawOutline(OutlineRaster& raster, double sx, double sy, double ox, double oy,
                     std::int32_t& seedX, std::int32_t& seedY) override {
        std::vector<IntPoint> outline;
        for (const OverlayPoint& p : m_points)
            outline.push_back({TruncToInt(ox + sx * p.x), TruncToInt(oy + sy * p.y)});
        outline.push_back(outline.front());
        raster.DrawPolyline(outline);
        seedX = outline.front().x;
        seedY = outline.front().y;
        return true;
    }
    bool GetMaskRect(OverlayRect& r) override {
        r = BoxAroundAll(m_points);
        return true;
    }
    bool AddPoint(const OverlayPoint*, bool*) override { return false; }
    bool SetKnot(std::int32_t, OverlayPoint) override { return false; }
    bool Move(double, double) override { return false; }
    double GetDistance(OverlayPoint) override { return kNoHit; }
    bool GetBoundingRect(OverlayRect&, bool) override { return false; }
    bool GetKnot(std::int32_t, OverlayPoint&) override { return false; }
    bool Draw(OverlayPainter&, const COverlayTransform*, bool) override { return false; }

private:
    std::vector<OverlayPoint> m_points;
};

PolygonElement rectangle(double x0, double y0, double x1, double y1) {
    return PolygonElement({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// The mask as rows of '#' and '.'.
std::vector<std::string> maskRows(const std::vector<std::uint8_t>& mask, const OverlayRect& r) {
    const std::size_t rowBytes = mask.size() / std::size_t(r.bottom - r.top);
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < r.bottom - r.top; ++y) {
        std::string row;
        for (std::int32_t k = 0; k < r.right - r.left; ++k)
            row +=
                (mask[std::size_t(y) * rowBytes + std::size_t(k) / 8] >> (k % 8)) & 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

const OverlayRect kFrame{0, 0, 512, 512};

TEST(FloodFillRaster, FillsTheOutsideAndStopsAtTheBoundary) {
    // 6 × 5 with a closed box of boundary (0) around the pixel (2, 2).
    std::vector<std::uint8_t> bits = {
        9, 9, 9, 9, 9, 9, //
        9, 0, 0, 0, 9, 9, //
        9, 0, 9, 0, 9, 9, //
        9, 0, 0, 0, 9, 9, //
        9, 9, 9, 9, 9, 9, //
    };
    ASSERT_TRUE(FloodFillRaster(bits.data(), 6, 5, 0, 0, 1, 0));
    EXPECT_EQ(bits[2 * 6 + 2], 9);
    EXPECT_EQ(bits[4 * 6 + 5], 1);
    EXPECT_EQ(bits[1 * 6 + 5], 1);
    EXPECT_EQ(bits[1 * 6 + 1], 0);
    // Starting on the boundary fills nothing; a start outside is refused.
    std::vector<std::uint8_t> again = bits;
    EXPECT_TRUE(FloodFillRaster(again.data(), 6, 5, 1, 1, 7, 0));
    EXPECT_EQ(again, bits);
    EXPECT_FALSE(FloodFillRaster(again.data(), 6, 5, 6, 0, 7, 0));
}

TEST(FloodFillRaster, MoreSeedsThanAQuarterOfThePixelsAreAllFilled) {
    // An open middle row between two rows of single open pixels: the first span leaves one
    // seed per open pixel above and below, 2 × 32 of them for 3 × 64 pixels.
    const std::int32_t width = 64;
    std::vector<std::uint8_t> bits(3 * width, 9);
    for (std::int32_t x = 1; x < width; x += 2)
        bits[std::size_t(x)] = bits[std::size_t(2 * width + x)] = 0;
    ASSERT_TRUE(FloodFillRaster(bits.data(), width, 3, 5, 1, 1, 0));
    for (std::size_t i = 0; i < bits.size(); ++i)
        EXPECT_EQ(bits[i], (i / width != 1 && i % 2 == 1) ? 0 : 1) << i;
}

TEST(FloodFillRaster, FillValueDiffersFromBackgroundAndOutline) {
    EXPECT_EQ(ChooseFillValue(255, 0), 1);
    EXPECT_EQ(ChooseFillValue(255, 7), 0);
    EXPECT_EQ(ChooseFillValue(1, 0), 2);
    EXPECT_EQ(ChooseFillValue(0, 1), 2);
}

TEST(RegionArea, CountsTheInsideAndHalfTheOutline) {
    // 81 interior pixels and half of the 40 outline pixels less 8.
    double area = 0;
    ASSERT_TRUE(rectangle(0, 0, 10, 10).ComputeArea(area));
    EXPECT_DOUBLE_EQ(area, 97);
}

TEST(RegionArea, LargeRegionsAreRasterisedAtAScaleAndCountedBack) {
    // The mask box (−1, −1)-(199, 199) holds 40000 pixels: s = 0.5; the outline runs from 4 to
    // 103, so 98² inside and (396 − 8) / 2 on the edge, scaled back by 4.
    double area = 0;
    ASSERT_TRUE(rectangle(0, 0, 198, 198).ComputeArea(area));
    EXPECT_DOUBLE_EQ(area, (98 * 98 + 194) * 4);
}

TEST(RegionArea, RegionFarTooLongForItsWidthHasNoArea) {
    // Even at the reduced scale the raster would be 2.6 million pixels wide.
    double area = -1;
    EXPECT_FALSE(rectangle(0, 0, 2e9, 1).ComputeArea(area));
    EXPECT_DOUBLE_EQ(area, -1);
    EXPECT_TRUE(rectangle(0, 0, 1e6, 1).ComputeArea(area));
}

TEST(OutlineRaster, RasterBeyondThePixelLimitIsRefused) {
    OutlineRaster raster;
    EXPECT_FALSE(raster.Create(OutlineRaster::kMaxPixels + 1, 1));
    EXPECT_FALSE(raster.Create(1 << 14, 1 << 14));
    EXPECT_FALSE(raster.Create(0, 5));
    EXPECT_TRUE(raster.Create(4, 3));
}

TEST(RegionMask, HoldsTheInsideWithOrWithoutTheOutline) {
    PolygonElement r = rectangle(1, 1, 4, 3);
    std::vector<std::uint8_t> mask;
    OverlayRect rect;
    ASSERT_TRUE(r.MakeMask(&mask, rect, kFrame, 1.0, true));
    EXPECT_EQ(rect, (OverlayRect{1, 1, 5, 4}));
    EXPECT_EQ(maskRows(mask, rect), (std::vector<std::string>{"####", "####", "####"}));
    ASSERT_TRUE(r.MakeMask(&mask, rect, kFrame, 1.0, false));
    EXPECT_EQ(rect, (OverlayRect{2, 2, 4, 3}));
    EXPECT_EQ(maskRows(mask, rect), (std::vector<std::string>{"##"}));
    EXPECT_EQ(mask.size(), 4u);
}

TEST(RegionMask, ClipsToTheFrame) {
    PolygonElement r = rectangle(-2, -2, 2, 1);
    std::vector<std::uint8_t> mask;
    OverlayRect rect;
    ASSERT_TRUE(r.MakeMask(&mask, rect, kFrame, 1.0, true));
    EXPECT_EQ(rect, (OverlayRect{0, 0, 3, 2}));
    EXPECT_EQ(maskRows(mask, rect), (std::vector<std::string>{"###", "###"}));
}

TEST(RegionMask, ElementOutsideTheFrameGivesNoMask) {
    std::vector<std::uint8_t> mask{1, 2, 3};
    OverlayRect rect{1, 1, 2, 2};
    EXPECT_TRUE(rectangle(600, 600, 620, 610).MakeMask(&mask, rect, kFrame, 1.0, true));
    EXPECT_TRUE(mask.empty());
    EXPECT_TRUE(rect.IsEmpty());
}

TEST(RegionMask, OnePixelWideShapeIsAllOutline) {
    PolygonElement flat = rectangle(2, 2, 6, 2);
    std::vector<std::uint8_t> mask;
    OverlayRect rect;
    ASSERT_TRUE(flat.MakeMask(&mask, rect, kFrame, 1.0, false));
    EXPECT_TRUE(mask.empty());
    EXPECT_TRUE(rect.IsEmpty());
    ASSERT_TRUE(flat.MakeMask(&mask, rect, kFrame, 1.0, true));
    EXPECT_EQ(rect, (OverlayRect{2, 2, 7, 3}));
    EXPECT_EQ(maskRows(mask, rect), (std::vector<std::string>{"#####"}));
}

TEST(RegionMask, RowsAreWholeWords) {
    std::vector<std::uint8_t> mask;
    OverlayRect rect;
    ASSERT_TRUE(rectangle(0, 0, 32, 2).MakeMask(&mask, rect, kFrame, 1.0, true));
    ASSERT_EQ(rect, (OverlayRect{0, 0, 33, 3}));
    ASSERT_EQ(mask.size(), 3u * 8);
    EXPECT_EQ(mask[4], 0x01); // column 32: bit 0 of the second word
    EXPECT_EQ(mask[5], 0x00);
    EXPECT_EQ(mask[7], 0x00);
}

TEST(RegionMask, YScaleStretchesRows) {
    std::vector<std::uint8_t> mask;
    OverlayRect rect;
    ASSERT_TRUE(rectangle(1, 1, 3, 3).MakeMask(&mask, rect, kFrame, 2.0, true));
    EXPECT_EQ(rect, (OverlayRect{1, 2, 4, 7}));
}

TEST(RegionMask, ElementFarOutIsRefusedWithoutAllocating) {
    std::vector<std::uint8_t> mask;
    OverlayRect rect;
    EXPECT_FALSE(rectangle(0, 0, 1e9, 1e9).MakeMask(&mask, rect, kFrame, 1.0, true));
    EXPECT_TRUE(mask.empty());
    EXPECT_FALSE(rectangle(0, 0, 3e9, 5).MakeMask(nullptr, rect, kFrame, 1.0, true));
}

} // namespace
} // namespace ostra
