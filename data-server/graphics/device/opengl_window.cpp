// COpenGlWindow: creation and re-creation by render mode, placement, painting through the owner,
// mouse forwarding and the context operations.
#include <data-server/graphics/device/opengl_window.h>

#include <data-server/graphics/device/render_mode.h>

#include <platform/gl/device_context.h>
#include <platform/gl/rendering_context.h>

#include <QObject>
#include <QWidget>

namespace ostra {

// The library goes last, because releasing the context in Destroy still calls through its entry
// points.
COpenGlWindow::~COpenGlWindow() {
    COpenGlWindow::Destroy();
    m_library.Unload();
}

GlBool COpenGlWindow::Create(QWidget* parent, int childId) {
    m_parent = parent;
    m_window = platform::gl::Window::create(parent, childId, this);
    return m_window.isWindow() ? 1 : 0;
}

// Destroy empties m_window, so a window re-created for another render mode also gets a freshly
// loaded library. A result of -1 leaves m_window unset.
int COpenGlWindow::OnCreate(const platform::gl::Window& window) {
    if (!m_window.isWindow()) {
        m_library.Unload();
        // The binding is of no use where the platform makes no context.
        if (!platform::gl::ContextsAvailable() || !m_library.Load())
            return -1;
    }
    m_window = window;
    return 0;
}

GlBool COpenGlWindow::Destroy() {
    if (!m_window.isWindow()) {
        m_window = {};
        return 0;
    }
    // The context and device context are given back while the window still exists.
    ReleaseContext();
    // The member is emptied before the window is destroyed, so an OnDestroy arriving during
    // destroy() finds no window and does not release a second time.
    platform::gl::Window window = m_window;
    m_window = {};
    window.destroy();
    return 1;
}

GlBool COpenGlWindow::OnDestroy() {
    if (!m_window.isWindow())
        return 0;
    ReleaseContext();
    return 1;
}

void COpenGlWindow::OnSize(int, int) {}

// The window draws nothing itself. The parent widget must implement IOpenGlWindowOwner; with
// another parent, or none, the paint is skipped. The item lives on the stack, so its address is
// valid only during the call.
void COpenGlWindow::OnPaint(QPainter& painter, const QRect& client) {
    if (IsOffscreen())
        return;
    auto* owner = dynamic_cast<IOpenGlWindowOwner*>(static_cast<QObject*>(m_window.parent()));
    if (owner == nullptr)
        return;
    OpenGlDrawItem item;
    item.controlId = m_window.id();
    item.window = this;
    item.painter = &painter;
    item.rect = client;
    owner->OnDrawItem(item.controlId, item);
}

GlBool COpenGlWindow::OnMouseMessage(const platform::gl::MouseMessage& message) {
    // Forwarded, the message is the parent's (and, when it ignores it, goes on to its parents
    // from there): taken here, so that Qt does not hand the window's own event to the parent a
    // second time.
    if (!m_window.sendMouseToParent(message))
        return m_window.parent() != nullptr ? 1 : 0;
    return 1;
}

// m_visible records what was last asked for, and SetPlacement compares against it to skip needless
// show calls.
void COpenGlWindow::Show(GlBool show) {
    if (!m_window.isWindow())
        return;
    m_visible = show ? 1 : 0;
    m_window.show(show != 0);
}

GlBool COpenGlWindow::PrepareResize() {
    return 1;
}

// An empty rectangle counts as hidden: a width of 0 with show set gives effective 0. PrepareResize
// comes before the move, so that a derived class can quiet its drawing; if it refuses, neither
// position nor visibility changes.
GlBool COpenGlWindow::SetPlacement(const QRect& rect, GlBool show) {
    const GlBool effective = rect.isEmpty() ? 0 : (show ? 1 : 0);
    if (!m_window.isWindow())
        return 0;
    if (m_window.rectInParent() != rect) {
        if (!PrepareResize())
            return 0;
        m_window.move(rect, effective != 0);
    }
    if (effective != m_visible) {
        m_visible = effective;
        m_window.show(effective != 0);
    }
    return 1;
}

GlBool COpenGlWindow::SetRenderMode(int mode) {
    if (mode == m_mode)
        return 1;
    if (m_window.isWindow()) {
        QWidget* parent = m_window.parent();
        const int id = m_window.id();
        const GlBool visible = m_visible;
        const QRect rect = m_window.rectInParent();
        // Parent, id, visibility and place are read beforehand, because Destroy empties m_window.
        // The mode changes only afterwards, since releasing the old context still passes m_mode to
        // MakeCurrent. If Create then fails, the new mode stays without a window.
        Destroy();
        m_mode = mode;
        if (!Create(parent, id))
            return 0;
        if (!PrepareResize())
            return 0;
        // Moved while hidden and shown afterwards, so that it does not appear in the wrong place
        // first.
        m_window.move(rect, false);
        m_visible = visible;
        m_window.show(visible != 0);
        return 1;
    }
    m_mode = mode;
    return 1;
}

void COpenGlWindow::Invalidate() {
    m_window.invalidate();
}

void COpenGlWindow::GetClientRect(QRect& rect) const {
    rect = m_window.clientRect();
}

void COpenGlWindow::GetWindowRect(QRect& rect) const {
    rect = m_window.screenRect();
}

GlBool COpenGlWindow::IsVisible() const {
    return m_window.isVisible() ? 1 : 0;
}

// m_takenDc owns the device context and m_dc is the plain pointer the other methods test and pass
// on. A failed attempt leaves m_dc null, so the next call tries again.
bool COpenGlWindow::ensureOwnDc() {
    if (m_dc != nullptr)
        return true;
    m_takenDc = m_window.getDc();
    m_dc = m_takenDc.get();
    return m_dc != nullptr;
}

void COpenGlWindow::releaseOwnDc() {
    m_dc = nullptr;
    m_takenDc.reset();
}

GlBool COpenGlWindow::MakeCurrent() {
    if (!ensureOwnDc())
        return 0;
    return m_context.MakeCurrent(&m_library, m_dc, m_mode);
}

// A null m_dc means MakeCurrent has not yet obtained a device context, and the result is 0.
GlBool COpenGlWindow::DoneCurrent() {
    return m_dc != nullptr ? m_context.DoneCurrent(&m_library) : 0;
}

GlBool COpenGlWindow::DeleteContext() {
    return m_dc != nullptr ? m_context.Delete(&m_library) : 0;
}

// Uses this class's own MakeCurrent and DoneCurrent, so that an override cannot redirect the
// release to another context. The device context is given up last, as the steps before it need it.
void COpenGlWindow::ReleaseContext() {
    if (m_dc == nullptr)
        return;
    if (m_context.HasContext()) {
        // The hook and the release run even when making current fails.
        COpenGlWindow::MakeCurrent();
        OnReleaseContext();
        COpenGlWindow::DoneCurrent();
        m_context.Delete(&m_library);
    }
    releaseOwnDc();
}

// Offscreen there is nothing to swap, which counts as success; a missing device context does not.
// Otherwise the swap happens only in a double-buffered mode with the back buffer selected for
// drawing.
GlBool COpenGlWindow::SwapBuffers() {
    if (IsOffscreen())
        return 1;
    if (m_dc == nullptr)
        return 0;
    if (RenderMode::IsDoubleBuffered(m_mode)) {
        GLint drawBuffer = 0;
        m_library.glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        if (drawBuffer == GL_BACK)
            m_library.SwapBuffers(m_dc);
    }
    return 1;
}

} // namespace ostra
