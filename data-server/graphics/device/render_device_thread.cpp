// CRenderDeviceThread: the window and context operations switched on the Direct3D bit.
#include <data-server/graphics/device/render_device_thread.h>

#include <data-server/graphics/device/render_mode.h>

namespace ostra {

// Window and context operations branch on IsDirect3dMode(): one side works on the Direct3D facade,
// the other hands over to COpenGlRenderThread. Creation sets up the devices before the window is
// adopted, a swap presents, and destruction releases the devices after the base class has run.
// Context calls answer 1 in Direct3D mode, so callers keep one sequence for both.
void CRenderDeviceThread::GetDeviceDescription(std::string& text) {
    text.clear();
    if (IsDirect3dMode())
        m_direct3d.GetDeviceName(text, 0);
}

GlBool CRenderDeviceThread::CheckContext() {
    return IsDirect3dMode() ? 1 : COpenGlRenderThread::CheckContext();
}

int CRenderDeviceThread::OnCreate(const platform::gl::Window& window) {
    if (!IsDirect3dMode())
        return COpenGlRenderThread::OnCreate(window);
    if (!m_window.isWindow()) {
        const bool hardware = (m_mode & RenderMode::kAccelerated) != 0;
        // Mode 53 (32+16+4+1) gives hardware only and 37 (32+4+1) gives both; in 36 (32+4) bit 1
        // is missing, so bit 16 would not matter.
        const bool transformAndLight = hardware && (m_mode & RenderMode::kNoTransformAndLight) == 0;
        if (!m_direct3d.Initialize(hardware ? 1 : 0, transformAndLight ? 1 : 0,
                                   RenderMode::IsDoubleBuffered(m_mode) ? 1 : 0, 1, window))
            return -1;
    }
    // Stored only after Initialize succeeded, so a failed set-up leaves m_window as it was.
    m_window = window;
    return 0;
}

GlBool CRenderDeviceThread::OnDestroy() {
    const GlBool result = COpenGlRenderThread::OnDestroy();
    // The devices drew for the window that goes.
    if (IsDirect3dMode())
        m_direct3d.ReleaseAll();
    return result;
}

void CRenderDeviceThread::OnSize(int width, int height) {
    if (IsDirect3dMode())
        m_direct3d.Resize(&width, &height);
}

void CRenderDeviceThread::ReleaseContext() {
    OnBeforeReleaseContext();
    COpenGlRenderThread::ReleaseContext();
}

GlBool CRenderDeviceThread::MakeCurrent() {
    return IsDirect3dMode() ? 1 : COpenGlRenderThread::MakeCurrent();
}

GlBool CRenderDeviceThread::DoneCurrent() {
    return IsDirect3dMode() ? 1 : COpenGlRenderThread::DoneCurrent();
}

GlBool CRenderDeviceThread::DeleteContext() {
    return IsDirect3dMode() ? 1 : COpenGlRenderThread::DeleteContext();
}

GlBool CRenderDeviceThread::SwapBuffers() {
    return IsDirect3dMode() ? m_direct3d.Present() : COpenGlRenderThread::SwapBuffers();
}

} // namespace ostra
