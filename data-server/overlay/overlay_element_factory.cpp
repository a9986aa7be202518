// Creating elements by type code.
#include <data-server/overlay/overlay_element_factory.h>

#include <data-server/overlay/overlay_arrow.h>
#include <data-server/overlay/overlay_bezier.h>
#include <data-server/overlay/overlay_circle.h>
#include <data-server/overlay/overlay_crop_rectangle.h>
#include <data-server/overlay/overlay_ellipse.h>
#include <data-server/overlay/overlay_line.h>
#include <data-server/overlay/overlay_palette.h>
#include <data-server/overlay/overlay_polyline.h>
#include <data-server/overlay/overlay_rectangle.h>
#include <data-server/overlay/overlay_scale_bar.h>
#include <data-server/overlay/overlay_text.h>

namespace ostra {

// Maps a type code to a newly built element that the caller owns. Polyline and Bezier each serve
// three codes and receive the code itself to tell their variants apart, while the arrow's two
// codes become a flag for the closed head. The other kinds have one code each and are built
// without arguments. An unknown code gives null, so the result must be tested before use.
std::unique_ptr<COverlayElement> CreateOverlayElement(std::int32_t type) {
    switch (type) {
    case COverlayPolyline::kClosedType:
    case COverlayPolyline::kOpenType:
    case COverlayPolyline::kArrowType:
        return std::make_unique<COverlayPolyline>(type);
    case COverlayBezier::kClosedType:
    case COverlayBezier::kOpenType:
    case COverlayBezier::kArrowType:
        return std::make_unique<COverlayBezier>(type);
    case COverlayArrow::kClosedHeadType:
        return std::make_unique<COverlayArrow>(true);
    case COverlayArrow::kOpenHeadType:
        return std::make_unique<COverlayArrow>(false);
    case COverlayEllipse::kType:
        return std::make_unique<COverlayEllipse>();
    case COverlayCircle::kType:
        return std::make_unique<COverlayCircle>();
    case COverlayRectangle::kType:
        return std::make_unique<COverlayRectangle>();
    case COverlayLine::kType:
        return std::make_unique<COverlayLine>();
    case COverlayText::kType:
        return std::make_unique<COverlayText>();
    case COverlayScaleBar::kType:
        return std::make_unique<COverlayScaleBar>();
    case COverlayCropRectangle::kType:
        return std::make_unique<COverlayCropRectangle>();
    case COverlayPalette::kType:
        return std::make_unique<COverlayPalette>();
    // Running out of memory throws from make_unique instead of ending here, so null means just an
    // unlisted code. A new kind needs its own case above, with a value no other case uses.
    default:
        return nullptr;
    }
}

} // namespace ostra
