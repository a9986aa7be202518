// RenderingContext: an OpenGL rendering context of this platform, made current on one thread at a
// time against a device context, as a window system's context is.
//
// Underneath it is a Qt OpenGL context on an offscreen surface of its own. It draws into
// framebuffer objects of the device context's size, which stand in for the default framebuffer:
// a back buffer (double-buffered formats) and a front buffer, sharing one 24-bit depth buffer.
// The draw and read buffer the caller selects (GL_BACK, GL_FRONT) pick one of them; the binding's
// wrappers of glDrawBuffer, glReadBuffer, glGetIntegerv(GL_DRAW_BUFFER / GL_READ_BUFFER), glFlush
// and glFinish go through DrawBuffer ... Finish below for that. A swap (double-buffered) or a
// flush of the front buffer (single-buffered, bitmaps) publishes the picture to the device
// context: into the window's shown picture or the bitmap's bits.
//
// Where the platform gives no context (the offscreen and minimal platforms, no application,
// no OpenGL), ContextsAvailable is false, no pixel format is described and CreateContext fails.
#pragma once

#include <platform/gl/pixel_format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::gl {

class DeviceContext;

// What the platform's OpenGL is, probed once with a context of its own.
struct RendererInfo {
    bool available = false;
    bool software = false; // a software rasteriser (llvmpipe, softpipe, swrast)
    std::string vendor, renderer, version;
    // The renderer's own answer, where it gives one.
    std::optional<std::uint32_t> videoMemoryMiB;
    // Reads pixels top row first (GL_MESA_pack_invert), so a read back needs no turning.
    bool packInvert = false;
};
const RendererInfo& Renderer();
bool ContextsAvailable();

// The formats that describe this platform's surfaces (empty without contexts).
const std::vector<PixelFormatDescriptor>& PlatformPixelFormats();

class RenderingContext;

// The context and device context current on the calling thread, or null.
RenderingContext* CurrentRenderingContext();
DeviceContext* CurrentDeviceContext();

// The calling thread's context makes no other thread's use of it impossible: a device context
// being destroyed is forgotten by a context current with it on this thread.
void ForgetDeviceContext(DeviceContext* dc);

// The entry points in the shape the binding binds them (see wgl.h).
RenderingContext* CreateRenderingContext(DeviceContext* dc);
bool DeleteRenderingContext(RenderingContext* context);
bool MakeRenderingContextCurrent(DeviceContext* dc, RenderingContext* context);
void* RenderingProcAddress(const char* name);
bool SwapDeviceBuffers(DeviceContext* dc);

// The default framebuffer of the context current on the calling thread; false from the first
// three when no context of this platform is current there, so that the binding calls the
// library's own entry point.
bool SelectDrawBuffer(std::uint32_t mode);
bool SelectReadBuffer(std::uint32_t mode);
bool QueryBufferInteger(std::uint32_t name, std::int32_t* value);
// After the library's glFlush or glFinish: publishes the front buffer when it is drawn into.
void AfterFlush();

} // namespace platform::gl
