// The framed-cell tables above the analysis charts.
#include <data-server/analysis/framed_cell_table.h>

#include <data-server/printing/chart/chart_painting.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace ostra {

namespace {

constexpr std::int32_t kCellMargin = 20;
constexpr std::int32_t kExtraWidth = 5;

// The widest text of each column in the table's font.
std::vector<std::int32_t> TextWidths(const FramedCellTable& table, const QFontMetrics& metrics) {
    std::vector<std::int32_t> widths;
    for (const std::vector<std::string>& row : table.measure)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths.resize(c + 1, 0);
            widths[c] = std::max<std::int32_t>(
                widths[c], metrics.horizontalAdvance(QString::fromStdString(row[c])));
        }
    return widths;
}

} // namespace

std::vector<std::int32_t> FramedCellColumnWidths(const std::vector<std::int32_t>& textWidths,
                                                 std::int32_t width) {
    std::vector<std::int32_t> widths;
    for (const std::int32_t w : textWidths)
        widths.push_back(w + kCellMargin);
    const std::int32_t total = std::accumulate(widths.begin(), widths.end(), 0);
    if (widths.size() == 4 && total < width) {
        const std::int32_t quarter = (width - total) / 4;
        for (std::size_t c = 0; c < 3; ++c)
            widths[c] += quarter;
        widths[3] = width - (widths[0] + widths[1] + widths[2]);
    }
    return widths;
}

QRect MeasureFramedCellTable(const FramedCellTable& table, const QRect& rect) {
    const QFontMetrics metrics(table.font);
    const std::vector<std::int32_t> widths =
        FramedCellColumnWidths(TextWidths(table, metrics), rect.width());
    const std::int32_t total = std::accumulate(widths.begin(), widths.end(), 0);
    const auto rows = static_cast<std::int32_t>(table.cells.size());
    const std::int32_t height = (metrics.height() + 1) * rows + 1;
    return QRect(rect.left(), rect.top(), total + kExtraWidth, height);
}

bool DrawFramedCellTable(QPainter& painter, const FramedCellTable& table, const QRect& rect) {
    if (table.cells.empty())
        return false;
    painter.save();
    painter.setFont(table.font);
    const QFontMetrics metrics(painter.font());
    const std::vector<std::int32_t> widths =
        FramedCellColumnWidths(TextWidths(table, metrics), rect.width());
    const std::int32_t rowHeight = metrics.height() + 1;
    const bool fill = !IsRecordedPicture(painter);
    for (std::size_t r = 0; r < table.cells.size(); ++r) {
        const std::int32_t top = rect.top() + static_cast<std::int32_t>(r) * rowHeight;
        std::int32_t left = rect.left() + 1;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QRect cell(left, top, widths[c], rowHeight);
            left += widths[c] + 1;
            if (fill)
                painter.fillRect(cell, Qt::white);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            const std::vector<std::string>& row = table.cells[r];
            if (c >= row.size() || row[c].empty())
                continue;
            const QString text = QString::fromStdString(row[c]);
            const std::int32_t x =
                cell.left() + (cell.width() - metrics.horizontalAdvance(text)) / 2;
            DrawTextAt(painter, x, cell.top(), row[c]);
        }
    }
    painter.restore();
    return true;
}

} // namespace ostra
