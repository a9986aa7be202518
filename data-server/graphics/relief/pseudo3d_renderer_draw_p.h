// What one draw of the relief renderer carries from step to step: the caller's target and
// plane, the print style, the surface drawn on, the margins and the label rectangles of the
// axes.
#pragma once

#include <data-server/graphics/relief/pseudo3d_renderer.h>

#include <data-server/core/error_code.h>

#include <QRegion>
#include <QSize>

#include <array>

namespace ostra {

// The relief's report when a picture or a buffer of its size cannot be had.
inline constexpr ErrorCodeWord kReliefLowMemory = 0x13007005;

// What the painter's device is to the relief (Windows' device technologies).
enum class ReliefSurface {
    kMeasuring,     // no painter
    kRasterDisplay, // an image, a pixmap or a widget
    kPrinter,       // a printer or a PDF writer
    kMetafile,      // an SVG writer or a recorded picture
    kInvalid,       // anything else, or a painter that is not active
};
ReliefSurface ReliefSurfaceOf(const QPainter* painter);

struct CPseudo3dRenderer::DrawContext {
    QPainter* target = nullptr;
    QRect targetRect;
    ReliefRect data;
    const std::uint8_t* plane = nullptr;
    std::int32_t stride = 0;
    bool quiet = true;
    bool printing = false;
    double scale = 1.0; // of fonts and borders
    const char* face = nullptr;
    double lineWidth = 1.0;

    ReliefSurface surface = ReliefSurface::kMeasuring;
    bool offscreen = false;
    // Below 1 when the picture is drawn smaller than the target and stretched onto it.
    double shrink = 1.0;
    // Frame, axes and polygons go here: the buffer's painter or the target.
    QPainter* painter = nullptr;
    ReliefRect work;
    QRect measured;

    // The margins: the gap between the box and the X and Y labels, which is also the axes'
    // tick length, and each axis' widest and highest label and its title's size.
    double gap = 0.0;
    std::array<QSize, 3> labelSize{};
    std::array<QSize, 3> titleSize{};
    // The rectangles of the labels drawn so far in this draw, shared by the three axes.
    QRegion labels;
};

} // namespace ostra
