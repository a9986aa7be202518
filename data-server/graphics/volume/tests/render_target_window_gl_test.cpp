// The render target under an X server with Mesa: a hidden window at least 401 pixels high and a
// bitmap, each drawn with rows of known colours and copied top-down into a result recording's
// red, green and blue channels; the two give the same planes.
#include <data-server/graphics/volume/render_target_window.h>

#include <data-server/graphics/volume/tests/render_target_support.h>

#include <platform/gl/rendering_context.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

// OpenGL row y (from the bottom) gets red y % 256, green 7 + 100 (y / 256), blue 33.
void drawRows(const CGlLibrary& gl, int width, int height) {
    gl.glViewport(0, 0, width, height);
    gl.glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < height; ++y) {
        // glScissor is no wrapper: the table's entry.
        gl.Entries().Gl<void (*)(GLint, GLint, GLsizei, GLsizei)>(GlEntryPoints::k_glScissor)(
            0, y, width, 1);
        gl.glClearColor(static_cast<float>(y % 256) / 255.0f,
                        static_cast<float>(7 + 100 * (y / 256)) / 255.0f, 33.0f / 255.0f, 1.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT);
    }
    gl.glDisable(GL_SCISSOR_TEST);
}

std::vector<std::uint8_t> expectedLine(int channel, int glRow, int width) {
    const int value = channel == 0 ? glRow % 256 : channel == 1 ? 7 + 100 * (glRow / 256) : 33;
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width),
                                     static_cast<std::uint8_t>(value));
}

void expectTopDownRows(CImageContainer* result, int width, int height) {
    for (int line = 0; line < height; ++line)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(testing::Line(result, c, line, width),
                      expectedLine(c, height - 1 - line, width))
                << "channel " << c << " line " << line;
}

class RenderTargetGl : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::gl::ContextsAvailable()); }
};

TEST_F(RenderTargetGl, AHiddenWindowIsAtLeast401HighAndItsLowerRowsAreCopiedTopDown) {
    CRenderTargetWindow target;
    ASSERT_EQ(target.PrepareForResult(CRenderTargetWindow::kAcceleratedFlag, 64, 300), 1);
    QRect client;
    target.GetClientRect(client);
    EXPECT_EQ(client.size(), QSize(64, 401));
    EXPECT_EQ(target.GetRenderMode(), 5);
    ASSERT_EQ(target.BeginRender(), 1);
    EXPECT_EQ(target.BeginRender(), 0); // already rendering
    drawRows(target.GetLibrary(), 64, 401);
    CImageContainer* result = testing::NewResult(64, 300, 0);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(target.ReadBack(result, 0, 0), 1);
    expectTopDownRows(result, 64, 300);
    EXPECT_EQ(target.EndRender(), 1);
    result->Release();
}

TEST_F(RenderTargetGl, AFiveWideWindowIsReadInRowsOfFifteenBytes) {
    CRenderTargetWindow target;
    ASSERT_EQ(target.PrepareForResult(CRenderTargetWindow::kAcceleratedFlag, 5, 4), 1);
    ASSERT_EQ(target.BeginRender(), 1);
    drawRows(target.GetLibrary(), 5, 401);
    CImageContainer* result = testing::NewResult(5, 4, 0);
    ASSERT_EQ(target.ReadBackFromWindow(result, 0, 0), 1);
    EXPECT_EQ(target.GetLastWindowRowBytes(), 15);
    expectTopDownRows(result, 5, 4);
    target.EndRender();
    result->Release();
}

TEST_F(RenderTargetGl, ABitmapTargetGivesTheSamePlanesAsTheWindow) {
    CRenderTargetWindow target;
    ASSERT_EQ(target.PrepareForResult(0, 64, 300), 1);
    EXPECT_EQ(target.GetRenderMode(), 2);
    ASSERT_EQ(target.BeginRender(), 1);
    drawRows(target.GetLibrary(), 64, 300);
    CImageContainer* result = testing::NewResult(64, 300, 0);
    ASSERT_EQ(target.ReadBack(result, 0, 0), 1);
    expectTopDownRows(result, 64, 300);
    // The bitmap's own layout: the bottom row first, blue, green, red.
    const std::uint8_t* bottom = target.GetBitmapBits();
    EXPECT_EQ(bottom[0], 33);
    EXPECT_EQ(bottom[1], 7);
    EXPECT_EQ(bottom[2], 0);
    const std::uint8_t* second = bottom + target.GetBitmapStride();
    EXPECT_EQ(second[2], 1);
    target.EndRender();
    result->Release();
}

} // namespace
} // namespace ostra
