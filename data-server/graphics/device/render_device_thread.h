// CRenderDeviceThread: a render thread (COpenGlRenderThread) that presents through the Direct3D
// facade instead of OpenGL when its window's render mode has the Direct3D bit (32): the window
// then sets up a CDirect3dContext instead of loading OpenGL, the OpenGL context operations
// succeed without doing anything, and a swap presents the back buffers. Modes 36 (software
// device), 53 (hardware without transform-and-lighting) and 37 (hardware with it) choose
// Direct3D; 4 and 5 OpenGL. The path is fixed at window creation: a change of the Direct3D bit
// goes through SetRenderMode, which makes the window anew.
#pragma once

#include <data-server/graphics/device/direct3d_context.h>
#include <data-server/graphics/device/opengl_render_thread.h>

#include <string>

namespace ostra {

class CRenderDeviceThread : public COpenGlRenderThread {
public:
    CRenderDeviceThread() = default;

    CDirect3dContext& GetDirect3dContext() { return m_direct3d; }
    // The description of the first display device's Direct3D device; empty in OpenGL mode.
    void GetDeviceDescription(std::string& text);

    GlBool CheckContext() override;
    // Called at the start of every context release of the window part.
    virtual void OnBeforeReleaseContext() {}

    int OnCreate(const platform::gl::Window& window) override;
    GlBool OnDestroy() override;
    void OnSize(int width, int height) override;
    void ReleaseContext() override;
    GlBool MakeCurrent() override;
    GlBool DoneCurrent() override;
    GlBool DeleteContext() override;
    GlBool SwapBuffers() override;

protected:
    ~CRenderDeviceThread() override = default;

private:
    CDirect3dContext m_direct3d;
};

} // namespace ostra
