// CRenderTargetWindow: the hidden window or bitmap of the batch render job and the copy of its
// pictures into a result recording.
#include <data-server/graphics/volume/render_target_window.h>

#include <data-server/graphics/device/render_mode.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <platform/gl/rendering_context.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace ostra {

// Holds one of two unseen drawing targets, a hidden window or a memory bitmap, and copies the
// picture drawn there into a result recording. PrepareForResult picks the kind from the flags,
// BeginRender makes m_targetContext current on that target, and EndRender takes the context away
// again. ReadBack goes by whether m_bits holds bytes. Both copies turn the rows over, because row
// 0 of the source is the lowest one.
CRenderTargetWindow::CRenderTargetWindow() {
    SetOffscreen(1);
}

CRenderTargetWindow::~CRenderTargetWindow() {
    // The context goes first, while the device context it is current on still exists; the window
    // goes last, since m_windowDc was taken from it.
    EndRender();
    ReleaseBitmapSurface();
    COpenGlWindow::Destroy();
}

GlBool CRenderTargetWindow::PrepareForResult(int flags, int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    if ((flags & kAcceleratedFlag) != 0) {
        SetRenderMode(flags | RenderMode::kDoubleBuffered);
        if (!Create(nullptr, 0))
            return 0;
        // A result 100 high gets a window 401 high, one of 512 keeps 512. The read-back starts at
        // the lower left corner, so surplus rows stay out of the result.
        if (!SetPlacement(QRect(0, 0, width, std::max(height, kMinimumWindowHeight)), 0))
            return 0;
        if (!MakeCurrent())
            return 0;
        // This context is dropped again, since BeginRender makes m_targetContext current on a
        // device context it fetches itself.
        DoneCurrent();
        DeleteContext();
        return 1;
    }
    SetRenderMode((flags & ~RenderMode::kDoubleBuffered) | RenderMode::kBitmap);
    return CreateBitmapSurface(width, height);
}

GlBool CRenderTargetWindow::CreateBitmapSurface(int width, int height) {
    if (!m_library.IsLoaded() && !m_library.Load())
        return 0;
    // The old surface goes before the size is checked, so a bad size also leaves no earlier bitmap
    // behind.
    ReleaseBitmapSurface();
    if (width <= 0 || height <= 0)
        return 0;
    // Width 5 gives 15 + 3 = 18, cut to 16; width 4 gives 12 + 3 = 15, cut to 12.
    const std::ptrdiff_t stride = (3 * static_cast<std::ptrdiff_t>(width) + 3) & ~std::ptrdiff_t{3};
    try {
        m_bits.assign(static_cast<std::size_t>(stride * height), 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    platform::gl::BitmapBits bits;
    // The device context draws into this memory, so m_bits must not be resized while m_memoryDc
    // lives; ReleaseBitmapSurface drops them in that order.
    bits.bits = m_bits.data();
    bits.width = width;
    bits.height = height;
    bits.stride = stride;
    bits.bottomUp = true;
    bits.layout = platform::gl::BitmapBits::Layout::kBgr24;
    m_memoryDc = platform::gl::DeviceContext::forBitmap(bits);
    if (!m_memoryDc)
        return 0;
    SetDc(m_memoryDc.get());
    m_stride = stride;
    m_width = width;
    m_height = height;
    return 1;
}

void CRenderTargetWindow::ReleaseBitmapSurface() {
    // The base class is made to let go of the device context before it is destroyed, but only if
    // it still holds this one.
    if (m_memoryDc && m_dc == m_memoryDc.get()) {
        if (m_targetContext.HasContext())
            EndRender();
        SetDc(nullptr);
    }
    m_memoryDc.reset();
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_stride = 0;
    m_width = m_height = 0;
}

bool CRenderTargetWindow::isRendering() const {
    return m_targetContext.HasContext() != 0;
}

GlBool CRenderTargetWindow::BeginRender() {
    if (m_memoryDc)
        return m_targetContext.MakeCurrent(&m_library, m_memoryDc.get(), m_mode);
    // A window device context already held refuses a second start; EndRender has to release it
    // first, also after a failed MakeCurrent.
    if (m_windowDc)
        return 0;
    m_windowDc = m_window.getDc();
    if (!m_windowDc)
        return 0;
    // The window is never shown: its framebuffer object is there hidden or not.
    if (!m_targetContext.MakeCurrent(&m_library, m_windowDc.get(), m_mode))
        return 0;
    m_library.glDrawBuffer(GL_BACK);
    return 1;
}

GlBool CRenderTargetWindow::EndRender() {
    if (m_targetContext.HasContext()) {
        // A context is made not current before it is deleted. With nothing to end, the call still
        // returns 1, so repeating it does no harm.
        m_library.wglMakeCurrent(nullptr, nullptr);
        m_targetContext.Delete(&m_library);
    }
    m_windowDc.reset();
    return 1;
}

GlBool CRenderTargetWindow::ReadBack(CImageContainer* result, int stack, int plane) {
    return HasBitmap() ? ReadBackFromBitmap(result, stack, plane)
                       : ReadBackFromWindow(result, stack, plane);
}

void ResetPixelTransfer(const CGlLibrary& gl) {
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With OpenGL's default pack alignment of 4, a row of 5 pixels would take 16 bytes instead of
    // 15 and overrun the tightly sized read-back buffer.
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLenum store : {GL_UNPACK_SWAP_BYTES, GL_PACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST,
                         GL_PACK_LSB_FIRST, GL_UNPACK_ROW_LENGTH, GL_PACK_ROW_LENGTH})
        gl.glPixelStorei(store, 0);
    gl.glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    gl.glPixelTransferi(GL_MAP_STENCIL, GL_FALSE);
    gl.glPixelTransferi(GL_INDEX_SHIFT, 0);
    gl.glPixelTransferi(GL_INDEX_OFFSET, 0);
    for (GLenum scale :
         {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE, GL_DEPTH_SCALE})
        gl.glPixelTransferf(scale, 1.0f);
    for (GLenum bias : {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS, GL_DEPTH_BIAS})
        gl.glPixelTransferf(bias, 0.0f);
}

namespace {

// The size of a result plane.
bool resultSize(CImageContainer* result, int& width, int& height) {
    if (result == nullptr)
        return false;
    const ImageDimensions d = result->GetDimensions();
    width = static_cast<int>(d.samples);
    height = static_cast<int>(d.lines);
    return width > 0 && height > 0;
}
} // namespace

GlBool CRenderTargetWindow::ReadBackFromWindow(CImageContainer* result, int stack, int plane) {
    int w = 0, h = 0;
    if (!resultSize(result, w, h))
        return 0;
    CDefaultByteArray buffer(0);
    if (!buffer.SetSize(w * h * 3))
        return 0;
    (void)m_library.glGetError();
    ResetPixelTransfer(m_library);
    m_library.glReadBuffer(GL_BACK);
    m_library.glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, buffer.GetData());
    m_lastRowBytes = 3 * static_cast<std::ptrdiff_t>(w);
    CPlaneLineAccess access(result);
    for (int i = 0; i < h; ++i) {
        const std::uint8_t* row = buffer.GetData() + static_cast<std::ptrdiff_t>(i) * w * 3;
        for (int j = 0; j < 3; ++j) {
            auto* line = reinterpret_cast<std::uint8_t*>(
                access.GetLinePointer(j, stack, plane, h - 1 - i, true));
            // A missing line skips the remaining channels of this row; the other rows are still
            // tried and the result stays 1.
            if (line == nullptr)
                break;
            for (int k = 0; k < w; ++k)
                line[k] = row[3 * k + j];
        }
    }
    return 1;
}

GlBool CRenderTargetWindow::ReadBackFromBitmap(CImageContainer* result, int stack, int plane) {
    int w = 0, h = 0;
    // The picture must match the bitmap exactly, since w and h also bound the walk through m_bits.
    if (m_bits.empty() || !resultSize(result, w, h) || w != m_width || h != m_height)
        return 0;
    // The bits hold the drawing once the context has flushed it.
    if (isRendering() && platform::gl::CurrentDeviceContext() == m_memoryDc.get())
        m_library.glFinish();
    CPlaneLineAccess access(result);
    for (int i = 0; i < h; ++i) {
        const std::uint8_t* row = m_bits.data() + i * m_stride;
        for (int j = 0; j < 3; ++j) {
            auto* line = reinterpret_cast<std::uint8_t*>(
                access.GetLinePointer(j, stack, plane, h - 1 - i, true));
            if (line == nullptr)
                break;
            // Bytes lie blue first: for pixel 0, channel 0 (red) reads byte 2 and channel 2 (blue)
            // reads byte 0.
            for (int k = 0; k < w; ++k)
                line[k] = row[3 * k + 2 - j];
        }
    }
    return 1;
}

} // namespace ostra
