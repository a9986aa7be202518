/*
 * Shows the correlation results as a scrolling grid and turns keys, mouse, scroll bars and
 * commands into changes of the manager's result table. The table holds rows, columns, widths and
 * scroll position, m_selection decides what input does to the selection, and this view measures,
 * lays out and paints. Data changes go through RebuildTable, which sizes, measures and lays out
 * the grid; the drawing relies on that having run. Row texts are filled and measured only when a
 * row is first painted. Changes of the current curve are posted to the parent as
 * kSelectionChanged, so that it can bring its other panes up to date.
 */
#include <data-server/correlation/presentation/ui/fcs_table_view.h>

#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/fcs_table_curves.h>
#include <data-server/correlation/presentation/fcs_table_text.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/files/dialogs/ui/extended_file_dialog.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/message_box.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace ostra {

namespace {

// Colours of the grid are numbers with red in the lowest byte, as ColorOf reads them; this grey
// has three equal parts.
constexpr std::uint32_t kGridLine = 0x7F7F7F;
// The horizontal scroll bar's line step in pixels, as far as Left and Right move.
constexpr int kHorizontalLine = 10;

// Red is the lowest byte and blue the third: 0x0000FF becomes QColor(255, 0, 0), which is pure
// red.
QColor ColorOf(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont GridFont(int size) {
    QFont font(QStringLiteral("Sans Serif"));
    // Size 10 gives 16 pixels. The lower limit of 1 is there because Qt does not accept a pixel
    // size of 0 or less.
    font.setPixelSize(std::max(1, int(1.6 * size)));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

FcsTableKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_Up:
        return FcsTableKey::Up;
    case Qt::Key_Down:
        return FcsTableKey::Down;
    case Qt::Key_PageUp:
        return FcsTableKey::PageUp;
    case Qt::Key_PageDown:
        return FcsTableKey::PageDown;
    case Qt::Key_Home:
        return FcsTableKey::Home;
    case Qt::Key_End:
        return FcsTableKey::End;
    case Qt::Key_Left:
        return FcsTableKey::Left;
    case Qt::Key_Right:
        return FcsTableKey::Right;
    case Qt::Key_F8:
        return FcsTableKey::F8;
    case Qt::Key_Space:
        return FcsTableKey::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return FcsTableKey::Return;
    default:
        // Unknown keys still reach the selection as Other; HandleKeyDown passes them to the base
        // class when the selection does not handle them.
        return FcsTableKey::Other;
    }
}

} // namespace

CFcsTableView::CFcsTableView(CFcsView& parent)
    : CFcsView(parent.ViewType(), parent.Manager(), &parent), m_headerFont(GridFont(10)),
      m_cellFont(GridFont(10)), m_selection(parent.Manager().ResultTable()) {
    setObjectName(QStringLiteral("fcsResultTable"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // change when the mouse merely passes over a column edge.
    setMouseTracking(true);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_vertical->setObjectName(QStringLiteral("fcsResultTableVertical"));
    m_vertical->setSingleStep(1);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_horizontal->setObjectName(QStringLiteral("fcsResultTableHorizontal"));
    m_horizontal->setSingleStep(kHorizontalLine);
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        // The bars take no focus, so the arrow keys keep going to the table after a bar was used.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        const bool vertical = bar == m_vertical;
        connect(bar, &QScrollBar::valueChanged, this,
                [this, vertical](int value) { OnScrolled(vertical, value); });
    }
}

// The table is the manager's and not this view's: the preview sets and reads the same object, so
// it can hold another container by the time this view is entered again.
CFcsResultTable& CFcsTableView::Table() const {
    return Manager().ResultTable();
}

void CFcsTableView::OnInitialUpdate() {
    CFcsView::OnInitialUpdate();
    // The order is set before the rows are built, as in the kOrderChanged command.
    ApplyRowOrder();
    (void)RebuildTable();
    UpdateLayout();
}

// Besides rebuilding, this carries the container's current curve into the selection, which may
// have been reset by the rebuild.
void CFcsTableView::UpdateContents() {
    (void)RebuildTable();
    if (CFcsDataContainer* data = Data()) {
        std::int32_t gi = -1, repeat = 0;
        if (FcsTableCurves(*data).GetCurrentCurve(gi, repeat)) {
            // Two steps of numbering: the curve gives a table row, and that gives the visible row
            // the selection works with. A curve whose row is hidden has no place on the screen, so
            // the selection is left as it is.
            const std::int32_t row = Table().FindRow(gi, repeat);
            if (row >= 0 && Table().IsRowShown(row))
                m_selection.SetCurrentRow(Table().RowToVisibleRow(row));
        }
    }
    SyncScrollBars();
    update();
}

void CFcsTableView::EnterAndUpdate() {
    CFcsView::EnterAndUpdate();
    (void)RebuildTable();
    // A file read after the window opened brings its rows only now.
    ChooseFirstCurveWhenNone();
    (void)PostCommandToParent(kSelectionChanged);
    UpdateLayout();
    update();
}

void CFcsTableView::OnNewData() {
    OnEnter();
    (void)RebuildTable();
    ChooseFirstCurveWhenNone();
    (void)PostCommandToParent(kSelectionChanged);
    update();
}

// Acts only when the container names no current curve and at least one row is shown. It takes
// visible row 0, which need not be row 0 of the table when rows are hidden.
void CFcsTableView::ChooseFirstCurveWhenNone() {
    CFcsDataContainer* data = Data();
    if (!data)
        return;
    std::int32_t gi = -1, repeat = 0;
    (void)FcsTableCurves(*data).GetCurrentCurve(gi, repeat);
    if (gi < 0 && Table().GetShownRowCount() > 0)
        m_selection.SetCurrentRow(0);
}

// Returns false only when the table cannot be sized; colours, widths and layout are then left
// alone.
bool CFcsTableView::RebuildTable() {
    CFcsResultTable& table = Table();
    CFcsDataContainer* data = Data();
    table.SetContainer(data);
    const std::int32_t rows = data ? FcsTableRowCount(*data) : 0;
    // Noted before SetSize, because afterwards the table has its columns and the first sizing
    // could not be told from a later one.
    const bool firstSizing = table.GetColumnCount() == 0;
    if (table.GetColumnCount() != kFcsTableColumns || table.GetRowCount() != rows) {
        if (!table.SetSize(rows, kFcsTableColumns))
            return false;
        // The old selection refers to rows of the old size, which may now be other curves or not
        // exist.
        m_selection.Reset();
    }
    if (const CFcsTableDialogBar* bar = Manager().TableBar())
        ApplyTableBarColumns(table, *bar);
    table.UpdateAllRowsShown();
    ApplyColors();
    Measure();
    // The first widths are the measured titles' (the presets are too narrow for them), unless
    // the user's widths are stored.
    if (firstSizing && table.GetColumnCount() > 0)
        (void)table.LoadFlags();
    // Sizing forgets the layout: without it no row would be drawn and the bars would not fit.
    UpdateLayout();
    return true;
}

// Updates one row for one curve and falls back to a full rebuild when the table reports that it
// could not.
void CFcsTableView::RefreshCurveRow(std::int32_t index, std::int32_t repeat) {
    if (!Table().RefreshCurveRow(index, repeat))
        (void)RebuildTable();
}

void CFcsTableView::ApplyColors() {
    if (const CFcsTableDialogBar* bar = Manager().TableBar())
        ApplyTableBarColors(Table(), *bar);
}

void CFcsTableView::ApplyRowOrder() {
    if (const CFcsTableDialogBar* bar = Manager().TableBar())
        Table().SetOrderByCorrelation(bar->IsOrderByCorrelation() != 0);
}

// Starts the natural widths afresh from the titles; MeasureRowTexts then only widens them as rows
// are filled.
void CFcsTableView::Measure() {
    CFcsResultTable& table = Table();
    std::int32_t headerHeight = 0;
    for (std::int32_t c = 0; c < table.GetColumnCount(); ++c) {
        FcsGridColumn* column = table.Column(c);
        const QSize title = platform::MeasureMultilineText(m_headerFont, column->title.c_str());
        column->titleWidth = title.width();
        // A title of 60 pixels with a minimum of 50 gives 72, a title of 20 with the same minimum
        // gives 54.
        column->naturalWidth = std::max(title.width() + 8, column->minimumWidth) + 4;
        headerHeight = std::max(headerHeight, title.height());
    }
    const QFontMetrics cell(m_cellFont);
    // The extra pixel of the row height is the grid line that DrawRows puts below each row.
    table.SetMetrics(headerHeight + 8, cell.height() + 1);
}

// Needs a filled row. It stores the width of each text, so that painting need not measure it
// again, and widens the column for it.
void CFcsTableView::MeasureRowTexts(std::int32_t row) {
    CFcsResultTable& table = Table();
    const QFontMetrics metrics(m_cellFont);
    for (std::int32_t c = 0; c < table.GetColumnCount(); ++c) {
        const std::string& text = table.GetCellText(row, c);
        if (text.empty())
            continue;
        const int cx = metrics.horizontalAdvance(QString::fromUtf8(text.c_str()));
        table.SetCellTextWidth(row, c, cx);
        const int cy = metrics.height();
        FcsGridColumn* column = table.Column(c);
        // The padding grows with the font: a text 40 wide and 16 high asks for a natural width of
        // 64 and a cell width of 60. The cell width is what the painting later centres within the
        // column.
        column->naturalWidth = std::max(column->naturalWidth, cx + cy + 8);
        column->cellWidth = std::max(column->cellWidth, cx + cy + 4);
    }
}

// Has to run after any change of the pane's size, the row count or the column widths, since the
// scroll limits, the bars and m_gridArea all come from it.
void CFcsTableView::UpdateLayout() {
    CFcsResultTable& table = Table();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const FcsGridScrollBars bars = table.LayoutWithScrollBars(width(), height(), extent, extent);
    // Columns that fit are drawn from the left edge. Otherwise the scroll is limited so that half
    // a view of columns remains: with 1000 pixels of columns in a view of 400 the limit is 800.
    if (table.GetTotalWidth() <= table.GetViewWidth())
        table.SetHorizontalScroll(0);
    else
        table.SetHorizontalScroll(std::min(table.GetHorizontalScroll(),
                                           table.GetTotalWidth() - table.GetViewWidth() / 2));
    table.SetTopRow(table.GetTopRow());
    PlaceScrollBars(bars, extent);
}

void CFcsTableView::PlaceScrollBars(const FcsGridScrollBars& bars, int extent) {
    m_vertical->setGeometry(bars.width, 0, extent, bars.height);
    m_horizontal->setGeometry(0, bars.height, bars.width, extent);
    m_vertical->setVisible(bars.vertical);
    m_horizontal->setVisible(bars.horizontal);
    // Covers the grid without the bars; painting and partial updates keep to it.
    m_gridArea = QRect(0, 0, bars.width, bars.height);
    SyncScrollBars();
}

void CFcsTableView::SyncScrollBars() {
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        const FcsGridScrollRange range = Table().GetScrollRange(bar == m_vertical);
        // Setting a bar emits valueChanged, which would call OnScrolled and from there this method
        // again.
        const QSignalBlocker quiet(bar);
        // Only what changed: a bar draws itself again at every setting, even an unchanged one.
        if (bar->minimum() != 0 || bar->maximum() != range.maximum)
            bar->setRange(0, range.maximum);
        if (bar->pageStep() != std::max(1, range.page))
            bar->setPageStep(std::max(1, range.page));
        // The value is set after the range, because a scroll bar cuts a value to the range it has
        // at that moment.
        if (bar->value() != range.position)
            bar->setValue(range.position);
    }
}

void CFcsTableView::OnScrolled(bool vertical, int value) {
    if (vertical)
        Table().SetTopRow(value);
    else
        Table().SetHorizontalScroll(value);
    // Puts the bar where the table really went, in case it did not take the value as given.
    SyncScrollBars();
    // Rows scrolled leave the header and the bars as they are (a bar draws its own move).
    if (vertical)
        update(m_gridArea.adjusted(0, Table().GetHeaderHeight(), 0, 0));
    else
        update(m_gridArea);
}

// Runs as a tick of a running operation: it takes finished items from the queue, refreshes their
// rows and selects the curves being worked on. The result is 0 on every path.
std::int32_t CFcsTableView::OnOperationUpdate(CFcsOperation* operation) {
    CFcsView::OnOperationUpdate(operation);
    // The queue is emptied on the user interface thread only, so a call from another thread leaves
    // the items for the next tick there.
    if (!operation || !platform::uiQueue().isOwnerThread())
        return 0;
    CFcsDataContainer* data = Data();
    if (!data)
        return 0;
    FcsItem item;
    bool refreshed = false;
    while (operation->Items().Pop(item)) {
        std::int32_t gi = -1;
        if (data->GetGlobalIndex(gi, item.dataSet, item.position, item.kinetics, item.correlation))
            RefreshCurveRow(gi, item.repeat);
        // Set for each item taken, also for one without a curve index, so that such an item still
        // leads to a redraw.
        refreshed = true;
    }
    if (!operation->IsBusy()) {
        // Drawn again once when the operation ends or brings rows; an idle tick draws nothing.
        if (refreshed || m_selectedFor)
            update();
        m_selectedFor.reset();
        return 0;
    }
    const FcsItem current = operation->Items().GetCurrent();
    // Ticks that bring no rows and find the same current item end here, which keeps the selection
    // and the screen quiet between results.
    if (!refreshed && m_selectedFor == current)
        return 0;
    m_selectedFor = current;
    m_selection.DeselectRows(-1);
    std::int32_t first = -1;
    // A negative correlation stands for the whole item. Its curves follow one another from the
    // first index: with first 8 and 4 correlations the curves 8 to 11 are selected. When the item
    // has no index yet, the count is 0 and nothing is selected.
    if (current.correlation < 0) {
        (void)data->GetGlobalIndex(first, current.dataSet, current.position, current.kinetics, 0);
        const std::int32_t count =
            first >= 0 ? FcsTableCurves(*data).GetCorrelationsPerItem(first) : 0;
        for (std::int32_t c = 0; c < count; ++c)
            (void)FcsTableCurves(*data).SetCurveSelected(first + c, current.repeat, true);
    } else if (data->GetGlobalIndex(first, current.dataSet, current.position, current.kinetics,
                                    current.correlation)) {
        (void)FcsTableCurves(*data).SetCurveSelected(first, current.repeat, true);
    }
    m_selection.SetCurrentRow(Table().GetShownRowCount() - 1);
    UpdateLayout();
    // Drawn at once instead of being queued, and before the parent is told of the new selection.
    repaint();
    (void)PostCommandToParent(kSelectionChanged);
    return 0;
}

// Commands handled here are passed to the observer at the end; all others go to the base class and
// return early, so they skip that call.
void CFcsTableView::OnCommand(std::uint32_t command) {
    switch (std::int32_t(command)) {
    case kCopyTable:
        (void)CopyTable();
        break;
    case kSaveTable:
        (void)SaveTable();
        break;
    case kColorsChosen:
        ApplyColors();
        update();
        break;
    case kColumnsFirstGroup:
    case kColumnsSecondGroup:
        if (const CFcsTableDialogBar* bar = Manager().TableBar())
            ApplyTableBarColumns(Table(), *bar);
        // The rows stay valid when only columns are shown or hidden, so measuring and laying out
        // again is enough and nothing is rebuilt.
        Measure();
        UpdateLayout();
        update();
        break;
    case kOrderChanged:
        ApplyRowOrder();
        (void)RebuildTable();
        // Finds the current curve's row in the new order; without it the selection would stay on
        // the old row number, where another curve may now be.
        UpdateContents();
        break;
    case kFitChanged:
        if (CFcsDataContainer* data = Data()) {
            std::int32_t gi = -1, repeat = 0;
            // A fit changes the current curve, so only its row is refreshed.
            if (FcsTableCurves(*data).GetCurrentCurve(gi, repeat))
                RefreshCurveRow(gi, repeat);
        }
        Measure();
        update();
        break;
    default:
        CFcsView::OnCommand(command);
        return;
    }
    NotifyObserver(command);
}

bool CFcsTableView::CopyTable() {
    std::string text;
    // The clipboard keeps its contents when no text can be made.
    if (!MakeFcsTableText(Data(), Table(), text))
        return false;
    QApplication::clipboard()->setText(QString::fromUtf8(text.c_str()));
    return true;
}

bool CFcsTableView::SaveTable() {
    std::string text;
    // The text is made before the dialog opens, so the user is not asked for a file name when
    // there is nothing to write.
    if (!MakeFcsTableText(Data(), Table(), text))
        return false;
    platform::FileDialogOptions options;
    options.caption = FcsTableFile::kCaption;
    options.filter = FcsTableFile::kFilter;
    options.initialPath = FcsTableFileName(Data());
    options.defaultSuffix = FcsTableFile::kDefaultSuffix;
    const std::optional<std::string> file =
        RunExtendedFileDialog(nullptr, FileDialogKind::Export, FileDialogMode::Save, options, this);
    // Also false when the dialog was cancelled; in that case no message appears.
    return file && WriteTableText(*file, text);
}

bool CFcsTableView::SaveTableTo(const std::filesystem::path& file) {
    std::string text;
    return MakeFcsTableText(Data(), Table(), text) && WriteTableText(file, text);
}

// Shows the error itself, so callers only pass the result on.
bool CFcsTableView::WriteTableText(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    if (SaveFcsTableText(file, text, error))
        return true;
    (void)platform::messageBox(error, windowTitle().toStdString(),
                               platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    return false;
}

// Carries out what the selection asked for. The layout comes before the bars, which read their
// range from it, and the parent is told last, when the pane's own state is complete.
void CFcsTableView::React(const FcsTableReaction& reaction) {
    if (reaction.relayout)
        UpdateLayout();
    SyncScrollBars();
    if (reaction.redraw)
        update();
    if (reaction.notify)
        (void)PostCommandToParent(kSelectionChanged);
}

bool CFcsTableView::HandleKeyDown(QKeyEvent& event) {
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const FcsTableReaction reaction = m_selection.KeyDown(KeyOf(event.key()), shift, ctrl);
    // Done before the handled test, so a reaction takes effect even when the key goes on to the
    // base class.
    React(reaction);
    if (!reaction.handled)
        return CFcsView::HandleKeyDown(event);
    event.accept();
    return true;
}

void CFcsTableView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        CFcsView::mousePressEvent(e);
        return;
    }
    setFocus();
    const QPoint p = e->position().toPoint();
    React(m_selection.ButtonDown(p.x(), p.y(), e->modifiers() & Qt::ShiftModifier,
                                 e->modifiers() & Qt::ControlModifier));
}

void CFcsTableView::mouseMoveEvent(QMouseEvent* e) {
    CFcsResultTable& table = Table();
    const FcsGridMouse mouse = table.OnMouseMove(e->position().toPoint().x());
    // A column being moved takes precedence over the size cursor, so the cursor does not flicker
    // when the drag passes over column edges.
    if (table.GetMoveColumn() > 0)
        setCursor(Qt::DragMoveCursor);
    else if (mouse.sizeCursor)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    // The resize line is part of the painting and has to follow the mouse.
    if (table.GetResizeColumn() > 0)
        update();
}

void CFcsTableView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const FcsGridMouse mouse = Table().OnButtonUp(e->position().toPoint().x(), width());
    if (mouse.widthsChanged) {
        // Widths are stored only after a change of widths; a moved column leads to a new layout
        // without storing anything here.
        Table().SaveFlags();
        UpdateLayout();
        update();
    } else if (mouse.layoutChanged) {
        UpdateLayout();
    }
    update();
}

void CFcsTableView::mouseDoubleClickEvent(QMouseEvent* e) {
    // The table reports whether it fitted a column at this place; a double click elsewhere changes
    // nothing.
    if (Table().AutoFitColumnAt(e->position().toPoint().x())) {
        UpdateLayout();
        update();
    }
}

void CFcsTableView::wheelEvent(QWheelEvent* e) {
    const int steps = e->angleDelta().y() / 120;
    // A usual wheel notch is 120, so one notch away from the user moves the top row from 10 to 7.
    // The bars are synchronised afterwards to the row the table accepted.
    Table().SetTopRow(Table().GetTopRow() - 3 * steps);
    SyncScrollBars();
    update(m_gridArea.adjusted(0, Table().GetHeaderHeight(), 0, 0));
    e->accept();
}

void CFcsTableView::resizeEvent(QResizeEvent*) {
    UpdateLayout();
}

void CFcsTableView::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    // Passes the exact region instead of its bounding rectangle, so that Draw can leave out the
    // header when only rows need painting.
    Draw(painter, e->region());
}

// Begins with the whole region marked as white, takes out what the header and the rows have
// covered, and fills the rest at the end. A part that is neither painted nor left in this region
// would show old pixels.
void CFcsTableView::Draw(QPainter& painter, const QRegion& region) {
    CFcsResultTable& table = Table();
    // The white below what the header and the rows cover; a fill as tall as the pane is spread
    // over threads, which costs more than the pixels.
    QRegion white = region;
    const auto fillWhite = [&] {
        for (const QRect& r : white)
            painter.fillRect(r, Qt::white);
    };
    if (table.GetColumnCount() == 0) {
        fillWhite();
        return;
    }
    // The grid is drawn shifted: scrolled by 30 pixels, the first column starts at x = -30.
    const int left = -table.GetHorizontalScroll();
    const int headerHeight = table.GetHeaderHeight();
    // Before the first layout there is no grid area, and the whole pane is used instead.
    const int rowHeight = table.GetRowHeight();
    // What lies below the scroll bars (drawn when a bar is) is not the grid's.
    const QRect area = m_gridArea.isEmpty() ? rect() : m_gridArea;
    const QRegion grid = region & area;
    // Header, unless only rows are drawn again (a vertical scroll).
    if (grid.intersects(QRect(area.left(), 0, area.width(), headerHeight))) {
        painter.setFont(m_headerFont);
        const QColor face = palette().color(QPalette::Button);
        const QFontMetrics metrics(m_headerFont);
        int x = left;
        for (std::int32_t p = 0; p < table.GetColumnCount(); ++p) {
            if (!table.IsColumnShown(p))
                continue;
            const int w = table.GetColumnWidth(p);
            const QRect cell(x, 0, w, headerHeight);
            // Advanced before the visibility test, so that a skipped column still moves the ones
            // after it to their places.
            x += w;
            if (!grid.intersects(cell))
                continue;
            painter.fillRect(cell, face);
            painter.setPen(Qt::white);
            painter.drawLine(cell.topLeft(), cell.topRight());
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
            painter.setPen(Qt::darkGray);
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            painter.drawLine(cell.topRight(), cell.bottomRight());
            painter.setPen(Qt::black);
            // p counts places on the screen. Widths and visibility are asked by place, but title
            // and alignment belong to the column shown there, which differs once columns have been
            // moved.
            const FcsGridColumn* column = table.Column(table.GetDisplayedColumn(p));
            painter.save();
            painter.setClipRect(cell.adjusted(1, 1, -1, -1));
            int y = 3;
            for (const QString& line : QString::fromUtf8(column->title.c_str()).split(u'\n')) {
                // All lines of a title share one start, so the block is centred as a whole: 60
                // pixels of title in a column of 100 start 20 in.
                const int tx = cell.left() + (w - column->titleWidth) / 2;
                painter.drawText(tx, y + metrics.ascent(), line);
                y += metrics.height();
            }
            painter.restore();
        }
        white -= QRect(left, 0, x - left, headerHeight) & area;
    }
    // One rectangle around all dirty rows; it starts below the header, as the row arithmetic in
    // DrawRows expects.
    const QRect dirty =
        (grid & QRect(area.left(), headerHeight, area.width(), area.height() - headerHeight))
            .boundingRect();
    if (rowHeight > 0 && !dirty.isEmpty())
        white -= DrawRows(painter, dirty);
    fillWhite();
    // The resize line.
    if (table.GetResizeColumn() > 0) {
        // The limit keeps the line visible when the column edge is scrolled out to the left. At
        // lineX 50 the line covers pixels 49 to 51.
        const int lineX = std::max(3, table.GetResizePosition() - table.GetHorizontalScroll());
        painter.fillRect(QRect(lineX - 1, 0, 3, height()), Qt::black);
    }
}

// Draws the rows that the rectangle touches and returns the area they cover, which Draw then
// leaves out of its white fill. The row height must be above 0, which Draw checks before the call.
QRect CFcsTableView::DrawRows(QPainter& painter, const QRect& dirty) {
    CFcsResultTable& table = Table();
    const int left = -table.GetHorizontalScroll();
    const int headerHeight = table.GetHeaderHeight();
    const int rowHeight = table.GetRowHeight();
    // Rows: those the dirty rectangle reaches.
    painter.setFont(m_cellFont);
    const QFontMetrics metrics(m_cellFont);
    const bool hasSelection = table.HasSelection();
    const QColor gridLine = ColorOf(kGridLine);
    const std::int32_t top = table.GetTopRow();
    // With a header of 24, rows of 17 and top row 5, a rectangle from y = 60 to 100 gives 5 + 36 /
    // 17 = 7 as first and 5 + 76 / 17 + 1 = 10 as end, so rows 7 to 9 are drawn.
    const std::int32_t first = top + std::max(0, (dirty.top() - headerHeight) / rowHeight);
    const std::int32_t end = std::min({table.GetShownRowCount(), top + table.GetPartlyVisibleRows(),
                                       top + (dirty.bottom() - headerHeight) / rowHeight + 1});
    // Remembers the painter's pen so that it is set only when the ink changes. The save and
    // restore pairs below bring the same pen back, which keeps this copy right.
    QColor pen = Qt::black;
    painter.setPen(pen);
    int right = left;
    for (std::int32_t v = first; v < end; ++v) {
        const int y = headerHeight + (v - top) * rowHeight;
        const std::int32_t row = table.VisibleRowToRow(v);
        // Texts are made when a row is first painted, so a long table costs only the rows that
        // have been seen. A row that cannot be filled is left white without grid lines.
        if (table.NeedsFill(row)) {
            if (!table.FillRow(row)) {
                painter.fillRect(QRect(dirty.left(), y, dirty.width(), rowHeight), Qt::white);
                continue;
            }
            MeasureRowTexts(row);
        }
        // Once any row is selected, only the selected ones are highlighted; without a selection
        // the current row is.
        const bool highlighted =
            hasSelection ? table.IsVisibleRowSelected(v) : v == table.GetCurrentRow();
        int x = left;
        for (std::int32_t p = 0; p < table.GetColumnCount(); ++p) {
            if (!table.IsColumnShown(p))
                continue;
            const int w = table.GetColumnWidth(p);
            // One pixel is left free on the right and below for the grid lines: a column of 80 has
            // a cell of 79.
            const QRect cell(x, y, w - 1, rowHeight - 1);
            x += w;
            // The added 1 counts the grid line beside the cell, so a column is still drawn when
            // only its line is dirty.
            if (cell.left() > dirty.right() || cell.right() + 1 < dirty.left())
                continue;
            const std::int32_t c = table.GetDisplayedColumn(p);
            const FcsGridColumn* column = table.Column(c);
            // The colour is asked by visible row and place, the text by table row and column;
            // mixing the two would show wrong cells after sorting or moving columns.
            const std::uint32_t back =
                highlighted ? table.GetSelectionColor() : table.GetCellColor(v, p);
            painter.fillRect(cell, ColorOf(back));
            const std::string& cellText = table.GetCellText(row, c);
            if (!cellText.empty()) {
                const QColor ink = CFcsResultGrid::IsTextWhiteOn(back) ? Qt::white : Qt::black;
                if (ink != pen) {
                    pen = ink;
                    painter.setPen(pen);
                }
                const QString text = QString::fromUtf8(cellText.data(), qsizetype(cellText.size()));
                // Measured once for the text: shaping it is most of a cell's cost.
                int textWidth = table.GetCellTextWidth(row, c);
                // A negative width means that the text has not been measured yet; the result is
                // stored for the next painting.
                if (textWidth < 0) {
                    textWidth = metrics.horizontalAdvance(text);
                    table.SetCellTextWidth(row, c, textWidth);
                }
                // Centres the widest content, not each text, so that aligned texts keep a common
                // edge: a column of 100 with a cell width of 60 gets a margin of 20 on both sides.
                const int margin = std::max(0, (w - column->cellWidth) / 2);
                int tx = cell.left() + margin + metrics.height() / 2;
                if (column->alignment == FcsGridAlignment::Right)
                    tx = cell.right() - metrics.height() / 2 - textWidth - margin - 1;
                else if (column->alignment == FcsGridAlignment::Centred)
                    tx = (cell.left() + cell.right() - textWidth - 1) / 2;
                // Clipped only where the text does not fit: a clip costs as much as the text.
                if (tx >= cell.left() && tx + textWidth <= cell.right() + 1) {
                    painter.drawText(tx, y + metrics.ascent(), text);
                } else {
                    painter.save();
                    painter.setClipRect(cell);
                    painter.drawText(tx, y + metrics.ascent(), text);
                    painter.restore();
                }
            }
            // The current row gets two nested dotted frames in each cell, drawn after the text so
            // that they stay visible on a highlighted row too.
            if (v == table.GetCurrentRow()) {
                painter.save();
                painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
                painter.restore();
            }
            // The column's grid line beside the cell.
            painter.fillRect(QRect(x - 1, y, 1, rowHeight - 1), gridLine);
        }
        right = x;
        // The row's grid line below it.
        painter.fillRect(QRect(left, y + rowHeight - 1, x - left, 1), gridLine);
    }
    // No row reaches the rectangle, for instance below the last one; the empty result leaves all
    // of it to the white fill.
    if (end <= first)
        return {};
    // Spans only the columns, so the space to the right of the last one remains for the white
    // fill.
    return QRect(left, headerHeight + (first - top) * rowHeight, right - left,
                 (end - first) * rowHeight);
}

} // namespace ostra
