// The header window over Qt's header view, and its notifications.
#include <support-library/controls/ui/header_view.h>

#include <support-library/controls/ui/qt_image_store.h>
#include <support-library/interface/header_rows.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/sync/report.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <exception>
#include <string>

namespace calivox {

using namespace header;

// The one-row model whose columns are the control's: the view reads texts, alignment and
// images from it.
class HeaderItemModel : public QAbstractTableModel {
public:
    // Both references point at members of the view that owns this model, so texts and images are
    // read live and nothing is copied. The model is deleted as the view's child, after those
    // members are gone: its destruction must not touch them.
    HeaderItemModel(const HeaderColumns& columns, const std::int32_t& imageList, QObject* parent)
        : QAbstractTableModel(parent), m_columns(columns), m_imageList(imageList) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : m_columns.count();
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.count())
            return {};
        const HdItem& column = m_columns.column(section);
        switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(column.text);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(column.fmt));
        case Qt::DecorationRole:
            return image(column);
        default:
            return {};
        }
    }

    // The store already holds the column when this runs, so the begin and end calls enclose no
    // change; they tell the view to add a section.
    void insert(int index) {
        beginInsertColumns({}, index, index);
        endInsertColumns();
    }
    void remove(int index) {
        beginRemoveColumns({}, index, index);
        endRemoveColumns();
    }
    void changed(int first, int last) { emit headerDataChanged(Qt::Horizontal, first, last); }

private:
    static Qt::Alignment alignment(std::int32_t fmt) {
        Qt::Alignment horizontal = Qt::AlignLeft;
        if ((fmt & HDF_JUSTIFYMASK) == HdrTextALignRight)
            horizontal = Qt::AlignRight;
        else if ((fmt & HDF_JUSTIFYMASK) == HdrTextALignCentre)
            horizontal = Qt::AlignHCenter;
        return horizontal | Qt::AlignVCenter;
    }

    // The list is looked up by its handle at each request, so a handle without a store, a column
    // without HDF_IMAGE or a null cell yields no icon.
    QVariant image(const HdItem& column) const {
        if ((column.fmt & HDF_IMAGE) == 0)
            return {};
        const auto store = imageStoreOf(m_imageList);
        if (!store)
            return {};
        const QPixmap cell = store->cell(column.iImage);
        return cell.isNull() ? QVariant() : QVariant(QIcon(cell));
    }

    const HeaderColumns& m_columns;
    const std::int32_t& m_imageList;
};

HeaderView::HeaderView(QWidget* parent, std::int32_t style, const GdiRect& rect)
    : QHeaderView(Qt::Horizontal, parent),
      m_model(new HeaderItemModel(m_columns, m_imageList, this)), m_parentWidget(parent) {
    setObjectName(QStringLiteral("SysHeader32"));
    m_columns.setObserver(this);
    setModel(m_model);
    setSectionResizeMode(QHeaderView::Fixed); // the view tracks dividers itself
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setFirstSectionMovable(true);
    // Moves without a pressed button have to arrive, or the hot section and the divider cursor
    // would not follow the pointer.
    setMouseTracking(true);
    setHeaderStyle(style);
    setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Qt emits sectionMoved for moveSection calls from code too, which is why sectionWasMoved
    // tests m_syncing.
    connect(this, &QHeaderView::sectionMoved, this, &HeaderView::sectionWasMoved);
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int logical) { (void)notifyParent(HDN_ITEMCLICKA, logical); });
    if (parent != nullptr)
        parent->installEventFilter(this);
}

HeaderView::~HeaderView() {
    m_columns.setObserver(nullptr);
}

std::int32_t HeaderView::hwnd() {
    return calivox::windowHandle(this);
}

// From here on notifyParent answers 0 without sending, and the parent's resizes no longer reach
// the header.
void HeaderView::detach() {
    m_detached = true;
    if (m_parentWidget)
        m_parentWidget->removeEventFilter(this);
}

// HDS_BUTTONS decides whether sectionClicked, and so HDN_ITEMCLICKA, occurs at all; HDS_DRAGDROP
// whether sections can be dragged. HDS_FULLDRAG is not applied here: the mouse handlers read it
// from m_style.
void HeaderView::setHeaderStyle(std::int32_t style) {
    m_style = style;
    if ((style & HDS_HOTTRACK) == 0)
        setHot(-1);
    setSectionsClickable((style & HDS_BUTTONS) != 0);
    setSectionsMovable((style & HDS_DRAGDROP) != 0);
    setAttribute(Qt::WA_Hover, (style & HDS_HOTTRACK) != 0);
    viewport()->setAttribute(Qt::WA_Hover, (style & HDS_HOTTRACK) != 0);
}

void HeaderView::setImageList(std::int32_t imageList) {
    m_imageList = imageList;
    // The model reads m_imageList by reference, so announcing the change is enough. With no
    // columns the range would be 0 to -1, hence the test.
    if (m_columns.count() > 0)
        m_model->changed(0, m_columns.count() - 1);
}

PixelPoint HeaderView::cursorPosition() const {
    // Prefers the position of the last mouse event. Before the first one, or when that x was
    // negative because a drag went left of the view, it asks for the present cursor.
    const QPoint at = m_lastPointer.x() >= 0 ? m_lastPointer : mapFromGlobal(QCursor::pos());
    return PixelPoint{at.x(), at.y()};
}

// A divider reaches the grip margin to both sides of a boundary. With a section from 100, 80 wide,
// and a grip of 4, x from 100 to 103 belongs to the visible column before it, x from 177 to 179 to
// the section itself, and anything between gives -1. The left part of the first visible section
// and the space after the last one have no divider.
int HeaderView::dividerAt(int x) const {
    const int visual = visualIndexAt(x);
    if (visual < 0)
        return -1;
    const int logical = logicalIndex(visual);
    const int start = sectionViewportPosition(logical);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    if (x < start + grip) {
        // The left part of a section is the divider of the column shown before it.
        for (int before = visual - 1; before >= 0; --before)
            if (!isSectionHidden(logicalIndex(before)))
                return logicalIndex(before);
        return -1;
    }
    return x > start + sectionSize(logical) - grip ? logical : -1;
}

// ---- the store's changes ----

void HeaderView::columnInserted(int index) {
    m_syncing = true;
    m_model->insert(index);
    m_syncing = false;
    resizeSection(index, std::max(m_columns.column(index).cxy, 0));
    syncOrder();
}

void HeaderView::columnRemoved(int index) {
    m_syncing = true;
    m_model->remove(index);
    m_syncing = false;
    syncSections();
}

void HeaderView::columnChanged(int index) {
    m_model->changed(index, index);
    syncSections();
}

void HeaderView::orderChanged() {
    syncOrder();
}

void HeaderView::syncSections() {
    for (int i = 0; i < m_columns.count(); ++i)
        if (sectionSize(i) != m_columns.column(i).cxy)
            resizeSection(i, std::max(m_columns.column(i).cxy, 0));
    syncOrder();
}

// Fills the positions from left to right: a move takes its section from further right, so those
// already placed stay put. For the store order 2, 0, 1 over sections 0, 1, 2, moving column 2 to
// the front is enough. m_syncing keeps these moves from being reported as drags; it is restored
// and not cleared, so a call from within another sync leaves that one guarded.
void HeaderView::syncOrder() {
    if (m_columns.inIndexOrder() && !sectionsMoved())
        return; // both show every column at its index
    const bool outer = m_syncing;
    m_syncing = true;
    for (int order = 0; order < m_columns.count(); ++order) {
        const int logical = m_columns.indexAt(order);
        if (visualIndex(logical) != order)
            moveSection(visualIndex(logical), order);
    }
    m_syncing = outer;
}

// ---- notifications ----

HdItem HeaderView::widthItem(std::int32_t width) {
    HdItem item;
    item.mask = HDI_WIDTH;
    item.cxy = width;
    return item;
}

// An exception from the client is reported and goes no further, so it does not unwind through Qt's
// event handling; the answer then stays 0, not refused. An answer left in the record wins over the
// message's return value, even after an exception. The client may end the header during the send,
// so callers that go on using the view must check for that first.
std::int32_t HeaderView::notifyParent(std::int32_t code, int column, std::optional<HdItem> item,
                                      std::int32_t button) {
    if (m_detached || !m_parentWidget)
        return 0;
    SentRecord<NmHeader> record(NmHeader{hwnd(), 0, code, column, button, std::move(item), {}});
    std::int32_t answer = 0;
    try {
        answer = mSubclass::SendMessage(calivox::windowHandle(m_parentWidget.data()),
                                        message::WM_NOTIFY, 0, record.handle());
    } catch (const std::exception& e) {
        platform::reportProblem(std::string("Calivox: a header notification failed: ") + e.what());
    } catch (...) {
        platform::reportProblem("Calivox: a header notification failed");
    }
    if (record.value().answer)
        answer = *record.value().answer;
    return m_detached ? 0 : answer;
}

// Qt has already moved the section when this runs. On a refusal the store still has the old order
// and syncOrder puts the view back; otherwise the store takes the new position, such as iOrder 2
// for a column dropped in third place. m_dragEnded is set before sending, so that
// mouseReleaseEvent does not report the same drop twice.
void HeaderView::sectionWasMoved(int logical, int, int newVisual) {
    if (m_syncing || m_detached)
        return;
    m_dragEnded = true;
    HdItem item;
    item.mask = HDI_ORDER;
    item.iOrder = newVisual;
    const std::int32_t refused = notifyParent(HDN_ENDDRAG, logical, item);
    if (m_detached)
        return;
    if (refused != 0)
        syncOrder(); // back where the store has it
    else
        (void)m_columns.set(logical, item);
}

// ---- the mouse ----

void HeaderView::mousePressEvent(QMouseEvent* event) {
    m_lastPointer = event->position().toPoint();
    const int x = m_lastPointer.x();
    if (event->button() == Qt::RightButton) {
        (void)notifyParent(NM_RCLICK, -1);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A divider press is kept from the base class, so Qt starts no section press, click or drag
    // for it.
    const int divider = dividerAt(x);
    if (divider >= 0) {
        const int width = sectionSize(divider);
        QPointer<HeaderView> alive(this);
        const std::int32_t refused = notifyParent(HDN_BEGINTRACKA, divider, widthItem(width));
        if (!alive || m_detached)
            return;
        // A refused press is remembered until the release, so that the moves in between are
        // swallowed and the release sends no HDN_ENDTRACKA.
        m_track = refused != 0 ? Track::Refused : Track::Tracking;
        m_trackColumn = divider;
        m_trackStartX = x;
        m_trackStartWidth = width;
        m_trackWidth = width;
        if (m_track == Track::Tracking && (m_style & HDS_FULLDRAG) == 0)
            moveTrackLine(width);
        return;
    }
    m_pressed = logicalIndexAt(x);
    m_pressPos = m_lastPointer;
    m_dragBegun = false;
    m_dragEnded = false;
    QHeaderView::mousePressEvent(event);
}

void HeaderView::mouseMoveEvent(QMouseEvent* event) {
    m_lastPointer = event->position().toPoint();
    const int x = m_lastPointer.x();
    if (m_track == Track::Refused)
        return;
    if (m_track == Track::Tracking) {
        // Measured from the press and not from the previous move: width 80 pressed at x 178
        // becomes 100 at x 198, and at x 50 the result of -48 is held at 0.
        const int width = std::max(0, m_trackStartWidth + x - m_trackStartX);
        if (width == m_trackWidth)
            return;
        QPointer<HeaderView> alive(this);
        const std::int32_t refused = notifyParent(HDN_TRACKA, m_trackColumn, widthItem(width));
        if (!alive || m_detached || refused != 0)
            return; // the move is eaten: the width stays
        // Holds the last width the parent accepted; the release sends and stores this one, not the
        // width at the pointer.
        m_trackWidth = width;
        if (m_style & HDS_FULLDRAG)
            (void)m_columns.set(m_trackColumn, widthItem(width));
        else
            moveTrackLine(width);
        return;
    }
    if ((event->buttons() & Qt::LeftButton) == 0) {
        setHot((m_style & HDS_HOTTRACK) != 0 ? logicalIndexAt(x) : -1);
        if (dividerAt(x) >= 0)
            setCursor(Qt::SplitHCursor);
        else
            unsetCursor();
    } else if (m_pressed >= 0 && !m_dragBegun && sectionsMovable() &&
               (m_lastPointer - m_pressPos).manhattanLength() >=
                   QApplication::startDragDistance()) {
        // One HDN_BEGINDRAG per press, once the pointer has gone Qt's drag distance. Its answer is
        // not used; a client refuses the move at HDN_ENDDRAG.
        m_dragBegun = true;
        QPointer<HeaderView> alive(this);
        (void)notifyParent(HDN_BEGINDRAG, m_pressed);
        if (!alive || m_detached)
            return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void HeaderView::mouseReleaseEvent(QMouseEvent* event) {
    m_lastPointer = event->position().toPoint();
    if (m_track != Track::None) {
        const bool tracking = m_track == Track::Tracking;
        m_track = Track::None;
        if (m_trackLine != nullptr)
            m_trackLine->hide();
        if (!tracking)
            return;
        QPointer<HeaderView> alive(this);
        (void)notifyParent(HDN_ENDTRACKA, m_trackColumn, widthItem(m_trackWidth));
        if (alive && !m_detached)
            (void)m_columns.set(m_trackColumn, widthItem(m_trackWidth));
        return;
    }
    QPointer<HeaderView> alive(this);
    // The base class completes the drop or click here, so sectionWasMoved or the HDN_ITEMCLICKA
    // notification may run, and the client may end the header, before this call returns.
    QHeaderView::mouseReleaseEvent(event);
    if (!alive || m_detached)
        return;
    // With m_dragEnded still false no sectionMoved came; without this branch the client would get
    // an HDN_BEGINDRAG with no matching end.
    if (m_dragBegun && !m_dragEnded && m_pressed >= 0) {
        // Dropped where it was: the drag ends with the same order.
        HdItem item;
        item.mask = HDI_ORDER;
        item.iOrder = visualIndex(m_pressed);
        (void)notifyParent(HDN_ENDDRAG, m_pressed, item);
    }
    if (alive) {
        m_pressed = -1;
        m_dragBegun = false;
    }
}

void HeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
    m_lastPointer = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    const int divider = dividerAt(m_lastPointer.x());
    if (divider >= 0) {
        (void)notifyParent(HDN_DIVIDERDBLCLICKA, divider);
        return;
    }
    const int logical = logicalIndexAt(m_lastPointer.x());
    if (logical >= 0)
        (void)notifyParent(HDN_ITEMDBLCLICKA, logical);
}

void HeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (logicalIndex >= 0 && logicalIndex < m_columns.count() &&
        (m_columns.column(logicalIndex).fmt & HDF_BITMAP_ON_RIGHT) != 0)
        option->iconAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void HeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (logicalIndex != m_hot || !isEnabled())
        return;
    QColor light = palette().color(QPalette::Highlight);
    // About a fifth of full opacity (48 of 255), as the tint goes over the text already drawn.
    light.setAlpha(48);
    painter->save(); // the style may leave its own clip and composition behind
    painter->setClipRect(rect);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setOpacity(1.0);
    painter->fillRect(rect, light);
    painter->restore();
}

bool HeaderView::viewportEvent(QEvent* event) {
    // No further hover move arrives once the pointer is outside, so the highlight has to be
    // cleared here.
    if (event->type() == QEvent::Leave)
        setHot(-1);
    return QHeaderView::viewportEvent(event);
}

void HeaderView::setHot(int section) {
    if (section == m_hot)
        return;
    m_hot = section;
    viewport()->update();
}

void HeaderView::moveTrackLine(int width) {
    if (m_trackLine == nullptr) {
        m_trackLine = new QFrame(viewport());
        m_trackLine->setFrameShape(QFrame::VLine);
        m_trackLine->setObjectName(QStringLiteral("HeaderTrackLine"));
    }
    // Marks the column's right edge at the proposed width: a section at 100 with width 80 puts the
    // 2 pixel line on 179 and 180.
    const int x = sectionViewportPosition(m_trackColumn) + width;
    m_trackLine->setGeometry(x - 1, 0, 2, viewport()->height());
    m_trackLine->show();
    m_trackLine->raise();
}

// ---- the parent's size ----

bool HeaderView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parentWidget.data() && event->type() == QEvent::Resize)
        layoutInParent();
    return false;
}

void HeaderView::layoutInParent() {
    if (m_detached || !m_parentWidget)
        return;
    const QRect client = m_parentWidget->rect();
    // QRect's right and bottom are the last pixels inside, so 1 is added to get the edge past
    // them: a parent 300 wide gives 299 + 1 = 300.
    SentRecord<HdLayout> record(
        HdLayout{GdiRect{client.left(), client.top(), client.right() + 1, client.bottom() + 1},
                 WindowPos{}});
    std::int32_t answer = 0;
    try {
        answer = mSubclass::SendMessage(hwnd(), HDM_LAYOUT, 0, record.handle());
    } catch (...) {
        platform::reportProblem("Calivox: a header's layout failed");
    }
    // After a failed or unanswered layout the header stays where it is; so it does if the client
    // ended it during the message.
    if (answer != 0 && !m_detached) {
        const WindowPos& pos = record.value().pos;
        setGeometry(pos.x, pos.y, pos.cx, pos.cy);
    }
}

// ---- the control's window ----

QtHeaderWindow::~QtHeaderWindow() {
    if (!m_view)
        return;
    // Detaching comes first, so hiding and unparenting cannot send the client anything. Once
    // unparented, the view is no longer deleted along with the parent widget, ahead of its
    // deferred deletion.
    m_view->detach();
    m_view->hide();
    m_view->setParent(nullptr);
    m_view->deleteLater();
}

std::int32_t QtHeaderWindow::hwnd() const {
    return m_view ? m_view->hwnd() : 0;
}

void QtHeaderWindow::setStyle(std::int32_t style) {
    if (m_view)
        m_view->setHeaderStyle(style);
}

void QtHeaderWindow::place(const GdiRect& rect) {
    if (!m_view)
        return;
    m_view->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    m_view->update();
}

void QtHeaderWindow::show(bool visible) {
    if (m_view)
        m_view->setVisible(visible);
}

void QtHeaderWindow::enable(bool enabled) {
    if (m_view)
        m_view->setEnabled(enabled);
}

void QtHeaderWindow::setFont(std::int32_t font) {
    if (!m_view)
        return;
    // A handle the table does not know as a font falls back to a default QFont, which is the
    // application's font.
    const auto chosen = handleTable().find<QFont>(font, HandleKind::Font);
    m_view->setFont(chosen ? *chosen : QFont());
}

void QtHeaderWindow::setImageList(std::int32_t imageList) {
    if (m_view)
        m_view->setImageList(imageList);
}

PixelPoint QtHeaderWindow::cursorPosition() const {
    return m_view ? m_view->cursorPosition() : PixelPoint{};
}

} // namespace calivox
