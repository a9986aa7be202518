// OverlayPainter: what the overlay elements draw on screen with. The view implements it on its
// window; tests record the calls. Coordinates are window pixels; a pen width of 0 draws one
// pixel wide; colours are 0x00BBGGRR.
#pragma once

#include <data-server/overlay/overlay_geometry.h>

#include <cstdint>
#include <span>
#include <string>

namespace ostra {

using OverlayColor = std::uint32_t;

constexpr OverlayColor OverlayRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return OverlayColor{r} | OverlayColor{g} << 8 | OverlayColor{b} << 16;
}

// A logical font as elements store it. The face is UTF-8 holding Windows-1252 characters only,
// at most 31 of them.
struct LogFont {
    std::int32_t height = 20;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0x22;
    std::string face = "Arial";
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// The font a text is measured and drawn in: a standard font named by face and size (the sizing
// of the data server's standard fonts), or a logical font.
struct OverlayFont {
    bool standard = true;
    std::string standardFace;
    double standardSize = 0;
    LogFont logical;
};

// Text formats the elements use.
inline constexpr int kTextVCenter = 0x4;
inline constexpr int kTextSingleLine = 0x20;
inline constexpr int kTextNoPrefix = 0x800;

// The coordinates any paint surface can show.
inline constexpr OverlayRect kDrawableRange{-32768, -32768, 32768, 32768};

class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;

    // Each returns false when the drawing could not be done, leaving the surface's state as it
    // was. An empty point list draws nothing and succeeds.
    virtual bool DrawLine(IntPoint from, IntPoint to, OverlayColor color,
                          std::int32_t penWidth) = 0;
    virtual bool DrawPolyline(std::span<const IntPoint> points, OverlayColor color,
                              std::int32_t penWidth) = 0;
    // Cubic Bezier segments: point 0, then three points per segment.
    virtual bool DrawPolyBezier(std::span<const IntPoint> points, OverlayColor color,
                                std::int32_t penWidth) = 0;
    // The outline of the ellipse inscribed in the box; the inside is not painted.
    virtual bool DrawHollowEllipse(const OverlayRect& box, OverlayColor color,
                                   std::int32_t penWidth) = 0;
    // A filled square of the half size around the point.
    virtual bool DrawHandle(IntPoint center, std::int32_t halfSize, OverlayColor color) = 0;
    // A black-and-white dotted frame of the width along the rectangle given by two corners.
    virtual bool DrawDottedFrame(IntPoint corner1, IntPoint corner2, std::int32_t width) = 0;
    // A one-pixel frame just inside the rectangle.
    virtual bool FrameRect(const OverlayRect& rect, OverlayColor color) = 0;
    // The size the text needs, as a rectangle at (0, 0); false when the font cannot be made.
    virtual bool MeasureText(std::string_view text, const OverlayFont& font, int format,
                             OverlayRect& rect) = 0;
    // The text in the rectangle, transparent, in the colour.
    virtual bool DrawText(std::string_view text, const OverlayFont& font, const OverlayRect& rect,
                          int format, OverlayColor color) = 0;
};

} // namespace ostra
