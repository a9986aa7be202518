// The page layout of a report on paper: how many cells a printed line holds and how many lines a
// page holds, where the body lies on the sheet, and where the preview places its pages.
//
// Rectangles are QRects with exclusive right and bottom edges (right = x + width), in printer
// pixels unless said otherwise.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>

namespace ostra {

// What a printer tells before a job: the extent of "C" in its font, its printable size
// (HORZRES x VERTRES) and, when it knows it, the whole sheet and where the printable area lies
// on it.
struct PrinterMetrics {
    QSize cell;
    QSize printable;
    std::optional<QSize> physicalPage;
    QPoint physicalOffset;
};

struct PrintLayout {
    QRect page;      // (0, 0, sheet width, height)
    QRect target;    // where a page is drawn: the page, or a preview page's inner rectangle
    QRect printable; // within the page, narrowed by the margins
    std::int32_t columns = 0;
    std::int32_t columnWidth = 0;
    std::int32_t lineHeight = 0;
    std::int32_t linesPerPage = 0;
    double xScale = 1.0; // column width / screen cell width
    double yScale = 1.0; // line height / screen line height
    std::int32_t bodyLeft = 0;
    std::int32_t bodyRight = 0;
    std::int32_t bodyTop = 0; // the top of line 0 minus one line height
    std::int32_t scalingX = 1;
    std::int32_t scalingY = 1;
};

// A header band above the body; its logical size keeps its proportions at the body's width.
struct PrintHeaderSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The layout for a screen cell (the extent of "C" in the screen font) on the printer; nothing
// when a cell is empty or the page cannot hold one cell and one line.
std::optional<PrintLayout> ComputePrintLayout(QSize screenCell, const PrinterMetrics& printer,
                                              std::optional<PrintHeaderSize> header = {});

// The preview's page rectangles in a client area (at least 400 x 300, inset by 20): the
// printer page's proportions, corrected by the aspect ratios, centred. The second is empty
// unless two pages are shown.
struct PreviewPages {
    QRect first;
    QRect second;
};
PreviewPages PreviewPageRects(const QRect& client, QSize page, double aspectX, double aspectY,
                              bool twoPages);
// Inside the 2-pixel frame and the shadow: where the page itself is drawn.
QRect PreviewInnerRect(const QRect& pageRect);

} // namespace ostra
