// The volume pictogram of the database form.
#include <data-server/database/document/ui/database_volume_pictogram.h>

#include <data-server/database/image-database/recording_information.h>
#include <data-server/files/formats/table/packed_bitmap_image.h>
#include <data-server/panels/controls/polygon_canvas_3d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ostra {

namespace {

// Canvas colours are 0x00BBGGRR.
constexpr std::uint32_t CanvasColour(int red, int green, int blue) {
    // Red lands in the lowest byte: (255, 175, 0) gives 0x0000AFFF. Nothing is masked, so each
    // part must lie in 0 to 255.
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
}
constexpr std::uint32_t kTopAndBottom = CanvasColour(255, 175, 0);
constexpr std::uint32_t kFrontAndRight = CanvasColour(207, 143, 0); // toward -y and +x
constexpr std::uint32_t kBackAndLeft = CanvasColour(223, 159, 0);   // toward +y and -x
constexpr std::uint32_t kFlatOutline = CanvasColour(255, 255, 0);
constexpr std::uint32_t kAxis = CanvasColour(0, 0, 0);
// Compared with the largest extent as recorded, and later with extents already divided by that
// largest one.
constexpr double kNoExtent = 1e-10;
constexpr double kArrow = 0.08;

using Stroke = std::array<CanvasPoint, 2>;

void DrawStrokes(CPolygonCanvas3D& canvas, std::span<const Stroke> strokes) {
    for (const Stroke& stroke : strokes)
        (void)canvas.DrawPolyline(stroke, kAxis);
}

// The three axes from the corner behind the box, with arrow heads and their letters.
void DrawAxes(CPolygonCanvas3D& canvas) {
    // The axes meet just outside the unit cube, so they do not run along the edges of an unturned
    // box.
    constexpr double c = 1.02, b = -0.02;
    // x and y run toward smaller coordinates and z runs upward. Each tip lies beyond the cube, and
    // its letter sits a further 0.16 to 0.18 along.
    constexpr double xEnd = -0.22, yEnd = -0.38, zEnd = 1.38;
    constexpr double s = 0.05; // half a letter
    // Three strokes for each axis make 9, and the letters add 2, 3 and 3, which gives 17. The size
    // has to change along with the list.
    const std::array<Stroke, 17> strokes{{
        {{{c, c, b}, {xEnd, c, b}}},
        {{{xEnd, c, b}, {xEnd + kArrow, c + kArrow, b}}},
        {{{xEnd, c, b}, {xEnd + kArrow, c - kArrow, b}}},
        {{{c, c, b}, {c, yEnd, b}}},
        {{{c, yEnd, b}, {c + kArrow, yEnd + kArrow, b}}},
        {{{c, yEnd, b}, {c - kArrow, yEnd + kArrow, b}}},
        {{{c, c, b}, {c, c, zEnd}}},
        {{{c, c, zEnd}, {c + kArrow, c, zEnd - kArrow}}},
        {{{c, c, zEnd}, {c - kArrow, c, zEnd - kArrow}}},
        // x: a cross
        {{{-0.38 - s, c - s, b}, {-0.38 + s, c + s, b}}},
        {{{-0.38 - s, c + s, b}, {-0.38 + s, c - s, b}}},
        // y: two arms meeting at the middle and a stem
        {{{c - s, -0.56 - s, b}, {c, -0.56, b}}},
        {{{c + s, -0.56 - s, b}, {c, -0.56, b}}},
        {{{c, -0.56, b}, {c, -0.56 + s, b}}},
        // z: top, diagonal and bottom
        {{{c - s, c, 1.54 + s}, {c + s, c, 1.54 + s}}},
        {{{c + s, c, 1.54 + s}, {c - s, c, 1.54 - s}}},
        {{{c - s, c, 1.54 - s}, {c + s, c, 1.54 - s}}},
    }};
    DrawStrokes(canvas, strokes);
}

QImage CanvasImage(const CPolygonCanvas3D& canvas) {
    QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB888);
    // An image that could not be allocated has no scan lines to write to.
    if (image.isNull())
        return image;
    for (int y = 0; y < canvas.Height(); ++y) {
        // The canvas rows run bottom-up.
        const std::uint8_t* source = canvas.Pixels() + std::size_t(canvas.Height() - 1 - y) *
                                                           std::size_t(canvas.PixelRowStride());
        // Copied row by row because QImage pads each row to a multiple of 4 bytes: 5 pixels take
        // 15 bytes but fill 16.
        CopySwappingRedBlue(image.scanLine(y), source, canvas.Width());
    }
    return image;
}

} // namespace

QImage DrawVolumePictogram(const CRecordingInformation& information, QSize size, QRgb background) {
    const double e =
        std::max({information.m_extentX, information.m_extentY, information.m_extentZ});
    // Written as a negation so that a NaN in e is turned away too, since comparing with NaN gives
    // false. Past this line, dividing by e is sound.
    if (!(e >= kNoExtent) || size.isEmpty())
        return {};
    CPolygonCanvas3D canvas;
    if (canvas.Create(size.width(), size.height(), -100.0, 100.0, {0.5, 0.5, 0.5}, 2.2, 25.0, 55.0,
                      0.0, 15.0,
                      CanvasColour(qRed(background), qGreen(background), qBlue(background))) == 0)
        return {};
    // The longest edge becomes 1 and the others keep their proportion: 200, 100 and 50 give 1, 0.5
    // and 0.25.
    const double x = information.m_extentX / e, y = information.m_extentY / e,
                 z = information.m_extentZ / e;
    const double angle = information.m_rotation * std::numbers::pi / 180.0;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    // A corner of the box, turned about the vertical axis through (0.5, 0.5).
    const auto corner = [&](double u, double v, double h) {
        // u, v and h are 0 or 1 and pick the corner. With x = 1, y = 0.5 and 90 degrees, corner
        // (1, 1) has dx = 0.5 and dy = 0.25 and lands at (0.25, 1.0). The height is not centred,
        // so the bottom stays at 0.
        const double dx = (u - 0.5) * x, dy = (v - 0.5) * y;
        return CanvasPoint{0.5 + dx * cosA - dy * sinA, 0.5 + dx * sinA + dy * cosA, h * z};
    };
    struct Face {
        std::array<CanvasPoint, 4> corners;
        std::uint32_t colour;
    };
    // The corners of each face go round its edge; in another order the polygon would cross itself.
    // Colours belong to the sides of the unturned box and turn with it.
    const std::array<Face, 6> faces{{
        {{corner(0, 0, 0), corner(1, 0, 0), corner(1, 1, 0), corner(0, 1, 0)}, kTopAndBottom},
        {{corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1)}, kTopAndBottom},
        {{corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1)}, kFrontAndRight},
        {{corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1)}, kFrontAndRight},
        {{corner(0, 1, 0), corner(1, 1, 0), corner(1, 1, 1), corner(0, 1, 1)}, kBackAndLeft},
        {{corner(0, 0, 0), corner(0, 1, 0), corner(0, 1, 1), corner(0, 0, 1)}, kBackAndLeft},
    }};
    // False only when x alone has an extent, as in 10, 0, 0. The box is then a line whose faces
    // have no area to fill, so their outlines are drawn instead.
    const bool solid = y >= kNoExtent || z >= kNoExtent;
    for (const Face& face : faces) {
        if (solid)
            (void)canvas.FillPolygon(face.corners, face.colour, face.colour);
        else
            (void)canvas.DrawPolygonOutline(face.corners, kFlatOutline);
    }
    DrawAxes(canvas);
    return CanvasImage(canvas);
}

} // namespace ostra
