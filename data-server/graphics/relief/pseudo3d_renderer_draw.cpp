// The relief renderer's drawing: the surface chosen by the painter's device, the margins the axes
// need, the projection set for the draw, the frame, the relief of the draw mode, and the copy of
// the off-screen picture onto the painter.
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/pseudo3d_renderer_draw_p.h>
#include <data-server/graphics/relief/relief_scan_conversion_p.h>

#include <data-server/core/error_report.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/direct_image_target.h>

#include <platform/ui/gdi_drawing.h>

#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostra {

using namespace relief_internal;

namespace {

constexpr ErrorCodeWord kReliefDrawingResources = 0x13007026;
constexpr ErrorCodeWord kReliefInvalidParameter = 0x13007055;
// The axis font size is 10 times the scale, truncated to an integer. 10 * 0.11 = 1.1 gives size 1,
// so this floor keeps a very small print scale from producing size 0.
constexpr double kSmallestPrintScale = 0.11;
constexpr const char* kPrintFace = "ARIAL";
constexpr const char* kScreenFace = "MS Sans Serif";

// Truncated toward zero and held within +-2^30.
std::int32_t Trunc(double v) {
    return TruncPixel(v);
}

// The grid's and the profiles' fill and one-pixel outline while it lives.
class PolygonStyle {
public:
    // Holds the painter by reference, so the painter must outlive the style. The save here pairs
    // with the restore in the destructor, and copying is deleted because a copy would restore a
    // second time.
    PolygonStyle(QPainter& painter, std::uint32_t fill, std::uint32_t outline)
        : m_painter(painter) {
        m_painter.save();
        m_painter.setBrush(ColorFromRef(fill));
        m_painter.setPen(QPen(ColorFromRef(outline), 1));
    }
    ~PolygonStyle() { m_painter.restore(); }
    PolygonStyle(const PolygonStyle&) = delete;
    PolygonStyle& operator=(const PolygonStyle&) = delete;

private:
    QPainter& m_painter;
};

// Right and bottom are exclusive here, while QRect::right() is left + width - 1. A QRect at (10,
// 20) of size 5 x 4 becomes {10, 20, 15, 24}.
ReliefRect ReliefRectOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

// A null painter is a valid request to measure, not an error. Draw then hands the needed size back
// in its target rectangle.
ReliefSurface ReliefSurfaceOf(const QPainter* painter) {
    if (!painter)
        return ReliefSurface::kMeasuring;
    if (!painter->isActive() || !painter->paintEngine())
        return ReliefSurface::kInvalid;
    // The device is asked before the engine, so a printer device counts as a printer whatever type
    // its engine reports.
    if (painter->device() && painter->device()->devType() == QInternal::Printer)
        return ReliefSurface::kPrinter;
    switch (painter->paintEngine()->type()) {
    case QPaintEngine::Pdf:
    case QPaintEngine::MacPrinter:
        return ReliefSurface::kPrinter;
    case QPaintEngine::Picture:
    case QPaintEngine::SVG:
        return ReliefSurface::kMetafile;
    case QPaintEngine::X11:
    case QPaintEngine::Windows:
    case QPaintEngine::QuickDraw:
    case QPaintEngine::CoreGraphics:
    case QPaintEngine::QWindowSystem:
    case QPaintEngine::OpenGL:
    case QPaintEngine::Raster:
    case QPaintEngine::Direct3D:
    case QPaintEngine::OpenVG:
    case QPaintEngine::OpenGL2:
    case QPaintEngine::PaintBuffer:
    case QPaintEngine::Blitter:
    case QPaintEngine::Direct2D:
        return ReliefSurface::kRasterDisplay;
    // Custom engines, like any type not listed above, end as kInvalid, which DrawOn rejects with
    // an error.
    case QPaintEngine::User:
    case QPaintEngine::MaxUser:
        break;
    }
    return ReliefSurface::kInvalid;
}

// Tells whether profiles run along the columns, for the pixel loops and the painter alike. 3645 is
// 20 * 180 + 45, so the automatic choice turns true at a rotation of 45 and false again at 135,
// repeating every 180 degrees. Rotation 0 gives 45, hence rows; rotation 45 gives 90, hence
// columns. The large addend also keeps fmod's argument positive for moderately negative rotations,
// where fmod would otherwise return a negative remainder.
bool CPseudo3dRenderer::ProfilesPerColumn() const {
    if (AutoProfileDirection)
        return std::fmod(Rotation() + 3645.0, 180.0) >= 90.0;
    return ProfileDirection != 0;
}

// Draws nothing: it projects the point and keeps it, in truncated screen pixels, as the start of
// the next LineTo3d. On failure the pen position stays as it was.
bool CPseudo3dRenderer::MoveTo3d(bool quiet, QPainter*, double x, double y, double z) {
    if (!EnsureProjection(quiet))
        return false;
    m_penPosition =
        QPoint(Trunc(m_projection->ScreenX(x, y, z)), Trunc(m_projection->ScreenY(x, y, z)));
    return true;
}

bool CPseudo3dRenderer::LineTo3d(bool quiet, QPainter* painter, double x, double y, double z) {
    if (!EnsureProjection(quiet))
        return false;
    const QPoint to(Trunc(m_projection->ScreenX(x, y, z)), Trunc(m_projection->ScreenY(x, y, z)));
    // Without a painter the line is skipped but the pen position still moves on, so a chain of
    // calls keeps its path.
    if (painter)
        StrokeLine(*painter, m_penPosition.x(), m_penPosition.y(), to.x(), to.y());
    m_penPosition = to;
    return true;
}

// Checks the input, prepares the projection and the palette, and packs the arguments into a
// DrawContext that the drawing steps fill in further. The plane holds one byte per sample in rows
// of stride bytes, and dataRect must be non-empty and lie inside width x height, since the later
// loops index the plane without checking again.
bool CPseudo3dRenderer::Draw(QPainter* painter, QRect& target, const QRect& dataRect,
                             const std::uint8_t* plane, std::int32_t width, std::int32_t height,
                             std::int32_t stride, double printScaleX, double printScaleY,
                             double lineWidth, bool quiet) {
    const QRect whole(0, 0, width, height);
    if (!plane || width <= 0 || height <= 0 || stride < width || !whole.contains(dataRect) ||
        dataRect.isEmpty()) {
        (void)ReportError(QuietIf(quiet, kReliefInvalidParameter));
        return false;
    }
    if (!EnsureProjection(quiet))
        return false;
    if (!m_palette && !BuildPalette()) {
        (void)ReportError(QuietIf(quiet, kReliefLowMemory));
        return false;
    }
    DrawContext draw;
    draw.target = painter;
    draw.targetRect = target;
    draw.data = ReliefRectOf(dataRect);
    draw.plane = plane;
    draw.stride = stride;
    draw.quiet = quiet;
    // A negative value in either scale means a screen drawing. FontScaleOf and FontFaceOf apply
    // the same test, so the three must change together.
    draw.printing = printScaleX >= 0 && printScaleY >= 0;
    draw.scale = FontScaleOf(printScaleX, printScaleY);
    draw.face = FontFaceOf(printScaleX, printScaleY);
    draw.lineWidth = lineWidth < 0 ? 1.0 : lineWidth;
    const bool drawn = DrawOn(draw);
    // The caller's rectangle is overwritten after a successful measurement alone; for real
    // surfaces and after a failure it keeps its value.
    if (drawn && draw.surface == ReliefSurface::kMeasuring)
        target = draw.measured;
    return drawn;
}

// Picks the drawing route and runs the steps in their required order. Screens get every mode
// through the off-screen buffer; printers and metafiles get it for the picture modes, while the
// grid and the vertical profiles go straight to the target as painter calls. Measuring has no
// painter at all and stops after the margins.
bool CPseudo3dRenderer::DrawOn(DrawContext& draw) {
    draw.surface = ReliefSurfaceOf(draw.target);
    if (draw.surface == ReliefSurface::kInvalid) {
        (void)ReportError(QuietIf(draw.quiet, kReliefInvalidParameter));
        return false;
    }
    // The OpenGL mode's software picture is the filled relief.
    const bool pictureMode = m_drawMode == ReliefMode::kFilled ||
                             m_drawMode == ReliefMode::kSecondProfiles ||
                             m_drawMode == ReliefMode::kOpenGl;
    draw.offscreen = draw.surface == ReliefSurface::kRasterDisplay ||
                     (draw.surface != ReliefSurface::kMeasuring && pictureMode);
    const QRect& t = draw.targetRect;
    std::unique_ptr<QPainter> bufferPainter;
    if (draw.surface == ReliefSurface::kMeasuring) {
        draw.work = ReliefRectOf(t);
    } else if (!draw.offscreen) {
        draw.work = ReliefRectOf(t);
        draw.painter = draw.target;
        // Matched by the restore at the end of the function. No return lies between the two on
        // this route; the early returns belong to the buffer route, which has not saved anything.
        draw.target->save();
        draw.target->fillRect(t, Qt::white);
        draw.target->setPen(QPen(Qt::black, Trunc(draw.lineWidth)));
    } else {
        // A picture larger than the buffer holds is drawn smaller and stretched onto the target.
        const double pixels = double(std::max(t.width(), 0)) * std::max(t.height(), 0);
        // Both sides shrink by the same factor, so the area shrinks by its square. A target with
        // four times the allowed pixels gets sqrt(1/4) * 0.999 = 0.4995, which is about 0.2495 of
        // its area, just under the limit. The pixel count is formed in double because the product
        // of two ints could overflow.
        draw.shrink = pixels > double(CDibBuffer::kMaxPixels)
                          ? std::sqrt(double(CDibBuffer::kMaxPixels) / pixels) * 0.999
                          : 1.0;
        const int w = Trunc(t.width() * draw.shrink);
        const int h = Trunc(t.height() * draw.shrink);
        // Fonts and margins, and the line width below, shrink with the picture so that they regain
        // roughly their intended size when CopyPicture stretches it.
        draw.scale = draw.shrink < 1.0 ? std::max(draw.scale * draw.shrink, kSmallestPrintScale)
                                       : draw.scale;
        draw.lineWidth *= draw.shrink;
        // The buffer has its own origin at 0, 0. The target's position comes back in CopyPicture,
        // so everything drawn in between works in buffer coordinates.
        draw.work = {0, 0, w, h};
        m_buffer.BytesPerPixel = 3;
        if (!m_buffer.Create(QRect(0, 0, w, h), draw.quiet, false))
            return false;
        QImage& image = m_buffer.Image();
        // White background, written as w * 3 bytes for each row because scan lines may be padded
        // beyond the used width.
        for (int y = 0; y < h; ++y)
            std::memset(image.scanLine(y), 0xFF, std::size_t(w) * 3);
        try {
            bufferPainter = std::make_unique<QPainter>(&image);
        } catch (const std::bad_alloc&) {
            (void)ReportError(QuietIf(draw.quiet, kReliefLowMemory));
            return false;
        }
        draw.painter = bufferPainter.get();
        // A width close to 1 is set to exactly 1, since truncation would turn 0.995 into 0.
        if (std::fabs(draw.lineWidth - 1.0) > 0.01)
            draw.painter->setPen(QPen(Qt::black, Trunc(draw.lineWidth)));
        else
            draw.painter->setPen(QPen(Qt::black, 1));
    }
    // Must come first: it sets the projection's viewport, ranges and scales, which the frame and
    // the relief both use.
    bool drawn = LayOutMargins(draw);
    if (drawn && draw.surface != ReliefSurface::kMeasuring) {
        // The frame comes before the relief so that the relief covers what lies behind it. The
        // order cannot be swapped for another reason too: DrawRelief may end the painter that the
        // frame needs.
        drawn = DrawFrame(draw) && DrawRelief(draw);
        if (drawn && draw.offscreen) {
            // Ends painting on the buffer, if DrawRelief has not done so already, before the image
            // is read for the copy.
            bufferPainter.reset();
            CopyPicture(draw);
        }
    }
    if (draw.surface != ReliefSurface::kMeasuring && !draw.offscreen)
        draw.target->restore();
    return drawn;
}

// Writes straight into the buffer's pixels when the painter paints on that buffer with a solid
// pen, no world transform and no clipping, because the direct loop honours none of these. In other
// cases the line goes through the painter.
void CPseudo3dRenderer::StrokeLine(QPainter& painter, int x0, int y0, int x1, int y1) {
    QImage& image = m_buffer.Image();
    const QPen& pen = painter.pen();
    const bool onPicture = painter.device() == &image && pen.style() == Qt::SolidLine &&
                           painter.worldTransform().isIdentity() && !painter.hasClipping();
    if (!onPicture) {
        DrawLineTo(painter, x0, y0, x1, y1);
        return;
    }
    const ReliefPixels pixels{image.bits(), image.bytesPerLine(), m_buffer.UsedWidth(),
                              m_buffer.UsedHeight()};
    const QRgb rgb = pen.color().rgb();
    // Blue goes into the lowest byte, then green, then red.
    const PixelColour colour =
        PixelColour(qBlue(rgb)) | (PixelColour(qGreen(rgb)) << 8) | (PixelColour(qRed(rgb)) << 16);
    // A wide pen: its lines side by side across the line's shorter direction.
    const int width = std::max(1, pen.width());
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    for (int i = 0; i < width; ++i) {
        // Centres the parallel lines on the requested one. Width 3 gives offsets -1, 0, 1; width 4
        // gives -1, 0, 1, 2, with the extra line on the positive side. Steep lines are shifted in
        // x, flat ones in y.
        const int offset = i - (width - 1) / 2;
        const int dx = steep ? offset : 0, dy = steep ? 0 : offset;
        if (x0 == x1 && y0 == y1)
            continue;
        DrawOutlineSegment(pixels, x0 + dx, y0 + dy, x1 + dx, y1 + dy, colour);
    }
}

// Expects painting on the buffer to have ended. The work rectangle starts at 0, 0, so its right
// and bottom are the width and height of the part to copy.
void CPseudo3dRenderer::CopyPicture(DrawContext& draw) {
    const QRect& t = draw.targetRect;
    QImage& image = m_buffer.Image();
    const QRect source(0, 0, draw.work.right, draw.work.bottom);
    if (draw.shrink < 1.0) {
        draw.target->drawImage(t, image, source);
        return;
    }
    // A window's or an image's 32-bit pixels take the picture in one pass; the paint engine
    // would convert it into a copy first.
    if (std::optional<DirectImageTarget> direct = DirectImageTarget::Of(*draw.target)) {
        // This QImage wraps the buffer's memory without copying it, so it is valid only while
        // m_buffer keeps its pixels. The buffer's own bytes per line are passed because the used
        // width may be narrower than a row.
        const QImage used(image.constBits(), source.width(), source.height(), image.bytesPerLine(),
                          image.format());
        direct->CopyImage24(used, t.topLeft());
        return;
    }
    draw.target->drawImage(t.topLeft(), image, source);
}

// Gives the three axes their tick counts, ranges and fonts for this draw. The ranges are in the
// displayed units, after the unit factors and the intensity scale and offset, so DrawFrame has to
// undo that mapping. Returns false if an axis is missing or refuses the font.
bool CPseudo3dRenderer::SetUpAxes(const ReliefRect& d, double scale, const char* face) {
    if (!XAxis() || !YAxis() || !IntensityAxis())
        return false;
    const double w = double(d.right) - d.left;
    const double h = double(d.bottom) - d.top;
    const auto ticks = [](double n) {
        return static_cast<std::int32_t>(std::clamp(std::trunc(n), 1.0, 12.0));
    };
    // The proportions of the data in scaled units share out the ticks: at aspect 2, x would get 36
    // and is held at 12, while y gets 9. A very narrow side still keeps one tick.
    const double aspect = (w * m_xScale) / (h * m_yScale);
    XAxis()->TickCount = ticks(18.0 * aspect);
    YAxis()->TickCount = ticks(18.0 / aspect);
    IntensityAxis()->TickCount = 12;
    (void)XAxis()->SetRange(d.left * m_unitX, d.right * m_unitX);
    (void)YAxis()->SetRange(d.top * m_unitY, d.bottom * m_unitY);
    (void)IntensityAxis()->SetRange(m_intensityMin * m_intensityScale + m_intensityOffset,
                                    m_intensityMax * m_intensityScale + m_intensityOffset);
    const auto fontSize = static_cast<std::int32_t>(10.0 * scale);
    for (const std::unique_ptr<CDiagramAxis>& axis : m_axes) {
        axis->LabelFontSize = axis->TitleFontSize = fontSize;
        axis->FontScale = -1.0;
        if (!axis->SetScreenFontName(face))
            return false;
    }
    return true;
}

double CPseudo3dRenderer::FontScaleOf(double printScaleX, double printScaleY) {
    return printScaleX >= 0 && printScaleY >= 0
               ? std::max(std::min(printScaleX, printScaleY), kSmallestPrintScale)
               : 1.0;
}

const char* CPseudo3dRenderer::FontFaceOf(double printScaleX, double printScaleY) {
    return printScaleX >= 0 && printScaleY >= 0 ? kPrintFace : kScreenFace;
}

// Measures the axis texts, reserves margins for them and sets up the shared projection with what
// remains. When measuring, it goes on to work out the size the whole drawing needs. Without any
// axis the margins reduce to the border b, and no axis object is required.
bool CPseudo3dRenderer::LayOutMargins(DrawContext& draw) {
    const double s = draw.scale;
    const double b = 5.0 * s;
    const ReliefRect& work = draw.work;
    const ReliefRect& d = draw.data;
    const double w = double(d.right) - d.left;
    const double h = double(d.bottom) - d.top;
    double gap = 0.0, mx = 0.0, my = 0.0;
    const bool anyAxis = ShowXYAxes || ShowIntensityAxis;
    if (anyAxis) {
        if (!XAxis() || !YAxis() || !IntensityAxis()) {
            (void)ReportError(QuietIf(draw.quiet, kReliefInvalidParameter));
            return false;
        }
        if (!SetUpAxes(d, s, draw.face)) {
            (void)ReportError(QuietIf(draw.quiet, kReliefDrawingResources));
            return false;
        }
        for (std::int32_t i = 0; i < kAxisCount; ++i) {
            CDiagramAxis& axis = *m_axes[std::size_t(i)];
            // An axis without a title keeps QSize(), whose sides are -1. The maxima below start at
            // 0, so such a title takes no room.
            const std::optional<std::string> title = axis.GetTitleWithUnit(false);
            const QSize titleSize =
                title ? platform::MeasureTextExtent(axis.CreateTitleFont(), title->c_str())
                      : QSize();
            draw.labelSize[std::size_t(i)] =
                axis.MeasureTickLabels(axis.CreateLabelFont(), nullptr);
            draw.titleSize[std::size_t(i)] = titleSize;
        }
        const auto shown = [&](std::int32_t i) {
            return i == ReliefAxis::kIntensity ? ShowIntensityAxis != 0 : ShowXYAxes != 0;
        };
        // The gap is half the largest label dimension of the x and y axes, times 1.5: a label of
        // 30 x 13 pixels gives 15 * 1.5 = 22.5. The intensity axis alone leaves it at 0.
        if (ShowXYAxes)
            for (const std::int32_t i : {ReliefAxis::kX, ReliefAxis::kY})
                gap = std::max({gap, double(draw.labelSize[std::size_t(i)].width() / 2),
                                double(draw.labelSize[std::size_t(i)].height() / 2)});
        gap *= 1.5;
        for (std::int32_t i = 0; i < kAxisCount; ++i)
            if (shown(i)) {
                mx = std::max({mx, double(draw.titleSize[std::size_t(i)].width()),
                               double(draw.labelSize[std::size_t(i)].width())});
                my = std::max({my, double(draw.titleSize[std::size_t(i)].height()),
                               double(draw.labelSize[std::size_t(i)].height())});
            }
    }
    draw.gap = gap;
    // With work 400 x 300 from 0, 0, mx 40, my 13, b 5 and gap 22.5, the viewport is left 67, top
    // 31, right 332, bottom 246. The gap is taken from the left, right and bottom but not from the
    // top; the measured size below adds up the same margins and must follow any change here.
    const ReliefRect viewport{Trunc(work.left + mx + b + gap), Trunc(work.top + 2 * my + b),
                              Trunc(work.right - mx - gap - b),
                              Trunc(work.bottom - 2 * my - gap - b)};
    CReliefProjection& p = *m_projection;
    // Scales the full intensity range to 0.75 * m_heightFraction of the data rectangle's diagonal.
    // For 300 x 400 samples and a fraction of 0.5, the range rises 500 * 0.5 * 0.75 = 187.5 units,
    // whatever its minimum and maximum are.
    const double zScale = std::sqrt(w * w + h * h) * m_heightFraction * 0.75 /
                          (double(m_intensityMax) - m_intensityMin);
    if (!p.SetViewport(viewport) || !p.SetRangeZ(m_intensityMin, m_intensityMax) ||
        !p.SetRangeX(d.left, d.right) || !p.SetRangeY(d.top, d.bottom) ||
        !p.SetScales(m_xScale, m_yScale, zScale)) {
        (void)ReportError(QuietIf(draw.quiet, kReliefInvalidParameter));
        return false;
    }
    if (draw.surface != ReliefSurface::kMeasuring)
        return true;
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    // The three bits of the counter choose the x, y and z end, so the loop visits all eight
    // corners of the data box and the extremes bound its projection.
    for (int corner = 0; corner < 8; ++corner) {
        const double x = (corner & 1) ? d.right : d.left;
        const double y = (corner & 2) ? d.bottom : d.top;
        const double z = (corner & 4) ? m_intensityMax : m_intensityMin;
        minX = std::min(minX, p.ScreenX(x, y, z));
        maxX = std::max(maxX, p.ScreenX(x, y, z));
        minY = std::min(minY, p.ScreenY(x, y, z));
        maxY = std::max(maxY, p.ScreenY(x, y, z));
    }
    int right = Trunc(maxX) - Trunc(minX);
    int bottom = Trunc(maxY) - Trunc(minY);
    if (!anyAxis) {
        right += Trunc(2 * b);
        bottom += Trunc(2 * b);
    } else {
        right += 2 * Trunc(mx + b + gap);
        bottom += Trunc(gap) + Trunc(4 * my + 2 * b);
    }
    draw.measured = QRect(0, 0, right, bottom);
    return true;
}

// Draws the axes, the wall grid and the box as lines through the projection. Corners are addressed
// relative to the one highest on the screen, which is treated as the back, so the same code serves
// every rotation.
bool CPseudo3dRenderer::DrawFrame(DrawContext& draw) {
    if (!ShowXYAxes && !ShowIntensityAxis && !ShowBox)
        return true;
    const ReliefRect& d = draw.data;
    // The corners go round the rectangle in order, which lets neighbours be found by adding 1 or 3
    // modulo 4.
    const std::array<QPointF, 4> c{QPointF(d.left, d.top), QPointF(d.right, d.top),
                                   QPointF(d.right, d.bottom), QPointF(d.left, d.bottom)};
    const CReliefProjection& p = *m_projection;
    std::size_t k = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (p.ScreenY(c[i].x(), c[i].y(), 0) < p.ScreenY(c[k].x(), c[k].y(), 0))
            k = i;
    // The box is drawn only with an axis: without one the whole frame stays away.
    if (!ShowXYAxes && !ShowIntensityAxis)
        return true;
    // Corner 0 is the back one, 1 and 3 are its neighbours, and 2 lies opposite, at the front.
    const auto corner = [&](std::size_t i) { return c[(k + i) % 4]; };
    QPainter* painter = draw.painter;
    const auto move = [&](const QPointF& at, double z) {
        (void)MoveTo3d(draw.quiet, painter, at.x(), at.y(), z);
    };
    const auto line = [&](const QPointF& to, double z) {
        (void)LineTo3d(draw.quiet, painter, to.x(), to.y(), z);
    };
    // Cleared once for each draw and then handed to every DrawAxis call, so the axes share one
    // region of labels.
    draw.labels = QRegion();
    const auto axis = [&](std::int32_t index) {
        (void)DrawAxis(*painter, index + 1, draw.work, &draw.labels, draw.gap, draw.quiet);
    };
    if (ShowXYAxes) {
        axis(ReliefAxis::kX);
        axis(ReliefAxis::kY);
    }
    const double z0 = m_intensityMin, z1 = m_intensityMax;
    if (ShowIntensityAxis) {
        axis(ReliefAxis::kIntensity);
        // The back wall's grid at every tick of the intensity axis.
        const CDiagramAxis& axis = *IntensityAxis();
        const double f = axis.ActiveScale != 0.0 ? axis.ActiveScale : 1.0;
        for (std::int32_t i = 0; i < CDiagramAxis::kMaxTickLabels; ++i) {
            // Each tick is computed from the first one rather than by repeated addition, so
            // rounding errors do not build up. The negated test below allows a thousandth of a
            // step beyond the maximum and also stops on NaN.
            const double v = axis.FirstTick + i * axis.TickStep;
            if (!(v <= axis.ScaledMax + 0.001 * axis.TickStep))
                break;
            // Reverses the mapping of SetUpAxes to get back to a raw intensity: with scale 2,
            // offset 10 and f 1, a tick at 50 lies at z = 20.
            const double z = (v / f - m_intensityOffset) / m_intensityScale;
            move(corner(3), z);
            line(corner(0), z);
            line(corner(1), z);
            line(corner(0), z);
            // With a step that is not positive the following ticks would not advance, so one line
            // is drawn and the loop ends.
            if (!(axis.TickStep > 0.0))
                break;
        }
    }
    if (ShowBox) {
        if (ShowIntensityAxis) {
            for (const double z : {z0, z1}) {
                move(corner(3), z);
                line(corner(0), z);
                line(corner(1), z);
            }
            // Uprights stand at the back corner and its two neighbours; the front corner gets
            // none, which leaves the view onto the relief open.
            for (const std::size_t i : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
                move(corner(i), z0);
                line(corner(i), z1);
            }
        }
        move(corner(0), z0);
        for (const std::size_t i : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(0)})
            line(corner(i), z0);
    }
    return true;
}

bool CPseudo3dRenderer::DrawRelief(DrawContext& draw) {
    bool drawn = true;
    // These modes write the buffer's bytes themselves. The grid also goes off-screen on a display
    // but keeps using the painter, so it must not be ended for that mode.
    const bool pixelLoop =
        draw.offscreen &&
        (m_drawMode == ReliefMode::kFilled || m_drawMode == ReliefMode::kVerticalProfiles ||
         m_drawMode == ReliefMode::kSecondProfiles || m_drawMode == ReliefMode::kOpenGl);
    ReliefPixels pixels;
    if (pixelLoop) {
        // The painter lets go of the picture before the loops write its pixels.
        draw.painter->end();
        QImage& image = m_buffer.Image();
        pixels.top = image.bits();
        pixels.stride = image.bytesPerLine();
        pixels.width = draw.work.right;
        pixels.height = draw.work.bottom;
    }
    switch (m_drawMode) {
    // DrawOn sends these modes off-screen on every surface that reaches this point, so the pixels
    // are filled in here. A change to its picture modes must keep that true.
    case ReliefMode::kFilled:
    case ReliefMode::kOpenGl:
        drawn = DrawFilled(pixels, draw.data, draw.plane, draw.stride);
        break;
    case ReliefMode::kVerticalProfiles:
    case ReliefMode::kSecondProfiles:
        // The second profiles also always arrive off-screen, so the painter route below serves the
        // vertical profiles on printers and metafiles.
        if (draw.offscreen) {
            drawn = DrawProfilesDib(pixels, draw.data, draw.plane, draw.stride);
        } else {
            DrawProfilesGdi(draw);
        }
        break;
    case ReliefMode::kHorizontalGrid:
        DrawGrid(draw);
        break;
    default:
        break;
    }
    if (!drawn)
        (void)ReportError(QuietIf(draw.quiet, kReliefLowMemory));
    return drawn;
}

// Draws filled cells from back to front, so that nearer cells cover those behind them. No depth
// buffer is involved; the order of the two lists is what makes the hiding work.
void CPseudo3dRenderer::DrawGrid(DrawContext& draw) {
    QPainter& painter = *draw.painter;
    const PolygonStyle style(painter, FillColour, OutlineColour);
    const ReliefRect& d = draw.data;
    const CReliefProjection& p = *m_projection;
    const auto stepOf = [](std::int32_t step, std::int32_t extent) {
        // Thins out a grid that is too fine for the data: extent 1000 with step 5 becomes step 10,
        // while step 20 stays. The product is formed in 64 bits so that a large step cannot
        // overflow, and the final maximum turns a zero or negative step into 1.
        if (std::int64_t{step} * 100 < extent)
            step = extent / 100;
        return std::max(step, 1);
    };
    const std::int32_t c = stepOf(HorizontalDistance, d.right - d.left);
    const std::int32_t r = stepOf(VerticalDistance, d.bottom - d.top);
    // The end with the smaller Depth is taken as the back. Comparing the origin with a point one
    // unit along each axis settles the direction for all cells.
    const bool rowsFromBottom = p.Depth(0, 0, 0) >= p.Depth(0, 1, 0);
    const bool columnsFromRight = p.Depth(0, 0, 0) >= p.Depth(1, 0, 0);
    // The cells' lower edges, back to front; only whole cells.
    std::vector<std::int32_t> ys, xs;
    // Each cell also reads the samples at y + r, so the bounds keep that row within the data. With
    // rows 0 to 10 and r = 3 the edges are 7, 4, 1 from the bottom or 0, 3, 6 from the top; the
    // rows left over lie at the end of the walk. The columns work the same way.
    if (rowsFromBottom)
        for (std::int32_t y = d.bottom - 1; y - r >= d.top; y -= r)
            ys.push_back(y - r);
    else
        for (std::int32_t y = d.top; y + r < d.bottom; y += r)
            ys.push_back(y);
    if (columnsFromRight)
        for (std::int32_t x = d.right - 1; x - c >= d.left; x -= c)
            xs.push_back(x - c);
    else
        for (std::int32_t x = d.left; x + c < d.right; x += c)
            xs.push_back(x);
    const auto point = [&](std::int32_t x, std::int32_t y) {
        const double v = draw.plane[std::ptrdiff_t(y) * draw.stride + x];
        return QPoint(Trunc(p.ScreenX(x, y, v)), Trunc(p.ScreenY(x, y, v)));
    };
    QPolygon cell(4);
    for (const std::int32_t y0 : ys)
        for (const std::int32_t x0 : xs) {
            // The corners go round the cell; listing them row by row would make the quadrilateral
            // cross itself.
            cell[0] = point(x0, y0);
            cell[1] = point(x0, y0 + r);
            cell[2] = point(x0 + c, y0 + r);
            cell[3] = point(x0 + c, y0);
            painter.drawPolygon(cell);
        }
}

// Draws each profile as a filled polygon: the projected samples form its upper edge and two points
// at intensity 0 close it below. The fill hides the parts of earlier profiles that lie behind.
void CPseudo3dRenderer::DrawProfilesGdi(DrawContext& draw) {
    QPainter& painter = *draw.painter;
    const PolygonStyle style(painter, FillColour, OutlineColour);
    const ReliefRect& d = draw.data;
    const CReliefProjection& p = *m_projection;
    const bool perColumn = ProfilesPerColumn();
    const auto point = [&](std::int32_t x, std::int32_t y, double v) {
        return QPoint(Trunc(p.ScreenX(x, y, v)), Trunc(p.ScreenY(x, y, v)));
    };
    const auto sample = [&](std::int32_t x, std::int32_t y) {
        return double(draw.plane[std::ptrdiff_t(y) * draw.stride + x]);
    };
    QPolygon polygon;
    // The profiles at first ... end (exclusive) a step apart, back to front: from the far end
    // when `fromFar`.
    const auto profiles = [&](std::int32_t first, std::int32_t end, std::int32_t step, bool fromFar,
                              const auto& outline) {
        // The one condition ends the walk in both directions. For 0 to 10 with step 4 the profiles
        // are 9, 5, 1 from the far end and 0, 4, 8 otherwise. The 64-bit counter cannot overflow
        // when a large step carries it past the end.
        for (std::int64_t at = fromFar ? end - 1 : first; at >= first && at < end;
             at += fromFar ? -step : step) {
            polygon.clear();
            outline(static_cast<std::int32_t>(at));
            painter.drawPolygon(polygon);
        }
    };
    // A step below 1 is raised to 1, since a zero step would never leave the loop.
    if (perColumn)
        profiles(d.left, d.right, std::max(HorizontalDistance, 1),
                 p.Depth(0, 0, 0) >= p.Depth(1, 0, 0), [&](std::int32_t x) {
                     for (std::int32_t y = d.top; y < d.bottom; ++y)
                         polygon << point(x, y, sample(x, y));
                     polygon << point(x, d.bottom - 1, 0) << point(x, d.top, 0);
                 });
    else
        profiles(d.top, d.bottom, std::max(VerticalDistance, 1),
                 p.Depth(0, 0, 0) > p.Depth(0, 1, 0), [&](std::int32_t y) {
                     for (std::int32_t x = d.left; x < d.right; ++x)
                         polygon << point(x, y, sample(x, y));
                     polygon << point(d.right, y, 0) << point(d.left, y, 0);
                 });
}

} // namespace ostra
