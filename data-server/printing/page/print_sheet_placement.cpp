// The print window's placement rules.
#include <data-server/printing/page/print_sheet_placement.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostra {

namespace {

// Computes places for items on the sheet and for the window's frame around it. Rectangles are
// worked on with exclusive right and bottom edges, so that widths are plain differences. The
// functions share no state and get all they need as arguments; both frame functions first trim the
// spare margin around the sheet and finish by pushing the result into the allowed area. The
// sheet's own layout in a client area comes last and supplies the offsets that such trimming
// compares.
constexpr std::int32_t kPlaceSteps = 20;
constexpr double kNewItemShare = 0.05;    // of the printable area
constexpr double kPlaceStepShare = 0.05;  // of the room left beside the item
constexpr std::int32_t kSearchInset = 40; // the search area keeps 1/40 of the area free
constexpr std::int32_t kLeastCentre = -9999;

std::int32_t Trunc(double v) {
    return static_cast<std::int32_t>(std::trunc(v));
}

// The product needs 64 bits: an overlap of 1048576 x 1048576 pixels is 2^40.
std::int64_t OverlapArea(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : std::int64_t{both.width()} * both.height();
}

// Edges as a Windows rectangle keeps them: right and bottom exclusive.
struct Edges {
    std::int32_t left, top, right, bottom;
    explicit Edges(const QRect& r)
        : left(r.x()), top(r.y()), right(r.x() + r.width()), bottom(r.y() + r.height()) {}
    QRect ToRect() const { return {left, top, right - left, bottom - top}; }
};

} // namespace

QRect ToQRect(const ClipRect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool FindFreePlace(const QRect& printable, std::span<const QRect> occupied, std::int32_t w,
                   std::int32_t h, QRect& out) {
    if (w <= 0 || h <= 0)
        return false;
    const std::int32_t areaW = printable.width();
    const std::int32_t areaH = printable.height();
    // k is a factor for the area, so each side grows by its root: 400 x 250 on a printable area of
    // 4000 x 2000 gives k = 4 and a size of 800 x 500. The steps are then 160 and 75, starting 100
    // and 50 inside the corner.
    const double k = double(areaW) * areaH * kNewItemShare / w / h;
    if (!(k > 0))
        return false;
    const QPoint origin(printable.x() + areaW / kSearchInset, printable.y() + areaH / kSearchInset);
    const QSize size(Trunc(w * std::sqrt(k)), Trunc(h * std::sqrt(k)));
    const std::int32_t dx = Trunc((areaW - size.width()) * kPlaceStepShare);
    const std::int32_t dy = Trunc((areaH - size.height()) * kPlaceStepShare);
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t i = 0; i < kPlaceSteps; ++i)
        for (std::int32_t j = 0; j < kPlaceSteps; ++j) {
            const QRect candidate(origin + QPoint(j * dx, i * dy), size);
            std::int64_t cost = 0;
            for (const QRect& other : occupied)
                cost += OverlapArea(candidate, other);
            // Strictly less keeps the first of equal places. The first candidate beats the
            // starting maximum, so `out` is set.
            if (cost < best) {
                best = cost;
                out = candidate;
            }
        }
    return true;
}

bool KeepCentreOnArea(QRect& rect, double scaleX, double scaleY, const QRect& printable) {
    const Edges area(printable);
    // Both tests of an axis use the centre as it was before any move.
    const double cx = rect.x() + rect.width() * scaleX / 2;
    const double cy = rect.y() + rect.height() * scaleY / 2;
    QPoint by;
    if (cx < area.left)
        by.rx() = Trunc(area.left - cx);
    else if (cx > area.right)
        by.rx() = -Trunc(cx - area.right);
    if (cy < area.top)
        by.ry() = Trunc(area.top - cy);
    else if (cy > area.bottom)
        by.ry() = -Trunc(cy - area.bottom);
    rect.translate(by);
    // Through the truncation a centre less than one pixel outside stays there and counts as not
    // moved.
    return !by.isNull();
}

QPoint ClampToPage(const QPoint& p, const QRect& page) {
    // std::clamp below needs a page whose width and height are not negative.
    const Edges e(page);
    return {std::clamp(p.x(), e.left, e.right), std::clamp(p.y(), e.top, e.bottom)};
}

void CentreOnPoint(QRect& rect, double scaleX, double scaleY, const QPoint& p) {
    const Edges e(rect);
    // The centre is left + scale * width / 2, written with both edges: left 100, right 300 and
    // scale 0.5 give 150.
    rect.translate(Trunc(p.x() - ((2 - scaleX) * e.left + scaleX * e.right) / 2),
                   Trunc(p.y() - ((2 - scaleY) * e.top + scaleY * e.bottom) / 2));
}

QRect KeepRectInside(QRect r, const QRect& area) {
    const Edges a(area);
    if (r.x() + r.width() > a.right)
        r.moveLeft(a.right - r.width());
    if (r.x() < a.left)
        r.moveLeft(a.left);
    if (r.y() + r.height() > a.bottom)
        r.moveTop(a.bottom - r.height());
    if (r.y() < a.top)
        r.moveTop(a.top);
    return r;
}

std::optional<QRect> WorkAreaFor(std::span<const QRect> screens, const QRect& frame) {
    std::optional<QRect> best;
    // Starts below zero, so a frame that touches no screen still gets the first one.
    std::int64_t bestOverlap = -1;
    for (const QRect& screen : screens) {
        const std::int64_t overlap = OverlapArea(screen, frame);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = screen;
        }
    }
    return best;
}

QRect FitFrameRect(const QRect& frame, const ClipRect& oldSheet, const ClipRect& newSheet,
                   bool orientationChanged, const QRect& workArea) {
    Edges f(frame);
    const std::int32_t a = newSheet.left;
    const std::int32_t b = newSheet.top;
    // The sheet's left and top offsets are compared as spare margins. A turned frame loses twice
    // their difference at one side and keeps its top and right edges; otherwise both opposite
    // sides give up the difference and the centre stays.
    if (orientationChanged) {
        if (a < b)
            f.bottom -= 2 * (b - a);
        else
            f.left += 2 * (a - b);
    } else if (a >= b) {
        f.left += a - b;
        f.right -= a - b;
    } else {
        f.top += b - a;
        f.bottom -= b - a;
    }
    const double oldW = RectWidth(oldSheet);
    const double oldH = RectHeight(oldSheet);
    const double newW = RectWidth(newSheet);
    const double newH = RectHeight(newSheet);
    if (oldW > 0 && oldH > 0 && newW > 0 && newH > 0) {
        // An old sheet of 400 x 300 and a new one of 200 x 150 give m = sqrt(4) - 1 = 1, so the
        // frame grows by 200 x 150 in all. A sheet that became larger gives a negative m, which
        // shrinks the frame.
        const double m = std::sqrt(oldW * oldH / newH / newW) - 1;
        if (orientationChanged) {
            f.left -= Trunc(newW * m);
            f.bottom += Trunc(newH * m);
        } else {
            const std::int32_t growX = Trunc(newW * m / 2);
            const std::int32_t growY = Trunc(newH * m / 2);
            f.left -= growX;
            f.right += growX;
            f.top -= growY;
            f.bottom += growY;
        }
    }
    return KeepRectInside(f.ToRect(), workArea);
}

QRect PlaceNewFrame(const QRect& frame, const ClipRect& sheet, std::optional<QPoint> centre,
                    const QRect& desktop) {
    Edges f(frame);
    const std::int32_t a = sheet.left;
    const std::int32_t b = sheet.top;
    if (a < b)
        f.bottom -= 2 * (b - a);
    else
        f.right -= 2 * (a - b);
    QRect r = f.ToRect();
    // Done after the shrinking, since the centre must be that of the final size. Without a usable
    // centre the frame keeps its top left corner up to the last step.
    if (centre && centre->x() >= kLeastCentre && centre->y() >= kLeastCentre)
        r.translate(*centre - FrameCentre(r));
    return KeepRectInside(r, desktop);
}

QPoint FrameCentre(const QRect& frame) {
    const Edges e(frame);
    return {(e.left + e.right) / 2, (e.top + e.bottom) / 2};
}

} // namespace ostra

namespace ostra {

std::optional<PrintPageGeometry>
CalcSheetGeometry(const PrinterPage& printer, std::int32_t clientWidth, std::int32_t clientHeight,
                  std::int32_t screenDpiX, std::int32_t screenDpiY) {
    constexpr std::int32_t kSheetReduction = 16;
    constexpr std::int32_t kSheetShift = 8;
    std::optional<PrintPageGeometry> g =
        CalcPrintPageGeometry(printer, clientWidth, clientHeight, screenDpiX, screenDpiY);
    if (!g)
        return g;
    // Laid out at (8, 8); centred in the area instead.
    const std::int32_t width = RectWidth(g->pageScreen);
    const std::int32_t height = RectHeight(g->pageScreen);
    // A client width of 816 and a sheet 500 wide give (816 - 16 - 500) / 2 + 8 = 158, which leaves
    // 158 on the right as well.
    const std::int32_t left = (clientWidth - kSheetReduction - width) / 2 + kSheetShift;
    const std::int32_t top = (clientHeight - kSheetReduction - height) / 2 + kSheetShift;
    g->pageScreen = {left, top, left + width, top + height};
    // Mapped again after pageScreen has moved, or it would still lie where the first layout put
    // it.
    g->printableScreen = PageRectToScreen(*g, g->printable);
    return g;
}

} // namespace ostra
