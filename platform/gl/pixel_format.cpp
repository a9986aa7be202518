// The platform's pixel formats and the choice of one for a request.
#include <platform/gl/pixel_format.h>

namespace platform::gl {

namespace {
// The shifts place red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so red 0x12, green
// 0x34, blue 0x56 make 0x123456.
PixelFormatDescriptor format(std::uint32_t flags) {
    PixelFormatDescriptor d;
    d.flags = flags;
    d.pixelType = kPfdTypeRgba;
    d.colorBits = 24;
    d.redBits = d.greenBits = d.blueBits = 8;
    d.redShift = 16;
    d.greenShift = 8;
    d.blueShift = 0;
    d.depthBits = 24;
    d.layerType = kPfdMainPlane;
    return d;
}
} // namespace

// The order is part of the contract, since a format's number is its index plus one.
std::vector<PixelFormatDescriptor> MakePixelFormats(bool softwareRenderer) {
    const std::uint32_t generic = softwareRenderer ? kPfdGenericFormat : 0;
    return {
        format(kPfdDrawToWindow | kPfdSupportOpenGl | kPfdDoubleBuffer | kPfdSwapCopy | generic),
        format(kPfdDrawToWindow | kPfdSupportOpenGl | generic),
        format(kPfdDrawToBitmap | kPfdSupportOpenGl | generic),
    };
}

// Compares only the target and double-buffer flags; colour and depth requests are ignored. A
// double-buffered bitmap request gets 3 as the fallback, while a request for window and bitmap
// together gets 0, as no single format made here has both flags.
int ChooseFrom(const std::vector<PixelFormatDescriptor>& formats,
               const PixelFormatDescriptor& request) {
    const std::uint32_t target = request.flags & (kPfdDrawToWindow | kPfdDrawToBitmap);
    const bool wantsDouble = (request.flags & kPfdDoubleBuffer) != 0;
    int fallback = 0;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const std::uint32_t flags = formats[i].flags;
        if ((flags & target) != target || (flags & kPfdSupportOpenGl) == 0)
            continue;
        const int number = static_cast<int>(i) + 1;
        if (((flags & kPfdDoubleBuffer) != 0) == wantsDouble)
            return number;
        if (fallback == 0)
            fallback = number;
    }
    return fallback;
}

} // namespace platform::gl
