/*
 * Shows a table on screen: paints title, grid and read-only cells, and lays edit boxes and
 * drop-down lists over cells that need them. The widget hands keys, clicks, edits and focus
 * changes to view_ and asks it for geometry, colours and field states. FieldsChanged only marks
 * the fields stale; SyncFields later brings the child widgets in line, from paintEvent or from a
 * call that needs a field, and syncing_ keeps it from running inside itself. fields_ is stored row
 * by row, and each child carries its index as a dynamic property, which tells eventFilter its
 * cell.
 */
#include "table-control/ui/table_widget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include <optional>

namespace tabulon {

namespace {

// Holds row * columns + column on each field widget; eventFilter treats an object without it as no
// field.
constexpr char kFieldIndexProperty[] = "tabulonField";
// What an edit field holds at most, as the table's text buffer.
constexpr int kEditTextLimit = CTableData::kMaxTextLength;
constexpr int kEditLeftMargin = 4;

// Red sits in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
QColor ToQColor(TableColor color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

// A rectangle with a negative width or height gets size 0 in that direction.
QRect ToQRect(const TableRect& rect) {
    return QRect(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
}

// Backtab becomes Tab here, which loses the direction, so eventFilter looks at the Qt key again
// for it. A key not listed gives nullopt and is left to the field.
std::optional<TableKey> ToTableKey(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TableKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TableKey::Enter;
    case Qt::Key_Shift:
        return TableKey::Shift;
    case Qt::Key_Escape:
        return TableKey::Escape;
    case Qt::Key_PageUp:
        return TableKey::PageUp;
    case Qt::Key_PageDown:
        return TableKey::PageDown;
    case Qt::Key_End:
        return TableKey::End;
    case Qt::Key_Home:
        return TableKey::Home;
    case Qt::Key_Left:
        return TableKey::Left;
    case Qt::Key_Up:
        return TableKey::Up;
    case Qt::Key_Right:
        return TableKey::Right;
    case Qt::Key_Down:
        return TableKey::Down;
    default:
        return std::nullopt;
    }
}

// Keys a closed drop-down list never sees: the table moves with them.
bool IsListMoveKey(TableKey key) {
    switch (key) {
    case TableKey::PageUp:
    case TableKey::PageDown:
    case TableKey::End:
    case TableKey::Home:
    case TableKey::Left:
    case TableKey::Up:
    case TableKey::Right:
    case TableKey::Down:
        return true;
    case TableKey::Tab:
    case TableKey::Enter:
    case TableKey::Shift:
    case TableKey::Escape:
        return false;
    }
    return false;
}

QString ToQString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

void CTableEventRelay::ReturnPressed(int line) {
    emit widget_.ReturnPressed(line);
}

void CTableEventRelay::EditKillFocus(int line, int column) {
    emit widget_.EditKillFocus(line, column);
}

void CTableEventRelay::ComboSelChanged(int line, int column, int newIndex) {
    emit widget_.ComboSelChanged(line, column, newIndex);
}

CTableWidget::CTableWidget(QWidget* parent)
    : QWidget(parent), relay_(*this), view_(*this, relay_), font_(font()) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not clear the background before painting, so paintEvent has to cover the whole
    // widget, as its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setPageStep(1);
    scrollBar_->hide();
    // actionTriggered tells line, page and thumb moves apart and is not sent by setValue, so
    // SyncFields can place the bar without scrolling the view.
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &CTableWidget::OnScrollAction);
}

CTableWidget::~CTableWidget() {
    // The fields go first, so that their focus changes reach no half-destroyed table.
    syncing_ = true;
    // The base class would delete the children only after the members of this class are gone.
    for (FieldSlot& slot : fields_) {
        delete slot.widget;
        slot.widget = nullptr;
    }
}

void CTableWidget::SetTextFont(const QFont& font) {
    font_ = font;
    update();
}

QSize CTableWidget::sizeHint() const {
    return {320, 160};
}

// Null outside the table and for a static field, which has no widget. Use the pointer at once: a
// later sync may replace or delete the widget.
QWidget* CTableWidget::FieldWidget(int row, int column) {
    SyncFields();
    if (row < 0 || row >= view_.Rows() || column < 0 || column >= view_.Columns()) {
        return nullptr;
    }
    // Row by row: with 3 columns, row 2 and column 1 are slot 2 * 3 + 1 = 7.
    return fields_[static_cast<std::size_t>(row * view_.Columns() + column)].widget;
}

// --- The screen -------------------------------------------------------------------------------

bool CTableWidget::HasWindow() const {
    return isVisible();
}

TableRect CTableWidget::ClientArea() const {
    return {0, 0, width(), height()};
}

int CTableWidget::TextHeight() const {
    return QFontMetrics(font_).height();
}

void CTableWidget::Beep() {
    ++beeps_;
    QApplication::beep();
}

void CTableWidget::Invalidate(const TableRect* area) {
    if (area == nullptr) {
        update();
    } else {
        update(ToQRect(*area));
    }
}

// Several calls before the next sync lead to a single pass over the fields.
void CTableWidget::FieldsChanged() {
    fieldsDirty_ = true;
    update();
}

// Syncs first, since the target may owe its existence or visibility to a change not yet carried
// out. If the field is absent or hidden, the focus stays where it is.
void CTableWidget::FocusField(int row, int column, CaretPlacement caret, const FieldCaret& saved) {
    SyncFields();
    QWidget* widget = FieldWidget(row, column);
    if (widget == nullptr || !widget->isVisible()) {
        return;
    }
    // The focus moves before the caret is set. QLineEdit selects all its text when focused by Tab,
    // but not with OtherFocusReason, so the switch below decides alone.
    widget->setFocus(Qt::OtherFocusReason);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (edit == nullptr) {
        return;
    }
    switch (caret) {
    case CaretPlacement::SelectAll:
        edit->selectAll();
        break;
    case CaretPlacement::Start:
        edit->setCursorPosition(0);
        break;
    case CaretPlacement::End:
        edit->end(false);
        break;
    case CaretPlacement::Keep:
        // A saved start of 2 and end of 5 select 3 characters; equal values mean a cursor without
        // selection.
        if (saved.end > saved.start) {
            edit->setSelection(saved.start, saved.end - saved.start);
        } else {
            edit->setCursorPosition(saved.start);
        }
        break;
    }
}

void CTableWidget::FocusTable() {
    // Set before setFocus, which can run focusInEvent at once; that handler passes the flag to the
    // view and clears it.
    focusFromOwnField_ = true;
    setFocus(Qt::OtherFocusReason);
}

FieldCaret CTableWidget::CaretOf(int row, int column) const {
    // The widget that is asked must match the view's present state, so the sync has to run even
    // from this const method.
    const_cast<CTableWidget*>(this)->SyncFields();
    if (row < 0 || row >= view_.Rows() || column < 0 || column >= view_.Columns()) {
        return {};
    }
    const auto* edit = qobject_cast<const QLineEdit*>(
        fields_[static_cast<std::size_t>(row * view_.Columns() + column)].widget);
    if (edit == nullptr) {
        return {};
    }
    // The end is exclusive: "ell" selected in "Hello" gives start 1, end 4, length 5. A list or
    // static field has returned an empty caret above.
    FieldCaret caret;
    caret.length = static_cast<int>(edit->text().size());
    if (edit->hasSelectedText()) {
        caret.start = edit->selectionStart();
        caret.end = edit->selectionEnd();
    } else {
        caret.start = caret.end = edit->cursorPosition();
    }
    return caret;
}

// --- Fields -----------------------------------------------------------------------------------

int CTableWidget::FieldIndexOf(const QObject* object) const {
    const QVariant index = object->property(kFieldIndexProperty);
    return index.isValid() ? index.toInt() : -1;
}

QWidget* CTableWidget::MakeFieldWidget(FieldKind kind, bool digitsOnly, int index) {
    QWidget* widget = nullptr;
    // The handlers below capture row and column for the widget's whole life: index 7 with 3
    // columns stays row 2, column 1. That is why SyncFields discards all widgets when the column
    // count changes.
    const int columns = view_.Columns();
    const int row = index / columns;
    const int column = index % columns;
    if (kind == FieldKind::Edit) {
        auto* edit = new QLineEdit(this);
        edit->setFrame(false);
        edit->setMaxLength(kEditTextLimit);
        edit->setTextMargins(kEditLeftMargin, 0, 0, 0);
        if (digitsOnly) {
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        // textEdited reports the user's edits only. setText in SyncField does not set it off, so
        // text from the view is not sent back to it as an edit.
        connect(edit, &QLineEdit::textEdited, this, [this, row, column](const QString& text) {
            view_.OnFieldEdited(row, column, text.toStdString());
        });
        widget = edit;
    } else {
        auto* list = new QComboBox(this);
        list->setEditable(false);
        // activated fires when the user chooses an entry, even the one already chosen, and not on
        // setCurrentIndex.
        connect(list, &QComboBox::activated, this,
                [this, row, column](int entry) { view_.OnListChosen(row, column, entry); });
        widget = list;
    }
    widget->setProperty(kFieldIndexProperty, index);
    widget->setFont(font_);
    widget->installEventFilter(this);
    return widget;
}

void CTableWidget::DropFieldWidget(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    // It may be the widget whose signal runs now (a list choice whose listener changed the
    // table): it stops taking part at once and goes when the event loop is back.
    widget->setProperty(kFieldIndexProperty, QVariant());
    // The filter comes off before hide(), because hiding a focused widget moves the focus away,
    // and the loss would otherwise pass through eventFilter.
    widget->removeEventFilter(this);
    widget->disconnect(this);
    widget->hide();
    widget->deleteLater();
}

// Brings one slot in line with the view. Each property is compared first and written only if it
// differs, so syncing an unchanged field does not disturb its caret or selection.
void CTableWidget::SyncField(int row, int column, const TableGeometry& geometry) {
    const int index = row * view_.Columns() + column;
    FieldSlot& slot = fields_[static_cast<std::size_t>(index)];
    const FieldState state = view_.FieldAt(row, column, geometry);
    if (state.kind == FieldKind::Static) {
        DropFieldWidget(slot.widget);
        slot = {};
        return;
    }
    // The digits rule is part of the test because the validator is attached only when the widget
    // is made.
    if (slot.widget == nullptr || slot.kind != state.kind || slot.digitsOnly != state.digitsOnly) {
        DropFieldWidget(slot.widget);
        slot.kind = state.kind;
        slot.digitsOnly = state.digitsOnly;
        slot.widget = MakeFieldWidget(state.kind, state.digitsOnly, index);
    }
    QWidget* widget = slot.widget;
    const QRect rect = ToQRect(state.rect);
    if (widget->geometry() != rect) {
        widget->setGeometry(rect);
    }
    const TableField* data = state.data;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString text = data != nullptr ? ToQString(data->text) : QString();
        // setText moves the cursor to the end, so text that already matches must not be set again
        // while the user types in the middle of it.
        if (edit->text() != text) {
            edit->setText(text);
        }
        const bool readOnly = data != nullptr && data->readOnly;
        if (edit->isReadOnly() != readOnly) {
            edit->setReadOnly(readOnly);
        }
        // A writable edit field shows the table's colours; a read-only one the platform's.
        QPalette palette = edit->palette();
        const QPalette standard = this->palette();
        // The disabled look stays the platform's, so that a disabled field reads as one.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Base,
                             readOnly ? standard.color(group, QPalette::Base)
                                      : ToQColor(view_.BackColor()));
            palette.setColor(group, QPalette::Text,
                             readOnly ? standard.color(group, QPalette::Text)
                                      : ToQColor(view_.TextColor()));
        }
        if (palette != edit->palette()) {
            edit->setPalette(palette);
        }
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        QStringList entries;
        if (data != nullptr) {
            for (const std::string& entry : data->entries) {
                entries.push_back(QString::fromStdString(entry));
            }
        }
        bool same = list->count() == entries.size();
        for (int i = 0; same && i < list->count(); ++i) {
            same = list->itemText(i) == entries[i];
        }
        if (!same) {
            // Refilling moves the current index: clear sets it to -1 and addItems makes entry 0
            // current. The blocker keeps that silent, and the right selection can only be set
            // afterwards.
            const QSignalBlocker blocker(list);
            list->clear();
            list->addItems(entries);
        }
        // An index outside the entries, such as 3 in a list of 3, becomes -1, which shows no
        // entry.
        const int selection =
            data != nullptr && data->selection >= 0 && data->selection < list->count()
                ? data->selection
                : -1;
        if (list->currentIndex() != selection) {
            const QSignalBlocker blocker(list);
            list->setCurrentIndex(selection);
        }
    }
    const bool enabled = state.shown && state.enabled;
    if (widget->isEnabled() != enabled) {
        widget->setEnabled(enabled);
    }
    // isVisibleTo gives the field's own state even while the table is hidden; isVisible would then
    // be false for every field.
    if (widget->isVisibleTo(this) != state.shown) {
        widget->setVisible(state.shown);
    }
}

void CTableWidget::SyncFields() {
    // Creating, hiding or deleting a field can move the focus and lead back here; the inner call
    // returns at once.
    if (syncing_) {
        return;
    }
    const int rows = view_.Rows();
    const int columns = view_.Columns();
    syncing_ = true;
    // The number of fields alone would not do: 2 x 6 and 3 x 4 both have 12, but the same index
    // means a different cell in each.
    if (columns != slotColumns_ || static_cast<int>(fields_.size()) != rows * columns) {
        for (FieldSlot& slot : fields_) {
            delete slot.widget;
        }
        fields_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
                       FieldSlot{});
        slotColumns_ = columns;
        fieldsDirty_ = true;
    }
    if (fieldsDirty_) {
        // Cleared before the work, so that a FieldsChanged during the loop asks for another pass
        // instead of being lost.
        fieldsDirty_ = false;
        const TableGeometry geometry = view_.Geometry();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                SyncField(row, column, geometry);
            }
        }
        const ScrollBarState bar = view_.ScrollBar();
        if (bar.shown) {
            const QSignalBlocker blocker(scrollBar_);
            // The range goes first, since setValue clamps to the range in force.
            scrollBar_->setRange(bar.minimum, bar.maximum);
            scrollBar_->setValue(bar.position);
            scrollBar_->setGeometry(ToQRect(bar.rect));
        }
        scrollBar_->setVisible(bar.shown);
    }
    syncing_ = false;
}

void CTableWidget::OnScrollAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        view_.ScrollLineUp(true);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        view_.ScrollLineDown(true);
        break;
    case QAbstractSlider::SliderPageStepSub:
        view_.ScrollPageUp(true);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        view_.ScrollPageDown(true);
        break;
    case QAbstractSlider::SliderToMinimum:
        view_.ScrollToTop(true);
        break;
    case QAbstractSlider::SliderToMaximum:
        view_.ScrollToBottom(true);
        break;
    case QAbstractSlider::SliderMove:
        // When this signal comes, sliderPosition() already has the new place while value() still
        // has the old one.
        view_.ScrollToThumb(scrollBar_->sliderPosition(), true);
        return; // the bar follows the thumb itself
    default:
        return;
    }
    scrollBar_->setSliderPosition(view_.FirstVisibleLine() + 1);
}

// --- Events -----------------------------------------------------------------------------------

bool CTableWidget::eventFilter(QObject* watched, QEvent* event) {
    const int index = FieldIndexOf(watched);
    // An object without a field index goes to the base class, and so does everything while there
    // are no columns, because the index is divided by their number below.
    if (index < 0 || view_.Columns() == 0) {
        return QWidget::eventFilter(watched, event);
    }
    const int row = index / view_.Columns();
    const int column = index % view_.Columns();
    auto* list = qobject_cast<QComboBox*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (list != nullptr && list->view()->isVisible()) {
            return false; // an open list keeps its keys
        }
        const std::optional<TableKey> tableKey = ToTableKey(key->key());
        if (!tableKey) {
            return false;
        }
        // Shift+Tab may arrive as Backtab or as Tab with the modifier, so both count. The
        // navigator is told of Shift only with Tab: Shift+Left reaches it as plain Left.
        const bool shift =
            key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
        const bool used = view_.Navigator().OnFieldKey(row, column, *tableKey,
                                                       shift && *tableKey == TableKey::Tab);
        // True keeps the key from the field. A closed list loses the move keys even when the
        // navigator had no use for them, as it would change its choice with them.
        return used || (list != nullptr && IsListMoveKey(*tableKey));
    }
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
            view_.Navigator().OnShiftReleased();
        }
        return false;
    case QEvent::ShortcutOverride: {
        // Escape and Enter belong to the table, not to the dialog's default and cancel buttons.
        auto* key = static_cast<QKeyEvent*>(event);
        // An accepted override makes Qt deliver the key as an ordinary KeyPress, which the case
        // above then handles.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        view_.OnFieldClicked(row, column);
        return false;
    case QEvent::FocusOut:
        // A focus change caused by the sync itself is not reported to the view as the user leaving
        // the field.
        if (!syncing_) {
            // Qt has already switched focusWidget() when FocusOut arrives, so this tells whether
            // the focus goes to the table itself; any other target clears the flag.
            focusFromOwnField_ = QApplication::focusWidget() == this;
            view_.OnFieldFocusLost(row, column);
        }
        return false;
    default:
        return false;
    }
}

void CTableWidget::focusInEvent(QFocusEvent* event) {
    // Taken and cleared at once, so that a later focus from outside is not read as coming from a
    // field.
    const bool fromOwnField = focusFromOwnField_;
    focusFromOwnField_ = false;
    QWidget::focusInEvent(event);
    view_.OnTableFocusIn(fromOwnField);
}

void CTableWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<TableKey> key = ToTableKey(event->key());
    // A key the view does not use goes to QWidget, which ignores it so that the parent can have
    // it.
    if (key && view_.OnTableKey(*key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CTableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The focus moves before the click is reported, so the loss of focus of a field comes to
        // the view ahead of the click.
        setFocus(Qt::MouseFocusReason);
        view_.OnTableClick(event->position().toPoint().x(), event->position().toPoint().y());
    }
    QWidget::mousePressEvent(event);
}

void CTableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        view_.OnTableDoubleClick(event->position().toPoint().x(), event->position().toPoint().y());
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CTableWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The fields are laid out within the client area, so a new size makes their places stale.
    FieldsChanged();
}

void CTableWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FieldsChanged();
}

// --- Painting ---------------------------------------------------------------------------------

void CTableWidget::paintEvent(QPaintEvent* /*event*/) {
    // Runs before anything is drawn, so that the field widgets and the painted grid show the same
    // state.
    SyncFields();
    QPainter painter(this);
    // The container's background around the table.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (view_.Rows() == 0 || view_.Columns() == 0) {
        return;
    }
    const TableGeometry g = view_.Geometry();
    const QColor line = ToQColor(view_.LineColor());
    const QColor back = ToQColor(view_.BackColor());
    painter.setFont(font_);

    // The body: background, frame and grid of the rows it shows.
    painter.fillRect(ToQRect(g.bodyFill), back);
    painter.setPen(line);
    // With a one-pixel pen drawRect covers one pixel more than the size it is given: for a body
    // 100 wide, 99 paints pixels 0 to 99.
    painter.drawRect(
        QRect(g.bodyFill.left, g.bodyFill.top, g.bodyFill.Width() - 1, g.bodyFill.Height() - 1));
    for (const TableLine& gridLine : g.gridLines) {
        // drawLine paints its end point too, so the end is pulled in by one along the line's
        // direction: a horizontal line from 0 to 100 is drawn from 0 to 99.
        painter.drawLine(gridLine.x1, gridLine.y1,
                         gridLine.x2 - (gridLine.y1 == gridLine.y2 ? 1 : 0),
                         gridLine.y2 - (gridLine.x1 == gridLine.x2 ? 1 : 0));
    }

    // The title row.
    const QColor face = palette().color(QPalette::Button);
    const QColor dark(20, 20, 20);
    for (int j = 0; j < view_.Columns(); ++j) {
        const QColor textColor = ToQColor(view_.ColumnTitleTextColor(j));
        const QString title = QString::fromStdString(view_.TitleText(j));
        if (view_.TitleAsButtons()) {
            const QRect button = ToQRect(g.titleButtons[static_cast<std::size_t>(j)]);
            painter.fillRect(button, face);
            // White on top and left, dark on bottom and right, makes the button look raised. The
            // dark lines come second and take the corners they share with the white ones.
            painter.setPen(Qt::white);
            painter.drawLine(button.topLeft(), button.topRight());
            painter.drawLine(button.topLeft(), button.bottomLeft());
            painter.setPen(dark);
            painter.drawLine(button.bottomLeft(), button.bottomRight());
            painter.drawLine(button.topRight(), button.bottomRight());
            painter.setPen(textColor);
            painter.drawText(button.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextSingleLine,
                             title);
        }
    }
    if (!view_.TitleAsButtons()) {
        painter.fillRect(ToQRect(g.title), ToQColor(view_.TitleColor()));
        painter.setPen(line);
        painter.drawRect(
            QRect(g.title.left, g.title.top, g.title.Width() - 1, g.title.Height() - 1));
        for (int j = 0; j < view_.Columns(); ++j) {
            const int x = g.title.left + g.columnX[static_cast<std::size_t>(j)];
            const int w = g.columnWidth[static_cast<std::size_t>(j)];
            // Column 0 needs no divider, as the frame already draws its left edge.
            if (j > 0) {
                painter.setPen(line);
                painter.drawLine(x, g.title.top, x, g.title.bottom - 1);
            }
            painter.setPen(ToQColor(view_.ColumnTitleTextColor(j)));
            // A column at 50 that is 40 wide gets its text from 52 to 88, clear of the dividers at
            // 50 and 90.
            painter.drawText(QRect(x + 2, g.title.top + 1, w - 3, g.title.Height() - 2),
                             Qt::AlignCenter | Qt::TextSingleLine,
                             QString::fromStdString(view_.TitleText(j)));
        }
    }

    // The painted fields of a read-only table, and the bar.
    if (view_.Editable()) {
        // For an editable table nothing more is painted here; its field widgets draw themselves.
        return;
    }
    const QColor text = ToQColor(view_.TextColor());
    const QColor bar = ToQColor(view_.BarColor());
    // Rows beyond the used ones keep the plain body background filled above.
    for (int row = 0; row < view_.UsedRowsShown(); ++row) {
        for (int column = 0; column < view_.Columns(); ++column) {
            const FieldState field = view_.FieldAt(row, column, g);
            if (!field.shown) {
                continue;
            }
            const QRect cell = ToQRect(field.rect);
            painter.fillRect(cell, field.highlighted ? bar : back);
            painter.setPen(field.highlighted ? QColor(Qt::white) : text);
            const QString cellText =
                field.data != nullptr ? ToQString(field.data->text) : QString();
            painter.drawText(cell.adjusted(1, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cellText);
        }
    }
}

} // namespace tabulon
