// QtOverlayPainter: the overlay elements' paint surface on a QPainter, for the image views and
// their printouts. Lines and outlines are drawn aliased, one pixel wide for pen width 0; texts
// use the data server's standard fonts or the element's own logical font.
#pragma once

#include <data-server/overlay/overlay_painter.h>

#include <QFont>

class QPainter;

namespace ostra {

class QtOverlayPainter : public OverlayPainter {
public:
    explicit QtOverlayPainter(QPainter& painter) : m_painter(painter) {}

    bool DrawLine(IntPoint from, IntPoint to, OverlayColor color, std::int32_t penWidth) override;
    bool DrawPolyline(std::span<const IntPoint> points, OverlayColor color,
                      std::int32_t penWidth) override;
    bool DrawPolyBezier(std::span<const IntPoint> points, OverlayColor color,
                        std::int32_t penWidth) override;
    bool DrawHollowEllipse(const OverlayRect& box, OverlayColor color,
                           std::int32_t penWidth) override;
    bool DrawHandle(IntPoint center, std::int32_t halfSize, OverlayColor color) override;
    bool DrawDottedFrame(IntPoint corner1, IntPoint corner2, std::int32_t width) override;
    bool FrameRect(const OverlayRect& rect, OverlayColor color) override;
    bool MeasureText(std::string_view text, const OverlayFont& font, int format,
                     OverlayRect& rect) override;
    bool DrawText(std::string_view text, const OverlayFont& font, const OverlayRect& rect,
                  int format, OverlayColor color) override;

    // The Qt font of an overlay font: the standard font of that face and size, or the logical
    // font's face, pixel height (its magnitude), weight and styles.
    static QFont ToQFont(const OverlayFont& font);

private:
    QPainter& m_painter;
};

} // namespace ostra
