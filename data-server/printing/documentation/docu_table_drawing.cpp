// CDocuTable on the screen (its visible part drawn off screen and copied in one piece) and on
// paper (frame, heading block, column lines and aligned cells in print cells).
#include <data-server/printing/documentation/docu_table.h>

#include <data-server/printing/documentation/docu_cell_text.h>

#include <data-server/core/safe_string.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace ostra {

namespace {

QString CellString(const CSafeString& text) {
    return QString::fromUtf8(text.View().data(), static_cast<qsizetype>(text.View().size()));
}

std::int32_t TextCells(const CSafeString& text) {
    return text.GetLength();
}

} // namespace

bool CDocuTable::Draw(QPainter& painter, const QRect& update, const QRect& item, QSize cell,
                      const QFont& font, bool inverse) {
    const QRect visible = update.intersected(item);
    if (visible.isEmpty() || cell.isEmpty())
        return false;
    QImage image(visible.width() * cell.width(), visible.height() * cell.height(),
                 QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    {
        QPainter bitmap(&image);
        bitmap.setFont(font);
        bitmap.setPen(Qt::black);
        // Table pixels are drawn at their place in the table, shifted to the visible part.
        bitmap.translate(-(visible.left() - item.left()) * cell.width(),
                         -(visible.top() - item.top()) * cell.height());
        const std::int32_t headingLines = GetHeadingLines();
        const std::int32_t totalRows = headingLines + m_rows;
        const std::int32_t lastRow =
            std::min(totalRows, visible.top() - item.top() + visible.height());
        const std::int32_t firstRow = std::max(0, visible.top() - item.top());
        const int lineH = cell.height();
        const int cellW = cell.width();
        CSafeString text;
        std::int32_t left = 0;
        for (std::int32_t column = 0; column < m_columns; ++column) {
            const std::int32_t width = GetColumnWidth(column);
            const std::int32_t longest = LongestTextLine(Heading(column)->View());
            for (std::int32_t row = firstRow; row < lastRow; ++row) {
                std::int32_t x = 0;
                if (row < headingLines) {
                    if (!GetHeadingLine(text, column, row))
                        continue;
                    x = left + (width - longest) / 2;
                } else {
                    const CSafeString* cellText = Cell(row - headingLines, column);
                    text.Assign(cellText->GetString());
                    x = left + (width - TextCells(text)) / 2;
                }
                DrawCellText(bitmap, x * cellW, row * lineH, cellW, CellString(text));
            }
            left += width;
            const int edge = left * cellW - 1;
            bitmap.drawLine(edge, 0, edge, lastRow * lineH - 1);
        }
        bitmap.drawLine(0, 0, 0, lastRow * lineH - 1);
        bitmap.drawLine(0, 0, left * cellW - 1, 0);
        if (lastRow == totalRows)
            bitmap.drawLine(0, totalRows * lineH - 1, left * cellW - 1, totalRows * lineH - 1);
    }
    if (inverse)
        image.invertPixels();
    painter.drawImage(visible.left() * cell.width(), visible.top() * cell.height(), image);
    return true;
}

bool CDocuTable::Print(QPainter& painter, QSize cell, const QRect& clip, const QRectF& itemArea,
                       int penWidth) const {
    const QRect item = itemArea.toRect();
    const int colW = cell.width();
    const int lineH = cell.height();
    const int pen = std::max(penWidth, 1);
    painter.save();
    const int top = std::max(item.top(), clip.top());
    const int bottom = std::min(item.top() + item.height(), clip.top() + clip.height());
    // The frame lies inside its rectangle, as an inside-frame pen draws.
    const QRect frame(item.left() * colW, top * lineH, item.width() * colW,
                      std::max(bottom - top, 0) * lineH);
    painter.setBrush(Qt::NoBrush);
    if (!frame.isEmpty()) {
        painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const double inset = pen / 2.0;
        painter.drawRect(QRectF(frame).adjusted(inset, inset, -inset, -inset));
    }
    const QRect visible = clip.intersected(item);
    if (!visible.isEmpty()) {
        painter.setClipRect(QRect(visible.left() * colW, visible.top() * lineH,
                                  visible.width() * colW, visible.height() * lineH),
                            Qt::IntersectClip);
        const std::int32_t headingLines = GetHeadingLines();
        const double half = pen / 2.0;
        const QPen linePen(Qt::black, pen, Qt::SolidLine, Qt::FlatCap);
        const int visibleTop = visible.top() * lineH;
        const int visibleBottom = (visible.top() + visible.height()) * lineH;
        CSafeString text;
        std::int32_t left = item.left();
        for (std::int32_t column = 0; column < m_columns; ++column) {
            const std::int32_t width = GetColumnWidth(column);
            const std::int32_t longest = LongestTextLine(Heading(column)->View());
            painter.setPen(Qt::black);
            for (std::int32_t line = 0; line < headingLines; ++line) {
                const std::int32_t row = item.top() + line;
                if (row < visible.top() || row >= visible.top() + visible.height())
                    continue;
                if (GetHeadingLine(text, column, line))
                    DrawCellText(painter, (left + (width - longest) / 2) * colW, row * lineH, colW,
                                 CellString(text));
            }
            painter.setPen(linePen);
            if (column == 0) {
                const double y = (item.top() + headingLines) * lineH;
                painter.drawLine(QPointF(visible.left() * colW + half, y),
                                 QPointF((visible.left() + visible.width()) * colW - half, y));
            } else {
                const double x = left * colW;
                painter.drawLine(QPointF(x, visibleTop + half), QPointF(x, visibleBottom - half));
            }
            painter.setPen(Qt::black);
            for (std::int32_t r = 0; r < m_rows; ++r) {
                const std::int32_t row = item.top() + headingLines + r;
                if (row < visible.top() || row >= visible.top() + visible.height())
                    continue;
                const CSafeString* cellText = Cell(r, column);
                const std::int32_t length = TextCells(*cellText);
                std::int32_t x = left + (width - length) / 2;
                if (GetAlignment(column) == kLeft)
                    x = left + 1;
                else if (GetAlignment(column) == kRight)
                    x = left + width - length - 1;
                text.Assign(cellText->GetString());
                DrawCellText(painter, x * colW, row * lineH, colW, CellString(text));
            }
            left += width;
        }
    }
    painter.restore();
    return true;
}

} // namespace ostra
