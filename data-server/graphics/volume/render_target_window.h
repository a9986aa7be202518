// CRenderTargetWindow: the surface nobody sees that the batch render job draws into with OpenGL,
// and the copy of each picture into three 8-bit channels (red, green, blue) of a result
// recording, stored top-down.
//
// Two kinds, by the job's window flags:
//   a hidden window (an accelerated pixel format needs one): width x max(401, height), drawn into
//     the context's framebuffer object; the picture is read back from GL_BACK as RGB rows of
//     exactly 3 x width bytes;
//   a 24-bit bitmap: bottom-up rows of blue, green, red padded to a multiple of 4 bytes, into
//     which the bitmap-mode picture is read, so that the read-back keeps that byte layout.
// The window part is off-screen: it asks no owner to draw and never swaps to a screen.
//
// States: empty --PrepareForResult--> window or bitmap --BeginRender--> rendering (context
// current on this thread) --ReadBack ... --> --EndRender--> window or bitmap.
#pragma once

#include <data-server/graphics/device/opengl_window.h>
#include <data-server/graphics/volume/default_containers.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

class CImageContainer;

// The pixel store and transfer state of a read-back: packed rows, no mapping, scale 1, bias 0.
void ResetPixelTransfer(const CGlLibrary& gl);

class CRenderTargetWindow : public COpenGlWindow {
public:
    // The least height of the hidden window.
    static constexpr int kMinimumWindowHeight = 401;
    // The window flags' bit that asks for an accelerated pixel format (and so a window).
    static constexpr int kAcceleratedFlag = 1;

    CRenderTargetWindow();
    ~CRenderTargetWindow() override;

    // The job's target for a result of width x height: with kAcceleratedFlag, the hidden window
    // in mode flags | 4, made once current to fix its pixel format; else the bitmap in mode
    // (flags without 4) | 2.
    GlBool PrepareForResult(int flags, int width, int height);

    GlBool CreateBitmapSurface(int width, int height);
    void ReleaseBitmapSurface();
    GlBool BeginRender();
    GlBool EndRender();
    GlBool ReadBack(CImageContainer* result, int stack, int plane);
    GlBool ReadBackFromWindow(CImageContainer* result, int stack, int plane);
    GlBool ReadBackFromBitmap(CImageContainer* result, int stack, int plane);

    bool HasBitmap() const { return !m_bits.empty(); }
    int GetBitmapWidth() const { return m_width; }
    int GetBitmapHeight() const { return m_height; }
    // Bytes per row of the bitmap: 3 x width padded to a multiple of 4.
    std::ptrdiff_t GetBitmapStride() const { return m_stride; }
    const std::uint8_t* GetBitmapBits() const { return m_bits.empty() ? nullptr : m_bits.data(); }
    // The bytes per row the last read-back from the window read.
    std::ptrdiff_t GetLastWindowRowBytes() const { return m_lastRowBytes; }

private:
    bool isRendering() const;

    CGlContext m_targetContext;
    std::unique_ptr<platform::gl::DeviceContext> m_windowDc;
    std::unique_ptr<platform::gl::DeviceContext> m_memoryDc;
    std::vector<std::uint8_t> m_bits;
    std::ptrdiff_t m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    std::ptrdiff_t m_lastRowBytes = 0;
};

} // namespace ostra
