// Print layout arithmetic: margins in printer cells, whole columns and lines, preview placing.
#include <data-server/printing/documentation/docu_print_layout.h>

#include <algorithm>

namespace ostra {

namespace {

// The margins count in printer cells from the sheet's edge, not from the printable area's.
constexpr int kLeftMarginCells = 8;
constexpr int kRightMarginCells = 5;
constexpr int kTopBottomMarginCells = 3;
// Lower limits for the right and bottom edges, not for the size: in a small window the page area
// runs past the window instead of shrinking to nothing.
constexpr int kPreviewMinRight = 400;
constexpr int kPreviewMinBottom = 300;
constexpr int kPreviewInset = 20;

// The right and bottom edges are exclusive, unlike those of QRect::right() and bottom().
QRect Edges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
}

// A rectangle of the page's proportions centred in an area.
QRect FitPage(const QRect& area, QSize page, double aspectX, double aspectY) {
    const double d = area.width();
    const double f = area.height();
    const double w = page.width();
    const double h = page.height();
    int width = area.width();
    int height = area.height();
    if (w <= 0 || h <= 0 || aspectX <= 0 || aspectY <= 0)
        return area;
    // Compares the proportions without dividing. A 2000 x 3000 page in a 300 x 400 area gives
    // 800000 against 900000 at equal aspects, so the height stays 400 and the width becomes 266.
    if (w * f * aspectX >= d * h * aspectY)
        height = static_cast<int>(d * h * aspectY / (w * aspectX));
    else
        width = static_cast<int>(w * f * aspectX / (h * aspectY));
    return {area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2,
            width, height};
}

} // namespace

std::optional<PrintLayout> ComputePrintLayout(QSize screenCell, const PrinterMetrics& printer,
                                              std::optional<PrintHeaderSize> header) {
    if (screenCell.isEmpty() || printer.cell.isEmpty() || printer.printable.isEmpty())
        return std::nullopt;
    PrintLayout l;
    const QRect printableArea(QPoint(), printer.printable);
    if (printer.physicalPage && !printer.physicalPage->isEmpty()) {
        l.page = QRect(QPoint(), *printer.physicalPage);
        // Moves the printable area into sheet coordinates. Without a physical page the printable
        // area itself serves as the sheet.
        l.printable = printableArea.translated(printer.physicalOffset);
    } else {
        l.page = printableArea;
        l.printable = printableArea;
    }
    const int cw = printer.cell.width();
    const int ch = printer.cell.height();
    const int pageRight = l.page.x() + l.page.width();
    const int pageBottom = l.page.y() + l.page.height();
    // The wider of the printer's own margin and ours wins: an offset of 100 against 8 cells of 50
    // gives 400.
    int left = std::max(l.printable.x(), l.page.x() + kLeftMarginCells * cw);
    int top = std::max(l.printable.y(), l.page.y() + kTopBottomMarginCells * ch);
    const int right =
        std::min(l.printable.x() + l.printable.width(), pageRight - kRightMarginCells * cw);
    const int bottom =
        std::min(l.printable.y() + l.printable.height(), pageBottom - kTopBottomMarginCells * ch);
    left = std::min(left, pageRight);
    top = std::min(top, pageBottom);
    l.target = l.page;

    const int width = right - left;
    l.columns = width / cw;
    // A negative width ends here too, before columns is used as a divisor.
    if (l.columns <= 0)
        return std::nullopt;
    // Spreads the leftover over the columns: a width of 130 with cells of 50 gives 2 columns of
    // 65.
    l.columnWidth = width / l.columns;
    // Device pixels are square on every surface, so the aspects cancel.
    l.lineHeight = static_cast<std::int32_t>(static_cast<double>(l.columnWidth) *
                                             screenCell.height() / screenCell.width());
    if (l.lineHeight <= 0)
        return std::nullopt;
    l.xScale = static_cast<double>(l.columnWidth) / screenCell.width();
    l.yScale = static_cast<double>(l.lineHeight) / screenCell.height();
    l.bodyLeft = left;
    l.bodyRight = left + l.columns * l.columnWidth;
    // The header spans the body's width and keeps its proportions: 600 x 60 over 4350 pixels takes
    // 435 at equal scales. Without one, bodyTop lies a line above top, so that row 0 starts at
    // top.
    if (header && header->width > 0 && header->height > 0)
        l.bodyTop =
            top + static_cast<std::int32_t>(static_cast<double>(l.columns) * l.columnWidth *
                                            (l.yScale / l.xScale) * header->height / header->width);
    else
        l.bodyTop = top - l.lineHeight;
    // The line between bodyTop and row 0 is not counted. From 200 to 6700 with lines of 100, 64
    // rows fit.
    l.linesPerPage = (bottom - l.bodyTop - l.lineHeight) / l.lineHeight;
    if (l.linesPerPage <= 0)
        return std::nullopt;
    // From here on printable is the box that PrintPage clips to, header included, no longer the
    // printer's area.
    l.printable = Edges(left, top, l.bodyRight, l.bodyTop + l.lineHeight * (l.linesPerPage + 1));
    return l;
}

PreviewPages PreviewPageRects(const QRect& client, QSize page, double aspectX, double aspectY,
                              bool twoPages) {
    const int right = std::max(client.x() + client.width(), kPreviewMinRight);
    const int bottom = std::max(client.y() + client.height(), kPreviewMinBottom);
    const QRect area = Edges(client.x() + kPreviewInset, client.y() + kPreviewInset,
                             right - kPreviewInset, bottom - kPreviewInset);
    PreviewPages pages;
    if (!twoPages) {
        pages.first = FitPage(area, page, aspectX, aspectY);
        return pages;
    }
    // Half an inset left of the area's centre: an area from 20 to 1020 gives 510, where the first
    // page's share ends and the second's begins.
    const int middle = (area.x() + area.x() + area.width() - kPreviewInset) / 2;
    pages.first = FitPage(Edges(area.x(), area.y(), middle, area.y() + area.height()), page,
                          aspectX, aspectY);
    pages.second =
        FitPage(Edges(middle, area.y(), area.x() + area.width(), area.y() + area.height()), page,
                aspectX, aspectY);
    return pages;
}

// Takes one pixel off the left and top and two off the right and bottom: 300 x 400 becomes 297 x
// 397.
QRect PreviewInnerRect(const QRect& pageRect) {
    return Edges(pageRect.x() + 1, pageRect.y() + 1, pageRect.x() + pageRect.width() - 2,
                 pageRect.y() + pageRect.height() - 2);
}

} // namespace ostra
