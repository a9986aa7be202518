// The display dialogs' pictures.
#include <data-server/panels/dialogs/ui/display_dialog_pictures.h>

#include <platform/ui/ui_resources.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <mutex>

namespace ostra {

namespace {

namespace Pic = DisplayDialogPicture;

// Icons are 32 x 32 with a transparent ground; the buttons show their middle.
constexpr int kIconSide = 32;
constexpr QRgb kPlayInk = qRgb(0, 0, 128);
constexpr QRgb kStopInk = qRgb(160, 0, 0);
// Bitmaps sit on the button grey, which the buttons show as their face.
constexpr QRgb kBitmapGround = qRgb(192, 192, 192);
constexpr int kBitmapWidth = 24;
constexpr int kBitmapHeight = 14;

// A new QImage has undefined pixels, so it must be filled before drawing.
QImage BlankIcon() {
    QImage image(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A triangle 8 wide and 10 high pointing right (or left), its base at `x`.
void Triangle(QPainter& p, double x, bool right) {
    // The base at x 12 pointing right gives (12, 11), (20, 16), (12, 21); the base at 20 pointing
    // left has its tip at 12. Both are centred on row 16, the icon's middle.
    const double d = right ? 8 : -8;
    p.drawPolygon(QPolygonF({QPointF(x, 11), QPointF(x + d, 16), QPointF(x, 21)}));
}

// As high as a triangle, rows 11 to 21, so the two line up; `x` is the left edge.
void Bar(QPainter& p, double x) {
    p.drawRect(QRectF(x, 11, 2, 10));
}

// `strokes` is a plain function pointer, so the lambdas passed in cannot capture anything. The
// painter has a brush and no pen: shapes are filled and keep their exact size, while a drawn line
// would not show.
QImage PlayIcon(void (*strokes)(QPainter&), QRgb ink = kPlayInk) {
    QImage image = BlankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(ink));
    strokes(p);
    return image;
}

// A sun: a disc with eight rays.
QImage BrightnessIcon() {
    QImage image = BlankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0), 1.5));
    p.setBrush(QColor(255, 220, 0));
    p.drawEllipse(QPointF(16, 16), 5, 5);
    // Rays stand 45 degrees apart, from 7.5 to 11 pixels off the centre; the first runs from
    // (23.5, 16) to (27, 16). The disc with half its pen reaches 5.75, which leaves a gap before
    // each ray.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(16 + 7.5 * std::cos(a), 16 + 7.5 * std::sin(a)),
                   QPointF(16 + 11 * std::cos(a), 16 + 11 * std::sin(a)));
    }
    return image;
}

// A disc half black, half white.
QImage ContrastIcon() {
    QImage image = BlankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0), 1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(16, 16), 10, 10);
    QPainterPath half;
    half.moveTo(16, 6);
    // Angles count anticlockwise from three o'clock: the arc starts at the top (16, 6), where the
    // path was moved, and sweeps 180 degrees over the left side to (16, 26). Closing it makes the
    // left half black. The rectangle is the box of the disc of radius 10.
    half.arcTo(QRectF(6, 6, 20, 20), 90, 180);
    half.closeSubpath();
    p.fillPath(half, QColor(0, 0, 0));
    return image;
}

QImage CurveBitmap(void (*strokes)(QPainter&)) {
    QImage image(kBitmapWidth, kBitmapHeight, QImage::Format_RGB32);
    image.fill(QColor(kBitmapGround));
    QPainter p(&image);
    p.setPen(QColor(0, 0, 0));
    // The axes are drawn before antialiasing is switched on, so they stay crisp single-pixel
    // lines: the upright one in column 1, the level one in row 12 of 14. `strokes` then starts
    // with a blue pen.
    p.drawLine(1, 0, 1, kBitmapHeight - 2);
    p.drawLine(1, kBitmapHeight - 2, kBitmapWidth - 1, kBitmapHeight - 2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 160), 1.5));
    strokes(p);
    return image;
}

void Knot(QPainter& p, QPointF at) {
    // Three pixels square around the point: a knot at (5, 11) covers 3.5 to 6.5 across and 9.5 to
    // 12.5 down.
    p.fillRect(QRectF(at.x() - 1.5, at.y() - 1.5, 3, 3), QColor(160, 0, 0));
}

} // namespace

void EnsureDisplayDialogPictures() {
    static std::once_flag once;
    // The first caller registers everything; a caller on another thread waits until that is done.
    std::call_once(once, [] {
        using platform::registerBitmapResource;
        using platform::registerIconResource;
        registerIconResource(Pic::kBrightnessIcon, BrightnessIcon());
        registerIconResource(Pic::kContrastIcon, ContrastIcon());
        // Base at 12 and tip at 20 centre the triangle on column 16; the backward icon mirrors it.
        registerIconResource(Pic::kForwardIcon,
                             PlayIcon([](QPainter& p) { Triangle(p, 12, true); }));
        registerIconResource(Pic::kBackwardIcon,
                             PlayIcon([](QPainter& p) { Triangle(p, 20, false); }));
        // The bases at 15 and 17 leave two pixels between the triangles, whose tips reach 7 and
        // 25.
        registerIconResource(Pic::kBackAndForthIcon, PlayIcon([](QPainter& p) {
                                 Triangle(p, 15, false);
                                 Triangle(p, 17, true);
                             }));
        registerIconResource(
            Pic::kStopIcon,
            PlayIcon([](QPainter& p) { p.drawRect(QRectF(11, 11, 10, 10)); }, kStopInk));
        // The bar starts at 20, where the triangle's tip ends; the step back icon is the mirror
        // image, its bar ending at 12.
        registerIconResource(Pic::kStepForwardIcon, PlayIcon([](QPainter& p) {
                                 Triangle(p, 12, true);
                                 Bar(p, 20);
                             }));
        registerIconResource(Pic::kStepBackIcon, PlayIcon([](QPainter& p) {
                                 Bar(p, 10);
                                 Triangle(p, 20, false);
                             }));
        // Tips at 10 and 16: the first touches the bar and the second touches the base of the
        // triangle before it, so the icon fills columns 8 to 24. The last slice icon mirrors this.
        registerIconResource(Pic::kFirstSliceIcon, PlayIcon([](QPainter& p) {
                                 Bar(p, 8);
                                 Triangle(p, 18, false);
                                 Triangle(p, 24, false);
                             }));
        registerIconResource(Pic::kLastSliceIcon, PlayIcon([](QPainter& p) {
                                 Triangle(p, 8, true);
                                 Triangle(p, 14, true);
                                 Bar(p, 22);
                             }));
        registerBitmapResource(Pic::kRampBitmap, CurveBitmap([](QPainter& p) {
                                   // Rows count downwards, so a rising curve goes from row 11 to a
                                   // smaller row.
                                   p.drawLine(QPointF(5, 11), QPointF(18, 2));
                                   Knot(p, {5, 11});
                                   Knot(p, {18, 2});
                               }));
        registerBitmapResource(Pic::kPolylineBitmap, CurveBitmap([](QPainter& p) {
                                   const QPointF knots[] = {{3, 11}, {9, 5}, {15, 8}, {21, 1}};
                                   p.drawPolyline(knots, 4);
                                   for (QPointF k : knots)
                                       Knot(p, k);
                               }));
        registerBitmapResource(Pic::kSplineBitmap, CurveBitmap([](QPainter& p) {
                                   // The control points at rows -2 and 16 lie outside the bitmap,
                                   // but they just pull the curve: it passes near row 6.1 at a
                                   // quarter of its length parameter and 7.1 at three quarters, so
                                   // it stays inside.
                                   QPainterPath path(QPointF(3, 11));
                                   path.cubicTo(QPointF(9, -2), QPointF(15, 16), QPointF(21, 1));
                                   p.drawPath(path);
                                   Knot(p, {3, 11});
                                   Knot(p, {21, 1});
                               }));
        registerBitmapResource(Pic::kGammaBitmap, CurveBitmap([](QPainter& p) {
                                   QPainterPath path(QPointF(2, 11));
                                   // The path already stands at x 2, where the curve is 0, so the
                                   // loop starts at 3. At x 12 the input is 0.5, its power about
                                   // 0.73, and the point lies near row 3.7; x 22 reaches row 1.
                                   for (int x = 3; x <= 22; ++x)
                                       path.lineTo(x, 11 - 10 * std::pow((x - 2) / 20.0, 0.45));
                                   p.drawPath(path);
                               }));
        registerBitmapResource(
            Pic::kResetCurveBitmap, CurveBitmap([](QPainter& p) {
                // Replaces the blue pen that CurveBitmap has set.
                p.setPen(QPen(QColor(0, 128, 0), 1.5));
                // Qt takes arc angles in sixteenths of a degree: from 60 degrees, 280
                // anticlockwise, to 340. The gap on the right makes room for the arrow head, which
                // sits at the 60 degree end.
                p.drawArc(QRectF(7, 1, 10, 10), 60 * 16, 280 * 16);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 128, 0));
                p.drawPolygon(QPolygonF({QPointF(14, 0), QPointF(18, 3), QPointF(13, 5)}));
            }));
    });
}

} // namespace ostra
