// The framed-cell table kept as a picture for the screen.
#include <data-server/analysis/ui/framed_cell_table_picture.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// The kept cell pictures hold at most this many pixels (4 MB); beyond, they are drawn anew.
constexpr std::int64_t kMaxCellPixels = std::int64_t{1} << 20;
// The most text widths kept.
constexpr std::size_t kMaxAdvances = 4096;

// `from` copied into `to` with its top left at `at`, clipped to `to`; both 32-bit.
void CopyPixels(QImage& to, const QPoint& at, const QImage& from) {
    const QRect shown = QRect(at, from.size()) & to.rect();
    if (shown.isEmpty())
        return;
    const auto bytes = static_cast<std::size_t>(shown.width()) * sizeof(QRgb);
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(y)) + shown.left(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(y - at.y())) +
                        (shown.left() - at.x()),
                    bytes);
}

std::string CellKey(const std::string& text, const QSize& size) {
    return std::to_string(size.width()) + 'x' + std::to_string(size.height()) + ':' + text;
}

} // namespace

void FramedCellTablePicture::Clear() {
    m_band = {};
    m_cells.clear();
    m_widths.clear();
    m_rowHeight = 0;
}

std::int32_t FramedCellTablePicture::advance(const std::string& text) {
    if (const auto found = m_advances.find(text); found != m_advances.end())
        return found->second;
    if (m_advances.size() >= kMaxAdvances)
        m_advances.clear();
    const std::int32_t width = QFontMetrics(m_font).horizontalAdvance(QString::fromStdString(text));
    m_advances.emplace(text, width);
    return width;
}

const QImage& FramedCellTablePicture::cellPicture(const std::string& text, const QSize& size) {
    std::string key = CellKey(text, size);
    if (const auto found = m_cellPictures.find(key); found != m_cellPictures.end())
        return found->second;
    const std::int64_t pixels = std::int64_t{size.width()} * size.height();
    if (m_cellPixels + pixels > kMaxCellPixels) {
        m_cellPictures.clear();
        m_cellPixels = 0;
    }
    QImage cell(size, QImage::Format_RGB32);
    if (!cell.isNull()) {
        QPainter painter(&cell);
        painter.setFont(m_font);
        DrawFramedCell(painter, cell.rect(), text, true);
    }
    m_cellPixels += pixels;
    return m_cellPictures.emplace(std::move(key), std::move(cell)).first->second;
}

void FramedCellTablePicture::drawCell(const std::string& text, const QRect& cell) {
    const QImage& picture = cellPicture(text, cell.size());
    if (picture.isNull()) {
        QPainter painter(&m_picture);
        painter.setFont(m_font);
        DrawFramedCell(painter, cell, text, true);
        return;
    }
    CopyPixels(m_picture, cell.topLeft(), picture);
}

QRegion FramedCellTablePicture::Update(const FramedCellTable& table, const QRect& band) {
    if (m_font != table.font) {
        m_font = table.font;
        m_advances.clear();
        m_cellPictures.clear();
        m_cellPixels = 0;
        Clear();
    }
    const std::vector<std::int32_t> widths = FramedCellColumnWidths(
        FramedCellTextWidths(table.measure,
                             [this](const std::string& text) { return advance(text); }),
        band.width());
    const std::int32_t rowHeight = FramedCellRowHeight(QFontMetrics(m_font).height());
    const bool full = band != m_band || widths != m_widths || rowHeight != m_rowHeight ||
                      table.cells.size() != m_cells.size();
    if (full) {
        Clear();
        if (m_picture.size() != band.size())
            m_picture = QImage(band.size(), QImage::Format_RGB32);
        if (m_picture.isNull() || band.isEmpty())
            return band;
        m_picture.fill(Qt::white);
        m_band = band;
        m_widths = widths;
        m_rowHeight = rowHeight;
        m_cells.resize(table.cells.size());
    }
    const QRect origin(QPoint(0, 0), band.size());
    QRegion changed;
    for (std::size_t r = 0; r < table.cells.size(); ++r) {
        const std::vector<std::string>& row = table.cells[r];
        std::vector<std::string>& shown = m_cells[r];
        const bool rowKnown = shown.size() == widths.size();
        shown.resize(widths.size());
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const std::string& text = c < row.size() ? row[c] : std::string();
            if (rowKnown && shown[c] == text)
                continue;
            const QRect cell = FramedCellRect(origin, widths, rowHeight, r, c);
            drawCell(text, cell);
            shown[c] = text;
            changed += cell.translated(band.topLeft()) & band;
        }
    }
    return full ? QRegion(band) : changed;
}

void FramedCellTablePicture::Draw(QPainter& painter, const QRect& area) const {
    const QRect shown = area & m_band;
    if (shown.isEmpty() || m_picture.isNull())
        return;
    painter.drawImage(shown.topLeft(), m_picture, shown.translated(-m_band.topLeft()));
}

} // namespace ostra
