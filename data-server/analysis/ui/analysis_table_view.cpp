// The table pane: painting, layout, row scrolling and column drags of its renderer.
#include <data-server/analysis/ui/analysis_table_view.h>

#include <data-server/views/scroll_model.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace ostra {

namespace {

// Hosts a table renderer in a pane and turns input into calls on it. RebuildTable fills a new
// renderer through BuildColumns, and SetTable swaps it in and lays it out. Bar actions, keys and
// the wheel all meet in ScrollRows, which limits the top row and then brings the row bar into line
// with it. Layout, painting and border drags share the rectangle from TableRect, so they agree on
// positions. The renderer may be null, and the handlers check for that.
constexpr int kWheelNotch = 120;
constexpr int kRowsPerNotch = 3;
constexpr int kDragLineWidth = 3;

} // namespace

AnalysisTableView::AnalysisTableView(std::int32_t windowType, QWidget* parent)
    : CRecordingView(windowType, parent), m_rows(new QScrollBar(Qt::Vertical, this)),
      m_dragLine(new QWidget(this)) {
    // The image scroll bars of the view stay hidden: a table scrolls by rows.
    ClearScrollSizes();
    m_rows->setFocusPolicy(Qt::NoFocus);
    // The bar stays disabled until updateRowBar finds more than one position to scroll to.
    m_rows->setEnabled(false);
    // Qt emits actionTriggered before the slider takes its new value, so the handler can still
    // correct the position that becomes the value.
    QObject::connect(m_rows, &QAbstractSlider::actionTriggered, this,
                     [this](int action) { onBarAction(action); });
    // The line lies on top of the pane; without this attribute it would take mouse events meant
    // for the table beneath it.
    m_dragLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragLine->setAutoFillBackground(true);
    QPalette black = m_dragLine->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_dragLine->setPalette(black);
    m_dragLine->hide();
    // Moves must arrive with no button held as well, or the cursor could not change over a column
    // border.
    setMouseTracking(true);
}

AnalysisTableView::~AnalysisTableView() = default;

bool AnalysisTableView::BuildColumns(CTableRenderer&, bool) {
    return true;
}

// Room for the row bar is kept even while the bar is disabled, so the table's width does not
// depend on the number of rows. A pane 10 wide with a bar extent of 16 gives width 0, not -6.
QRect AnalysisTableView::TableRect() const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QRect(0, 0, std::max(0, width() - bar), height());
}

// The new table is installed even when BuildColumns returns false; the result only informs the
// caller. The lock covers both the filling and the swap with its layout.
bool AnalysisTableView::RebuildTable(bool quiet) {
    LockDocument();
    auto table = std::make_unique<CTableRenderer>();
    const bool built = BuildColumns(*table, quiet);
    SetTable(std::move(table));
    UnlockDocument();
    return built;
}

// The scroll position survives a rebuild only if the row range and the column count are unchanged.
// It is copied before the move, which destroys the old table. A null table is accepted and leaves
// the pane blank.
void AnalysisTableView::SetTable(std::unique_ptr<CTableRenderer> table) {
    if (table && m_table && table->FirstRow() == m_table->FirstRow() &&
        table->EndRow() == m_table->EndRow() &&
        table->GetColumnCount() == m_table->GetColumnCount())
        table->SetTopRow(m_table->TopRow());
    m_table = std::move(table);
    m_dragLine->hide();
    layoutTable();
    // The row bar repaints itself when its range changes.
    update(TableRect());
}

void AnalysisTableView::OnInitialUpdate() {
    if (!CheckThread())
        return;
    CRecordingView::OnInitialUpdate();
    m_rows->show();
    (void)RebuildTable(false);
}

void AnalysisTableView::layoutTable() {
    const QRect client = TableRect();
    // In a pane narrower than the bar extent this is the whole pane width, so the bar never
    // reaches past the edge.
    const int bar = width() - client.width();
    m_rows->setGeometry(client.width(), 0, bar, height());
    if (m_table)
        (void)m_table->Layout(client, true);
    // Comes after Layout, so that the bar is set from the scroll data of the new size.
    updateRowBar();
}

void AnalysisTableView::updateRowBar() {
    TableScrollInfo info;
    if (!m_table || !m_table->GetScrollInfo(info)) {
        m_rows->setEnabled(false);
        return;
    }
    // The bar's last position shows the last page, as a scroll range and page give it.
    const int last = std::max(info.minimum, info.maximum - std::max(info.page - 1, 0));
    // Range, steps and value change one after another; blocked signals keep listeners from seeing
    // a half-updated bar.
    const QSignalBlocker quiet(m_rows);
    // Rows 0 to 99 with a page of 20 give last = 99 - 19 = 80. With rows 0 to 9 and the same page,
    // 9 - 19 is raised to 0 and the bar is disabled. The range must be set before the value, which
    // Qt limits to it.
    m_rows->setRange(info.minimum, last);
    m_rows->setPageStep(std::max(info.page, 1));
    m_rows->setSingleStep(1);
    m_rows->setValue(info.position);
    m_rows->setEnabled(last > info.minimum);
}

void AnalysisTableView::ScrollRows(std::int32_t code, std::int32_t thumb) {
    if (!m_table)
        return;
    TableScrollInfo info;
    (void)m_table->GetScrollInfo(info);
    // Held in 64 bits so that a step or page beyond the 32-bit range cannot overflow before it is
    // clamped.
    std::int64_t position = info.position;
    switch (code) {
    case ScrollCode::kLineUp:
        --position;
        break;
    case ScrollCode::kLineDown:
        ++position;
        break;
    case ScrollCode::kPageUp:
        position -= info.page;
        break;
    case ScrollCode::kPageDown:
        position += info.page;
        break;
    case ScrollCode::kThumbPosition:
    case ScrollCode::kThumbTrack:
        position = thumb;
        break;
    case ScrollCode::kTop:
        position = info.minimum;
        break;
    case ScrollCode::kBottom:
        // Deliberately too far: with rows 0 to 99 and a page of 20, the clamp below turns 99 into
        // 80.
        position = info.maximum;
        break;
    default:
        return;
    }
    // Within the range the bar can show.
    const std::int64_t last =
        std::max<std::int64_t>(info.minimum, info.maximum - std::max(info.page - 1, 0));
    m_table->SetTopRow(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(position, info.minimum, last)));
    updateRowBar();
    update();
}

void AnalysisTableView::onBarAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        ScrollRows(ScrollCode::kLineUp);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollRows(ScrollCode::kLineDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        ScrollRows(ScrollCode::kPageUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        ScrollRows(ScrollCode::kPageDown);
        break;
    case QAbstractSlider::SliderToMinimum:
        ScrollRows(ScrollCode::kTop);
        break;
    case QAbstractSlider::SliderToMaximum:
        ScrollRows(ScrollCode::kBottom);
        break;
    case QAbstractSlider::SliderMove:
        // The slider position is read, not the value, because the value still holds the old row
        // while the action is being handled.
        ScrollRows(ScrollCode::kThumbTrack, m_rows->sliderPosition());
        break;
    default:
        return;
    }
    // The bar shows the position the table took.
    if (m_table)
        m_rows->setSliderPosition(m_table->TopRow());
}

void AnalysisTableView::OnDraw(QPainter& painter) {
    const QRect client = TableRect();
    if (!m_table || !m_table->Paint(painter, client, true))
        painter.fillRect(client, Qt::white);
}

// The renderer holds one layout at a time, so laying out for rect displaces the window's. The
// second Layout restores it even when drawing fails; a return in between would leave mouse
// positions and scrolling working on the wrong geometry.
bool AnalysisTableView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    if (!m_table)
        return false;
    LockDocument();
    const bool drawn = m_table->Layout(rect, true) && m_table->Paint(painter, rect, true);
    // The window's own layout again.
    (void)m_table->Layout(TableRect(), true);
    UnlockDocument();
    return drawn;
}

void AnalysisTableView::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    layoutTable();
}

void AnalysisTableView::placeDragLine() {
    const std::optional<std::int32_t> x = m_table ? m_table->DragLineX(TableRect()) : std::nullopt;
    if (!x) {
        m_dragLine->hide();
        return;
    }
    // Centres the line on the border: at x = 100 it covers 99 to 101.
    m_dragLine->setGeometry(*x - kDragLineWidth / 2, 0, kDragLineWidth, TableRect().height());
    m_dragLine->show();
    m_dragLine->raise();
}

void AnalysisTableView::mousePressEvent(QMouseEvent* e) {
    CRecordingView::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || !m_table)
        return;
    // The press holds the mouse for the pane until the release.
    if (m_table->BeginBorderDrag(e->position().toPoint().x()))
        placeDragLine();
}

void AnalysisTableView::mouseMoveEvent(QMouseEvent* e) {
    CRecordingView::mouseMoveEvent(e);
    if (!m_table)
        return;
    // Called on moves with or without a drag; the result only chooses the cursor. The line follows
    // only while DragBorder is not 0.
    const bool border = m_table->TrackBorderDrag(e->position().toPoint().x());
    if (m_table->DragBorder() != 0)
        placeDragLine();
    if (border)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void AnalysisTableView::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingView::mouseReleaseEvent(e);
    if (m_table && m_table->EndBorderDrag(TableRect())) {
        m_dragLine->hide();
        update();
    }
}

void AnalysisTableView::keyPressEvent(QKeyEvent* e) {
    struct KeyScroll {
        int key;
        std::int32_t code;
    };
    static constexpr KeyScroll kKeys[] = {
        {Qt::Key_Up, ScrollCode::kLineUp},     {Qt::Key_Down, ScrollCode::kLineDown},
        {Qt::Key_PageUp, ScrollCode::kPageUp}, {Qt::Key_PageDown, ScrollCode::kPageDown},
        {Qt::Key_Home, ScrollCode::kTop},      {Qt::Key_End, ScrollCode::kBottom},
    };
    for (const KeyScroll& k : kKeys) {
        if (e->key() == k.key) {
            ScrollRows(k.code);
            e->accept();
            return;
        }
    }
    CRecordingView::keyPressEvent(e);
}

void AnalysisTableView::wheelEvent(QWheelEvent* e) {
    // Division drops part notches: 240 gives 2 notches and six rows up, -120 gives three rows
    // down, and 100 gives 0, which leaves the event to the parent.
    const int notches = e->angleDelta().y() / kWheelNotch;
    if (notches == 0 || !m_table) {
        e->ignore();
        return;
    }
    const std::int32_t code = notches > 0 ? ScrollCode::kLineUp : ScrollCode::kLineDown;
    // Each row is a ScrollRows call of its own, so steps past either end simply stay at the limit.
    for (int i = 0; i < std::abs(notches) * kRowsPerNotch; ++i)
        ScrollRows(code);
    e->accept();
}

// The fallback size is returned when the pane, its table or the table's extent is missing.
QSize AnalysisTableExtent(const AnalysisTableView* pane, QSize none) {
    QRect extent;
    if (pane && pane->Table() && pane->Table()->GetExtent(extent, true))
        return extent.size();
    return none;
}

} // namespace ostra
