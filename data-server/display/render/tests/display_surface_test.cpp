// The display surface: its size limit, when it keeps or remakes its bitmap, its validity and
// its stretched copy.
#include <data-server/display/render/display_surface.h>

#include <gtest/gtest.h>

#include <cstdint>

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

} // namespace
} // namespace ostra
