// The display surface: its size limit, when it keeps or remakes its bitmap, its validity and
// how it makes pixels opaque.
#include <data-server/display/render/display_surface.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ostra {
namespace {

TEST(DisplaySurface, HoldsAtMost8192By8192Pixels) {
    CDisplaySurface surface;
    EXPECT_TRUE(surface.Create(32, 0, 0, 8192, 8192, 8192, 8192));
    EXPECT_EQ(surface.GetStride(), 8192 * 4);
    EXPECT_FALSE(surface.Create(32, 0, 0, 8193, 8192, 8193, 8192));
    EXPECT_EQ(surface.GetWidth(), 8192); // the refused size changed nothing
}

TEST(DisplaySurface, StrideIsRowBytesRoundedToFour) {
    CDisplaySurface surface;
    ASSERT_TRUE(surface.Create(24, 0, 0, 5, 2, 5, 2));
    EXPECT_EQ(surface.GetBytesPerPixel(), 3);
    EXPECT_EQ(surface.GetStride(), 16);
    ASSERT_TRUE(surface.Create(32, 0, 0, 5, 2, 5, 2));
    EXPECT_EQ(surface.GetBytesPerPixel(), 4);
    EXPECT_EQ(surface.GetStride(), 20);
}

TEST(DisplaySurface, SameSizeAndOriginKeepBitmapAndValidity) {
    CDisplaySurface surface;
    bool changed = false;
    ASSERT_TRUE(surface.Create(32, 0, 0, 10, 10, 100, 10, &changed));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(surface.IsValid());
    surface.Validate();
    std::uint8_t* bits = surface.GetBits();

    ASSERT_TRUE(surface.Create(32, 0, 0, 10, 10, 100, 10, &changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(surface.IsValid());
    EXPECT_EQ(surface.GetBits(), bits);

    ASSERT_TRUE(surface.Create(32, 20, 0, 10, 10, 100, 10, &changed));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(surface.IsValid());
    EXPECT_EQ(surface.GetBits(), bits);
    EXPECT_EQ(surface.GetOriginX(), 20);
}

TEST(DisplaySurface, OtherDeviceDepthRemakesTheBitmap) {
    CDisplaySurface surface;
    ASSERT_TRUE(surface.Create(32, 0, 0, 4, 4, 4, 4));
    surface.Validate();
    bool changed = false;
    ASSERT_TRUE(surface.Create(24, 0, 0, 4, 4, 4, 4, &changed));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(surface.IsValid());
    EXPECT_EQ(surface.GetBytesPerPixel(), 3);
}

TEST(DisplaySurface, StretchFromScalesTheWholeSourceIntoTheClip) {
    CDisplaySurface source;
    ASSERT_TRUE(source.Create(24, 0, 0, 2, 2, 2, 2));
    for (std::int32_t y = 0; y < 2; ++y)
        for (std::int32_t x = 0; x < 2; ++x)
            source.GetBits()[y * source.GetStride() + x * 3] =
                static_cast<std::uint8_t>(1 + x + 2 * y);
    CDisplaySurface target;
    ASSERT_TRUE(target.Create(24, 0, 0, 4, 4, 4, 4));
    ASSERT_TRUE(target.StretchFrom({0, 0, 4, 4}, {0, 0, 4, 2}, source, true));
    const std::uint8_t* row0 = target.GetBits();
    const std::uint8_t* row2 = target.GetBits() + 2 * target.GetStride();
    EXPECT_EQ(row0[0], 1);
    EXPECT_EQ(row0[3 * 3], 2);
    EXPECT_EQ(row2[0], 0); // outside the clip
}

// Four pixels a step and the rest one by one: every width sets exactly the fourth byte of each
// pixel of the area and leaves the colour bytes and the bytes past a row's end alone.
TEST(DisplaySurface, MakeOpaqueSetsOnlyTheFourthByteOfEachPixelForAnyWidth) {
    for (const std::int32_t width : {0, 1, 3, 4, 5, 7, 8, 13}) {
        const std::int32_t height = 3;
        const std::int64_t stride = std::int64_t{width} * 4 + 8; // a gap after each row
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride * height));
        for (std::size_t i = 0; i < bits.size(); ++i)
            bits[i] = static_cast<std::uint8_t>(i * 7 % 251);
        const std::vector<std::uint8_t> before = bits;
        MakeOpaque(bits.data(), width, height, stride);
        for (std::size_t i = 0; i < bits.size(); ++i) {
            const std::int64_t inRow = static_cast<std::int64_t>(i) % stride;
            const bool alpha = inRow < std::int64_t{width} * 4 && inRow % 4 == 3;
            EXPECT_EQ(bits[i], alpha ? 0xFF : before[i]) << "width " << width << ", byte " << i;
        }
    }
}

} // namespace
} // namespace ostra
