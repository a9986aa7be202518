// The histogram display's result tables as printed and pictured.
#include <data-server/analysis/histogram_result_table.h>

#include <data-server/core/text_table.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

QFont TableFont(std::int32_t fontSize) {
    QFont font(QStringLiteral("Arial"));
    // Qt accepts only pixel sizes above 0, so smaller requests become 1.
    font.setPixelSize(std::max<std::int32_t>(fontSize, 1));
    return font;
}

QString HistogramResultTableCell(const CTextTable& table, std::int32_t row, std::int32_t column) {
    const char* text = table.GetCell(row, column);
    // A cell without text becomes an empty string, which adds no width and draws nothing.
    return text ? QString::fromUtf8(text) : QString();
}

// Where each column starts, from 0, and the width of the last.
std::vector<int> ColumnLefts(const CTextTable& table, const QFontMetrics& metrics, int& lastWidth) {
    std::vector<int> lefts;
    int left = 0;
    lastWidth = 0;
    for (std::int32_t c = 0; c < table.GetColumnCount(); ++c) {
        // At this point `lastWidth` still holds the width of the column before, so the reset must
        // come after this step. With widths 40 and 30 and a text height of 12, the columns start
        // at 0 and 52, and the block is 52 + 30 = 82 wide.
        if (c > 0)
            left += lastWidth + metrics.height();
        lefts.push_back(left);
        lastWidth = 0;
        for (std::int32_t r = 0; r < table.GetRowCount(); ++r)
            lastWidth = std::max(lastWidth,
                                 metrics.horizontalAdvance(HistogramResultTableCell(table, r, c)));
    }
    return lefts;
}

// Both functions below rely on this check: one reads the last column's start, the other divides by
// the number of rows.
bool HistogramResultTableIsEmpty(const CTextTable& table) {
    return table.GetRowCount() <= 0 || table.GetColumnCount() <= 0;
}

} // namespace

QSize HistogramResultTableExtent(const CTextTable& table, std::int32_t fontSize) {
    if (HistogramResultTableIsEmpty(table))
        return {};
    const QFontMetrics metrics(TableFont(fontSize));
    int lastWidth = 0;
    const std::vector<int> lefts = ColumnLefts(table, metrics, lastWidth);
    return {lefts.back() + lastWidth, table.GetRowCount() * metrics.height()};
}

bool DrawHistogramResultTable(QPainter& painter, const CTextTable& table, std::int32_t fontSize,
                              const QRect& rect) {
    if (HistogramResultTableIsEmpty(table) || rect.isEmpty())
        return false;
    const QFont font = TableFont(fontSize);
    // Measured from the font alone, as in HistogramResultTableExtent, so the same font size gives
    // the same column starts in both. The columns are not stretched to the rectangle; only the row
    // height follows it.
    const QFontMetrics metrics(font);
    int lastWidth = 0;
    const std::vector<int> lefts = ColumnLefts(table, metrics, lastWidth);
    // Rounded down, so 100 pixels for three rows give 33 each and leave one free at the bottom.
    const int rowHeight = rect.height() / table.GetRowCount();
    // Paired with the restore at the end, which gives the caller back its font, pen and background
    // mode.
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    for (std::int32_t r = 0; r < table.GetRowCount(); ++r)
        for (std::int32_t c = 0; c < table.GetColumnCount(); ++c) {
            // Column starts count from 0 and are moved to the rectangle's left edge here.
            const int left = rect.left() + lefts[std::size_t(c)];
            // QRect's right() is the last pixel inside, hence the + 1. A column that starts beyond
            // the edge still gets a width of 1, and since the flags turn clipping off, its text is
            // drawn past the rectangle.
            painter.drawText(QRect(left, rect.top() + r * rowHeight,
                                   std::max(rect.right() + 1 - left, 1), rowHeight),
                             flags, HistogramResultTableCell(table, r, c));
        }
    painter.restore();
    return true;
}

} // namespace ostra
