// The stand-in views of the database window.
#include <data-server/database/document/ui/database_stand_in_views.h>

#include <data-server/database/document/database_document.h>
#include <data-server/database/document/ui/database_record_drag.h>

#include <QDragEnterEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

// Shows a document in two plain Qt widgets: a form editing three text columns of one record, and a
// list of the records' names. The form loads its fields when another record is shown and writes a
// changed one back when it loses focus. The list reads a name when its row is first displayed, and
// passes the user's selection and current row to the document. Both tell their own updates from
// the user's: the form clears its modified marks after loading, and the list raises m_filling.
// Both take dropped records through the common drag functions.
constexpr const char* kNameColumn = "RecordingName";
constexpr const char* kDescriptionColumn = "Description";
constexpr const char* kNotesColumn = "Notes";

} // namespace

CDatabaseFormStandInView::CDatabaseFormStandInView(CDatabaseDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_name(new QLineEdit(this)),
      m_description(new QLineEdit(this)), m_notes(new QPlainTextEdit(this)) {
    setAcceptDrops(true);
    // The limit also cuts text set from code, so a longer stored name appears with its first 50
    // characters.
    m_name->setMaxLength(50);
    m_description->setMaxLength(255);
    auto* layout = new QFormLayout(this);
    layout->addRow("Name :", m_name);
    layout->addRow("Description :", m_description);
    layout->addRow("Notes :", m_notes);
    for (QWidget* edit : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_description),
                          static_cast<QWidget*>(m_notes)})
        edit->installEventFilter(this);
    // QPlainTextEdit has no isModified() of its own as QLineEdit has, so the notes keep their mark
    // in a member.
    QObject::connect(m_notes, &QPlainTextEdit::textChanged, this,
                     [this] { m_notesModified = true; });
}

void CDatabaseFormStandInView::ShowRecord(std::int32_t index) {
    // The same index is not read again; when the data behind it changed, ResetRecord is the call
    // to use.
    if (index == m_shown)
        return;
    m_shown = index;
    LoadRecordFields();
}

void CDatabaseFormStandInView::ResetRecord() {
    // An edit being changed is written before the record is read again.
    if (QWidget* focused = focusWidget())
        WriteBack(focused);
    LoadRecordFields();
}

void CDatabaseFormStandInView::LoadRecordFields() {
    // These stay empty when no record is shown or it can't be reached, so the form is cleared
    // instead of keeping the former record's text.
    std::string name;
    std::string description;
    std::string notes;
    if (m_shown >= 0 && m_document.MoveToRecord(m_shown)) {
        (void)m_document.ReadTextColumn(kNameColumn, name);
        (void)m_document.ReadTextColumn(kDescriptionColumn, description);
        (void)m_document.ReadTextColumn(kNotesColumn, notes);
    }
    m_name->setText(QString::fromStdString(name));
    m_description->setText(QString::fromStdString(description));
    m_notes->setPlainText(QString::fromStdString(notes));
    m_name->setModified(false);
    m_description->setModified(false);
    // setPlainText signals textChanged, which sets this mark, so it can be cleared only after the
    // fields are filled.
    m_notesModified = false;
}

void CDatabaseFormStandInView::WriteBack(QWidget* edit) {
    // A negative index means that no record is shown, and there is nowhere to write to.
    if (m_shown < 0)
        return;
    if (edit == m_name && m_name->isModified()) {
        (void)m_document.WriteTextColumn(m_shown, m_name->text().toUtf8().constData(), kNameColumn);
        // With the mark cleared, leaving the field again without a change writes nothing.
        m_name->setModified(false);
    } else if (edit == m_description && m_description->isModified()) {
        (void)m_document.WriteTextColumn(m_shown, m_description->text().toUtf8().constData(),
                                         kDescriptionColumn);
        m_description->setModified(false);
    } else if (edit == m_notes && m_notesModified) {
        (void)m_document.WriteTextColumn(m_shown, m_notes->toPlainText().toUtf8().constData(),
                                         kNotesColumn);
        m_notesModified = false;
    }
}

bool CDatabaseFormStandInView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        WriteBack(static_cast<QWidget*>(watched));
    // The focus event is only observed; passing it on lets the edit handle it as usual.
    return QWidget::eventFilter(watched, event);
}

void CDatabaseFormStandInView::dragEnterEvent(QDragEnterEvent* event) {
    OfferRecordDrop(this, event);
}
void CDatabaseFormStandInView::dragMoveEvent(QDragMoveEvent* event) {
    OfferRecordDrop(this, event);
}
void CDatabaseFormStandInView::dropEvent(QDropEvent* event) {
    TakeRecordDrop(this, m_document, event);
}

void CDatabaseRecordNames::Reset() {
    beginResetModel();
    // Each row starts without a name, so names read before are forgotten and read again on demand.
    // A negative count gives an empty list.
    m_names.assign(std::size_t(std::max(m_document.GetRecordCount(), 0)), std::nullopt);
    endResetModel();
}

int CDatabaseRecordNames::rowCount(const QModelIndex& parent) const {
    // The rows of a list have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant CDatabaseRecordNames::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || std::size_t(index.row()) >= m_names.size())
        return {};
    std::optional<QString>& name = m_names[std::size_t(index.row())];
    // No value means not read yet, while an empty name is a value and is not read a second time. A
    // name once read is kept until Reset.
    if (!name) {
        std::string text;
        (void)m_document.ReadTextColumnAt(index.row(), kNameColumn, text);
        name = QString::fromStdString(text);
    }
    return *name;
}

CDatabaseRecordsStandInView::CDatabaseRecordsStandInView(CDatabaseDocument& document,
                                                         QWidget* parent)
    : QListView(parent), m_document(document), m_names(document) {
    setModel(&m_names);
    // The view can then take one row's size for all of them; measuring each row would make data()
    // read every name in the database.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    // setModel gives the view a new selection model, so these connections have to come after it.
    QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { OnSelectionChanged(); });
    QObject::connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& current) { OnCurrentRowChanged(current.row()); });
    QObject::connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        (void)m_document.LoadRecord(index.row(), false);
    });
}

QString CDatabaseRecordsStandInView::NameAt(int row) const {
    return m_names.data(m_names.index(row), Qt::DisplayRole).toString();
}

void CDatabaseRecordsStandInView::Rebuild() {
    // A hidden list only notes that it is out of date, and showEvent makes up for it.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    // A selection or current row changed by the reset is not the user's choice and must not reach
    // the document.
    m_filling = true;
    m_names.Reset();
    m_filling = false;
    // The reset leaves the view without a current row, so it is taken from the document again.
    SetCurrentRecord(m_document.GetCurrentIndex());
}

void CDatabaseRecordsStandInView::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    // The widget already counts as visible here, so Rebuild does its work instead of putting it
    // off again.
    if (m_stale)
        Rebuild();
}

void CDatabaseRecordsStandInView::SetCurrentRecord(std::int32_t index) {
    // A row that is already current is left alone, so a change that began in this list ends here
    // when it comes back.
    if (index < 0 || index >= count() || index == currentIndex().row())
        return;
    m_filling = true;
    const QModelIndex at = m_names.index(index);
    // NoUpdate moves the current row without touching what is selected.
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    scrollTo(at);
    m_filling = false;
}

void CDatabaseRecordsStandInView::OnSelectionChanged() {
    if (m_filling)
        return;
    // The selection is handed over whole at each change, not as the rows added or removed, so
    // deselecting comes first.
    m_document.DeselectRecord(-1);
    for (const QModelIndex& selected : selectionModel()->selectedRows())
        m_document.SelectRecord(selected.row());
}

void CDatabaseRecordsStandInView::OnCurrentRowChanged(int row) {
    // The row is -1 when the list loses its current row, and the document then keeps its own.
    if (!m_filling && row >= 0)
        m_document.SetCurrentRecord(row);
}

// This replaces the drag of QListView, which would carry the model's data instead of a record
// block. The actions passed in are not needed, since StartRecordDrag offers copy and move itself.
void CDatabaseRecordsStandInView::startDrag(Qt::DropActions) {
    std::vector<std::int32_t> rows;
    for (const QModelIndex& selected : selectionModel()->selectedRows())
        rows.push_back(selected.row());
    StartRecordDrag(this, m_document, rows);
}

// The base class is not called in the drop handlers, as it would ask the model whether it takes
// the data.
void CDatabaseRecordsStandInView::dragEnterEvent(QDragEnterEvent* event) {
    OfferRecordDrop(this, event);
}
void CDatabaseRecordsStandInView::dragMoveEvent(QDragMoveEvent* event) {
    OfferRecordDrop(this, event);
}
void CDatabaseRecordsStandInView::dropEvent(QDropEvent* event) {
    TakeRecordDrop(this, m_document, event);
}

} // namespace ostra
