// The window-system entry points of this platform's OpenGL, in the shape the OpenGL binding binds
// them: context creation, deletion and making current, the current context and device context,
// the address lookup of the current context, the swap, and the pixel-format functions over the
// formats of pixel_format.h. Results that are BOOL are 1 or 0.
//
// Font display lists (the two font entries) are not made on this platform: they answer 0. Lists
// are never shared between contexts: ShareLists answers 0.
#pragma once

#include <platform/gl/pixel_format.h>

#include <cstdint>

namespace platform::gl {

class DeviceContext;
class RenderingContext;

using Bool = std::int32_t;

RenderingContext* CreateContext(DeviceContext* dc);
Bool DeleteContext(RenderingContext* context);
RenderingContext* GetCurrentContext();
DeviceContext* GetCurrentDc();
// The entry point of the context current on the calling thread; null without one.
void* GetProcAddress(const char* name);
// (null, null) makes the calling thread's context not current.
Bool MakeCurrent(DeviceContext* dc, RenderingContext* context);
Bool ShareLists(RenderingContext* first, RenderingContext* second);
Bool UseFontBitmaps(DeviceContext* dc, std::uint32_t first, std::uint32_t count,
                    std::uint32_t listBase);
Bool UseFontOutlines(DeviceContext* dc, std::uint32_t first, std::uint32_t count,
                     std::uint32_t listBase, float deviation, float extrusion, int format,
                     void* glyphMetrics);

Bool SwapBuffers(DeviceContext* dc);
// Describes format `index` into `descriptor` (when not null and `bytes` holds it); the highest
// format number, 0 for a bad index or without contexts.
int DescribePixelFormat(DeviceContext* dc, int index, std::uint32_t bytes,
                        PixelFormatDescriptor* descriptor);
int ChoosePixelFormat(DeviceContext* dc, const PixelFormatDescriptor* request);
int GetPixelFormat(DeviceContext* dc);
Bool SetPixelFormat(DeviceContext* dc, int index, const PixelFormatDescriptor* descriptor);

} // namespace platform::gl
