// CPrintPageItem's tables: measuring and laying out the cells in the sheet's font, and drawing.
#include <data-server/printing/page/print_page_item.h>

#include <data-server/core/text_table.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

// Measures a table's cells, spreads its columns and rows over a target rectangle and draws the
// cells in view. MeasureTable and DrawTable both go through LayoutTable, which reuses a matching
// measure from the caller's cache or measures every cell through MeasureCells. DrawTable then cuts
// the target down to the device and the clip and skips cells outside. Device resolution is part of
// the measure, so one table can be laid out for a window and a printer in turn, at the cost of
// measuring again on each switch.
QSize MeasureTableCell(const QFontMetrics& metrics, const char* text) {
    const QString cell = text ? QString::fromUtf8(text) : QString();
    const QRect bound =
        metrics.boundingRect(QRect(0, 0, 0x3fffffff, 0x3fffffff), Qt::TextSingleLine, cell);
    // An empty cell is a line high, as a measured blank would be.
    return {cell.isEmpty() ? 0 : bound.width(), std::max(bound.height(), metrics.height())};
}

QFontMetrics TableMetrics(const QFont& font, const QPaintDevice* device) {
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
}

// Every cell measured: the widest cell of each column and the tallest of all.
PageTableMeasure MeasureCells(const CTextTable& table, const QFont& font,
                              const QPaintDevice* device) {
    const QFontMetrics metrics = TableMetrics(font, device);
    PageTableMeasure measure;
    measure.face = font.family();
    measure.size = font.pointSizeF();
    measure.dpiX = device ? device->logicalDpiX() : 0;
    measure.dpiY = device ? device->logicalDpiY() : 0;
    const std::int32_t rows = table.GetRowCount();
    const std::int32_t columns = table.GetColumnCount();
    measure.columnWidths.assign(static_cast<std::size_t>(columns), 0);
    for (std::int32_t c = 0; c < columns; ++c)
        for (std::int32_t r = 0; r < rows; ++r) {
            const QSize cell = MeasureTableCell(metrics, table.GetCell(r, c));
            auto& width = measure.columnWidths[static_cast<std::size_t>(c)];
            width = std::max(width, cell.width());
            // One height serves the whole table, so a single tall cell raises every row.
            measure.lineHeight = std::max(measure.lineHeight, cell.height());
        }
    return measure;
}

// Compares font, resolution and column count but no cell text or row count: a cache must stay with
// one table whose cells do not change, or old widths would be reused.
bool SameMeasure(const PageTableMeasure& m, const CTextTable& table, const QFont& font,
                 const QPaintDevice* device) {
    return m.face == font.family() && m.size == font.pointSizeF() &&
           m.dpiX == (device ? device->logicalDpiX() : 0) &&
           m.dpiY == (device ? device->logicalDpiY() : 0) &&
           m.columnWidths.size() == static_cast<std::size_t>(table.GetColumnCount());
}

} // namespace

std::optional<PageTableLayout>
CPrintPageItem::LayoutTable(const QRect& target, const CTextTable& table, const QFont& font,
                            const QPaintDevice* device, std::optional<PageTableMeasure>* cache) {
    const std::int32_t rows = table.GetRowCount();
    const std::int32_t columns = table.GetColumnCount();
    if (rows <= 0 || columns <= 0)
        return std::nullopt;
    std::optional<PageTableMeasure> own;
    // Bound to the caller's cache when there is one, so the assignment below also refreshes it for
    // the next call.
    std::optional<PageTableMeasure>& measure = cache ? *cache : own;
    if (!measure || !SameMeasure(*measure, table, font, device))
        measure = MeasureCells(table, font, device);
    PageTableLayout layout;
    layout.columnWidths = measure->columnWidths;
    layout.lineHeight = measure->lineHeight;
    std::int32_t sum = 0;
    for (const std::int32_t width : layout.columnWidths)
        sum += width;
    const std::int32_t h = layout.lineHeight;
    layout.measured = QSize(sum + (columns - 1) * h, rows * h);
    // Integer division drops the remainder, and a target smaller than the measured size gives
    // negative gaps that pull the cells together. Widths 30 and 50 with h 10 measure 90; a target
    // 110 wide gives a gap of 20 and lefts 0 and 60, so the second column ends at 110.
    layout.columnGap = columns > 1 ? (target.width() - layout.measured.width()) / (columns - 1) : 0;
    layout.rowGap = rows > 1 ? (target.height() - layout.measured.height()) / (rows - 1) : 0;
    layout.rowPitch = layout.measured.height() / rows;
    // Columns keep the line height between them, as the measured width counts it, so that the
    // table fills its rectangle; the extra gap spreads what the rectangle adds.
    std::int32_t x = 0;
    for (const std::int32_t width : layout.columnWidths) {
        layout.columnLefts.push_back(x);
        x += width + h + layout.columnGap;
    }
    return layout;
}

bool CPrintPageItem::MeasureTable(QPainter* painter, QRect& out, const CTextTable& table,
                                  const char* face, double size) {
    const QFont font = platform::CreateStandardFont(face, size);
    // The empty target only distorts the gaps and column places, which are not used here; the
    // measured size does not depend on it.
    const auto layout = LayoutTable(QRect(), table, font, painter ? painter->device() : nullptr);
    if (!layout)
        return false;
    out = QRect(QPoint(0, 0), layout->measured);
    return true;
}

bool CPrintPageItem::DrawTable(QPainter& painter, const QRect& target, const CTextTable& table,
                               const char* face, double size,
                               std::optional<PageTableMeasure>* cache) {
    if (target.isEmpty())
        return false;
    const QFont font = platform::CreateStandardFont(face, size);
    const auto layout = LayoutTable(target, table, font, painter.device(), cache);
    // A single column of empty cells measures 0 wide and ends here as not drawn.
    if (!layout || layout->measured.isEmpty())
        return false;
    // Only the cells that can show: a large table repaints as fast as the part in view.
    QRect visible = target;
    // The device's bounds are mapped back into the painter's logical coordinates, where target and
    // cells lie. A transform without an inverse leaves the target uncut by the device.
    if (const QPaintDevice* device = painter.device()) {
        bool invertible = false;
        const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
        if (invertible)
            visible &=
                toLogical.mapRect(QRectF(0, 0, device->width(), device->height())).toAlignedRect();
    }
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect().toAlignedRect();
    // Nothing in view still counts as success; false is kept for a table that cannot be laid out
    // or an empty target.
    if (visible.isEmpty())
        return true;
    for (std::int32_t c = 0; c < table.GetColumnCount(); ++c) {
        const auto column = static_cast<std::size_t>(c);
        const std::int32_t left = target.left() + layout->columnLefts[column];
        // Tests the column once, before its rows are walked.
        if (left > visible.right() || left + layout->columnWidths[column] < visible.left())
            continue;
        for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
            // With 3 rows of height 10 in a target 50 high, rowGap is 10 and the rows start at 0,
            // 20 and 40.
            const QRect cell(left, target.top() + r * (layout->rowGap + layout->rowPitch),
                             layout->columnWidths[column], layout->lineHeight);
            if (!cell.intersects(visible))
                continue;
            const char* text = table.GetCell(r, c);
            if (!text)
                continue;
            platform::DrawTextInRect(painter, nullptr, text, cell, &font, platform::DT_SINGLELINE,
                                     QColor(Qt::black), std::nullopt, platform::TRANSPARENT);
        }
    }
    return true;
}

} // namespace ostra
