// Painting of the analysis table: the raised header cells with their titles, the values right
// aligned in a centred block per column, the grey grid and the white below the last row.
#include <data-server/analysis/table_renderer.h>

#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_data.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

// The title starts this far below the top of the header cell inside its frame.
constexpr int kTitleTop = 3;
const QColor kGridColor(127, 127, 127);

void FillPixels(QPainter& painter, int left, int top, int right, int bottom, const QColor& c) {
    if (right > left && bottom > top)
        painter.fillRect(QRect(left, top, right - left, bottom - top), c);
}

} // namespace

bool CTableRenderer::Paint(QPainter& painter, const QRect& rect, bool quiet) {
    if (!m_laidOut && !Layout(rect, quiet))
        return false;
    painter.save();
    paintHeader(painter, rect);
    paintRows(painter, rect);
    painter.restore();
    return true;
}

void CTableRenderer::paintHeader(QPainter& painter, const QRect& rect) const {
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    int x = rect.left();
    for (std::size_t i = 0; i < m_columns.size() && i < m_displayed.size(); ++i) {
        const QRect cell(x, rect.top(), m_displayed[i], m_headerHeight);
        x += m_displayed[i];
        if (cell.width() <= 0)
            continue;
        (void)platform::Draw3dRect(painter, cell, false);
        const QRect inner = cell.adjusted(1, 1, -1, -1);
        if (inner.isEmpty())
            continue;
        QColor text = ColorFromRef(m_columns[i].data->Color);
        if (text == face)
            text = Qt::black;
        const std::string caption = title(m_columns[i]);
        const int left = (inner.left() + platform::rectRight(inner) - m_titleWidths[i]) / 2;
        (void)platform::DrawMultilineText(painter, m_headerFont, left, inner.top() + kTitleTop,
                                          inner, caption.c_str(), text, face);
    }
    // Header room that no column covers.
    FillPixels(painter, x, rect.top(), platform::rectRight(rect), rect.top() + m_headerHeight,
               Qt::white);
}

void CTableRenderer::paintRows(QPainter& painter, const QRect& rect) const {
    const int top = rect.top() + m_headerHeight;
    const int right = platform::rectRight(rect);
    // The cells are opaque white and so is everything below the last row: one fill.
    FillPixels(painter, rect.left(), top, right, platform::rectBottom(rect), Qt::white);
    const std::int32_t shown =
        std::max(0, std::min(m_visibleRows, m_endRow - std::max(m_topRow, 0)));
    if (shown == 0 || m_rowHeight <= 0)
        return;
    painter.setFont(m_cellFont);
    const QFontMetrics metrics(m_cellFont);
    const int ascent = metrics.ascent();
    const int cellHeight = m_rowHeight - 1;
    int x = rect.left();
    for (std::size_t i = 0; i < m_columns.size() && i < m_displayed.size(); ++i) {
        const int width = m_displayed[i];
        const int cellRight = x + width - 1;
        const int inset = std::max((width - m_valueWidths[i]) / 2, 0);
        painter.setPen(ColorFromRef(m_columns[i].data->Color));
        int y = top;
        for (std::int32_t j = m_topRow; j < m_topRow + shown; ++j, y += m_rowHeight) {
            const std::optional<std::string> value = CellText(static_cast<std::int32_t>(i), j);
            if (!value || value->empty())
                continue;
            const QString text = QString::fromStdString(*value);
            const int textX = cellRight - valueWidth(*value) - inset;
            if (textX < x) {
                // Wider than its cell: cut at the cell's left edge.
                painter.save();
                painter.setClipRect(QRect(x, y, std::max(width - 1, 0), cellHeight),
                                    Qt::IntersectClip);
                painter.drawText(textX, y + ascent, text);
                painter.restore();
            } else {
                painter.drawText(textX, y + ascent, text);
            }
        }
        x += width;
    }
    // The grid: each cell's bottom row and right column of pixels, which join into one line per
    // row across the table and one per column down the rows.
    const int tableRight = x;
    const int bottom = top + shown * m_rowHeight;
    for (int y = top + m_rowHeight - 1; y < bottom; y += m_rowHeight)
        FillPixels(painter, rect.left(), y, tableRight, y + 1, kGridColor);
    x = rect.left();
    for (std::size_t i = 0; i < m_displayed.size(); ++i) {
        x += m_displayed[i];
        if (m_displayed[i] > 0)
            FillPixels(painter, x - 1, top, x, bottom, kGridColor);
    }
}

} // namespace ostra
