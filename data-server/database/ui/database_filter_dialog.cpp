// The "Filter" dialog and the drawing of its condition list.
#include <data-server/database/ui/database_filter_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/database/database_texts.h>
#include <data-server/database/record_filter.h>
#include <data-server/database/ui/filter_name_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ostra {
namespace {

namespace Id = FilterDialogId;
namespace Text = DatabaseStringId;

// Shows a CRecordFilterEditor in a dialog and keeps the two in step. OnInitDialog() fills the
// controls from m_editor and only then connects their signals; from there on, changes are written
// into the editor, and UpdateButtons() asks it which buttons apply. Clicks arrive in OnCommand()
// by control id, and both lists are rebuilt from the editor instead of being edited in place. The
// condition list holds blank items, which ConditionDelegate paints straight from the editor's
// table. The layout here is registered once per process.
void RegisterFilterTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 350;
    t.cy = 212;
    t.title = "Filter";
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    // Labels that no code addresses carry -1. The value label has an id because UpdateButtons()
    // replaces its text for the chosen field.
    t.items = {
        {kButtonClass, " Edit", 9540, 4, 2, 268, 84, WS_CHILD | BS_GROUPBOX, 0, {}},
        {kButtonClass, " Filter List", 9541, 4, 150, 268, 58, WS_CHILD | BS_GROUPBOX, 0, {}},
        {kStaticClass, "&Field", -1, 10, 8, 80, 8, visible, 0, {}},
        {kComboBoxClass, "", int(Id::kField), 10, 18, 90, 13, stop, 0, {}},
        {kStaticClass, "&Operator", -1, 106, 8, 46, 8, visible, 0, {}},
        {kComboBoxClass, "", int(Id::kOperator), 106, 18, 40, 13, stop, 0, {}},
        {kButtonClass, "&And", int(Id::kAnd), 154, 10, 34, 10, stop | BS_AUTORADIOBUTTON, 0, {}},
        {kButtonClass, "&Or", int(Id::kOr), 154, 22, 34, 10, stop | BS_AUTORADIOBUTTON, 0, {}},
        {kButtonClass, "&Not", int(Id::kNot), 196, 16, 34, 10, stop | BS_AUTOCHECKBOX, 0, {}},
        {kStaticClass, "&Value", int(Id::kValueLabel), 10, 38, 200, 8, visible, 0, {}},
        {kEditClass, "", int(Id::kValue), 10, 48, 256, 12, stop, 0, {}},
        {kButtonClass, "Add", int(Id::kAdd), 10, 66, 50, 14, stop, 0, {}},
        {kButtonClass, "Modify", int(Id::kModify), 66, 66, 50, 14, stop, 0, {}},
        {kButtonClass, "Delete", int(Id::kDelete), 122, 66, 50, 14, stop, 0, {}},
        {kListBoxClass, "", int(Id::kConditions), 4, 90, 268, 56, stop, 0, {}},
        {kListBoxClass, "", int(Id::kSavedFilters), 10, 160, 256, 44, stop, 0, {}},
        {kButtonClass, "&OK", int(kIdOk), 278, 6, 68, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 278, 24, 68, 14, stop, 0, {}},
        {kButtonClass, "Add to List", int(Id::kAddToList), 278, 160, 68, 14, stop, 0, {}},
        {kButtonClass, "Remove from List", int(Id::kRemoveFromList), 278, 178, 68, 14, stop, 0, {}},
    };
    registerDialogTemplate(kDatabaseFilterTemplate, t);
}

// Draws each condition in five columns: each as wide as the widest text it can hold plus 10
// pixels, the value 1000 pixels.
class ConditionDelegate : public QStyledItemDelegate {
public:
    ConditionDelegate(const CRecordFilterEditor& editor, QObject* parent)
        : QStyledItemDelegate(parent), m_editor(editor) {}

    static std::vector<int> ColumnWidths(const QFontMetrics& metrics) {
        // The columns must keep the order of ConditionColumnTexts(): conjunction, negation, field,
        // operator, value.
        std::vector<std::vector<const char*>> texts(4);
        texts[0] = {"OR", "AND"};
        texts[1] = {"NOT"};
        // Measures the whole field list, while the combo box offers just its first
        // kOfferedFilterFields entries, so a condition on another field still fits its column.
        for (const RecordFilterField& field : RecordFilterFields())
            texts[2].push_back(DatabaseText(field.textId));
        for (const char* op : kFilterOperators)
            texts[3].push_back(op);
        std::vector<int> widths;
        for (const auto& column : texts) {
            int widest = 0;
            for (const char* text : column)
                widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(text)));
            widths.push_back(std::max(widest + 10, 10));
        }
        widths.push_back(1000);
        return widths;
    }

    // The row number is the condition's column in the editor's table; the item's own text is never
    // drawn. Widths are worked out at each call from the font in use, so a widest text of 90
    // pixels gives a column of 100.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        // The view uses the same painter for the other items, so the pen set here must not outlast
        // this call.
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : QBrush(Qt::white));
        painter->setPen(selected ? palette.highlightedText().color() : QColor(Qt::black));
        const std::vector<std::string> parts =
            ConditionColumnTexts(m_editor.GetConditions(), index.row());
        const std::vector<int> widths = ColumnWidths(option.fontMetrics);
        int x = option.rect.left();
        for (std::size_t i = 0; i < parts.size() && i < widths.size(); ++i) {
            const QRect cell(x, option.rect.top(), widths[i], option.rect.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QString::fromUtf8(parts[i].c_str()));
            x += widths[i];
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), option.fontMetrics.height()};
    }

private:
    // A reference, not a copy: a repaint is enough to show changed conditions, and the editor must
    // exist as long as items are painted.
    const CRecordFilterEditor& m_editor;
};

QString Qt8(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

} // namespace

// The comma operator registers the template before the base constructor receives its number. No
// member of this class exists yet at that point, so the registration cannot use any.
CDatabaseFilterDialog::CDatabaseFilterDialog(QWidget* owner)
    : CExtendedDialog((RegisterFilterTemplate(), kDatabaseFilterTemplate), owner) {}

bool CDatabaseFilterDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    m_fields = qobject_cast<QComboBox*>(platform::findControl(this, int(Id::kField)));
    m_operators = qobject_cast<QComboBox*>(platform::findControl(this, int(Id::kOperator)));
    m_value = qobject_cast<QLineEdit*>(platform::findControl(this, int(Id::kValue)));
    m_conditions = qobject_cast<QListWidget*>(platform::findControl(this, int(Id::kConditions)));
    m_saved = qobject_cast<QListWidget*>(platform::findControl(this, int(Id::kSavedFilters)));
    // The code below uses these pointers unchecked, so one missing control ends the dialog as
    // cancelled.
    if (!m_fields || !m_operators || !m_value || !m_conditions || !m_saved) {
        (void)ReportDatabaseError(ErrorCode::kBoxOk | ErrorCode::kInternal |
                                  Text::kCannotInitDialog);
        EndDialog(int(kIdCancel));
        return false;
    }
    const auto fields = RecordFilterFields();
    // An entry's position equals its index in RecordFilterFields(), and m_field stores that index,
    // so the combo box must not be sorted or have entries left out.
    for (std::size_t i = 0; i < kOfferedFilterFields; ++i)
        m_fields->addItem(Qt8(DatabaseText(fields[i].textId)), int(fields[i].textId));
    m_fields->setCurrentIndex(int(m_editor.m_field));
    for (const char* op : kFilterOperators)
        m_operators->addItem(Qt8(op));
    m_operators->setCurrentIndex(int(m_editor.m_operator));
    SetCheck(m_editor.m_or ? Id::kOr : Id::kAnd, 1);
    SetCheck(Id::kNot, m_editor.m_not ? 1 : 0);
    m_value->setText(Qt8(m_editor.m_value.c_str()));
    // The view does not take ownership of a delegate; the list as its parent deletes it.
    m_conditions->setItemDelegate(new ConditionDelegate(m_editor, m_conditions));

    // Connected only after the filling above. The first addItem() moves the current index from -1
    // to 0, and a handler already in place would overwrite m_field before setCurrentIndex() could
    // use it.
    connect(m_fields, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Qt reports -1 when nothing is chosen; cast unchanged to std::size_t it would be a huge
        // index.
        m_editor.m_field = static_cast<std::size_t>(std::max(i, 0));
        UpdateButtons();
    });
    connect(m_operators, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_editor.m_operator = static_cast<std::size_t>(std::max(i, 0)); });
    connect(m_value, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_editor.m_value = text.toStdString();
        UpdateButtons();
    });
    connect(m_conditions, &QListWidget::currentRowChanged, this, [this](int row) {
        m_editor.m_selectedCondition = row;
        UpdateButtons();
    });
    // Reacts to clicks and not to a change of row, so clicking the filter that is already current
    // loads it again and discards later changes to the conditions.
    connect(m_saved, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_editor.SelectSaved(m_saved->row(item)))
            RefillConditionList();
        UpdateButtons();
    });
    RefillConditionList();
    // The editor has to read its saved filters first, as RefillSavedList() only copies what it
    // holds.
    m_editor.FillFilterList();
    RefillSavedList();
    UpdateButtons();
    return true;
}

// Does nothing until OnInitDialog() has looked up the controls.
void CDatabaseFilterDialog::UpdateButtons() {
    if (!m_fields)
        return;
    SetItemText(Id::kValueLabel, m_editor.ValueLabel());
    const FilterButtonStates states = m_editor.ButtonStates();
    EnableItem(Id::kAdd, states.add);
    EnableItem(Id::kModify, states.modify);
    EnableItem(Id::kDelete, states.remove);
    EnableItem(Id::kAddToList, states.addToList);
    EnableItem(Id::kRemoveFromList, states.removeFromList);
}

void CDatabaseFilterDialog::RefillConditionList() {
    // clear() moves the current row to -1. Without the blocker, the handler would store that in
    // m_selectedCondition, and the selection would be lost before setCurrentRow() below reads it.
    const QSignalBlocker quiet(m_conditions);
    m_conditions->clear();
    // One blank item for each condition gives the delegate a row to paint.
    for (std::int32_t c = 0; c < m_editor.ConditionCount(); ++c)
        m_conditions->addItem(QStringLiteral(" "));
    m_conditions->setCurrentRow(m_editor.m_selectedCondition);
    m_conditions->viewport()->update();
}

void CDatabaseFilterDialog::RefillSavedList() {
    const QSignalBlocker quiet(m_saved);
    m_saved->clear();
    for (const SavedFilter& saved : m_editor.SavedFilters())
        m_saved->addItem(Qt8(saved.name.c_str()));
    m_saved->setCurrentRow(m_editor.m_selectedSaved);
}

// Cancel gives no value, which differs from OK with an empty name: that one is still passed to
// AddToList(). Being virtual, it lets a derived class supply a name without opening a window.
std::optional<std::string> CDatabaseFilterDialog::AskFilterName() {
    CFilterNameDialog names(this);
    if (names.DoModal() != int(kIdOk))
        return std::nullopt;
    return names.m_name;
}

// The list is refilled after a cancelled or failed save too, so it always shows what the editor
// holds.
void CDatabaseFilterDialog::OnAddToList() {
    if (const std::optional<std::string> name = AskFilterName())
        (void)m_editor.AddToList(name->c_str());
    RefillSavedList();
    UpdateButtons();
    // Brings this dialog back to the front once the name dialog has closed.
    raise();
    activateWindow();
}

bool CDatabaseFilterDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (notification != BN_CLICKED)
        return CExtendedDialog::OnCommand(id, notification, control);
    switch (id) {
    case Id::kAnd:
    case Id::kOr:
        // Both radio buttons end up here; as they exclude each other, reading "Or" is enough.
        m_editor.m_or = GetCheck(Id::kOr) != 0;
        UpdateButtons();
        return true;
    case Id::kNot:
        m_editor.m_not = GetCheck(Id::kNot) != 0;
        return true;
    case Id::kAdd:
        // A refused change leaves the table as the list shows it, so only success needs a refill.
        if (m_editor.Add())
            RefillConditionList();
        UpdateButtons();
        return true;
    case Id::kModify:
        if (m_editor.Modify())
            RefillConditionList();
        UpdateButtons();
        return true;
    case Id::kDelete:
        if (m_editor.Delete())
            RefillConditionList();
        UpdateButtons();
        return true;
    case Id::kAddToList:
        OnAddToList();
        return true;
    case Id::kRemoveFromList:
        (void)m_editor.RemoveFromList();
        RefillSavedList();
        UpdateButtons();
        return true;
    case kIdOk:
        // AcceptOk() may itself add the typed value as the first condition. If the value does not
        // read, for example "many" for a number of planes, returning true without calling the base
        // class keeps the dialog open for a correction.
        if (!m_editor.AcceptOk()) {
            // The label names the kind of value the field takes.
            std::string kind = m_editor.ValueLabel();
            // The "&" marks the shortcut key in the label and would show up in the message.
            std::erase(kind, '&');
            (void)ReportDatabaseError(ErrorCode::kBoxOk | ErrorCode::kUserInput |
                                          Text::kValueDoesNotRead,
                                      m_editor.m_value.c_str(), kind.c_str());
            return true;
        }
        // Leaves the switch so that the base class handles the accepted OK.
        break;
    default:
        break;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
