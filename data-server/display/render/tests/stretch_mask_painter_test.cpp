// The mask over a vertically stretched image: marked bytes over their run rows, mirrored like
// the picture, bounded by the picture, the source height and the mask.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/tests/render_test_support.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using testing::Bgr;
using testing::Surface;
using Bytes = std::vector<std::uint8_t>;

TEST(StretchMaskPainter, MarkedBytesCoverTheirRunMirroredLikeThePicture) {
    const ImageDimensions d = testing::Dimensions({1}, 1, 1, 2, 3); // 3 x 2 picture
    Bytes table(1024, 0);
    for (std::size_t k = 0; k < 4; ++k)
        table[4 * 5 + k] = static_cast<std::uint8_t>(k + 1); // entry 5 = (1, 2, 3, 4)
    // A 4 x 3 mask: larger than the picture in both directions.
    Bytes mask{5, 0, 0, 5, 0, 5, 0, 5, 5, 5, 5, 5};
    const std::uint8_t* rows[3] = {mask.data(), mask.data() + 4, mask.data() + 8};
    StretchMaskArguments a;
    a.planeMode = 0;
    a.scale = 2.0; // runs 2, 1: three rows
    a.dimensions = &d;
    a.maskRows = rows;
    a.maskWidth = 4;
    a.maskHeight = 3;
    a.reverseY = true;
    a.colourTable = table.data();
    for (bool mirrored : {false, true}) {
        Surface surface(4, 4, 4);
        a.bits = surface.target.bits;
        a.width = 4;
        a.height = 4;
        a.stride = static_cast<std::uint32_t>(surface.pitch);
        a.bytesPerPixel = 4;
        a.reverseX = mirrored;
        ASSERT_TRUE(PaintMaskStretchedV(a));
        const auto marked = Bgr(1, 2, 3, 4, 0xEE);
        const Bytes kept(4, 0xEE);
        const auto column = [&](int x) { return mirrored ? 2 - x : x; };
        for (int y : {0, 1}) { // mask row 0 on both rows of its run
            EXPECT_EQ(surface.Pixel(column(0), y), marked) << mirrored;
            EXPECT_EQ(surface.Pixel(column(1), y), kept) << mirrored;
        }
        EXPECT_EQ(surface.Pixel(column(1), 2), marked); // mask row 1
        EXPECT_EQ(surface.Pixel(column(0), 2), kept);
        EXPECT_EQ(surface.Pixel(3, 0), kept); // beyond the picture's width
        EXPECT_EQ(surface.Pixel(0, 3), kept); // mask row 2 is below the source height
    }
    a.planeMode = 12;
    EXPECT_FALSE(PaintMaskStretchedV(a));
}

} // namespace
} // namespace ostra
