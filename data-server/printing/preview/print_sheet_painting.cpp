// Drawing the sheet's frame and the selection frame.
#include <data-server/printing/preview/print_sheet_painting.h>

#include <QPainter>
#include <QRect>
#include <QTransform>

namespace ostra {

namespace {

// Paints the sheet's outline, the selection frame and the individual entries with a QPainter. For
// an entry, the layout's mapping becomes the painter's transform, and the caller's draw function
// then receives the rectangle and scales that suit it. Each drawing function saves the painter's
// state before changing it and restores it afterwards.
const QColor kSheetFrameColour(0, 0, 0);
const QColor kSheetShadowColour(160, 160, 160);

// QRect takes a width and height, so the exclusive right and bottom edges are turned into sizes.
QRect PaintedRect(const ClipRect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

QTransform MappingTransform(const ItemMapping& m) {
    return {m.scaleX, 0, 0, m.scaleY, m.dx, m.dy};
}

} // namespace

QColor SheetWorkspaceColour() {
    return {171, 171, 171};
}

void DrawSheetOutline(QPainter& painter, const ClipRect& s) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSheetFrameColour, 2));
    painter.drawRect(PaintedRect(s));
    painter.setPen(QPen(kSheetShadowColour, 3));
    // The shadow starts three pixels in from the top and left corners, so it looks offset from the
    // sheet, and its two lines meet at the bottom right.
    painter.drawLine(s.right + 1, s.top + 3, s.right + 1, s.bottom + 1);
    painter.drawLine(s.left + 3, s.bottom + 1, s.right + 1, s.bottom + 1);
    painter.restore();
}

void DrawSelectionFrame(QPainter& painter, const SelectionFrameRects& frame) {
    const ClipRect& outline = frame[kSelectionOutline];
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel larger than its given size each way, so the size
    // is reduced to stay inside the outline.
    painter.drawRect(
        QRect(outline.left, outline.top, RectWidth(outline) - 1, RectHeight(outline) - 1));
    for (std::size_t h = 0; h < std::size_t(kSelectionOutline); ++h)
        if (!RectIsEmpty(frame[h]))
            painter.fillRect(PaintedRect(frame[h]), Qt::black);
    painter.restore();
}

bool DrawSheetEntryOnScreen(QPainter& painter, const PrintPageGeometry& g,
                            const PrintLayoutEntry& e, const SheetEntryPainter& draw) {
    const ItemMapping mapping = CPrintPreviewLayout::ScreenMapping(g, e);
    // Leaves before save, so the painter's state has not been touched.
    if (!mapping.valid)
        return false;
    painter.save();
    // Replaces the painter's current transform instead of adding to it, so a transform set by the
    // caller does not affect the entry.
    painter.setTransform(MappingTransform(mapping));
    if (e.drawsScaled) {
        double sx = 1.0;
        double sy = 1.0;
        // The scales returned combine the entry's own with the page-to-screen ratio.
        const ClipRect r = CPrintPreviewLayout::ScreenRect(g, e, sx, sy);
        draw(painter, r, sx, sy);
    } else {
        // The transform already holds the scaling, so the scales passed are 1; passing the entry's
        // would apply them twice.
        draw(painter, e.rect, 1.0, 1.0);
    }
    painter.restore();
    return true;
}

bool DrawSheetEntryOnPage(QPainter& painter, const PrintPageGeometry& g, const PrintLayoutEntry& e,
                          const SheetEntryPainter& draw) {
    const ItemMapping mapping = CPrintPreviewLayout::PrintMapping(g, e);
    if (!mapping.valid)
        return false;
    painter.save();
    painter.setTransform(MappingTransform(mapping));
    // Scaled is in page pixels, and the transform shifts it to the printable corner.
    if (e.drawsScaled)
        draw(painter, e.Scaled(), e.scaleX, e.scaleY);
    else
        draw(painter, e.rect, 1.0, 1.0);
    painter.restore();
    return true;
}

} // namespace ostra
