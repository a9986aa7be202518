// Pictures nobody sees, for the surface tests under an X server with Mesa: a hidden window drawn
// into through the OpenGL binding with a context of its own, or through the Direct3D facade on
// this system's devices; either gives back the picture it presented, top row first.
#pragma once

#include <data-server/graphics/device/direct3d_context.h>
#include <data-server/graphics/device/gl_library.h>

#include <platform/gl/device_context.h>
#include <platform/gl/gl_window.h>
#include <platform/gl/pixel_format.h>
#include <platform/gl/window_surface.h>

#include <QImage>
#include <QRect>

#include <memory>

namespace ostra::testing {

struct QuietWindowEvents final : platform::gl::WindowEvents {
    int onCreateWindow(const platform::gl::Window&) override { return 0; }
    void onDestroyWindow() override {}
    void onSizeWindow(int, int) override {}
    void onPaintWindow(QPainter&, const QRect&) override {}
    bool onMouseWindow(const platform::gl::MouseMessage&) override { return false; }
};

class HiddenWindow {
public:
    HiddenWindow(int width, int height) {
        window = platform::gl::Window::create(nullptr, 1342, &m_events);
        window.move(QRect(0, 0, width, height), false);
    }
    ~HiddenWindow() { window.destroy(); }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    QImage Picture() const { return window.surface()->picture(); }

    platform::gl::Window window;

private:
    QuietWindowEvents m_events;
};

// OpenGL on a hidden window: the context current on the calling thread while the target lives.
class GlWindowTarget : public HiddenWindow {
public:
    GlWindowTarget(int width, int height) : HiddenWindow(width, height) {
        m_dc = window.getDc();
        platform::gl::PixelFormatDescriptor format;
        if (!m_dc || gl.Load() == 0 || gl.SetPixelFormat(m_dc.get(), 1, &format) == 0)
            return;
        m_context = gl.wglCreateContext(m_dc.get());
        m_ok = m_context != nullptr && gl.wglMakeCurrent(m_dc.get(), m_context) != 0;
    }
    ~GlWindowTarget() {
        if (m_context != nullptr) {
            gl.wglMakeCurrent(nullptr, nullptr);
            gl.wglDeleteContext(m_context);
        }
    }
    bool IsReady() const { return m_ok; }
    QImage Present() {
        gl.SwapBuffers(m_dc.get());
        return Picture();
    }

    CGlLibrary gl;

private:
    std::unique_ptr<platform::gl::DeviceContext> m_dc;
    HGLRC m_context = nullptr;
    bool m_ok = false;
};

// The Direct3D facade's software device on a hidden window.
class Direct3dWindowTarget : public HiddenWindow {
public:
    Direct3dWindowTarget(int width, int height) : HiddenWindow(width, height) {
        m_ok = d3d.Initialize(0, 0, 1, 1, window) != 0;
    }
    ~Direct3dWindowTarget() { d3d.ReleaseAll(); }
    bool IsReady() const { return m_ok; }
    QImage Present() {
        d3d.Present();
        return Picture();
    }

    CDirect3dContext d3d;

private:
    bool m_ok = false;
};

} // namespace ostra::testing
