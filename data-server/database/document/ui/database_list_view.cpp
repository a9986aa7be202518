// The table view of a database window.
#include <data-server/database/document/ui/database_list_view.h>

#include <data-server/database/document/database_document.h>
#include <data-server/database/document/ui/database_record_drag.h>
#include <data-server/options/program_options.h>

#include <platform/ui/gdi_drawing.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <unordered_map>
#include <vector>

namespace ostra {

namespace {

constexpr QRgb kGrid = qRgb(127, 127, 127);
constexpr const char* kFontFace = "MS Sans Serif";
constexpr double kFontSize = 10;

// Shift comes first and Control second, as the fields are filled by position.
ListModifiers ModifiersOf(Qt::KeyboardModifiers keys) {
    return {(keys & Qt::ShiftModifier) != 0, (keys & Qt::ControlModifier) != 0};
}

ListKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_Up:
        return ListKey::Up;
    case Qt::Key_Down:
        return ListKey::Down;
    case Qt::Key_PageUp:
        return ListKey::PageUp;
    case Qt::Key_PageDown:
        return ListKey::PageDown;
    case Qt::Key_Home:
        return ListKey::Home;
    case Qt::Key_End:
        return ListKey::End;
    case Qt::Key_Left:
        return ListKey::Left;
    case Qt::Key_Right:
        return ListKey::Right;
    // The main Enter key and the one on the number pad have different codes in Qt; both act as
    // Enter here.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ListKey::Enter;
    case Qt::Key_Space:
        return ListKey::Space;
    case Qt::Key_F8:
        return ListKey::F8;
    default:
        return ListKey::Other;
    }
}

// Gives a scroll bar a table range (the bar's last position is the range's maximum less the
// page plus one).
void SetBar(QScrollBar& bar, const TableScrollRange& range) {
    // With a range of 0 to 99 and a page of 10 the bar ends at 90, where the last page is in full
    // view. When the page is larger than the range, the outer max keeps the end from falling below
    // the minimum.
    bar.setRange(range.minimum, std::max(range.minimum, range.maximum - range.page + 1));
    bar.setPageStep(std::max(range.page, 1));
    // Set last, since the bar clamps a value to the range it has at that moment.
    bar.setValue(range.position);
}

// A dotted rectangle just inside `r`.
void DrawFocusRect(QPainter& painter, const QRect& r) {
    // Too small a rectangle has no room for an outline and is left undrawn. The inner of the two
    // focus rectangles in DrawRows can get this small in a very narrow column.
    if (r.width() < 2 || r.height() < 2)
        return;
    painter.save();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    // Width 0 is Qt's cosmetic pen: one pixel wide under any transformation of the painter.
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect reaches one pixel beyond the given width and height, hence the
    // shortening that keeps the line inside.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace

CDataBaseListView::CDataBaseListView(CDatabaseDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_table(document), m_input(m_table),
      m_horizontal(new QScrollBar(Qt::Horizontal, this)),
      m_vertical(new QScrollBar(Qt::Vertical, this)),
      m_headerFont(platform::CreateStandardFont(kFontFace, kFontSize)),
      m_bodyFont(platform::CreateStandardFont(kFontFace, kFontSize)) {
    setAttribute(Qt::WA_OpaquePaintEvent); // nothing is erased: the paint covers every pixel
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Moves are wanted without a pressed button too, so that the cursor can change as soon as the
    // pointer is over a column border.
    setMouseTracking(true);
    m_horizontal->hide();
    m_vertical->hide();
    QObject::connect(m_vertical, &QScrollBar::valueChanged, this, [this](int value) {
        // RecalcLayout sets both bars from the table, and the signals this causes must not be
        // written back into the table as scrolling by the user.
        if (m_updatingBars)
            return;
        m_table.SetFirstRow(value);
        update();
    });
    QObject::connect(m_horizontal, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_updatingBars)
            return;
        m_table.SetHorizontalOffset(value);
        update();
    });
    // The widget is not visible yet, so this call just marks the list stale; the rows are read
    // when it is first shown.
    RebuildList();
}

CDataBaseListView::~CDataBaseListView() = default;

// Read from the options on each call and not kept, so a change of the setting holds from the next
// mouse action on.
bool CDataBaseListView::AutoArrange() const {
    return ReadListColumnLayout(m_document.GetOptions()).autoArrange;
}

CDatabaseRecordTable::MeasureText CDataBaseListView::Measure() const {
    // Many cells repeat a text (scan modes, depths, objectives): each is measured once.
    auto widths = std::make_shared<std::unordered_map<std::string, std::int32_t>>();
    // The metrics and the font are captured by value, so the returned function does not depend on
    // this view staying alive. Copies of it share one cache through the shared pointer, and the
    // cache goes with the last of them.
    const QFontMetrics body(m_bodyFont);
    const QFont header = m_headerFont;
    return [widths, body, header](const char* text, bool isHeader) -> TableTextSize {
        // Headers may have several lines, so their height depends on the text and they are
        // measured each time, past the cache.
        if (isHeader) {
            const QSize size = platform::MeasureMultilineText(header, text ? text : "");
            return {size.width(), size.height()};
        }
        // A null text is measured as an empty one.
        const std::string key = text ? text : "";
        auto found = widths->find(key);
        if (found == widths->end())
            found = widths->emplace(key, body.horizontalAdvance(QString::fromStdString(key))).first;
        // Body cells have a single line, so the height is that of the font whatever the text.
        return {found->second, body.height()};
    };
}

// A hidden list is not read; showEvent makes up for it. For a visible one the order matters:
// remember the top row, refill, build the columns, then restore the position.
void CDataBaseListView::RebuildList() {
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    // Has to be cleared before BuildColumns is called below, which returns at once while the list
    // is stale.
    m_stale = false;
    const auto& ids = m_table.RowIds();
    const std::int32_t first = m_table.FirstRow();
    // The top row is remembered by its id, as row numbers may stand for other records after the
    // refill; -1 means there was no such row. It is read before ResetContent, because ids refers
    // to the table's own list.
    const std::int32_t remembered =
        first >= 0 && std::size_t(first) < ids.size() ? ids[std::size_t(first)] : -1;
    const std::int32_t current = m_document.GetCurrentIndex();
    m_table.ResetContent();
    (void)m_table.Fill();
    BuildColumns();
    // The remembered id is turned back into a row number of the new contents; without one the list
    // starts at its top.
    m_table.SetFirstRow(remembered >= 0 ? m_table.LastRowNotAfter(remembered) : 0);
    m_table.SetCurrentRow(current);
    // BuildColumns has already laid the list out, but the first and the current row were set after
    // that, and the bars have to follow them.
    RecalcLayout();
    update();
}

void CDataBaseListView::BuildColumns() {
    if (m_stale)
        return; // built with the rows when the view is shown
    // Measure gives a new function, and with it an empty width cache, for each build, so widths do
    // not pile up from one build to the next.
    m_table.BuildColumns(ReadListColumnLayout(m_document.GetOptions()), Measure());
    RecalcLayout();
    update();
}

// m_stale is set while the list is hidden, so a list that was merely covered by another view and
// not changed is shown again without being read.
void CDataBaseListView::showEvent(QShowEvent*) {
    if (m_stale)
        RebuildList();
}

void CDataBaseListView::SetCurrentRow(std::int32_t row) {
    m_table.SetCurrentRow(row);
    // Choosing a row may scroll the table, so the bars are set again before the repaint.
    RecalcLayout();
    update();
}

// Called after a release that changed the columns. Without options there is nowhere to store the
// layout, but the views are rebuilt in either case.
void CDataBaseListView::SaveColumnLayout() {
    if (IProgramOptions* options = m_document.GetOptions())
        StoreListColumnLayout(*options, m_table.CurrentLayout());
    m_document.RebuildAllDatabaseViews();
}

void CDataBaseListView::RecalcLayout() {
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The table decides which bars are needed and what remains for the client. The rest of the
    // method places things by its answer: with a client 623 pixels wide, the vertical bar starts
    // at x 623.
    const TableClientLayout layout = m_table.LayOutClient(width(), height(), barWidth, barWidth);
    m_client = QRect(0, 0, layout.width, layout.height);
    // Up while the ranges and values are set, so that the valueChanged handlers stay quiet.
    m_updatingBars = true;
    m_vertical->setVisible(layout.verticalBar);
    m_horizontal->setVisible(layout.horizontalBar);
    if (layout.verticalBar)
        m_vertical->setGeometry(layout.width, 0, barWidth, layout.height);
    if (layout.horizontalBar)
        m_horizontal->setGeometry(0, layout.height, layout.width, barWidth);
    // Both bars are set even when hidden, so that no old range or value is left when one appears
    // again.
    SetBar(*m_vertical, m_table.ScrollBarRange(true));
    SetBar(*m_horizontal, m_table.ScrollBarRange(false));
    m_vertical->setSingleStep(1);
    m_horizontal->setSingleStep(10);
    m_updatingBars = false;
}

void CDataBaseListView::resizeEvent(QResizeEvent*) {
    // Keeps a resize event that arrives while the layout is being worked out from starting the
    // work a second time.
    if (m_inResize)
        return;
    m_inResize = true;
    RecalcLayout();
    m_inResize = false;
}

void CDataBaseListView::DrawHeader(QPainter& painter) {
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    const int height = m_table.HeaderHeight();
    // The columns start left of the window by the scrolled distance. With an offset of 50 and
    // columns of 80 and 100, the first runs from -50 to 30 and the second starts at 30.
    int left = -m_table.HorizontalOffset();
    // The descriptors are walked in the order in which they are drawn, while d.column says which
    // of the table's columns the text comes from; the two can differ.
    for (std::int32_t p = 0; p < m_table.DescriptorCount(); ++p) {
        const TableColumnDescriptor& d = m_table.Descriptor(p);
        if (!d.visible)
            continue;
        const QRect cell(left, 0, d.width, height);
        // Moved on before the test for columns outside the window, because a skipped column still
        // takes up its width.
        left += d.width;
        if (cell.right() < 0 || cell.left() >= m_client.width())
            continue;
        (void)platform::Draw3dRect(painter, cell, false);
        const QRect inside = cell.adjusted(1, 1, -1, -1);
        // Centres the text: in a cell from 0 to 100 a text 40 wide starts at 30. Row 0 of GetCell
        // holds the header texts.
        const int x = (cell.left() + platform::rectRight(cell) - d.headerTextWidth) / 2;
        (void)platform::DrawMultilineText(painter, m_headerFont, x, inside.top() + 2, inside,
                                          m_table.GetCell(d.column, 0), QColor(Qt::black), face);
    }
    if (left < m_client.width())
        painter.fillRect(QRect(left, 0, m_client.width() - left, height), Qt::white);
}

void CDataBaseListView::DrawRows(QPainter& painter) {
    // The colours are taken from the active group, so selected rows keep their colour when the
    // window loses the focus.
    const QPalette palette = QApplication::palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightText = palette.color(QPalette::Active, QPalette::HighlightedText);
    // When no row is selected, the current row is shown highlighted in place of a selection.
    const bool anySelected = m_table.GetSelectedCount() > 0;
    const int rowHeight = m_table.RowHeight();
    const int top = m_table.HeaderHeight();
    const std::int32_t rows = m_table.DataRowCount();
    const int textHeight = QFontMetrics(m_bodyFont).height();
    painter.setFont(m_bodyFont);
    int left = -m_table.HorizontalOffset();
    // Starts at the header's lower edge, so in an empty table the white area begins right there.
    int bottom = top;
    for (std::int32_t p = 0; p < m_table.DescriptorCount(); ++p) {
        const TableColumnDescriptor& d = m_table.Descriptor(p);
        if (!d.visible)
            continue;
        const int columnLeft = left;
        left += d.width;
        if (columnLeft + d.width <= 0 || columnLeft >= m_client.width())
            continue;
        for (std::int32_t k = 0; k < m_table.VisibleRows(); ++k) {
            const std::int32_t row = m_table.FirstRow() + k;
            if (row >= rows)
                break;
            // One pixel short in both directions to leave room for the grid lines. With a header
            // of 20 and rows of 18, the third row starts at 56, its fill is 17 high and its line
            // lies at 73.
            const QRect cell(columnLeft, top + k * rowHeight, d.width - 1, rowHeight - 1);
            bottom = std::max(bottom, cell.top() + rowHeight);
            const bool selected =
                anySelected ? m_table.IsRowSelected(row) : row == m_table.CurrentRow();
            painter.fillRect(cell, selected ? highlight : QColor(Qt::white));
            painter.setPen(selected ? highlightText : QColor(Qt::black));
            // The block of the column's contents is centred, not each text, so all texts of a
            // column start at the same x. With a width of 100, contents of 60 and a text height of
            // 14 that is 20 + 7, or 27 pixels in.
            const int x = columnLeft + (d.width - d.contentWidth) / 2 + textHeight / 2;
            // Data rows are numbered from 1 in GetCell, as row 0 is the header. A null text leaves
            // the cell filled but empty.
            if (const char* text = m_table.GetCell(d.column, row + 1)) {
                painter.save();
                // Keeps a text wider than its column out of the next one, which may already be on
                // screen.
                painter.setClipRect(cell, Qt::IntersectClip);
                // drawText with a point takes the baseline and not the top, hence the added
                // ascent.
                painter.drawText(QPoint(x, cell.top() + QFontMetrics(m_bodyFont).ascent()),
                                 QString::fromUtf8(text));
                painter.restore();
            }
            painter.fillRect(QRect(cell.left(), platform::rectBottom(cell), d.width, 1),
                             QColor(kGrid));
            painter.fillRect(QRect(platform::rectRight(cell), cell.top(), 1, rowHeight),
                             QColor(kGrid));
            // Drawn after the fill and the text so that neither covers it; two nested rectangles
            // make a frame two pixels thick.
            if (row == m_table.CurrentRow()) {
                DrawFocusRect(painter, cell);
                DrawFocusRect(painter, cell.adjusted(1, 1, -1, -1));
            }
        }
    }
    // White below the last row and right of the last column.
    if (bottom < m_client.height())
        painter.fillRect(QRect(0, bottom, m_client.width(), m_client.height() - bottom), Qt::white);
    // After the loop, left is the right end of the last visible column, including any that were
    // skipped as out of view.
    if (left < m_client.width())
        painter.fillRect(QRect(left, top, m_client.width() - left, m_client.height() - top),
                         Qt::white);
}

void CDataBaseListView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(m_client);
    // The widget is opaque to Qt and not erased beforehand, so the client is made white before
    // header and rows go over it.
    painter.fillRect(m_client, Qt::white);
    DrawHeader(painter);
    DrawRows(painter);
    // The border being dragged: a 3-pixel line that inverts what lies under it.
    if (const std::optional<std::int32_t> x = m_table.DragLineX()) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        // Covers x - 1 to x + 1: for a border at 100 the pixels 99 to 101. This mode inverts what
        // is there and ignores the brush colour, so the line has to come after the table is drawn.
        painter.fillRect(QRect(*x - 1, 0, 3, m_client.height()), Qt::black);
    }
    // The corner between two shown scroll bars.
    if (m_horizontal->isVisible() && m_vertical->isVisible()) {
        // The corner lies outside m_client, to which painting was clipped above.
        painter.setClipping(false);
        painter.fillRect(QRect(m_client.width(), m_client.height(), width() - m_client.width(),
                               height() - m_client.height()),
                         platform::GetSysColor(platform::SysColor::BtnFace));
    }
}

QCursor CDataBaseListView::HeaderDragCursor() {
    // A column header with arrows to either side.
    QImage picture(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it must be filled before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(10, 8, 12, 8);
    p.drawLine(2, 20, 30, 20);
    p.drawLine(2, 20, 6, 16);
    p.drawLine(2, 20, 6, 24);
    p.drawLine(30, 20, 26, 16);
    p.drawLine(30, 20, 26, 24);
    // The painter has to be finished before the picture is turned into a pixmap.
    p.end();
    // The hot spot is the middle of the arrow line, which runs from 2 to 30 at height 20.
    return QCursor(QPixmap::fromImage(picture), 16, 20);
}

void CDataBaseListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    m_pressAt = event->position().toPoint();
    // Press tells whether a drag has begun. The header cursor is set just for a dragged header; a
    // dragged border gets its own cursor in mouseMoveEvent.
    const bool dragging =
        m_input.Press(m_pressAt.x(), m_pressAt.y(), ModifiersOf(event->modifiers()), AutoArrange());
    if (dragging && m_table.IsDraggingHeader())
        setCursor(HeaderDragCursor());
    RecalcLayout();
    update();
}

void CDataBaseListView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // While a header is dragged, nothing else is looked at: neither records nor borders may react
    // to the same movement.
    if (m_table.IsDraggingHeader()) {
        setCursor(HeaderDragCursor());
        return;
    }
    // A press on selected rows that moves far enough drags those records out.
    if ((event->buttons() & Qt::LeftButton) && m_input.PressedOnSelected() &&
        (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        // The press is given up before the records are dragged out, so that it is no longer
        // pending when the drag ends.
        m_input.CancelPress();
        std::vector<std::int32_t> rows;
        for (std::int32_t row = 0; row < m_table.DataRowCount(); ++row)
            if (m_table.IsRowSelected(row))
                rows.push_back(row);
        StartRecordDrag(this, m_document, rows);
        return;
    }
    // Columns arranged automatically have no movable borders. Otherwise a true result covers both
    // cases, the pointer over a border and a border being dragged; the repaint is needed for the
    // second, whose line moves along.
    if (!AutoArrange() && m_table.DragSplitterTo(at.x(), at.y())) {
        setCursor(Qt::SizeHorCursor);
        if (m_table.IsDraggingBorder())
            update();
        return;
    }
    unsetCursor();
}

void CDataBaseListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    unsetCursor();
    // True means that the release changed the column layout. It is laid out here first and then
    // stored, which also rebuilds the views; a plain click skips both.
    if (m_input.Release(at.x(), at.y(), ModifiersOf(event->modifiers()))) {
        RecalcLayout();
        SaveColumnLayout();
    }
    update();
}

void CDataBaseListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_input.DoubleClick(at.x(), at.y(), ModifiersOf(event->modifiers()));
    update();
}

void CDataBaseListView::keyPressEvent(QKeyEvent* event) {
    // Keys the input does not use go on to QWidget, so that a parent widget can still get them.
    if (!m_input.Key(KeyOf(event->key()), ModifiersOf(event->modifiers()))) {
        QWidget::keyPressEvent(event);
        return;
    }
    RecalcLayout();
    update();
}

void CDataBaseListView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    // Three rows for each notch of 120 units: from row 10 a delta of 240 leads to row 4, one of
    // -120 to row 13.
    m_table.SetFirstRow(m_table.FirstRow() - 3 * steps);
    RecalcLayout();
    update();
}

void CDataBaseListView::dragEnterEvent(QDragEnterEvent* event) {
    OfferRecordDrop(this, event);
}

// Qt asks again with each move, so the offer made on entry has to be repeated here.
void CDataBaseListView::dragMoveEvent(QDragMoveEvent* event) {
    OfferRecordDrop(this, event);
}

void CDataBaseListView::dropEvent(QDropEvent* event) {
    TakeRecordDrop(this, m_document, event);
}

} // namespace ostra
