// How large the rendered image of a display format is, and the translation between points of
// the rendered image (render coordinates: pixels as the renderer writes them at a zoom, x to the
// right, y down from the top-left pixel) and the image's indices and positions. They read the
// same fields, scales, half-size rule and stretch steps as the renderers, so that a point maps
// onto the pixel that shows it.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>

namespace ostra {

class CDisplayFormat;
class CImageContainer;

enum class RenderExtentType : std::int32_t {
    kZoomed = 0,   // at the format's power-of-two zoom (scales at zoom 1)
    kRendered = 1, // as rendered at the given zoom, half size included
    kUnzoomed = 2, // at zoom 1, without zoom exponent and half size
};

struct RenderPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// (0, 0, width, height). False (0x1200701B, or 0x12007023 for an unknown view) and `out`
// untouched when the format or image cannot be rendered.
bool GetRenderExtent(ClipRect& out, const CDisplayFormat& format, CImageContainer* container,
                     RenderExtentType type, double zoom, bool probing);

// Replaces the indices of the displayed axes with those that render point `point` shows; the
// other two come back as passed. All four are clamped to their axes (not for the scatter
// diagram). For the oblique section a point outside it gives false without a report and leaves
// the outputs alone. Null index pointers are skipped. Errors report 0x1200703E.
bool RenderPointToIndices(std::int32_t* sample, std::int32_t* line, std::int32_t* plane,
                          std::int32_t* stack, const RenderPoint* point,
                          const CDisplayFormat& format, CImageContainer* container, double zoom,
                          bool probing);
// The same in positions: metres along x, y and z, stack units along t.
bool RenderPointToPosition(double* x, double* y, double* z, double* t, const RenderPoint* point,
                           const CDisplayFormat& format, CImageContainer* container, double zoom,
                           bool probing);
// The render point of the indices; one past the last index of an axis is allowed.
bool IndicesToRenderPoint(RenderPoint* out, std::int32_t sample, std::int32_t line,
                          std::int32_t plane, std::int32_t stack, const CDisplayFormat& format,
                          CImageContainer* container, double zoom, bool probing);
// The render point of a position; a position beyond the image is clamped to its end first.
// (0, 0) for a stretch mode other than none, horizontal and vertical.
bool PositionToRenderPoint(RenderPoint* out, double x, double y, double z, double t,
                           const CDisplayFormat& format, CImageContainer* container, double zoom,
                           bool probing);

} // namespace ostra
