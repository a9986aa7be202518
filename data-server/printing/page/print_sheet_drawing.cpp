// Drawing the print window's sheet on the screen and on paper.
#include <data-server/printing/page/print_sheet_drawing.h>

#include <data-server/printing/page/print_sheet.h>
#include <data-server/printing/page/print_sheet_placement.h>
#include <data-server/printing/preview/print_preview_layout.h>

#include <QPainter>
#include <QTransform>

#include <string>

namespace ostra {

namespace {

PrintLayoutEntry LayoutEntryOf(const CPrintPageItem& item) {
    PrintLayoutEntry e;
    e.item = 0;
    e.rect = {item.rect.x(), item.rect.y(), item.rect.x() + item.rect.width(),
              item.rect.y() + item.rect.height()};
    e.scaleX = item.scaleX;
    e.scaleY = item.scaleY;
    e.drawsScaled = item.DrawsScaled();
    e.keepsAspect = item.keepsAspect;
    return e;
}

QTransform TransformOf(const ItemMapping& m) {
    return {m.scaleX, 0, 0, m.scaleY, m.dx, m.dy};
}

QRect QRectOf(const ClipRect& r) {
    return ToQRect(r);
}

void DrawSheetFrame(QPainter& painter, const std::array<ClipRect, CPrintSheet::kHitRects>& frame) {
    const ClipRect& outline = frame[CPrintSheet::kMove];
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRect(outline.left, outline.top, RectWidth(outline) - 1, RectHeight(outline) - 1));
    for (std::size_t h = 0; h + 1 < frame.size(); ++h)
        if (!RectIsEmpty(frame[h]))
            painter.fillRect(QRectOf(frame[h]), Qt::black);
    painter.restore();
}

} // namespace

QImage DrawSheetPicture(const CPrintSheet& sheet) {
    if (!sheet.Geometry())
        return {};
    const PrintPageGeometry& g = *sheet.Geometry();
    const ClipRect& s = g.pageScreen;
    // The picture starts one pixel inside the sheet's frame.
    const QPoint origin(s.left + 1, s.top + 1);
    const QSize size(RectWidth(s) - 3, RectHeight(s) - 3);
    if (size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(QRectOf(g.printableScreen).translated(-origin).adjusted(0, 0, -1, -1));

    // The same geometry with the sheet's corner where the picture has it.
    PrintPageGeometry local = g;
    local.pageScreen = {s.left - origin.x(), s.top - origin.y(), s.right - origin.x(),
                        s.bottom - origin.y()};
    for (std::int32_t i = sheet.Count() - 1; i >= 0; --i) {
        const CPrintPageItem& item = sheet.Item(i);
        const PrintLayoutEntry e = LayoutEntryOf(item);
        const ItemMapping mapping = CPrintPreviewLayout::ScreenMapping(local, e);
        if (!mapping.valid)
            break; // a scale too small for the mapping stops the drawing here
        painter.save();
        painter.setTransform(TransformOf(mapping));
        if (e.drawsScaled) {
            double sx = 1.0;
            double sy = 1.0;
            const ClipRect r = CPrintPreviewLayout::ScreenRect(local, e, sx, sy);
            (void)item.Draw(&painter, QRectOf(r), sx, sy);
        } else {
            (void)item.Draw(&painter, item.rect, 1.0, 1.0);
        }
        painter.restore();
    }
    if (const auto frame = sheet.SelectionFrame()) {
        painter.translate(-origin);
        DrawSheetFrame(painter, *frame);
    }
    return picture;
}

platform::Status DrawSheetPage(QPainter& painter, const CPrintSheet& sheet) {
    if (!sheet.Geometry())
        return platform::Error{22, "the printer's page is not known"};
    const PrintPageGeometry& g = *sheet.Geometry();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (std::int32_t i = sheet.Count() - 1; i >= 0; --i) {
        const CPrintPageItem& item = sheet.Item(i);
        const PrintLayoutEntry e = LayoutEntryOf(item);
        const ItemMapping mapping = CPrintPreviewLayout::PrintMapping(g, e);
        if (!mapping.valid)
            return platform::Error{33, "the scale of item " + std::to_string(i + 1) +
                                           " cannot be mapped onto the page"};
        painter.save();
        painter.setTransform(TransformOf(mapping));
        if (e.drawsScaled)
            (void)item.Draw(&painter, item.ScaledRect(), item.scaleX, item.scaleY);
        else
            (void)item.Draw(&painter, item.rect, 1.0, 1.0);
        painter.restore();
    }
    return {};
}

} // namespace ostra
