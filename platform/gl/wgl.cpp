// The window-system entry points over rendering and device contexts.
#include <platform/gl/wgl.h>

#include <platform/gl/device_context.h>
#include <platform/gl/rendering_context.h>

namespace platform::gl {

// Thin adapters that give the platform's rendering and device context functions the binding's
// signatures, turning bool into 1 or 0. Context calls are forwarded unchanged, so their checks lie
// in the functions called. The pixel-format functions do their own checking and share one
// numbering: format n is element n - 1 of PlatformPixelFormats, and 0 means none or failure.
RenderingContext* CreateContext(DeviceContext* dc) {
    return CreateRenderingContext(dc);
}

Bool DeleteContext(RenderingContext* context) {
    return DeleteRenderingContext(context) ? 1 : 0;
}

RenderingContext* GetCurrentContext() {
    return CurrentRenderingContext();
}

DeviceContext* GetCurrentDc() {
    return CurrentDeviceContext();
}

void* GetProcAddress(const char* name) {
    return RenderingProcAddress(name);
}

Bool MakeCurrent(DeviceContext* dc, RenderingContext* context) {
    return MakeRenderingContextCurrent(dc, context) ? 1 : 0;
}

Bool ShareLists(RenderingContext*, RenderingContext*) {
    return 0;
}

Bool UseFontBitmaps(DeviceContext*, std::uint32_t, std::uint32_t, std::uint32_t) {
    return 0;
}

Bool UseFontOutlines(DeviceContext*, std::uint32_t, std::uint32_t, std::uint32_t, float, float, int,
                     void*) {
    return 0;
}

Bool SwapBuffers(DeviceContext* dc) {
    return SwapDeviceBuffers(dc) ? 1 : 0;
}

int DescribePixelFormat(DeviceContext* dc, int index, std::uint32_t bytes,
                        PixelFormatDescriptor* descriptor) {
    const auto& formats = PlatformPixelFormats();
    const int count = static_cast<int>(formats.size());
    // With three formats, index 3 reads element 2 and index 4 gives 0; with an empty list every
    // index fails.
    if (dc == nullptr || index < 1 || index > count)
        return 0;
    // A null or too small descriptor is left untouched but the count is still returned, so a
    // caller can ask for the count alone.
    if (descriptor != nullptr && bytes >= sizeof(PixelFormatDescriptor))
        *descriptor = formats[static_cast<std::size_t>(index - 1)];
    return count;
}

int ChoosePixelFormat(DeviceContext* dc, const PixelFormatDescriptor* request) {
    if (dc == nullptr || request == nullptr)
        return 0;
    return ChooseFrom(PlatformPixelFormats(), *request);
}

int GetPixelFormat(DeviceContext* dc) {
    return dc != nullptr ? dc->pixelFormat() : 0;
}

// The descriptor is ignored; the index alone decides. Repeating the number a window already has
// succeeds, while another number fails.
Bool SetPixelFormat(DeviceContext* dc, int index, const PixelFormatDescriptor*) {
    if (dc == nullptr || index < 1 || index > static_cast<int>(PlatformPixelFormats().size()))
        return 0;
    return dc->setPixelFormat(index) ? 1 : 0;
}

} // namespace platform::gl
