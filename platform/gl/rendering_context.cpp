// RenderingContext: Qt OpenGL contexts on offscreen surfaces, drawing into framebuffer objects
// that stand in for a window's or a bitmap's default framebuffer.
#include <platform/gl/rendering_context.h>

#include <platform/gl/device_context.h>
#include <platform/gl/window_surface.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <GL/gl.h>
#include <GL/glext.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::gl {

namespace {

// The calls the platform makes itself, resolved through the context.
struct Calls {
    // The pointers stay null until resolveAll() runs. MakeRenderingContextCurrent() takes a null
    // readPixels as the sign that this context's entries have not been looked up yet.
    void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
    void (*viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*scissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*pixelStorei)(GLenum, GLint) = nullptr;
    void (*pixelTransferf)(GLenum, GLfloat) = nullptr;
    void (*pixelTransferi)(GLenum, GLint) = nullptr;
    void (*pushAttrib)(GLbitfield) = nullptr;
    void (*popAttrib)() = nullptr;
    void (*pushClientAttrib)(GLbitfield) = nullptr;
    void (*popClientAttrib)() = nullptr;
    void (*drawBuffer)(GLenum) = nullptr;
    void (*readBuffer)(GLenum) = nullptr;
    void (*genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*bindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*genRenderbuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
    void (*bindRenderbuffer)(GLenum, GLuint) = nullptr;
    void (*renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;
    void (*framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
    GLenum (*checkFramebufferStatus)(GLenum) = nullptr;

    template <class F>
    bool resolve(QOpenGLContext& context, F& entry, const char* name) {
        entry = reinterpret_cast<F>(context.getProcAddress(name));
        return entry != nullptr;
    }
    // Joined with & and not &&, so each lookup runs even after one has failed.
    bool resolveAll(QOpenGLContext& c) {
        return resolve(c, readPixels, "glReadPixels") & resolve(c, viewport, "glViewport") &
               resolve(c, scissor, "glScissor") & resolve(c, pixelStorei, "glPixelStorei") &
               resolve(c, pixelTransferf, "glPixelTransferf") &
               resolve(c, pixelTransferi, "glPixelTransferi") &
               resolve(c, pushAttrib, "glPushAttrib") & resolve(c, popAttrib, "glPopAttrib") &
               resolve(c, pushClientAttrib, "glPushClientAttrib") &
               resolve(c, popClientAttrib, "glPopClientAttrib") &
               resolve(c, drawBuffer, "glDrawBuffer") & resolve(c, readBuffer, "glReadBuffer") &
               resolve(c, genFramebuffers, "glGenFramebuffers") &
               resolve(c, deleteFramebuffers, "glDeleteFramebuffers") &
               resolve(c, bindFramebuffer, "glBindFramebuffer") &
               resolve(c, genRenderbuffers, "glGenRenderbuffers") &
               resolve(c, deleteRenderbuffers, "glDeleteRenderbuffers") &
               resolve(c, bindRenderbuffer, "glBindRenderbuffer") &
               resolve(c, renderbufferStorage, "glRenderbufferStorage") &
               resolve(c, framebufferRenderbuffer, "glFramebufferRenderbuffer") &
               resolve(c, checkFramebufferStatus, "glCheckFramebufferStatus");
    }
};

// Shared by the probe and by the real contexts, for surface and context alike, so what the probe
// finds applies to the contexts made later and each surface suits its context.
QSurfaceFormat contextFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::NoProfile); // the compatibility profile: OpenGL 1.1 calls
    format.setVersion(2, 0);
    return format;
}

// Matches part of the name, case-sensitively, since renderer strings usually carry more text, as
// in "llvmpipe (LLVM ...)". An empty name counts as hardware.
bool isSoftwareRenderer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(name) != std::string::npos)
            return true;
    return false;
}

// Needs a current context. A missing entry or a null answer becomes an empty string, because a
// std::string must not be built from a null pointer.
std::string text(QOpenGLContext& context, GLenum name) {
    auto getString =
        reinterpret_cast<const GLubyte* (*)(GLenum)>(context.getProcAddress("glGetString"));
    const GLubyte* value = getString ? getString(name) : nullptr;
    return value ? reinterpret_cast<const char*>(value) : "";
}

// Makes a throwaway context once to learn what the renderer offers. Each early return hands back
// what has been gathered so far, without reaching the line that sets the availability.
RendererInfo probe() {
    RendererInfo info;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return info;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
        platform.isEmpty())
        return info;
    // A context is current on one thread at a time, on whichever thread makes it current, as a
    // window system's context is; Qt's own check ties it to the thread that made it.
    QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
    QOffscreenSurface surface;
    surface.setFormat(contextFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(contextFormat());
    // The order matters: a context can only be made current after it was created, and on a valid
    // surface.
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return info;
    info.vendor = text(context, GL_VENDOR);
    info.renderer = text(context, GL_RENDERER);
    info.version = text(context, GL_VERSION);
    info.software = isSoftwareRenderer(info.renderer);
    // The spaces added at both ends make this a whole-word search that also finds the first and
    // last extension. A longer name that merely starts with this one does not match.
    info.packInvert = (" " + text(context, GL_EXTENSIONS) + " ").find(" GL_MESA_pack_invert ") !=
                      std::string::npos;
    // The Mesa renderer query (GLX_RENDERER_VIDEO_MEMORY_MESA), where the X platform offers it.
    if (platform == QLatin1String("xcb")) {
        auto query = reinterpret_cast<int (*)(int, unsigned*)>(
            context.getProcAddress("glXQueryCurrentRendererIntegerMESA"));
        unsigned megabytes = 0;
        // The query reports success by a nonzero result. A failure or a zero amount leaves the
        // memory size at its initial value.
        if (query != nullptr && query(0x8187, &megabytes) != 0 && megabytes > 0)
            info.videoMemoryMiB = megabytes;
    }
    Calls calls;
    // Looked up while the context is still current. The platform counts as available only when
    // each entry in Calls was found.
    info.available = calls.resolveAll(context);
    context.doneCurrent();
    return info;
}

// These two are set together and cleared together. They describe the calling thread, while the
// context's own dc and owner record the same state from its side.
thread_local RenderingContext* t_context = nullptr;
thread_local DeviceContext* t_dc = nullptr;

bool isFront(GLenum mode) {
    return mode == GL_FRONT || mode == GL_FRONT_LEFT || mode == GL_FRONT_RIGHT;
}
bool isBack(GLenum mode) {
    return mode == GL_BACK || mode == GL_BACK_LEFT || mode == GL_BACK_RIGHT;
}
// GL_FRONT_AND_BACK, GL_LEFT and GL_RIGHT are neither isFront() nor isBack(), so bufferOf() maps
// them to the back buffer of a double-buffered context and to the front one otherwise.
bool isColourBuffer(GLenum mode) {
    return isFront(mode) || isBack(mode) || mode == GL_FRONT_AND_BACK || mode == GL_LEFT ||
           mode == GL_RIGHT;
}

} // namespace

// GL_MESA_pack_invert's pixel-store name.
constexpr GLenum kPackInvert = 0x8758;

// A Qt context with its own framebuffer objects in place of a window's buffers. Client drawing
// lands in them, and publish() copies a finished buffer to the device context. The GL members may
// be used only while the context is current on the calling thread; owner is atomic because other
// threads test it.
class RenderingContext {
public:
    // The front index is the higher one on purpose: ensureBuffers() fills the arrays upwards, so a
    // nonzero front framebuffer means that all the buffers were made.
    static constexpr int kBack = 0;
    static constexpr int kFront = 1;

    // Declared before the context, so it is destroyed after it.
    QOffscreenSurface surface;
    QOpenGLContext context;
    Calls gl;
    int pixelFormat = 0;
    bool doubleBuffered = false;
    std::atomic<std::thread::id> owner{}; // the thread it is current on, none when not current
    DeviceContext* dc = nullptr;          // while current, read on the owner thread only
    // The device context the viewport was last set for. It is only compared, never followed.
    const DeviceContext* viewportDc = nullptr;
    QSize size;
    GLuint framebuffer[2] = {0, 0};
    GLuint colour[2] = {0, 0};
    GLuint depth = 0;
    // The two modes keep the names the client chose, such as GL_BACK, and not the attachment
    // really bound, so that QueryBufferInteger() can report them.
    GLenum drawBuffer = GL_FRONT;
    GLenum readBuffer = GL_FRONT;
    // Holds bitmap pictures only; kept between reads so that its memory is reused.
    std::vector<std::uint8_t> readBack;

    // The buffer a draw or read mode selects; the front one for anything but the back.
    int bufferOf(GLenum mode) const { return doubleBuffered && !isFront(mode) ? kBack : kFront; }

    // The context must be current. OpenGL ignores the name 0 when deleting, so this also works
    // when none or only some of the buffers exist. The size becomes invalid and matches no real
    // size afterwards.
    void deleteBuffers() {
        gl.deleteFramebuffers(2, framebuffer);
        gl.deleteRenderbuffers(2, colour);
        gl.deleteRenderbuffers(1, &depth);
        framebuffer[0] = framebuffer[1] = colour[0] = colour[1] = depth = 0;
        size = QSize();
    }

    // Keeps the buffers while the size is unchanged and otherwise makes new ones, whose contents
    // start undefined. It is called only when a context is made current, so a resized window gets
    // new buffers at the next such call. A size with a zero side gives an incomplete framebuffer
    // and so false.
    bool ensureBuffers(QSize wanted) {
        if (wanted == size && framebuffer[kFront] != 0)
            return true;
        deleteBuffers();
        gl.genRenderbuffers(1, &depth);
        gl.bindRenderbuffer(GL_RENDERBUFFER, depth);
        // One depth buffer serves both framebuffers. The storage has stencil bits too, but it is
        // attached below as depth only, in line with formats that report no stencil.
        gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, wanted.width(),
                               wanted.height());
        // A double-buffered context runs the loop for 0 and 1, a single-buffered one for 1 alone,
        // leaving its back names at 0.
        const int first = doubleBuffered ? kBack : kFront;
        for (int i = first; i <= kFront; ++i) {
            gl.genRenderbuffers(1, &colour[i]);
            gl.bindRenderbuffer(GL_RENDERBUFFER, colour[i]);
            gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, wanted.width(), wanted.height());
            gl.genFramebuffers(1, &framebuffer[i]);
            gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer[i]);
            gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       colour[i]);
            gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                // Drops the buffers of earlier rounds too, so a failure never leaves a half-made
                // set behind.
                deleteBuffers();
                return false;
            }
        }
        gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
        size = wanted;
        return true;
    }

    // Draw and read are bound separately, as the client may draw to the back buffer while reading
    // the front. It must follow ensureBuffers(), which leaves the last framebuffer it made bound
    // to both.
    void bindSelected() {
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer[bufferOf(drawBuffer)]);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer[bufferOf(readBuffer)]);
    }

    // Reads buffer `which` raw (no pixel transfer, tight rows) and hands it to the device
    // context.
    void publish(int which) {
        if (dc == nullptr || framebuffer[which] == 0)
            return;
        const int w = size.width(), h = size.height();
        // The client's pixel settings are saved and then neutralised. Otherwise its scales, biases
        // or row length would alter the picture, and the values set here would leak into its own
        // later reads.
        gl.pushAttrib(GL_PIXEL_MODE_BIT);
        gl.pushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        // Pixels take 4 bytes, so this alignment adds no padding: a row 3 pixels wide takes
        // exactly 12 bytes.
        gl.pixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.pixelStorei(GL_PACK_ROW_LENGTH, 0);
        gl.pixelStorei(GL_PACK_SKIP_ROWS, 0);
        gl.pixelStorei(GL_PACK_SKIP_PIXELS, 0);
        gl.pixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
        gl.pixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
        gl.pixelTransferi(GL_MAP_COLOR, GL_FALSE);
        for (GLenum scale : {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE})
            gl.pixelTransferf(scale, 1.0f);
        for (GLenum bias : {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS})
            gl.pixelTransferf(bias, 0.0f);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer[which]);
        WindowSurface* window = dc->window();
        QImage picture;
        // A window's picture is top row first; where the renderer cannot read it so, it is
        // turned after the read.
        const bool inverted = window != nullptr && Renderer().packInvert;
        if (window != nullptr) {
            // Straight into the picture the window shows next.
            picture = window->spare(size);
            if (inverted)
                gl.pixelStorei(kPackInvert, GL_TRUE);
            // BGRA bytes match the layout the pixel formats describe, with blue lowest.
            gl.readPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, picture.bits());
            if (inverted)
                gl.pixelStorei(kPackInvert, GL_FALSE);
        } else {
            // Widened before multiplying: 40000 by 20000 pixels at 4 bytes is 3,200,000,000, more
            // than a 32-bit int holds. Bitmap rows stay bottom first, as OpenGL delivers them.
            readBack.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            gl.readPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, readBack.data());
        }
        // Comes before popAttrib(), because the pixel-mode group includes the read-buffer
        // selection, which has to be restored on the client's framebuffer and not on the one just
        // read.
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer[bufferOf(readBuffer)]);
        gl.popClientAttrib();
        gl.popAttrib();
        if (window != nullptr) {
            if (!inverted)
                picture.mirror(false, true);
            window->present(std::move(picture));
        } else {
            dc->publish(readBack.data(), w, h);
        }
    }
};

// The first call probes and others wait for it; the result then holds for the life of the process.
// The application object must exist by that first call, as an early, empty result would be kept as
// well.
const RendererInfo& Renderer() {
    static std::once_flag once;
    static RendererInfo info;
    std::call_once(once, [] { info = probe(); });
    return info;
}

bool ContextsAvailable() {
    return Renderer().available;
}

// Without usable contexts the list is empty, so ChooseFrom() answers 0 on it and
// CreateRenderingContext() refuses. The references stay valid until the program ends.
const std::vector<PixelFormatDescriptor>& PlatformPixelFormats() {
    static const std::vector<PixelFormatDescriptor> none;
    static const std::vector<PixelFormatDescriptor> formats = MakePixelFormats(Renderer().software);
    return ContextsAvailable() ? formats : none;
}

RenderingContext* CurrentRenderingContext() {
    return t_context;
}

DeviceContext* CurrentDeviceContext() {
    return t_dc;
}

namespace {
// Makes the calling thread's context not current; a bitmap gets the front buffer first, as its
// drawing is in its bits by the time the context lets it go.
void releaseCurrent(bool publishBitmap) {
    // The order is essential. Publishing needs the context current and its dc still set. The owner
    // is cleared only after doneCurrent(), since from that moment another thread may claim the
    // context, and nothing here touches it afterwards.
    RenderingContext* rc = t_context;
    if (rc == nullptr)
        return;
    if (publishBitmap && rc->dc != nullptr && rc->dc->isBitmap())
        rc->publish(RenderingContext::kFront);
    rc->context.doneCurrent();
    rc->dc = nullptr;
    rc->owner.store(std::thread::id());
    t_context = nullptr;
    t_dc = nullptr;
}
} // namespace

// For a device context about to go: nothing is published into it any more. Only the calling
// thread's current pair is examined.
void ForgetDeviceContext(DeviceContext* dc) {
    if (dc != nullptr && t_dc == dc)
        releaseCurrent(false);
}

// The caller owns the result and ends it with DeleteRenderingContext(). Buffers and entry points
// are left to the first MakeRenderingContextCurrent(), which knows the size and has the context
// current.
RenderingContext* CreateRenderingContext(DeviceContext* dc) {
    if (dc == nullptr || !ContextsAvailable())
        return nullptr;
    const auto& formats = PlatformPixelFormats();
    const int number = dc->pixelFormat();
    if (number < 1 || number > static_cast<int>(formats.size()))
        return nullptr;
    auto rc = std::make_unique<RenderingContext>();
    rc->pixelFormat = number;
    rc->doubleBuffered =
        (formats[static_cast<std::size_t>(number - 1)].flags & kPfdDoubleBuffer) != 0;
    // Matches OpenGL's initial selection: the back buffer if there is one, else the front.
    rc->drawBuffer = rc->readBuffer = rc->doubleBuffered ? GL_BACK : GL_FRONT;
    rc->surface.setFormat(contextFormat());
    rc->surface.create();
    rc->context.setFormat(contextFormat());
    if (!rc->surface.isValid() || !rc->context.create())
        return nullptr;
    return rc.release();
}

// False means that nothing was freed: the handle is null, or the context is in use on another
// thread. A context current on this thread is released first, without publishing its bitmap.
bool DeleteRenderingContext(RenderingContext* rc) {
    if (rc == nullptr)
        return false;
    const std::thread::id owner = rc->owner.load();
    if (owner != std::thread::id() && owner != std::this_thread::get_id())
        return false; // current on another thread
    if (t_context == rc)
        releaseCurrent(false);
    else if (t_context == nullptr && rc->framebuffer[RenderingContext::kFront] != 0 &&
             rc->context.makeCurrent(&rc->surface)) {
        // Made current just long enough to delete the buffers, so owner and the thread's pair are
        // not touched. If another context is current here, this step is skipped and the buffers go
        // with their context.
        rc->deleteBuffers();
        rc->context.doneCurrent();
    }
    delete rc;
    return true;
}

// A null context releases the current one and succeeds even when there is none. A missing device
// context or a different pixel format is refused before anything changes, but a later failure
// leaves the thread without a current context.
bool MakeRenderingContextCurrent(DeviceContext* dc, RenderingContext* rc) {
    if (rc == nullptr) {
        releaseCurrent(true);
        return true;
    }
    if (dc == nullptr || dc->pixelFormat() != rc->pixelFormat)
        return false;
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id none;
    if (t_context != rc) {
        releaseCurrent(true);
        // Claims the context in one atomic step, so when two threads try at once only one gets it.
        if (!rc->owner.compare_exchange_strong(none, self))
            return false; // current on another thread
        if (!rc->context.makeCurrent(&rc->surface)) {
            rc->owner.store(std::thread::id());
            return false;
        }
        // Entry points are looked up the first time only. On failure the steps above are undone in
        // reverse, so the claim on the context is given up last.
        if (rc->gl.readPixels == nullptr && !rc->gl.resolveAll(rc->context)) {
            rc->context.doneCurrent();
            rc->owner.store(std::thread::id());
            return false;
        }
        t_context = rc;
    } else if (t_dc != dc && t_dc != nullptr && t_dc->isBitmap()) {
        // The same context is moving away from a bitmap. Its drawing must reach the old bitmap
        // now, while rc->dc still points there.
        rc->publish(RenderingContext::kFront);
    }
    t_dc = dc;
    rc->dc = dc;
    if (!rc->ensureBuffers(dc->size())) {
        releaseCurrent(false);
        return false;
    }
    rc->bindSelected();
    // Set only when the device context differs from the last one, so a viewport chosen by the
    // client survives a release and a new make-current. It also survives a resize: one of 640 by
    // 480 stays so when the window has grown to 800 by 600.
    if (rc->viewportDc != dc) {
        // As a window system does the first time a context is current on a surface.
        rc->gl.viewport(0, 0, rc->size.width(), rc->size.height());
        rc->gl.scissor(0, 0, rc->size.width(), rc->size.height());
        rc->viewportDc = dc;
    }
    return true;
}

void* RenderingProcAddress(const char* name) {
    if (t_context == nullptr || name == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(t_context->context.getProcAddress(name));
}

// Works only on the device context current on this thread. The back buffer is copied out and not
// exchanged, so its picture is still there for the next frame. A single-buffered context publishes
// its front buffer instead.
bool SwapDeviceBuffers(DeviceContext* dc) {
    RenderingContext* rc = t_context;
    if (rc == nullptr || dc == nullptr || t_dc != dc)
        return false;
    rc->publish(rc->doubleBuffered ? RenderingContext::kBack : RenderingContext::kFront);
    return true;
}

// False means only that no context is current; a mode that is ignored still returns true.
bool SelectDrawBuffer(std::uint32_t mode) {
    RenderingContext* rc = t_context;
    if (rc == nullptr)
        return false;
    if (mode == GL_NONE) {
        rc->gl.drawBuffer(GL_NONE);
        rc->drawBuffer = GL_NONE;
        return true;
    }
    // The back buffer of a single-buffered surface does not exist: the selection stays.
    if (!isColourBuffer(mode) || (isBack(mode) && !rc->doubleBuffered))
        return true;
    rc->drawBuffer = mode;
    rc->gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, rc->framebuffer[rc->bufferOf(mode)]);
    // A framebuffer object has attachments and no front or back, so the client's mode cannot be
    // passed on. This also lifts an earlier GL_NONE, which OpenGL stores per framebuffer.
    rc->gl.drawBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

// Unlike drawing, reading needs a single source, so GL_FRONT_AND_BACK is ignored here and the old
// selection stays.
bool SelectReadBuffer(std::uint32_t mode) {
    RenderingContext* rc = t_context;
    if (rc == nullptr)
        return false;
    if (!isColourBuffer(mode) || mode == GL_FRONT_AND_BACK || (isBack(mode) && !rc->doubleBuffered))
        return true;
    rc->readBuffer = mode;
    rc->gl.bindFramebuffer(GL_READ_FRAMEBUFFER, rc->framebuffer[rc->bufferOf(mode)]);
    rc->gl.readBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

// OpenGL itself would answer with the attachment, so the stored names are returned. For other
// names the result is false and the value is left untouched.
bool QueryBufferInteger(std::uint32_t name, std::int32_t* value) {
    RenderingContext* rc = t_context;
    if (rc == nullptr || value == nullptr)
        return false;
    switch (name) {
    case GL_DRAW_BUFFER:
        *value = static_cast<std::int32_t>(rc->drawBuffer);
        return true;
    case GL_READ_BUFFER:
        *value = static_cast<std::int32_t>(rc->readBuffer);
        return true;
    case GL_DOUBLEBUFFER:
        *value = rc->doubleBuffered ? 1 : 0;
        return true;
    default:
        return false;
    }
}

// Front-buffer drawing becomes visible at a flush, while back-buffer drawing waits for the swap.
// GL_NONE is tested separately because bufferOf() would map it to the front buffer of a
// single-buffered context.
void AfterFlush() {
    RenderingContext* rc = t_context;
    if (rc != nullptr && rc->drawBuffer != GL_NONE &&
        rc->bufferOf(rc->drawBuffer) == RenderingContext::kFront)
        rc->publish(RenderingContext::kFront);
}

} // namespace platform::gl
