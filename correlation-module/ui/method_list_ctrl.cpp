/*
 * Shows a table of methods through a list of row numbers, so sorting and removing touch only those
 * numbers and the table itself stays as it is. An item is a position on the screen, a row is an
 * index into the table, and the model translates between them. The control remembers the selection
 * as both: the row identifies the method, the item is where it currently stands. While the control
 * changes the model itself, m_notifications is off, so Qt's selection signals cannot overwrite
 * that memory.
 */
#include <correlation-module/ui/method_list_ctrl.h>

#include <correlation-module/fcs_strings.h>
#include <correlation-module/ui/fcs_date_text.h>

#include <QHeaderView>
#include <QMouseEvent>

namespace fluctor {

// The table is held by reference and read at every repaint, so it has to outlive the model, and a
// row number in m_items must stay a valid index into it.
CMethodListModel::CMethodListModel(const std::vector<MethodRow>& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {}

int CMethodListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int CMethodListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kMethodColumnCount;
}

QVariant CMethodListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        index.row() >= static_cast<int>(m_items.size()))
        return {};
    // Two steps: the item position gives the row number, the row number gives the table entry.
    // With m_items {3, 0, 1} the top line shows table row 3.
    const MethodRow& row =
        m_table[static_cast<std::size_t>(m_items[static_cast<std::size_t>(index.row())])];
    switch (index.column()) {
    case kMethodColumnName:
        return QString::fromStdString(row.name);
    case kMethodColumnCategory:
        return QString::fromStdString(row.category);
    case kMethodColumnBeamPath:
        return QString::fromStdString(row.beamPath);
    case kMethodColumnModified:
        return QString::fromStdString(LocalDateTimeText(row.modified));
    case kMethodColumnUser:
        return QString::fromStdString(row.user);
    case kMethodColumnStatus:
        return QString::fromStdString(row.status);
    default:
        return {};
    }
}

QVariant CMethodListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kMethodColumnCount)
        return {};
    // Relies on the column captions having consecutive string ids in column order.
    return QString::fromUtf8(FcsString(IDS_COLUMN_METHOD + section));
}

void CMethodListModel::AddRow(int row) {
    const int at = static_cast<int>(m_items.size());
    beginInsertRows({}, at, at);
    m_items.push_back(row);
    endInsertRows();
}

// Appends the table rows 0 to count - 1. With 2 items present and a count of 3, the positions 2 to
// 4 are announced; a count of 0 must return early, since the range would end before it starts.
void CMethodListModel::AddRows(int count) {
    if (count <= 0)
        return;
    const int at = static_cast<int>(m_items.size());
    beginInsertRows({}, at, at + count - 1);
    for (int row = 0; row < count; ++row)
        m_items.push_back(row);
    endInsertRows();
}

// The inverse of RowAt: with m_items {3, 0, 1}, row 3 is at position 0 and row 2 gives -1. The
// search is linear and returns the first match.
int CMethodListModel::IndexOf(int row) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == row)
            return static_cast<int>(i);
    return -1;
}

int CMethodListModel::RowAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_items.size())
               ? m_items[static_cast<std::size_t>(index)]
               : -1;
}

void CMethodListModel::RemoveAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    beginRemoveRows({}, index, index);
    m_items.erase(m_items.begin() + index);
    endRemoveRows();
}

// Persistent indexes are not remapped, so a selection in the view keeps its position while the
// methods move under it. The control's Sort selects the right method again afterwards.
void CMethodListModel::Sort(const MethodListSort& sort) {
    emit layoutAboutToBeChanged();
    sort.Order(m_items, m_table);
    emit layoutChanged();
}

// ---- the list ----

CMethodListCtrl::CMethodListCtrl(const std::vector<MethodRow>& table, QWidget* parent)
    : QTreeView(parent), m_table(table), m_model(table) {
    setModel(&m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    connect(header(), &QHeaderView::sectionClicked, this, &CMethodListCtrl::Sort);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TrackSelection(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TrackSelection(); });
}

// Saves the widths for the next list, which picks them up in Setup. A width of 0, as Qt reports
// for a hidden section, is skipped so that a column cannot come back invisible.
CMethodListCtrl::~CMethodListCtrl() {
    auto& widths = ColumnWidths();
    for (int c = 0; c < kMethodColumnCount; ++c)
        if (const int width = header()->sectionSize(c); width > 0)
            widths[static_cast<std::size_t>(c)] = width;
}

// One array shared by all lists of the process, indexed by column number; it starts with these
// defaults and lasts until the program ends.
std::array<int, kMethodColumnCount>& CMethodListCtrl::ColumnWidths() {
    static std::array<int, kMethodColumnCount> widths{200, 70, 200, 120, 70, 50};
    return widths;
}

// Resets the remembered selection and sort order but leaves the model's items in place.
void CMethodListCtrl::Setup() {
    const auto& widths = ColumnWidths();
    for (int c = 0; c < kMethodColumnCount; ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    m_selectedItem = -1;
    m_selectedRow = -1;
    m_sort = MethodListSort();
}

void CMethodListCtrl::AddRow(int row, bool highlight) {
    m_notifications = false;
    m_model.AddRow(row);
    m_notifications = true;
    if (highlight)
        SelectItem(m_model.rowCount() - 1);
}

// New rows go to the end in table order, so the item of table row highlight is first + highlight:
// with 4 items present, row 2 becomes item 6. A negative highlight selects nothing.
void CMethodListCtrl::AddAllRows(int highlight) {
    m_notifications = false;
    const int first = m_model.rowCount();
    m_model.AddRows(static_cast<int>(m_table.size()));
    m_notifications = true;
    if (highlight >= 0)
        SelectItem(first + highlight);
}

void CMethodListCtrl::SelectItem(int index) {
    const QModelIndex item = m_model.index(index, 0);
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    // Set here too, because Qt emits no change when the item is already current and selected, and
    // TrackSelection would then not run.
    m_selectedItem = index;
    m_selectedRow = m_model.RowAt(index);
}

void CMethodListCtrl::TrackSelection() {
    if (!m_notifications)
        return;
    const QModelIndexList selected = selectionModel()->selectedRows();
    // An empty selection keeps the last remembered method; only ClearSelection and Setup forget
    // it.
    if (selected.isEmpty())
        return;
    m_selectedItem = selected.front().row();
    m_selectedRow = m_model.RowAt(m_selectedItem);
}

void CMethodListCtrl::DeleteSelected() {
    if (m_selectedItem < 0)
        return;
    m_notifications = false;
    m_model.RemoveAt(m_selectedItem);
    m_notifications = true;
}

// The two fields are reset by hand, as TrackSelection ignores an empty selection.
void CMethodListCtrl::ClearSelection() {
    m_notifications = false;
    selectionModel()->clear();
    m_notifications = true;
    m_selectedItem = -1;
    m_selectedRow = -1;
}

int CMethodListCtrl::FindRow() const {
    return m_selectedRow < 0 ? -1 : m_model.IndexOf(m_selectedRow);
}

std::vector<int> CMethodListCtrl::RowsInOrder() const {
    std::vector<int> rows;
    for (int i = 0; i < m_model.rowCount(); ++i)
        rows.push_back(m_model.RowAt(i));
    return rows;
}

// Sorts the row numbers and then follows the selected method to its new place. If row 7 was item 2
// and is now item 5, FindRow returns 5 and that item is selected and scrolled into view. Without a
// remembered method the index is -1 and nothing is selected.
void CMethodListCtrl::Sort(int column) {
    const bool ascending = m_sort.Click(column);
    m_notifications = false;
    m_model.Sort(m_sort);
    m_notifications = true;
    header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    const int index = FindRow();
    m_selectedItem = index;
    if (index >= 0) {
        selectionModel()->setCurrentIndex(m_model.index(index, 0),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
        scrollTo(m_model.index(index, 0));
    }
}

void CMethodListCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !indexAt(point).isValid()) {
        // The click missed every column, for example to the right of the last one, so the row is
        // looked up at x = 5 on the same height. A hit selects that row; otherwise the tree view
        // handles the click as usual.
        const QModelIndex row = indexAt(QPoint(5, point.y()));
        if (row.isValid()) {
            ClearSelection();
            SelectItem(row.row());
            setFocus(Qt::MouseFocusReason);
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void CMethodListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Queued, so receivers run only after this mouse event is finished; one that closes or deletes
    // the list would otherwise do so while the base class still works on the event.
    if (indexAt(QPoint(5, event->position().toPoint().y())).isValid())
        QMetaObject::invokeMethod(this, &CMethodListCtrl::rowDoubleClicked, Qt::QueuedConnection);
    QTreeView::mouseDoubleClickEvent(event);
}

} // namespace fluctor
