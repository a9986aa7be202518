// CGlLibrary: the OpenGL binding every OpenGL user of the data server holds. The data server
// never links OpenGL at build time: Load opens the system's OpenGL and GLU libraries at run time
// and resolves the entry points into a table; one wrapper per entry point the renderers use
// calls through it, and does nothing (returning 0) while its entry is unbound, so that a renderer
// after a failed Load draws nothing instead of failing.
//
// Where the entries come from:
//   OpenGL 1.1   the 336 functions of gl_entry_points.def, from the OpenGL library, all mandatory
//   extensions   26 entries, through the current context's address lookup (LoadExtensions), each
//                only when the context lists its extension
//   GLU          the 44 functions of every GLU, mandatory, and the 7 of the GLU 1.2 tessellator,
//                which may be absent (null), from the GLU library
//   contexts     create, delete, current context and device context, address lookup, make
//                current, share lists: the platform's (platform/gl/wgl.h)
//   fonts        the platform's (it makes no font lists); two reserved entries stay null
//   swap, pixel formats   the platform's
// The libraries are found by the system's search order only (libGL.so.1, libGLU.so.1): the
// program folder is never searched, so that a library planted there cannot run in the data
// server. Tests may name other files. There is one implementation kind: the Mesa and the
// separately installed kind flags stay false.
//
// Invariant: after a successful Load every mandatory entry is non-null; after Unload or a failed
// Load every handle, flag and entry is null or zero.
// States: empty --Load--> bound --LoadExtensions (context current)--> bound with extensions;
// Load on a bound object drops the old binding first; Unload or a failed Load: empty.
// Not locked: Load and Unload run on the thread that owns the window; the wrappers run on
// whichever thread has a context current, and the table does not change while one exists.
#pragma once

#include <platform/base/shared_library.h>

#include <GL/gl.h>

#include <cstdint>
#include <string>

namespace platform::gl {
class DeviceContext;
class RenderingContext;
struct PixelFormatDescriptor;
} // namespace platform::gl

namespace ostra {

using HDC = platform::gl::DeviceContext*;
using HGLRC = platform::gl::RenderingContext*;
using GlBool = std::int32_t;

// The entry-point table, readable by the users: inner drawing loops fetch an entry once and call
// it directly while it is bound.
struct GlEntryPoints {
    enum GlEntry : int {
#define GL_ENTRY(name) k_##name,
#include <data-server/graphics/device/gl_entry_points.def>
#undef GL_ENTRY
        kGlEntryCount
    };
    enum GluEntry : int {
#define GLU_ENTRY(name) k_##name,
#define GLU_OPTIONAL_ENTRY(name) k_##name,
#include <data-server/graphics/device/gl_entry_points.def>
#undef GLU_ENTRY
#undef GLU_OPTIONAL_ENTRY
        kGluEntryCount
    };
    enum ExtensionEntry : int {
        kArrayElementEXT,
        kColorPointerEXT,
        kDrawArraysEXT,
        kEdgeFlagPointerEXT,
        kGetPointervEXT,
        kIndexPointerEXT,
        kNormalPointerEXT,
        kTexCoordPointerEXT,
        kVertexPointerEXT,
        kColorSubTableEXT,
        kColorTableEXT,
        kCopyColorTableEXT,
        kGetColorTableEXT,
        kGetColorTableParameterfvEXT,
        kGetColorTableParameterivEXT,
        kAddSwapHintRectWIN,
        kVertexArrayRangeNV,
        kFlushVertexArrayRangeNV,
        kFreeMemoryNV,
        kAllocateMemoryNV,
        kLockArrays,
        kUnlockArrays,
        kCullParameterdv,
        kCullParameterfv,
        kIndexFunc,
        kIndexMaterial,
        kExtensionEntryCount
    };

    void* gl[kGlEntryCount] = {};
    void* extensions[kExtensionEntryCount] = {};
    void* glu[kGluEntryCount] = {};

    HGLRC (*wglCreateContext)(HDC) = nullptr;
    GlBool (*wglDeleteContext)(HGLRC) = nullptr;
    HGLRC (*wglGetCurrentContext)() = nullptr;
    HDC (*wglGetCurrentDC)() = nullptr;
    void* (*wglGetProcAddress)(const char*) = nullptr;
    GlBool (*wglMakeCurrent)(HDC, HGLRC) = nullptr;
    GlBool (*wglShareLists)(HGLRC, HGLRC) = nullptr;

    GlBool (*useFontBitmaps)(HDC, std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
    GlBool (*useFontOutlines)(HDC, std::uint32_t, std::uint32_t, std::uint32_t, float, float, int,
                              void*) = nullptr;
    void* reservedFontEntries[2] = {};
    decltype(useFontBitmaps) wglUseFontBitmapsA = nullptr;
    decltype(useFontOutlines) wglUseFontOutlinesA = nullptr;

    GlBool (*swapBuffers)(HDC) = nullptr;
    int (*describePixelFormat)(HDC, int, std::uint32_t,
                               platform::gl::PixelFormatDescriptor*) = nullptr;
    int (*choosePixelFormat)(HDC, const platform::gl::PixelFormatDescriptor*) = nullptr;
    int (*getPixelFormat)(HDC) = nullptr;
    GlBool (*setPixelFormat)(HDC, int, const platform::gl::PixelFormatDescriptor*) = nullptr;

    // Entry `index` of the OpenGL group as a function of type F (null when unbound).
    template <class F>
    F Gl(GlEntry index) const {
        return reinterpret_cast<F>(gl[index]);
    }
};

class CGlLibrary {
public:
    static constexpr const char* kGlLibraryFile = "libGL.so.1";
    static constexpr const char* kGluLibraryFile = "libGLU.so.1";

    CGlLibrary() = default;
    ~CGlLibrary();
    CGlLibrary(const CGlLibrary&) = delete;
    CGlLibrary& operator=(const CGlLibrary&) = delete;

    // The library files the next Load opens (tests name their fakes).
    void SetLibraryFiles(std::string glFile, std::string gluFile);

    GlBool Load();
    int Unload();
    bool IsLoaded() const { return m_gl.isOpen(); }
    // Binds the extension group; valid only while a context is current on the calling thread.
    void LoadExtensions();
    // Whether the current context lists `name` as a whole word of its extension string.
    GlBool IsExtensionSupported(const char* name) const;
    // Video memory left for textures in bytes: the renderer's own answer where the platform
    // gives one, else registry section "3D" value "TextureMemory" (MiB, default 256), less 7 bytes
    // per pixel of the primary screen; 0 when not larger.
    static std::uint32_t EstimateTextureMemory();
    static std::uint32_t EstimateTextureMemory(std::uint64_t totalBytes,
                                               std::uint64_t screenPixels);

    const GlEntryPoints& Entries() const { return m_entries; }
    GlBool IsMesa() const { return m_mesa; }
    GlBool IsSeparateOpenGl() const { return m_separate; }

#define GL_WRAPPER(result, name, params, args) result name params const;
#define GL_WRAPPER_VOID(name, params, args) void name params const;
#include <data-server/graphics/device/gl_wrappers.def>
#undef GL_WRAPPER
#undef GL_WRAPPER_VOID
    void glDrawBuffer(GLenum mode) const;
    void glReadBuffer(GLenum mode) const;
    void glGetIntegerv(GLenum pname, GLint* params) const;
    void glFinish() const;

    void glColorTableEXT(GLenum target, GLenum internalFormat, GLsizei width, GLenum format,
                         GLenum type, const GLvoid* table) const;
    void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) const;

    HGLRC wglCreateContext(HDC dc) const;
    GlBool wglDeleteContext(HGLRC context) const;
    HDC wglGetCurrentDC() const;
    void* wglGetProcAddress(const char* name) const;
    GlBool wglMakeCurrent(HDC dc, HGLRC context) const;

    GlBool SwapBuffers(HDC dc) const;
    int DescribePixelFormat(HDC dc, int index, std::uint32_t bytes,
                            platform::gl::PixelFormatDescriptor* descriptor) const;
    int ChoosePixelFormat(HDC dc, const platform::gl::PixelFormatDescriptor* request) const;
    GlBool SetPixelFormat(HDC dc, int index,
                          const platform::gl::PixelFormatDescriptor* descriptor) const;

private:
    void bindPlatformEntries();

    std::string m_glFile = kGlLibraryFile;
    std::string m_gluFile = kGluLibraryFile;
    platform::SharedLibrary m_gl;
    platform::SharedLibrary m_glu;
    GlBool m_mesa = 0;
    GlBool m_separate = 0;
    GlEntryPoints m_entries;
};

} // namespace ostra
