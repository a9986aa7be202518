// The render target without an OpenGL context: the bitmap's layout and a result of another size.
#include <data-server/graphics/volume/render_target_window.h>

#include <data-server/graphics/volume/tests/render_target_support.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(RenderTargetWindow, ABitmapHasBottomUpRowsPaddedToFourBytes) {
    CRenderTargetWindow target;
    ASSERT_EQ(target.CreateBitmapSurface(5, 3), 1);
    EXPECT_EQ(target.GetBitmapStride(), 16); // 15 bytes padded
    EXPECT_EQ(target.GetBitmapWidth(), 5);
    EXPECT_EQ(target.GetBitmapHeight(), 3);
    EXPECT_EQ(target.GetDc() != nullptr, true); // the window part draws on the bitmap
    // A second call replaces the first bitmap. 8 * 3 = 24 bytes is already a multiple of four, so
    // no padding is added.
    ASSERT_EQ(target.CreateBitmapSurface(8, 2), 1);
    EXPECT_EQ(target.GetBitmapStride(), 24);
    target.ReleaseBitmapSurface();
    EXPECT_FALSE(target.HasBitmap());
    EXPECT_EQ(target.GetDc(), nullptr);
    // A width of zero is refused with 0 and no bitmap.
    EXPECT_EQ(target.CreateBitmapSurface(0, 3), 0);
}

TEST(RenderTargetWindow, AResultOfAnotherSizeIsRefusedAndNotWritten) {
    CRenderTargetWindow target;
    ASSERT_EQ(target.CreateBitmapSurface(5, 3), 1);
    // One pixel wider than the bitmap, and filled with a recognisable value so that a single
    // written sample would show.
    CImageContainer* result = testing::NewResult(6, 3, 0x55);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(target.ReadBackFromBitmap(result, 0, 0), 0);
    // The general call picks the bitmap path here and must refuse in the same way.
    EXPECT_EQ(target.ReadBack(result, 0, 0), 0);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(testing::Line(result, c, y, 6), std::vector<std::uint8_t>(6, 0x55));
    EXPECT_EQ(target.ReadBackFromBitmap(nullptr, 0, 0), 0);
    result->Release();
}

// Expects an environment where no OpenGL context can be created.
TEST(RenderTargetWindow, WithoutAContextNothingRenders) {
    CRenderTargetWindow target;
    EXPECT_EQ(target.PrepareForResult(CRenderTargetWindow::kAcceleratedFlag, 64, 300), 0);
    ASSERT_EQ(target.PrepareForResult(0, 64, 30), 1); // a bitmap needs no window
    // Preparing the bitmap succeeds, but rendering into it needs a context.
    EXPECT_EQ(target.BeginRender(), 0);
    // Ending is accepted although no rendering began, so callers may end unconditionally.
    EXPECT_EQ(target.EndRender(), 1);
}

} // namespace
} // namespace ostra
