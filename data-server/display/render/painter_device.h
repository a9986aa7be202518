// PainterDevice: the output device an image painter draws onto, seen without any toolkit: a
// screen-like device (a widget or an image) that takes a 1:1 copy of the painted window area,
// or a print surface (printer, PDF writer, recorded picture) that takes a scaled copy and gets
// its overlays drawn onto itself, clipped to the image.
#pragma once

#include <data-server/display/render/row_render_frame.h>
#include <data-server/display/render/stretch_mapping.h>

#include <cstdint>
#include <memory>

namespace ostra {

class CDisplaySurface;
class OverlayPainter;

class PainterDevice {
public:
    virtual ~PainterDevice() = default;

    // False when nothing can be drawn on the device (a painter that is not active).
    virtual bool IsActive() const = 0;
    // Printers, PDF writers and recorded pictures: scaled copies and overlays onto the device.
    virtual bool IsPrintSurface() const = 0;
    // 32 for 4-byte surface pixels; any other depth gives 3-byte pixels.
    virtual std::int32_t BitsPerPixel() const = 0;
    // The area the device currently lets through, in device coordinates; false without one.
    virtual bool GetClipBox(ClipRect& box) const = 0;

    // A one-pixel line from `from` up to, not including, `to`.
    virtual bool DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) = 0;
    // Copies target width x height pixels from (sourceX, sourceY) of the surface onto `target`.
    virtual bool Copy(const CDisplaySurface& source, const ClipRect& target, std::int32_t sourceX,
                      std::int32_t sourceY) = 0;
    // Limits what follows to `rect`; null lifts the limit.
    virtual bool SetClip(const ClipRect* rect) = 0;
    // The device's own pixel memory (4-byte pixels, device coordinates, nothing clipped or
    // transformed), when it has such memory; the painter then composes the picture in place
    // instead of copying it over from a surface of its own.
    virtual bool GetPixels(PixelBuffer&) { return false; }
    // Lends the device's memory under `rect` (device coordinates) for a picture of opaque
    // 4-byte pixels written straight into it, every pixel of the rectangle: pixels.bits is the
    // rectangle's top-left pixel. False where the device has no such memory or some pixel of
    // the rectangle may not be written (clipped, covered, transformed).
    virtual bool LendPixels(const ClipRect&, PixelBuffer&) { return false; }
    // Draws overlay elements straight onto the device.
    virtual OverlayPainter* DeviceOverlayPainter() = 0;
    // Draws overlay elements into the surface's pixels inside `clip`; null when that cannot be
    // done. The surface must keep its bitmap while the returned painter lives.
    virtual std::unique_ptr<OverlayPainter> SurfaceOverlayPainter(CDisplaySurface& surface,
                                                                  const ClipRect& clip) = 0;
};

} // namespace ostra
