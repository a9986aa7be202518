// QtPainterDevice: the image painter's output device on an active QPainter. Widgets and images
// take the screen branch (a 1:1 copy of the painted area); printers, PDF writers and recorded
// pictures are print surfaces.
#pragma once

#include <data-server/display/render/painter_device.h>
#include <data-server/overlay/ui/qt_overlay_painter.h>

class QPainter;

namespace ostra {

class QtPainterDevice final : public PainterDevice {
public:
    explicit QtPainterDevice(QPainter& painter);
    // Makes the pixels lent out by GetPixels valid RGB32 again.
    ~QtPainterDevice() override;
    QtPainterDevice(const QtPainterDevice&) = delete;
    QtPainterDevice& operator=(const QtPainterDevice&) = delete;

    bool IsActive() const override;
    bool IsPrintSurface() const override;
    std::int32_t BitsPerPixel() const override;
    bool GetClipBox(ClipRect& box) const override;
    bool DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) override;
    bool Copy(const CDisplaySurface& source, const ClipRect& target, std::int32_t sourceX,
              std::int32_t sourceY) override;
    bool SetClip(const ClipRect* rect) override;
    // An image of 32-bit pixels painted without transform or clip.
    bool GetPixels(PixelBuffer& pixels) override;
    // A 32-bit image the raster painter writes like an opaque copy, the rectangle inside its
    // clips.
    bool LendPixels(const ClipRect& rect, PixelBuffer& pixels) override;
    OverlayPainter* DeviceOverlayPainter() override { return &m_overlayPainter; }
    std::unique_ptr<OverlayPainter> SurfaceOverlayPainter(CDisplaySurface& surface,
                                                          const ClipRect& clip) override;

private:
    QPainter& m_painter;
    QtOverlayPainter m_overlayPainter;
    PixelBuffer m_lent; // the image memory the painter may have composed into
};

} // namespace ostra
