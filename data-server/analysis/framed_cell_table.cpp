// The framed-cell tables above the analysis charts.
#include <data-server/analysis/framed_cell_table.h>

#include <data-server/printing/chart/chart_painting.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace ostra {

namespace {

// Lays out and paints a small grid of centred texts. Column widths come from the measure texts,
// not from the cells drawn, so both must use matching columns. MeasureFramedCellTable and
// DrawFramedCellTable derive widths and row height through the same helpers, which keeps the
// reserved rectangle and the painted grid in step; a change to the layout belongs in those
// helpers.
constexpr std::int32_t kCellMargin = 20;
constexpr std::int32_t kExtraWidth = 5;

// The widest text of each column in the table's font.
std::vector<std::int32_t> TextWidths(const FramedCellTable& table, const QFontMetrics& metrics) {
    return FramedCellTextWidths(table.measure, [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    });
}

} // namespace

std::vector<std::int32_t>
FramedCellTextWidths(const std::vector<std::vector<std::string>>& measure,
                     const std::function<std::int32_t(const std::string&)>& advance) {
    std::vector<std::int32_t> widths;
    for (const std::vector<std::string>& row : measure)
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Rows may differ in length: the list grows to the longest one, and new columns start
            // at 0.
            if (widths.size() <= c)
                widths.resize(c + 1, 0);
            widths[c] = std::max<std::int32_t>(widths[c], advance(row[c]));
        }
    return widths;
}

std::vector<std::int32_t> FramedCellColumnWidths(const std::vector<std::int32_t>& textWidths,
                                                 std::int32_t width) {
    std::vector<std::int32_t> widths;
    for (const std::int32_t w : textWidths)
        widths.push_back(w + kCellMargin);
    const std::int32_t total = std::accumulate(widths.begin(), widths.end(), 0);
    // Only a four-column table with room to spare is stretched. Text widths 30, 40, 50 and 60
    // become 50, 60, 70 and 80, total 260; in a width of 303 the quarter is 43 / 4 = 10, giving
    // 60, 70 and 80, and the last column takes the remaining 93, including what the division cut
    // off.
    if (widths.size() == 4 && total < width) {
        const std::int32_t quarter = (width - total) / 4;
        for (std::size_t c = 0; c < 3; ++c)
            widths[c] += quarter;
        widths[3] = width - (widths[0] + widths[1] + widths[2]);
    }
    return widths;
}

std::int32_t FramedCellRowHeight(std::int32_t textHeight) {
    return textHeight + 1;
}

QRect FramedCellRect(const QRect& rect, const std::vector<std::int32_t>& widths,
                     std::int32_t rowHeight, std::size_t row, std::size_t column) {
    // One pixel goes before the first column and one between columns: with widths 60 and 70 and a
    // left edge of 0, the cells start at 1 and 62. A column past the list gets width 0.
    std::int32_t left = rect.left() + 1;
    for (std::size_t c = 0; c < column && c < widths.size(); ++c)
        left += widths[c] + 1;
    const std::int32_t width = column < widths.size() ? widths[column] : 0;
    return {left, rect.top() + static_cast<std::int32_t>(row) * rowHeight, width, rowHeight};
}

void DrawFramedCell(QPainter& painter, const QRect& cell, const std::string& text, bool fill) {
    if (fill)
        painter.fillRect(cell, Qt::white);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so the frame is drawn from a rectangle one smaller to stay inside the cell. Pen and brush
    // stay changed for the caller.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    if (text.empty())
        return;
    const QFontMetrics metrics(painter.font());
    const std::int32_t x =
        cell.left() + (cell.width() - metrics.horizontalAdvance(QString::fromStdString(text))) / 2;
    DrawTextAt(painter, x, cell.top(), text);
}

QRect MeasureFramedCellTable(const FramedCellTable& table, const QRect& rect) {
    const QFontMetrics metrics(table.font);
    const std::vector<std::int32_t> widths =
        FramedCellColumnWidths(TextWidths(table, metrics), rect.width());
    const std::int32_t total = std::accumulate(widths.begin(), widths.end(), 0);
    const auto rows = static_cast<std::int32_t>(table.cells.size());
    // The height counts the rows of cells, so a table without rows still measures 1 high.
    const std::int32_t height = FramedCellRowHeight(metrics.height()) * rows + 1;
    return QRect(rect.left(), rect.top(), total + kExtraWidth, height);
}

bool DrawFramedCellTable(QPainter& painter, const FramedCellTable& table, const QRect& rect) {
    if (table.cells.empty())
        return false;
    // The saved state brings back the caller's font, pen and brush, all changed below. The early
    // return above comes before it, so save and restore stay paired.
    painter.save();
    painter.setFont(table.font);
    const QFontMetrics metrics(painter.font());
    const std::vector<std::int32_t> widths =
        FramedCellColumnWidths(TextWidths(table, metrics), rect.width());
    const std::int32_t rowHeight = FramedCellRowHeight(metrics.height());
    const bool fill = !IsRecordedPicture(painter);
    for (std::size_t r = 0; r < table.cells.size(); ++r) {
        const std::vector<std::string>& row = table.cells[r];
        // The measured columns decide what is drawn: a short row is completed with empty framed
        // cells, and texts beyond the last measured column are left out.
        for (std::size_t c = 0; c < widths.size(); ++c)
            DrawFramedCell(painter, FramedCellRect(rect, widths, rowHeight, r, c),
                           c < row.size() ? row[c] : std::string(), fill);
    }
    painter.restore();
    return true;
}

} // namespace ostra
