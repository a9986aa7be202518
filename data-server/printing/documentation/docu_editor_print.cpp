// CDocuEditor on paper: the layout for a printer, a job of pages on its print surface, one page
// drawn into its target rectangle (a printed sheet or a preview page), and the preview.
#include <data-server/printing/documentation/docu_editor.h>

#include <data-server/printing/documentation/docu_cell_text.h>
#include <data-server/printing/documentation/docu_printer.h>
#include <data-server/printing/documentation/docu_screen.h>

#include <platform/ui/gdi_drawing.h>

#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Table lines on paper are this part of a column's width.
constexpr double kTablePenPart = 0.16;
// Fills the client area around the preview pages, or the whole of it while there is no layout.
const QColor kAppWorkspace(128, 128, 128);

} // namespace

// Measured against the screen's text cell, so that paper keeps the screen's proportions. Nothing
// comes back when the printer gives no metrics or its page cannot hold one column and one line.
std::optional<PrintLayout> CDocuEditor::LayoutFor(const DocuPrinter& printer) const {
    const std::optional<PrinterMetrics> metrics = printer.Metrics();
    if (!metrics)
        return std::nullopt;
    return ComputePrintLayout(ScreenTextCell(), *metrics, m_printHeader);
}

// Sets up the preview for a printer. Without a printer or a usable layout it reports success and
// leaves the page size, the layout and the preview position as they were.
std::int32_t CDocuEditor::PreparePrinting(DocuPrinter* printer) {
    if (printer == nullptr)
        return kEditorOk;
    std::optional<PrintLayout> layout = LayoutFor(*printer);
    if (!layout)
        return kEditorOk;
    // Set before the page count and the anchor's page are read below, so that both follow this
    // printer's grid.
    SetPageSize(layout->linesPerPage, layout->columns);
    layout->scalingX = layout->scalingY = 1;
    m_printLayout = layout;
    // Pixels are square on the screen and on every printer of ours.
    m_aspectX = m_aspectY = 1.0;
    const std::int32_t pages = GetPageCount();
    if (pages < 2)
        m_twoPages = false;
    const std::int32_t shown = m_twoPages ? 2 : 1;
    // m_previewFirst counts the pages before the first one shown, while pages are numbered from 1.
    // With 5 pages, two shown and the anchor on page 5, 4 is clamped to 3 and the preview shows
    // pages 4 and 5. The inner max keeps the upper bound from going below 0, as std::clamp needs.
    m_previewFirst = std::clamp(GetLinePage(m_anchor.line) - 1, 0, std::max(pages - shown, 0));
    return kEditorOk;
}

std::int32_t CDocuEditor::Print(DocuPrinter& printer, const QString& documentName) {
    return PrintPages(printer, documentName, 0, GetPageCount());
}

// afterFirst is exclusive and last inclusive: 2 and 4 print pages 3 and 4. The layout is computed
// anew from this printer, apart from the preview's m_printLayout.
std::int32_t CDocuEditor::PrintPages(DocuPrinter& printer, const QString& documentName,
                                     std::int32_t afterFirst, std::int32_t last) {
    const std::optional<PrintLayout> layout = LayoutFor(printer);
    if (!layout)
        return kEditorNoMemory;
    const std::int32_t pages = GetPageCount();
    platform::Expected<std::unique_ptr<platform::PrintSurface>> job =
        printer.StartDoc(documentName);
    if (!job)
        return kEditorPrinterInit;
    platform::PrintSurface& surface = **job;
    // A last page past the end is cut to the page count; an empty range still opens and ends a
    // job.
    const std::int32_t end = std::min(last, pages);
    for (std::int32_t page = afterFirst + 1; page <= end; ++page) {
        // The surface begins its first page itself; a lost page drops the whole job, so that a
        // print that is missing pages never reports success.
        if (page > afterFirst + 1 && !surface.newPage().ok()) {
            (void)surface.abort();
            return kEditorPrinter;
        }
        QPainter& painter = surface.painter();
        // translate adds to the transform in force, so without the reset the corner's offset would
        // add up from page to page.
        painter.resetTransform();
        // The painter's origin is the printable area's corner; the layout counts from the sheet's.
        painter.translate(-surface.printableRect().topLeft());
        if (const std::int32_t error = PrintPage(painter, page, pages, *layout);
            error != kEditorOk) {
            (void)surface.endDoc();
            return error;
        }
    }
    if (!surface.endDoc().ok())
        return kEditorPrinter;
    return kEditorOk;
}

// Draws in sheet coordinates and maps them onto layout.target, so one routine serves paper and
// preview. An empty layout is its one error; an item that does not print still leaves the result a
// success.
std::int32_t CDocuEditor::PrintPage(QPainter& painter, std::int32_t page, std::int32_t pageCount,
                                    const PrintLayout& layout) const {
    (void)pageCount; // numbers only a print header, which nothing sets
    if (layout.page.isEmpty() || layout.columnWidth <= 0 || layout.lineHeight <= 0)
        return kEditorNoMemory;
    // On paper target equals page and both factors are 1; a page 5000 wide previewed on a target
    // 500 wide gives 0.1. Translating before scaling puts the page's corner exactly on the
    // target's.
    const double sx = static_cast<double>(layout.target.width()) / layout.page.width();
    const double sy = static_cast<double>(layout.target.height()) / layout.page.height();
    painter.save();
    painter.translate(layout.target.x() - layout.page.x() * sx,
                      layout.target.y() - layout.page.y() * sy);
    painter.scale(sx, sy);
    // The layout's printable box, enlarged by 1 and 2 to leave a little room for strokes on its
    // right and bottom edges.
    const QRect clip(layout.printable.x() / layout.scalingX, layout.printable.y() / layout.scalingY,
                     layout.printable.width() / layout.scalingX + 1,
                     layout.printable.height() / layout.scalingY + 2);
    painter.setClipRect(clip, Qt::IntersectClip);
    const QSize cell(layout.columnWidth, layout.lineHeight);
    painter.setFont(CellFont(cell));
    painter.setPen(Qt::black);
    // Truncated to whole pixels: a column of 60 gives 9.6, so 9, and one narrower than 7 gives 0.
    const int penWidth = static_cast<int>(layout.columnWidth * kTablePenPart);
    // Row 0 starts one line below bodyTop; ComputePrintLayout counts on this when it sets bodyTop.
    const QPoint body(layout.bodyLeft, layout.bodyTop + layout.lineHeight);

    const std::int32_t count = GetLineCount();
    // The binary search needs page numbers in ascending order over the first count lines. For a
    // page without lines it stops at a later page or at the end, and the loop draws nothing.
    const auto firstOfPage =
        std::lower_bound(m_lines.begin(), m_lines.begin() + count, page,
                         [](const LineEntry& entry, std::int32_t p) { return entry.page < p; });
    std::int32_t row = 0;
    // The loop has no step of its own: a branch that did not advance line would never end.
    for (auto line = static_cast<std::int32_t>(firstOfPage - m_lines.begin());
         line < count && m_lines[static_cast<std::size_t>(line)].page == page;) {
        const std::int32_t length = LineLength(line);
        const std::int32_t lines = GroupEnd(line) - line;
        if (length == 1) { // a page break takes a row and prints nothing
            ++row;
            ++line;
            continue;
        }
        if (lines <= 1) {
            const std::string_view bytes = GetLineBytes(line);
            // The last two bytes of a line are not printed, and the size test keeps a shorter line
            // from wrapping the unsigned subtraction. With 87 columns, a line of 92 bytes prints
            // 87 of its remaining 90.
            const std::string_view text =
                bytes.substr(0, std::min<std::size_t>(bytes.size() >= 2 ? bytes.size() - 2 : 0,
                                                      static_cast<std::size_t>(layout.columns)));
            DrawCellText(painter, body.x(), body.y() + row * layout.lineHeight, layout.columnWidth,
                         StreamText(text));
            ++row;
            ++line;
            continue;
        }
        // The items of a group start at the same row and differ in column. A missing object or a
        // failed print ends this group's items, but the page goes on below it.
        for (const LineItem& unit : LineItems(line)) {
            const auto& entry = m_items[static_cast<std::size_t>(unit.index)];
            const CDocuItem* item = entry.object.get();
            if (item == nullptr)
                break;
            bool printed = false;
            painter.save();
            if (item->IsPicture()) {
                // The size in cells times m_cell gives screen pixels, which the scales turn into
                // printer pixels: 10 columns of 8 pixels at 6.25 give 500. The painter is not
                // moved to body here, hence bodyLeft and row + 1.
                const QRectF area(unit.column * layout.columnWidth + layout.bodyLeft,
                                  (row + 1) * layout.lineHeight + layout.bodyTop,
                                  entry.record.width * m_cell.width() * layout.xScale,
                                  entry.record.height * m_cell.height() * layout.yScale);
                // CDocuPicture::Print sets no clip, so this one holds back what a recording draws
                // beyond its extent.
                painter.setClipRect(area, Qt::IntersectClip);
                printed = item->Print(painter, cell, {}, area, penWidth);
            } else {
                // Tables count in cells from the body's corner, so the origin moves there and row
                // and column pass unscaled.
                painter.translate(body);
                printed =
                    item->Print(painter, cell, QRect(0, 0, layout.columns, layout.linesPerPage),
                                QRectF(unit.column, row, std::trunc(entry.record.width),
                                       std::trunc(entry.record.height)),
                                penWidth);
            }
            painter.restore();
            if (!printed)
                break;
        }
        row += lines;
        line += lines;
        if (row > layout.linesPerPage)
            break;
    }
    painter.restore();
    return kEditorOk;
}

std::int32_t CDocuEditor::Paint(QPainter& painter, const QRect& client) {
    if (!m_printLayout) {
        painter.fillRect(client, kAppWorkspace);
        return kEditorOk;
    }
    const PreviewPages pages =
        PreviewPageRects(client, m_printLayout->page.size(), m_aspectX, m_aspectY, m_twoPages);
    painter.save();
    QRegion background(client);
    background -= QRegion(pages.first);
    if (m_twoPages)
        background -= QRegion(pages.second);
    painter.setClipRegion(background);
    painter.fillRect(client, kAppWorkspace);
    // The region shuts out the page rectangles, so it has to go before the pages are drawn.
    painter.setClipping(false);
    const std::int32_t pageCount = GetPageCount();
    // A number past the last page still gets its frame and shadow and stays a blank sheet.
    const auto drawPage = [&](const QRect& rect, std::int32_t page) -> std::int32_t {
        if (rect.isEmpty())
            return kEditorOk;
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::white);
        // A pen 2 wide straddles its path, so one pixel inwards puts the stroke's outer edge on
        // the rectangle.
        painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(platform::GetSysColor(platform::SysColor::BtnShadow), 3));
        const int right = rect.x() + rect.width();
        const int bottom = rect.y() + rect.height();
        painter.drawLine(right + 1, rect.y() + 3, right + 1, bottom + 1);
        painter.drawLine(rect.x() + 3, bottom + 1, right + 1, bottom + 1);
        // PrintPage takes its destination from the layout, so this must come before the call.
        m_printLayout->target = PreviewInnerRect(rect);
        if (page > pageCount)
            return kEditorOk;
        return PrintPage(painter, page, pageCount, *m_printLayout);
    };
    std::int32_t result = drawPage(pages.first, m_previewFirst + 1);
    if (result == kEditorOk && m_twoPages)
        result = drawPage(pages.second, m_previewFirst + 2);
    // The second page left target on its own rectangle; after painting it stands for the first
    // page again.
    if (m_twoPages)
        m_printLayout->target = PreviewInnerRect(pages.first);
    painter.restore();
    return result;
}

// Limits the position to the last full view, then to 0, in that order. With two shown, 3 pages and
// first 2 give 1; a single page gives -1, then 0.
std::int32_t CDocuEditor::SetPreviewPage(std::int32_t first) {
    const std::int32_t shown = m_twoPages ? 2 : 1;
    const std::int32_t pages = GetPageCount();
    m_previewFirst = first;
    if (pages < m_previewFirst + shown)
        m_previewFirst = pages - shown;
    m_previewFirst = std::max(m_previewFirst, 0);
    return kEditorOk;
}

std::int32_t CDocuEditor::UpdatePreviewScrollBar(CDocuScreen& window) const {
    const std::int32_t shown = m_twoPages ? 2 : 1;
    const std::int32_t pages = GetPageCount();
    // The same limits as in SetPreviewPage: 5 pages with two shown range from 0 to 3.
    const DocuScrollBar bar{0, std::max(pages - shown, 0), shown, m_previewFirst, pages > shown};
    if (!(window.VerticalBar() == bar))
        window.SetVerticalBar(bar);
    return kEditorOk;
}

} // namespace ostra
