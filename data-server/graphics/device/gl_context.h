// CGlContext: the OpenGL rendering context of one thread on an OpenGL window: it picks the pixel
// format for a render mode, creates the context on first use and makes it current.
//
// Pixel formats are picked by tries (SelectPixelFormatFrom) over the formats a device context
// describes: the driver's own choice for a request first, then the formats 1, 2, 3 ... in turn,
// each try with the flags a format must have and must not have. A format from the preferred
// group of tries keeps its picture in the back buffer after a swap: the back-buffer flag, which
// tells the 3-D controller to draw into GL_BACK (else into GL_FRONT).
//
// States: no context (mode -1) --MakeCurrent--> a context for one mode and device context,
// current or not any number of times --Delete--> mode -1. A context is never kept for another
// mode: MakeCurrent with another mode deletes it first.
#pragma once

#include <data-server/graphics/device/gl_library.h>

#include <platform/gl/pixel_format.h>

#include <cstdint>
#include <functional>

namespace ostra {

// Where the tries read their formats: the driver's choice for a request (0: none) and the
// description of a format number (0: no such format, which ends an enumeration).
struct PixelFormatSource {
    std::function<int(const platform::gl::PixelFormatDescriptor& request)> choose;
    std::function<int(int number, platform::gl::PixelFormatDescriptor& out)> describe;
};

struct PixelFormatChoice {
    int number = 0;
    bool backBuffer = false;
};

// The tries of a render mode.
PixelFormatChoice SelectPixelFormatFrom(const PixelFormatSource& source, int mode);
// The first qualifying format: the candidate (when not 0) alone, else formats 1, 2, ... until one
// cannot be described. A format qualifies when it has every required flag, no forbidden flag and
// no palette requirement, RGBA pixels and a depth buffer.
int FindPixelFormatIn(const PixelFormatSource& source, int candidate, std::uint32_t required,
                      std::uint32_t forbidden);
// The request descriptor of a render mode.
platform::gl::PixelFormatDescriptor PixelFormatRequest(int mode);

class CGlContext {
public:
    CGlContext() = default;
    CGlContext(const CGlContext&) = delete;
    CGlContext& operator=(const CGlContext&) = delete;

    GlBool MakeCurrent(CGlLibrary* library, HDC dc, int mode);
    GlBool DoneCurrent(CGlLibrary* library);
    GlBool Delete(CGlLibrary* library);
    GlBool HasContext() const { return m_context != nullptr ? 1 : 0; }
    GlBool IsBackBufferUsable() const { return m_backBuffer; }
    int GetMode() const { return m_mode; }

    int SelectPixelFormat(CGlLibrary* library, HDC dc, int mode);
    static int FindPixelFormat(CGlLibrary* library, HDC dc, int candidate, std::uint32_t required,
                               std::uint32_t forbidden);

private:
    int m_mode = -1;
    HGLRC m_context = nullptr;
    HDC m_dc = nullptr;
    GlBool m_backBuffer = 0;
};

} // namespace ostra
