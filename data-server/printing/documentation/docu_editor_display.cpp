// CDocuEditor on the screen: cells painted row by row with the selection reversed, items drawn
// in their cells with the one selected item framed, scrolling by whole cells, the caret and the
// scroll bars.
#include <data-server/printing/documentation/docu_editor.h>

#include <data-server/printing/documentation/docu_cell_text.h>
#include <data-server/printing/documentation/docu_screen.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <tuple>

namespace ostra {

namespace {

// Lower limit for the screen rows that ScreenPosition returns, so a selection starting far above
// the view keeps a small negative row.
constexpr std::int32_t kLowestScreenRow = -1005;
constexpr int kFrameHandle = 5;
constexpr int kThinCaret = 2;
constexpr int kThickCaret = 5;

// Screen cells as pixels.
QRect CellPixels(const QRect& cells, QSize cell) {
    // Cell coordinates count from the client's top left corner and may be negative. With cells of
    // 8 x 16 pixels, the cells (2, 1) sized 3 x 2 become the pixels (16, 16) sized 24 x 32.
    return {cells.x() * cell.width(), cells.y() * cell.height(), cells.width() * cell.width(),
            cells.height() * cell.height()};
}

// Reverses only while the painter is in the mode that InvertItemFrame sets, where the fill colour
// has no effect; in the normal mode this would paint white.
void InvertPixels(QPainter& painter, const QRect& rect) {
    if (!rect.isEmpty())
        painter.fillRect(rect, Qt::white);
}

// The outline of a rectangle, one pixel wide, reversed.
void InvertOutline(QPainter& painter, const QRect& r) {
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The four edges must not share a pixel, because a pixel reversed twice is back to its old
    // colour. The sides therefore leave out the top and bottom rows: a 4 x 4 rectangle reverses 4
    // + 4 + 2 + 2 = 12 pixels.
    InvertPixels(painter, QRect(r.x(), r.y(), r.width(), 1));
    if (r.height() > 1)
        InvertPixels(painter, QRect(r.x(), r.y() + r.height() - 1, r.width(), 1));
    if (r.height() > 2) {
        InvertPixels(painter, QRect(r.x(), r.y() + 1, 1, r.height() - 2));
        if (r.width() > 1)
            InvertPixels(painter, QRect(r.x() + r.width() - 1, r.y() + 1, 1, r.height() - 2));
    }
}

// Three outlines, each a pixel further in, and eight handles inside the innermost; reversing
// the same frame again removes it.
void InvertItemFrame(QPainter& painter, const QRect& pixels) {
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (int k = 0; k < 3; ++k)
        InvertOutline(painter, pixels.adjusted(k, k, -k, -k));
    // The handles start inside the three outlines. Right and bottom are exclusive here, unlike
    // QRect::right(). For a 40 x 32 frame at (0, 0), l and t are 3, r is 37 and b is 29, so the
    // right handles cover x 32 to 36 and the middle ones start at x 17 or y 13.
    const QRect inner = pixels.adjusted(3, 3, -3, -3);
    const int l = inner.x();
    const int t = inner.y();
    const int r = inner.x() + inner.width();
    const int b = inner.y() + inner.height();
    const int midX = (l + r - kFrameHandle) / 2;
    const int midY = (t + b - kFrameHandle) / 2;
    for (const QPoint corner :
         {QPoint(l, t), QPoint(r - kFrameHandle, t), QPoint(l, b - kFrameHandle),
          QPoint(r - kFrameHandle, b - kFrameHandle), QPoint(midX, t),
          QPoint(midX, b - kFrameHandle), QPoint(l, midY), QPoint(r - kFrameHandle, midY)})
        InvertPixels(painter, QRect(corner, QSize(kFrameHandle, kFrameHandle)));
    // The mode must go back to normal, or whatever is drawn next with this painter would reverse
    // pixels instead of painting them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

std::int32_t CDocuEditor::Attach(CDocuScreen* screen, std::optional<QFont> font) {
    m_screenFont = font ? *font : QFont(QStringLiteral("Courier New"));
    if (!font) {
        m_screenFont.setStyleHint(QFont::TypeWriter);
        m_screenFont.setFixedPitch(true);
        m_screenFont.setPixelSize(13);
    }
    const QFontMetrics metrics(m_screenFont);
    // Measured from the font as given, before it is fitted to the cell below. The lower limit of 1
    // keeps SetClientRect from dividing by zero.
    m_cell =
        QSize(std::max(metrics.maxWidth(), 1), std::max(metrics.height() + metrics.leading(), 1));
    // Every character advances one cell, so a row's text lines up with its cells.
    m_screenFont = FitFontToCell(m_screenFont, m_cell.width());
    m_screen = screen;
    // A default QSize is invalid and so differs from any size UpdateCaret computes, which makes
    // its next call create a caret on the new screen rather than just move one.
    m_caretSize = {};
    m_selectedItemRect = {};
    return NewDocument();
}

// Measures the font after it was fitted to the cell. The height leaves out the leading that m_cell
// includes.
QSize CDocuEditor::ScreenTextCell() const {
    const QFontMetrics metrics(m_screenFont);
    return {metrics.horizontalAdvance(QLatin1Char('C')), metrics.height()};
}

void CDocuEditor::SetClientRect(const QRect& rect) {
    m_client = rect;
    if (m_screen != nullptr && m_screen->Pixels().size() != rect.size())
        m_screen->Resize(rect.size());
    // Only whole cells count: 645 pixels at 8 pixels a cell give 80 columns. The painting methods
    // add one more column and row for the partly visible ones and clip them to the client area.
    // Both counts must be set before EnsureCaretVisible, which scrolls by them.
    m_visibleColumns = std::max(rect.width() / m_cell.width(), 0);
    m_visibleRows = std::max(rect.height() / m_cell.height(), 0);
    if (EnsureCaretVisible(m_anchor, 0, 0) == kEditorOk)
        UpdateScrollBars();
}

std::int32_t CDocuEditor::PaintText() {
    if (m_screen == nullptr)
        return kEditorInternal;
    PaintCells();
    return kEditorOk;
}

QPoint CDocuEditor::ScreenPosition(DocuPosition position) const {
    const std::int32_t row = std::clamp(position.line - m_firstLine, kLowestScreenRow,
                                        std::max(2 * m_visibleRows, kLowestScreenRow));
    return {position.column - m_firstColumn, row};
}

void CDocuEditor::ComputeSelectedItemRect() {
    m_selectedItemRect = {};
    const std::int32_t index = SelectedItemIndex();
    if (index < 0)
        return;
    DocuPosition s = NormalisePosition(m_anchor);
    DocuPosition e = NormalisePosition(m_caret);
    // Comparing columns is enough, since a selection that is exactly one item starts and ends on
    // the same line.
    if (e.column < s.column)
        std::swap(s, e);
    const QPoint at = ScreenPosition(s);
    m_selectedItemRect =
        CellPixels(QRect(at.x(), at.y(), e.column - s.column, GroupLines(s.line)), m_cell);
}

void CDocuEditor::PaintLines(std::int32_t firstLine, std::int32_t endLine) {
    const std::int32_t top = std::max(firstLine - m_firstLine, 0);
    const std::int32_t bottom = std::min(endLine - m_firstLine, m_visibleRows + 1);
    if (bottom > top)
        PaintCells(QRect(0, top, m_visibleColumns + 1, bottom - top));
}

void CDocuEditor::PaintCells(std::optional<QRect> cellsGiven) {
    if (m_screen == nullptr)
        return;
    const QRect cells = cellsGiven.value_or(QRect(0, 0, m_visibleColumns + 1, m_visibleRows + 1));
    if (cells.isEmpty())
        return;
    DocuPosition s = NormalisePosition(m_anchor);
    DocuPosition e = NormalisePosition(m_caret);
    // The caret may stand before the anchor, so both are put into stream order before they become
    // screen positions.
    if (std::tie(e.line, e.column) < std::tie(s.line, s.column))
        std::swap(s, e);
    const bool empty = s == e;
    const QPoint start = ScreenPosition(s);
    const QPoint end = ScreenPosition(e);
    ComputeSelectedItemRect();
    const std::int32_t selectedItem = SelectedItemIndex();

    // The screen's pixels start at (0, 0) wherever the client rectangle lies, hence the
    // translation before clipping.
    const QRect pixels =
        CellPixels(cells, m_cell).intersected(m_client.translated(-m_client.topLeft()));
    if (pixels.isEmpty())
        return;
    if (m_screen->HasFocus())
        m_screen->HideCaret();
    QPainter painter(&m_screen->Pixels());
    painter.setClipRect(pixels);
    painter.setFont(m_screenFont);
    const int width = cells.width();
    QString buffer;
    const std::int32_t count = GetLineCount();
    for (std::int32_t row = cells.top(); row < cells.top() + cells.height(); ++row) {
        const std::int32_t line = m_firstLine + row;
        buffer.fill(QLatin1Char(' '), width);
        if (line < count) {
            const std::int32_t group = GroupFirst(line);
            const std::int32_t lines = GroupEnd(group) - group;
            if (lines > 1) {
                PaintItemRow(painter, group, cells, start, end, selectedItem);
                row = group + lines - m_firstLine - 1;
                continue;
            }
            const std::string_view bytes = GetLineBytes(line);
            if (bytes.size() == 1) {
                buffer.fill(QLatin1Char('-'), width);
            } else {
                // Takes off the closing CR LF. Continuation entries, which have no bytes, do not
                // get here because their group took the branch above.
                const std::string_view text = bytes.substr(0, bytes.size() - 2);
                const auto from =
                    static_cast<std::size_t>(std::max(m_firstColumn + cells.left(), 0));
                // Text that ends left of the painted cells leaves the row blank. Otherwise it
                // overwrites the first spaces of the buffer: from column 5, a text of 20 bytes
                // shows bytes 5 to 19 and the rest stays blank.
                if (from < text.size()) {
                    const QString shown =
                        StreamText(text.substr(from, static_cast<std::size_t>(width)));
                    buffer.replace(0, shown.size(), shown);
                }
            }
        }
        // Before, inside and after the selection.
        std::int32_t selFrom = INT32_MAX;
        // With both limits at the maximum, a and b clamp to the right edge and the whole row is
        // one unselected piece. Rows between the first and last selected ones run from minimum to
        // maximum, so they are reversed across their full width, past the end of their text.
        std::int32_t selTo = INT32_MAX;
        if (!empty && row >= start.y() && row <= end.y()) {
            selFrom = row == start.y() ? start.x() : INT32_MIN;
            selTo = row == end.y() ? end.x() : INT32_MAX;
        }
        const std::int32_t left = cells.left();
        const std::int32_t right = cells.left() + width;
        // Cuts the row into up to three pieces: with cells 0 to 81 and columns 10 to 20 selected,
        // they are 0-10, 10-20 and 20-81. Raising selTo to at least selFrom keeps b from falling
        // before a.
        const std::int32_t a = std::clamp(selFrom, left, right);
        const std::int32_t b = std::clamp(std::max(selTo, selFrom), left, right);
        const int y = row * m_cell.height();
        const auto piece = [&](std::int32_t from, std::int32_t to, bool selected) {
            if (to <= from)
                return;
            const QRect area(from * m_cell.width(), y, (to - from) * m_cell.width(),
                             m_cell.height());
            painter.fillRect(area, selected ? Qt::black : Qt::white);
            painter.setPen(selected ? Qt::white : Qt::black);
            const QString text = buffer.mid(from - left, to - from);
            if (!text.trimmed().isEmpty())
                DrawCellText(painter, area.x(), y, m_cell.width(), text);
        };
        piece(left, a, false);
        piece(a, b, true);
        piece(b, right, false);
    }
    // The painter must release the pixels before the caret is shown again and the screen is told
    // of the change.
    painter.end();
    if (m_screen->HasFocus())
        m_screen->ShowCaret();
    m_screen->Changed(pixels);
}

void CDocuEditor::PaintItemRow(QPainter& painter, std::int32_t group, const QRect& cells,
                               QPoint start, QPoint end, std::int32_t selectedItem) {
    const std::int32_t lines = GroupEnd(group) - group;
    const std::int32_t groupRow = group - m_firstLine;
    // The rows of the group that are to be repainted. A group starting at row -2 with 5 lines,
    // painted from row 0 on, leaves rows 0 to 2.
    const QRect update(cells.left(), std::max(cells.top(), groupRow), cells.width(),
                       std::min(cells.top() + cells.height(), groupRow + lines) -
                           std::max(cells.top(), groupRow));
    if (update.isEmpty())
        return;
    // The selection's columns on this row of lines.
    std::int32_t selFrom = INT32_MAX;
    std::int32_t selTo = INT32_MAX;
    // The group's first row decides for all its rows, which works because normalised positions
    // never stand on continuation lines.
    if (start != end && groupRow >= start.y() && groupRow <= end.y()) {
        selFrom = groupRow == start.y() ? start.x() : INT32_MIN;
        selTo = groupRow == end.y() ? end.x() : INT32_MAX;
    }
    const QRect updatePixels = CellPixels(update, m_cell);
    painter.fillRect(updatePixels, Qt::white);
    const std::int32_t a = std::clamp(selFrom, update.left(), update.left() + update.width());
    const std::int32_t b =
        std::clamp(std::max(selTo, selFrom), update.left(), update.left() + update.width());
    if (b > a)
        painter.fillRect(CellPixels(QRect(a, update.top(), b - a, update.height()), m_cell),
                         Qt::black);
    for (const LineItem& unit : LineItems(group)) {
        auto& entry = m_items[static_cast<std::size_t>(unit.index)];
        CDocuItem* item = entry.object.get();
        if (item == nullptr)
            break;
        const std::int32_t column = unit.column - m_firstColumn;
        const QRect itemCells(column, groupRow, ItemColumns(entry.record.width),
                              ItemLines(entry.record.height));
        // An item counts as selected by its left column alone. Only pictures are asked to draw
        // reversed, and the one framed item is not, as its frame already marks it.
        const bool inSegment = column >= selFrom && column < selTo;
        const bool framed = unit.index == selectedItem;
        const bool inverse = item->IsPicture() && inSegment && !framed;
        if (!itemCells.intersects(update))
            continue;
        // A failed draw, like a missing object above, ends the row: items further right are not
        // drawn.
        if (!item->Draw(painter, update, itemCells, m_cell, m_screenFont, inverse))
            break;
        if (framed) {
            painter.save();
            // The frame is reversed only within the cells just repainted. Its pixels outside them
            // are still on the screen from before, and reversing them again would erase them.
            painter.setClipRect(updatePixels, Qt::IntersectClip);
            InvertItemFrame(painter, CellPixels(itemCells, m_cell));
            painter.restore();
        }
    }
}

// Works as a toggle: a second call with the same rectangle removes the frame. The pixels count
// from the client's top left corner.
void CDocuEditor::DrawItemFrame(const QRect& pixels) {
    if (m_screen == nullptr || pixels.isEmpty())
        return;
    QPainter painter(&m_screen->Pixels());
    painter.setClipRect(m_client.translated(-m_client.topLeft()));
    InvertItemFrame(painter, pixels);
    painter.end();
    m_screen->Changed(pixels);
}

// The caller must have stored the new first line and column already, because the uncovered strips
// are painted from them.
void CDocuEditor::ScrollBy(std::int32_t dx, std::int32_t dy) {
    if (m_screen == nullptr)
        return;
    if (std::abs(dx) > m_visibleColumns || std::abs(dy) > m_visibleRows) {
        PaintCells();
        return;
    }
    if (dx == 0 && dy == 0)
        return;
    const bool caretShown = m_screen->IsCaretShown();
    m_screen->HideCaret();
    m_screen->ScrollPixels(dx * m_cell.width(), dy * m_cell.height(),
                           m_client.translated(-m_client.topLeft()));
    const std::int32_t columns = m_visibleColumns + 1;
    const std::int32_t rows = m_visibleRows + 1;
    // The strip takes in the partly visible bottom row, whose contents were incomplete before they
    // moved up. With 30 visible rows and dy = -3, rows 27 to 30 are repainted, since row 27
    // received the cut-off row 30.
    if (dy < 0)
        PaintCells(QRect(0, m_visibleRows + dy, columns, rows - (m_visibleRows + dy)));
    else if (dy > 0)
        PaintCells(QRect(0, 0, columns, dy));
    if (dx < 0)
        PaintCells(QRect(m_visibleColumns + dx, 0, columns - (m_visibleColumns + dx), rows));
    else if (dx > 0)
        PaintCells(QRect(0, 0, dx, rows));
    if (caretShown)
        m_screen->ShowCaret();
    m_screen->Changed(m_client.translated(-m_client.topLeft()));
}

std::int32_t CDocuEditor::EnsureCaretVisible(DocuPosition position, std::int32_t leftMargin,
                                             std::int32_t rightMargin) {
    const DocuPosition p = NormalisePosition(position);
    std::int32_t firstColumn = m_firstColumn;
    std::int32_t firstLine = m_firstLine;
    // Scrolls no further than needed. With 80 visible columns from column 0 and a right margin of
    // 5, column 90 exceeds 74, so the first column becomes 16 and the position shows at column 74
    // with 5 columns to its right.
    if (p.column < m_firstColumn + leftMargin)
        firstColumn = std::max(p.column - leftMargin, 0);
    else if (p.column > m_firstColumn + m_visibleColumns - rightMargin - 1)
        firstColumn += p.column - (m_firstColumn + m_visibleColumns - rightMargin - 1);
    if (p.line < m_firstLine)
        firstLine = p.line;
    else if (p.line > m_firstLine + m_visibleRows - 1)
        firstLine += p.line - (m_firstLine + m_visibleRows - 1);
    firstColumn = std::max(firstColumn, 0);
    firstLine = std::max(firstLine, 0);
    if (firstColumn != m_firstColumn || firstLine != m_firstLine) {
        const std::int32_t dx = m_firstColumn - firstColumn;
        const std::int32_t dy = m_firstLine - firstLine;
        m_firstColumn = firstColumn;
        m_firstLine = firstLine;
        // The rectangle is in screen pixels and so moves with the view. Without a screen ScrollBy
        // returns at once, and this is the only place in the scroll that renews it.
        ComputeSelectedItemRect();
        ScrollBy(dx, dy);
    }
    if (m_screen != nullptr && m_screen->HasFocus())
        UpdateCaret();
    return kEditorOk;
}

// Moves the view without regard to the caret, which may end up out of sight. Even the last line
// can become the top one.
void CDocuEditor::ScrollTo(std::int32_t firstLine, std::int32_t firstColumn) {
    firstLine = std::clamp(firstLine, 0, std::max(GetLineCount() - 1, 0));
    firstColumn = std::clamp(firstColumn, 0, kMaxColumns);
    const std::int32_t dx = m_firstColumn - firstColumn;
    const std::int32_t dy = m_firstLine - firstLine;
    if (dx == 0 && dy == 0)
        return;
    m_firstLine = firstLine;
    m_firstColumn = firstColumn;
    ComputeSelectedItemRect();
    ScrollBy(dx, dy);
    UpdateCaret();
    UpdateScrollBars();
}

void CDocuEditor::UpdateCaret() {
    if (m_screen == nullptr || !m_screen->HasFocus())
        return;
    // A single selected item is marked by its frame, so the caret goes away. Clearing the size
    // makes the next ordinary position create a new one.
    if (SelectedItemIndex() >= 0) {
        m_screen->HideCaret();
        m_screen->DestroyCaret();
        m_caretSize = {};
        return;
    }
    const DocuPosition caret = NormalisePosition(m_caret);
    const QPoint at = ScreenPosition(caret);
    const std::int32_t lines = GroupLines(caret.line);
    const QPoint pixel(at.x() * m_cell.width(), at.y() * m_cell.height());
    const int clientRight = m_client.width();
    const int clientBottom = m_client.height();
    const int width =
        std::max(std::min(lines > 1 ? kThickCaret : kThinCaret, clientRight - pixel.x()), 0);
    // On an item group the caret spans all its lines, cut off at the client's bottom: with cells
    // 16 high, 5 lines and a client height of 490, a caret at y 464 is min(80, 26) = 26 high. One
    // lying past the edge gets height 0.
    const int height = std::max(std::min(lines * m_cell.height(), clientBottom - pixel.y()), 0);
    const QSize size(width, height);
    if (size == m_caretSize) {
        m_screen->SetCaretPos(pixel);
        return;
    }
    m_screen->HideCaret();
    m_screen->DestroyCaret();
    m_screen->CreateCaret(size);
    m_screen->SetCaretPos(pixel);
    m_screen->ShowCaret();
    m_caretSize = size;
}

void CDocuEditor::UpdateScrollBars() {
    if (m_screen == nullptr)
        return;
    // The limits match those ScrollTo clamps to. The last member is true only when there are more
    // lines than visible rows, so 20 lines in 30 rows give false. Each bar is set only when it
    // differs from the screen's present one.
    const DocuScrollBar vertical{0, std::max(GetLineCount() - 1, 0), m_visibleRows, m_firstLine,
                                 GetLineCount() > m_visibleRows};
    const DocuScrollBar horizontal{0, kMaxColumns, m_visibleColumns, m_firstColumn,
                                   m_visibleColumns < kMaxColumns};
    if (!(m_screen->VerticalBar() == vertical))
        m_screen->SetVerticalBar(vertical);
    if (!(m_screen->HorizontalBar() == horizontal))
        m_screen->SetHorizontalBar(horizontal);
}

} // namespace ostra
