// The framed-cell table kept as a picture for the screen.
#include <data-server/analysis/ui/framed_cell_table_picture.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// The kept cell pictures hold at most this many pixels (256 kB); beyond, the oldest go. A table
// that follows a live line draws new texts all the time: a small store reuses its memory.
constexpr std::int64_t kMaxCellPixels = std::int64_t{1} << 16;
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

// The rectangle of the 32-bit picture white.
void FillWhite(QImage& picture, const QRect& rect) {
    const QRect shown = rect & picture.rect();
    std::uint8_t* bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + shown.left(), line + shown.right() + 1, 0xFFFFFFFFu);
    }
}

// The cell filled white and framed in black, as DrawFramedCell fills and frames it, written into
// the 32-bit picture directly; false (nothing written) for a cell too small to have an inside.
bool FillAndFrame(QImage& picture, const QRect& cell) {
    const QRect shown = cell & picture.rect();
    if (shown != cell || cell.width() < 2 || cell.height() < 2)
        return false;
    constexpr QRgb kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;
    const int left = cell.left(), right = cell.right();
    std::uint8_t* bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        const bool edge = y == cell.top() || y == cell.bottom();
        std::fill(line + left, line + right + 1, edge ? kBlack : kWhite);
        line[left] = kBlack;
        line[right] = kBlack;
    }
    return true;
}

} // namespace

void FramedCellTablePicture::setFont(const QFont& font) {
    m_font = font;
    m_metrics.emplace(m_font);
    (void)m_stamps.SetFont(m_font);
    m_advances.clear();
    m_cellPictures.clear();
    m_cellOrder.clear();
    m_cellPixels = 0;
    Clear();
}

void FramedCellTablePicture::Clear() {
    m_band = {};
    m_cells.clear();
    m_ink.clear();
    m_widths.clear();
    m_rowHeight = 0;
}

std::int32_t FramedCellTablePicture::advance(const std::string& text) {
    if (const auto found = m_advances.find(text); found != m_advances.end())
        return found->second;
    if (const std::optional<int> stamped = m_stamps.Width(text))
        return *stamped;
    if (m_advances.size() >= kMaxAdvances)
        m_advances.clear();
    const std::int32_t width = m_metrics->horizontalAdvance(QString::fromStdString(text));
    m_advances.emplace(text, width);
    return width;
}

void FramedCellTablePicture::keepCell(std::string key, const QRect& cell) {
    const std::int64_t pixels = std::int64_t{cell.width()} * cell.height();
    if (pixels > kMaxCellPixels)
        return;
    // The oldest go first: the memory of the pictures dropped serves the next ones.
    while (m_cellPixels + pixels > kMaxCellPixels && !m_cellOrder.empty()) {
        const auto oldest = m_cellPictures.find(m_cellOrder.front());
        m_cellPixels -= std::int64_t{oldest->second.width()} * oldest->second.height();
        m_cellPictures.erase(oldest);
        m_cellOrder.pop_front();
    }
    QImage picture = m_picture.copy(cell);
    if (picture.isNull())
        return;
    m_cellPixels += pixels;
    m_cellOrder.push_back(key);
    m_cellPictures.emplace(std::move(key), std::move(picture));
}

// A painter on the table's picture in its font, with that font's metrics on the picture.
struct FramedCellTablePicture::CellPainter {
    explicit CellPainter(QImage& picture, const QFont& font) : painter(&picture) {
        painter.setFont(font);
        metrics.emplace(painter.font());
    }
    QPainter painter;
    std::optional<QFontMetrics> metrics;
};

QRect FramedCellTablePicture::drawCell(const std::string& text, const QRect& cell,
                                       std::optional<QRect>& ink,
                                       std::optional<CellPainter>& cells) {
    // Numbers are stamped: as fast as a kept picture, and nothing to keep. Over a number stamped
    // before only its ink is wiped.
    if (const std::optional<int> width = m_stamps.Width(text)) {
        const QRect before = ink ? *ink & cell.adjusted(1, 1, -1, -1) : cell;
        bool ready = true;
        if (ink)
            FillWhite(m_picture, before);
        else
            ready = FillAndFrame(m_picture, cell);
        ink.reset();
        if (ready) {
            if (const std::optional<QRect> drawn = m_stamps.Draw(
                    m_picture, cell.left() + (cell.width() - *width) / 2, cell.top(), cell, text)) {
                ink = *drawn;
                return before | *drawn;
            }
        }
    }
    ink.reset();
    std::string key = CellKey(text, cell.size());
    if (const auto found = m_cellPictures.find(key); found != m_cellPictures.end()) {
        CopyPixels(m_picture, cell.topLeft(), found->second);
        return cell;
    }
    // Drawn in place, with one painter for all the cells of an update; the text clipped to its
    // cell as a cell drawn on its own is.
    if (!cells)
        cells.emplace(m_picture, m_font);
    QPainter& painter = cells->painter;
    if (!FillAndFrame(m_picture, cell)) {
        painter.setClipRect(cell);
        DrawFramedCell(painter, cell, text, true);
        painter.setClipping(false);
        keepCell(std::move(key), cell);
        return cell;
    }
    if (!text.empty()) {
        // Centred at the top as DrawFramedCell centres it.
        const QString shown = QString::fromStdString(text);
        const std::int32_t x =
            cell.left() + (cell.width() - cells->metrics->horizontalAdvance(shown)) / 2;
        painter.setClipRect(cell);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(x, cell.top() + cells->metrics->ascent()), shown);
        painter.setClipping(false);
    }
    keepCell(std::move(key), cell);
    return cell;
}

QRegion FramedCellTablePicture::Update(const FramedCellTable& table, const QRect& band) {
    if (m_font != table.font || !m_metrics)
        setFont(table.font);
    const std::vector<std::int32_t> widths = FramedCellColumnWidths(
        FramedCellTextWidths(table.measure,
                             [this](const std::string& text) { return advance(text); }),
        band.width());
    const std::int32_t rowHeight = FramedCellRowHeight(m_metrics->height());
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
        m_ink.resize(table.cells.size());
    }
    const QRect origin(QPoint(0, 0), band.size());
    // A rectangle a row around what changed in it: a refill changes a few numbers a row.
    QRegion changed;
    std::optional<CellPainter> painter;
    for (std::size_t r = 0; r < table.cells.size(); ++r) {
        const std::vector<std::string>& row = table.cells[r];
        std::vector<std::string>& shown = m_cells[r];
        std::vector<std::optional<QRect>>& ink = m_ink[r];
        const bool rowKnown = shown.size() == widths.size();
        shown.resize(widths.size());
        if (!rowKnown)
            ink.assign(widths.size(), std::nullopt);
        QRect rowChanged;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const std::string none;
            const std::string& text = c < row.size() ? row[c] : none;
            if (rowKnown && shown[c] == text)
                continue;
            const QRect cell = FramedCellRect(origin, widths, rowHeight, r, c);
            const QRect drawn = drawCell(text, cell, ink[c], painter);
            shown[c] = text;
            rowChanged |= drawn.translated(band.topLeft()) & band;
        }
        changed += rowChanged;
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
