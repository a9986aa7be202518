// Pixel formats of this platform's OpenGL surfaces: the 40-byte descriptor that the OpenGL
// window's pixel-format tries read, its flag values, and the formats the platform can make.
//
// Every surface draws into framebuffer objects of a context (see rendering_context.h), so the
// platform offers exactly three formats, numbered from 1: a window double-buffered with swap
// copy (the back buffer keeps its picture after a swap), a window single-buffered, and a bitmap
// single-buffered. Each has RGBA pixels, 24 colour bits and a 24-bit depth buffer, no stencil.
// The generic-format flag says that the renderer is a software rasteriser; the generic
// accelerated flag is never set.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gl {

inline constexpr std::uint32_t kPfdDoubleBuffer = 0x1;
inline constexpr std::uint32_t kPfdStereo = 0x2;
inline constexpr std::uint32_t kPfdDrawToWindow = 0x4;
inline constexpr std::uint32_t kPfdDrawToBitmap = 0x8;
inline constexpr std::uint32_t kPfdSupportOpenGl = 0x20;
inline constexpr std::uint32_t kPfdGenericFormat = 0x40;
inline constexpr std::uint32_t kPfdNeedPalette = 0x80;
inline constexpr std::uint32_t kPfdSwapExchange = 0x200;
inline constexpr std::uint32_t kPfdSwapCopy = 0x400;
inline constexpr std::uint32_t kPfdGenericAccelerated = 0x1000;

inline constexpr std::uint8_t kPfdTypeRgba = 0;
inline constexpr std::uint8_t kPfdTypeColorIndex = 1;
inline constexpr std::uint8_t kPfdMainPlane = 0;

// One pixel format, field for field as the descriptor callers fill and read (40 bytes).
struct PixelFormatDescriptor {
    std::uint16_t size = sizeof(PixelFormatDescriptor);
    std::uint16_t version = 1;
    std::uint32_t flags = 0;
    std::uint8_t pixelType = kPfdTypeRgba;
    std::uint8_t colorBits = 0;
    std::uint8_t redBits = 0, redShift = 0, greenBits = 0, greenShift = 0, blueBits = 0,
                 blueShift = 0, alphaBits = 0, alphaShift = 0;
    std::uint8_t accumBits = 0, accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0,
                 accumAlphaBits = 0;
    std::uint8_t depthBits = 0, stencilBits = 0, auxBuffers = 0;
    std::uint8_t layerType = kPfdMainPlane;
    std::uint8_t reserved = 0;
    std::uint32_t layerMask = 0, visibleMask = 0, damageMask = 0;
};
static_assert(sizeof(PixelFormatDescriptor) == 40);

// The formats numbered 1, 2, 3 (index 0 is format 1).
std::vector<PixelFormatDescriptor> MakePixelFormats(bool softwareRenderer);

// The number of the format of `formats` that best fits `request`: it draws where the request
// draws (window or bitmap) and, among those, is double-buffered as the request asks; 0 when none
// draws there.
int ChooseFrom(const std::vector<PixelFormatDescriptor>& formats,
               const PixelFormatDescriptor& request);

} // namespace platform::gl
