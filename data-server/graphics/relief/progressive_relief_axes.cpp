// The OpenGL relief's axes: the line and ticks in the scene, the labels and the title as text
// bitmaps placed in window coordinates of the current projection (kept apart from the labels
// drawn before in the pass), and the red marker.
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_progressive_renderer_p.h>

#include <data-server/graphics/relief/line2d.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <platform/ui/gdi_drawing.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <utility>

namespace ostra {

using namespace relief_internal;

namespace relief_internal {

// Text is placed in window pixels counted from the viewport's middle, with y upwards. DrawAxisGl
// projects a tick's foot s and tip e, and this function centres the label's box beyond e on the
// line through both, so that one edge of the box touches the tip. ReliefGlCentredRect then gives
// the rectangle for the overlap test, and DrawTextGl draws the text centred on the raster
// position.
WindowPoint ReliefGlLabelCentre(const WindowPoint& s, const WindowPoint& e, int cx, int cy) {
    WindowPoint c = e;
    // A direction steeper than the box's diagonal meets its top or bottom edge, otherwise a side
    // edge. With s = (0, 0), e = (0, 10) and a 40 x 12 box, 10 * 40 > 0, so the centre is (0, 16).
    // The strict comparison also means e.y differs from s.y here, so the division below has a
    // non-zero divisor.
    if (std::fabs(s.y - e.y) * cx > std::fabs(e.x - s.x) * cy) {
        c.y = s.y < e.y ? e.y + cy / 2 : e.y - cy / 2;
        c.x = s.x + (c.y - s.y) * (e.x - s.x) / (e.y - s.y);
        return c;
    }
    c.x = e.x > s.x ? e.x + cx / 2 : e.x - cx / 2;
    // With e.x equal to s.x the slope is undefined, so a fixed offset is used instead.
    c.y = e.x == s.x ? s.y - cy / 2 : s.y + (c.x - s.x) * (e.y - s.y) / (e.x - s.x);
    return c;
}

QRect ReliefGlCentredRect(double x, double y, int cx, int cy) {
    return {static_cast<int>(x - cx / 2.0), static_cast<int>(y - cy / 2.0), cx, cy};
}

// x and y are measured from the viewport's middle, hence the limits of half its size on each side.
// A box that just touches the border counts as inside.
bool ReliefGlInsideViewport(double x, double y, int cx, int cy, QSize viewport) {
    const double halfW = viewport.width() / 2.0, halfH = viewport.height() / 2.0;
    return x - cx / 2.0 >= -halfW && x + cx / 2.0 <= halfW && y - cy / 2.0 >= -halfH &&
           y + cy / 2.0 <= halfH;
}

// Expects the bottom row first, so that bits[0] belongs to the blank row; a set bit there means
// the text is stored inverted.
void NormaliseTextBits(std::vector<std::uint8_t>& bits, int width, int rows, int textWidth) {
    // The blank row below the text tells which value the background has.
    if (!bits.empty() && bits[0] != 0)
        for (std::uint8_t& b : bits)
            b = static_cast<std::uint8_t>(~b);
    // The width is textWidth rounded up to 32, so a multiple of 32 has no padding columns to
    // clear.
    if (textWidth % 32 == 0)
        return;
    // For a text 37 wide the row is 64 bits, or 8 bytes, and columns 37 to 63 are cleared; column
    // 37 is mask 0x04 of byte 4.
    const int rowBytes = width / 8;
    for (int row = 0; row < rows; ++row)
        for (int x = textWidth; x < width; ++x)
            bits[std::size_t(row) * std::size_t(rowBytes) + std::size_t(x / 8)] &=
                static_cast<std::uint8_t>(~(0x80u >> (x % 8)));
}

// Empty text, an empty measured size or a failed image all return a bitmap without bits, which is
// what DrawTextGl tests for.
ReliefTextBitmap ReliefTextBitmapOf(const QFont& font, const std::string& text) {
    ReliefTextBitmap out;
    if (text.empty())
        return out;
    const QSize size = platform::MeasureTextExtent(font, text.c_str());
    const int cx = size.width(), cy = size.height();
    if (cx <= 0 || cy <= 0)
        return out;
    // Whole 32-bit groups make each row a multiple of 4 bytes, as the unpack alignment in
    // DrawTextGl expects: 37 becomes 64.
    const int width = (cx + 31) / 32 * 32;
    const int rows = cy + 1;
    QImage image(width, rows, QImage::Format_Grayscale8);
    if (image.isNull())
        return out;
    image.fill(0);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        QFont crisp(font);
        // Smoothed edges would give grey pixels, which the threshold of 128 below would turn into
        // ragged strokes.
        crisp.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(crisp);
        painter.setPen(Qt::white);
        DrawTextAt(painter, 0, 0, text);
    }
    out.width = width;
    out.height = cy;
    out.textWidth = cx;
    const int rowBytes = out.RowBytes();
    out.bits.assign(std::size_t(rowBytes) * std::size_t(rows), 0);
    for (int row = 0; row < rows; ++row) {
        // Bottom row first, as glBitmap reads them.
        const uchar* line = image.constScanLine(rows - 1 - row);
        for (int x = 0; x < width; ++x)
            if (line[x] >= 128)
                out.bits[std::size_t(row) * std::size_t(rowBytes) + std::size_t(x / 8)] |=
                    static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    NormaliseTextBits(out.bits, width, rows, cx);
    return out;
}

} // namespace relief_internal

// The matrix is column-major and the point's fourth coordinate is taken as 1. The result is
// divided by the transformed fourth coordinate; when that is practically 0, all three outputs
// become 1e20 instead. out is written only after point has been read, so both may be the same
// array.
void CPseudo3dProgressiveRenderer::TransformPoint(double out[3], const double matrix[16],
                                                  const double point[3]) {
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = matrix[i] * point[0] + matrix[4 + i] * point[1] + matrix[8 + i] * point[2] +
               matrix[12 + i];
    if (std::fabs(r[3]) <= 1e-20) {
        out[0] = out[1] = out[2] = 1e20;
        return;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = r[i] / r[3];
}

// Returns 0 for a singular matrix and leaves out untouched.
GlBool CPseudo3dProgressiveRenderer::InvertMatrix(double out[16], const double matrix[16]) {
    // [A | I] reduced to [I | A^-1], column-major like the matrix (element (r, c) at c * 4 + r).
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = matrix[c * 4 + r];
            a[r][4 + c] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        // The largest element of the column becomes the pivot. This limits rounding errors and
        // copes with a zero on the diagonal, which a perspective matrix has in its last row.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-50)
            return 0;
        if (pivot != c)
            std::swap(a[pivot], a[c]);
        const double scale = 1.0 / a[c][c];
        for (double& v : a[c])
            v *= scale;
        // Clearing the column above the pivot as well as below makes a later back substitution
        // unnecessary.
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0.0)
                continue;
            // Copied first, because the loop overwrites a[r][c] when k reaches c.
            const double factor = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= factor * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[c * 4 + r] = a[r][4 + c];
    return 1;
}

// The caller sets the raster position first. A null font means the default QFont, and 0 means
// there was nothing to draw.
GlBool CPseudo3dProgressiveRenderer::DrawTextGl(const QFont* font, const std::string& text) {
    const ReliefTextBitmap bitmap = ReliefTextBitmapOf(font ? *font : QFont(), text);
    if (bitmap.bits.empty())
        return 0;
    const CGlLibrary& gl = GetLibrary();
    // These describe the rows ReliefTextBitmapOf builds: padded to 4 bytes, leftmost pixel in the
    // highest bit, no separate row length. They stay set afterwards.
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glPixelStorei(GL_UNPACK_LSB_FIRST, 0);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The origin is half of textWidth, not of the padded width, so the visible text is centred.
    // The zero advances leave the raster position where it was.
    gl.glBitmap(bitmap.width, bitmap.height, static_cast<GLfloat>(bitmap.textWidth / 2),
                static_cast<GLfloat>(bitmap.height / 2), 0.0f, 0.0f, bitmap.bits.data());
    return 1;
}

// Must be called outside glBegin and glEnd. A result of 0 does not mean that nothing was drawn:
// without a title it comes after the line, ticks and labels.
GlBool CPseudo3dProgressiveRenderer::DrawAxisGl(CDiagramAxis& axis, const float start[3],
                                                const float end[3], const float tick[3],
                                                double markerFraction, bool marker,
                                                QRegion& region) {
    const CGlLibrary& gl = GetLibrary();
    const QFont labelFont = axis.CreateLabelFont();
    const QFont titleFont = axis.CreateTitleFont();
    // Written as a negated comparison so that a NaN range is refused too; the range is a divisor
    // below.
    if (!(axis.DisplayMax - axis.DisplayMin >= 1e-10))
        return 0;
    gl.glBegin(GL_LINES);
    gl.glVertex3f(start[0], start[1], start[2]);
    gl.glVertex3f(end[0], end[1], end[2]);
    gl.glEnd();

    // Scaling the first two rows by half the viewport makes projected points come out in pixels
    // from its middle: 0.5 in an 800 wide viewport becomes 200. The modelview matrix is not read,
    // so text matches the drawn lines only while that matrix is the identity.
    double window[16];
    gl.glGetDoublev(GL_PROJECTION_MATRIX, window);
    GLint viewport[4] = {};
    gl.glGetIntegerv(GL_VIEWPORT, viewport);
    for (int c = 0; c < 4; ++c) {
        window[c * 4] *= viewport[2] / 2.0;
        window[c * 4 + 1] *= viewport[3] / 2.0;
    }
    double inverse[16];
    if (!InvertMatrix(inverse, window))
        return 0;
    const auto project = [&](double x, double y, double z) {
        const double p[3] = {x, y, z};
        double w[3];
        TransformPoint(w, window, p);
        return WindowPoint{w[0], w[1], w[2]};
    };
    // glRasterPos takes scene coordinates, so the window point goes back through the inverse. Its
    // z must be a projected depth for the round trip to end at the intended place.
    const auto rasterAt = [&](const WindowPoint& w) {
        const double p[3] = {w.x, w.y, w.z};
        double d[3];
        TransformPoint(d, inverse, p);
        gl.glRasterPos3f(static_cast<GLfloat>(d[0]), static_cast<GLfloat>(d[1]),
                         static_cast<GLfloat>(d[2]));
    };
    const WindowPoint from = project(start[0], start[1], start[2]);
    const WindowPoint to = project(end[0], end[1], end[2]);
    const CLine2d line(from.x, from.y, to.x, to.y);
    // Coordinate i of the point at `share` of the axis, moved by `times` tick vectors: 0 is a
    // tick's foot, 1 its tip.
    const auto along = [&](double share, double times, int i) {
        return start[i] + share * (end[i] - start[i]) + times * tick[i];
    };
    // A line at `share` of the axis from `from` to `to` tick vectors beyond it.
    const auto segment = [&](double share, double from, double to) {
        gl.glBegin(GL_LINES);
        for (const double times : {from, to})
            gl.glVertex3f(static_cast<GLfloat>(along(share, times, 0)),
                          static_cast<GLfloat>(along(share, times, 1)),
                          static_cast<GLfloat>(along(share, times, 2)));
        gl.glEnd();
    };

    double farthest = 0.0;
    // A scale of 0 counts as 1, which avoids a division by zero.
    const double unit = axis.ActiveScale != 0.0 ? axis.ActiveScale : 1.0;
    const double span = axis.DisplayMax - axis.DisplayMin;
    for (std::int32_t i = 0; i < CDiagramAxis::kMaxTickLabels; ++i) {
        const std::optional<std::string> text = axis.GetTickLabel(i);
        if (!text)
            break;
        if (!axis.IsTickVisible(i))
            continue;
        const QSize size = axis.MeasureTickLabel(&labelFont, i);
        // Tick values are divided by the scale to match the display range: 500 at scale 100 in a
        // range of 0 to 10 gives 0.5.
        const double share = (axis.GetTickValue(i) / unit - axis.DisplayMin) / span;
        const WindowPoint s = project(along(share, 0, 0), along(share, 0, 1), along(share, 0, 2));
        const WindowPoint e = project(along(share, 1, 0), along(share, 1, 1), along(share, 1, 2));
        // Drawn before the overlap test, so a tick remains even when its label is left out.
        segment(share, 0, 1);
        WindowPoint centre = ReliefGlLabelCentre(s, e, size.width(), size.height());
        const QRect rect = ReliefGlCentredRect(centre.x, centre.y, size.width(), size.height());
        // The region comes from the caller and also holds labels from earlier calls; the first
        // label to claim a place keeps it.
        if (region.intersects(rect))
            continue;
        region += rect;
        // Only labels actually drawn push the title outwards. The far edges are computed by
        // addition because QRect::right() and bottom() are one less.
        farthest = std::max(farthest,
                            line.MaxDistance({rect.left(), rect.top(), rect.left() + rect.width(),
                                              rect.top() + rect.height()}));
        centre.z = e.z;
        rasterAt(centre);
        (void)DrawTextGl(&labelFont, *text);
    }

    const std::optional<std::string> title = axis.GetTitleWithUnit(false);
    if (!title)
        return 0;
    const QSize size = platform::MeasureTextExtent(titleFont, title->c_str());
    const int cx = size.width(), cy = size.height();
    const WindowPoint v = project(along(0.5, 0, 0), along(0.5, 0, 1), along(0.5, 0, 2));
    const WindowPoint w = project(along(0.5, 1, 0), along(0.5, 1, 1), along(0.5, 1, 2));
    double dx = w.x - v.x, dy = w.y - v.y;
    const double length = std::hypot(dx, dy);
    // A tick seen end-on has no direction on the screen; the title then stays practically at the
    // axis middle.
    if (length > 1e-20) {
        dx /= length;
        dy /= length;
    }
    // Half the title's extent across the axis plus the farthest label reach, with a fifth added.
    // For a horizontal axis, a title 20 high and labels reaching 30 give (10 + 30) * 1.2 = 48.
    const double m = (line.Extent({0, 0, cx, cy}) / 2 + farthest) * 1.2;
    // The depth moves by the same share of the tick as x and y do, so the point stays on the
    // tick's projected line.
    WindowPoint centre{v.x + m * dx, v.y + m * dy,
                       length > 1e-20 ? v.z + m / length * (w.z - v.z) : v.z};
    const QSize port(viewport[2], viewport[3]);
    if (!ReliefGlInsideViewport(centre.x, centre.y, cx, cy, port)) {
        // Beside the axis end higher in the window, on the side its tick points to.
        const bool startHigher = from.y > to.y;
        const WindowPoint& high = startHigher ? from : to;
        const float* endPoint = startHigher ? start : end;
        const WindowPoint beyond =
            project(endPoint[0] + tick[0], endPoint[1] + tick[1], endPoint[2] + tick[2]);
        // Half the box sideways and half upwards puts one of its lower corners at the axis end.
        centre = {beyond.x > high.x ? high.x + cx / 2 : high.x - cx / 2, high.y + cy / 2, high.z};
    }
    rasterAt(centre);
    (void)DrawTextGl(&titleFont, *title);

    // Colour and line width are context state, so both are saved and put back for whatever is
    // drawn next.
    if (marker) {
        GLfloat colour[4] = {0, 0, 0, 1};
        GLfloat width = 1.0f;
        gl.glGetFloatv(GL_CURRENT_COLOR, colour);
        gl.glGetFloatv(GL_LINE_WIDTH, &width);
        gl.glColor3f(1.0f, 0.0f, 0.0f);
        gl.glLineWidth(3.0f);
        // The marker starts 3 tick vectors out, clear of the ticks themselves, which end at 1.
        segment(markerFraction, 3, 6);
        gl.glColor4f(colour[0], colour[1], colour[2], colour[3]);
        gl.glLineWidth(width);
    }
    return 1;
}

} // namespace ostra
