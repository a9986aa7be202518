// Drawing the print window's sheet on the screen and on paper.
#include <data-server/printing/page/print_sheet_drawing.h>

#include <data-server/printing/page/print_sheet.h>
#include <data-server/printing/page/print_sheet_placement.h>
#include <data-server/printing/preview/print_preview_layout.h>
#include <data-server/printing/preview/print_sheet_painting.h>

#include <QPainter>

#include <string>

namespace ostra {

namespace {

// Draws the sheet's items from the last to the first, either into a picture for the window or
// through a given painter for a printed page. Both paths turn each item into a layout entry and
// pass it on with a callback that draws the item where the entry drawing asks. The picture has its
// own origin, so the sheet's rectangle and the selection frame are shifted into it. A scale that
// cannot be mapped ends either pass, silently on the screen and with an error on paper.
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

// Draws `item` where the entry drawing asks.
SheetEntryPainter ItemPainter(const CPrintPageItem& item) {
    // The callback holds a reference, so it must not outlive the item; both callers create it for
    // a single drawing call.
    return [&item](QPainter& painter, const ClipRect& r, double sx, double sy) {
        (void)item.Draw(&painter, ToQRect(r), sx, sy);
    };
}

} // namespace

QImage DrawSheetPicture(const CPrintSheet& sheet) {
    if (!sheet.Geometry())
        return {};
    const PrintPageGeometry& g = *sheet.Geometry();
    const ClipRect& s = g.pageScreen;
    // The picture starts one pixel inside the sheet's frame.
    const QPoint origin(s.left + 1, s.top + 1);
    // Three pixels fewer than the sheet each way, so a sheet 3 pixels wide or high gives no
    // picture.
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
    painter.drawRect(ToQRect(g.printableScreen).translated(-origin).adjusted(0, 0, -1, -1));

    // The same geometry with the sheet's corner where the picture has it.
    PrintPageGeometry local = g;
    // Left and top become -1, as the picture begins one pixel inside the sheet.
    local.pageScreen = {s.left - origin.x(), s.top - origin.y(), s.right - origin.x(),
                        s.bottom - origin.y()};
    for (std::int32_t i = sheet.Count() - 1; i >= 0; --i) {
        const CPrintPageItem& item = sheet.Item(i);
        const PrintLayoutEntry e = LayoutEntryOf(item);
        if (!DrawSheetEntryOnScreen(painter, local, e, ItemPainter(item)))
            break; // a scale too small for the mapping stops the drawing here
    }
    if (const auto frame = sheet.SelectionFrame()) {
        // SelectionFrame answers in window pixels, unlike the shifted geometry above.
        painter.translate(-origin);
        DrawSelectionFrame(painter, *frame);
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
        // Items already drawn stay on the painter when a later one fails. The message counts from
        // 1, so index 0 is named item 1.
        if (!DrawSheetEntryOnPage(painter, g, e, ItemPainter(item)))
            return platform::Error{33, "the scale of item " + std::to_string(i + 1) +
                                           " cannot be mapped onto the page"};
    }
    return {};
}

} // namespace ostra
