// COpenGlWindow: the drawing surface of every OpenGL picture of the data server: a borderless
// child window ("OpenGlWindow", child id 1342 in the views) with its own OpenGL binding and the
// rendering context of its thread. Its parent places it, shows or hides it and chooses its render
// mode; a renderer makes the context current, draws, and swaps. A change of render mode re-creates
// the window, as a window's pixel format cannot change.
//
// The window shows the last picture presented to it (platform/gl/gl_window.h): the context draws
// into framebuffer objects of the window's size and a swap in a double-buffered mode, while
// GL_BACK is the draw buffer, hands the back buffer to the window, which repaints on its own
// thread. Each paint asks the owner to draw (IOpenGlWindowOwner, the parent) unless the window is
// off-screen; mouse messages reach the parent at the same place in its own coordinates. Mode 2
// draws into a bitmap handed in with SetDc (platform::gl::DeviceContext::forImage of a QImage).
//
// Where the platform gives no OpenGL context (the offscreen platform) Create fails; the callers
// report it with kOpenGlWindowFailed.
//
// States: no window --Create (binding loaded in OnCreate; hidden, zero size)--> placed and shown
// --first MakeCurrent--> context made and reused while the mode stays --SetRenderMode (another
// mode)--> destroyed and made anew (binding and context too) --Destroy--> context and device
// context released, no window. A window and its context belong to the thread that made the
// window; drawing from another thread uses a second context (COpenGlRenderThread).
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/graphics/device/gl_context.h>
#include <data-server/graphics/device/gl_library.h>

#include <platform/gl/device_context.h>
#include <platform/gl/gl_window.h>

#include <QRect>

#include <memory>

class QPainter;
class QWidget;

namespace ostra {

class COpenGlWindow;

// "Can not initialize the OpenGL rendering window.\nNo OpenGL driver installed?"
inline constexpr ErrorCodeWord kOpenGlWindowFailed = 0x1300806C;
// The child id the views give their OpenGL window.
inline constexpr int kOpenGlWindowChildId = 1342;

// What a window asks its parent to draw with (the owner-draw record of a static control).
struct OpenGlDrawItem {
    static constexpr int kOwnerDrawStatic = 5;
    int controlType = kOwnerDrawStatic;
    int controlId = 0;
    int itemId = 0;
    int action = 0;
    int state = 0;
    COpenGlWindow* window = nullptr;
    QPainter* painter = nullptr; // the window's paint, over the picture it shows
    QRect rect;                  // the window's client rectangle
    std::uintptr_t itemData = 0;
};

// Implemented by a parent widget that draws its OpenGL windows' pictures when they repaint.
class IOpenGlWindowOwner {
public:
    virtual void OnDrawItem(int controlId, const OpenGlDrawItem& item) = 0;

protected:
    ~IOpenGlWindowOwner() = default;
};

class COpenGlWindow : private platform::gl::WindowEvents {
public:
    COpenGlWindow() = default;
    virtual ~COpenGlWindow();
    COpenGlWindow(const COpenGlWindow&) = delete;
    COpenGlWindow& operator=(const COpenGlWindow&) = delete;

    // A hidden child of `parent` (a hidden top-level window without one) of zero size.
    GlBool Create(QWidget* parent, int childId);
    GlBool SetRenderMode(int mode);
    int GetRenderMode() const { return m_mode; }
    // The device context the next MakeCurrent draws on (a bitmap's, for mode 2); the caller keeps
    // it alive while the window uses it.
    void SetDc(HDC dc) { m_dc = dc; }
    HDC GetDc() const { return m_dc; }
    void Invalidate();
    void GetClientRect(QRect& rect) const;
    void GetWindowRect(QRect& rect) const; // on the screen
    GlBool IsVisible() const;
    const platform::gl::Window& GetHwnd() const { return m_window; }
    QWidget* GetParent() const { return m_parent; }
    CGlLibrary& GetLibrary() { return m_library; }
    const CGlContext& GetContext() const { return m_context; }
    void SetOffscreen(GlBool offscreen) { m_offscreen = offscreen; }

    virtual GlBool Destroy();
    virtual GlBool SetPlacement(const QRect& rect, GlBool show);
    virtual GlBool PrepareResize();
    virtual int OnCreate(const platform::gl::Window& window);
    virtual GlBool OnDestroy();
    virtual void OnSize(int width, int height);
    virtual void OnPaint(QPainter& painter, const QRect& client);
    virtual GlBool IsOffscreen() const { return m_offscreen; }
    virtual GlBool OnMouseMessage(const platform::gl::MouseMessage& message);
    virtual void Show(GlBool show);
    // Called with the context current just before it is deleted.
    virtual void OnReleaseContext() {}
    virtual void ReleaseContext();
    virtual GlBool MakeCurrent();
    virtual GlBool DoneCurrent();
    virtual GlBool DeleteContext();
    virtual GlBool SwapBuffers();

protected:
    // The window's own device context: the one handed in, or one taken from the window.
    bool ensureOwnDc();
    void releaseOwnDc();

    CGlLibrary m_library;
    QWidget* m_parent = nullptr;
    GlBool m_visible = 0;
    platform::gl::Window m_window;
    HDC m_dc = nullptr;
    std::unique_ptr<platform::gl::DeviceContext> m_takenDc; // m_dc when taken from the window
    CGlContext m_context;
    int m_mode = 0;
    GlBool m_offscreen = 0;

private:
    int onCreateWindow(const platform::gl::Window& window) override { return OnCreate(window); }
    void onDestroyWindow() override { OnDestroy(); }
    void onSizeWindow(int width, int height) override { OnSize(width, height); }
    void onPaintWindow(QPainter& painter, const QRect& client) override {
        OnPaint(painter, client);
    }
    bool onMouseWindow(const platform::gl::MouseMessage& message) override {
        return OnMouseMessage(message) != 0;
    }
};

} // namespace ostra
