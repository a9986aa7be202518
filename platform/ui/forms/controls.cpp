// Label, text box, combo box, list box, check box and menu items of the forms.
#include <platform/ui/forms/controls.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

Label::Label(QWidget* parent, const QString& caption) : QLabel(caption, parent) {
    setAlignment(0);
}

int Label::alignment() const {
    const Qt::Alignment horizontal = QLabel::alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        return 1;
    return horizontal & Qt::AlignHCenter ? 2 : 0;
}

void Label::setAlignment(int alignment) {
    const Qt::Alignment horizontal = alignment == 1   ? Qt::AlignRight
                                     : alignment == 2 ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    QLabel::setAlignment(horizontal | Qt::AlignTop);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const int typed = text.size() == 1 ? text.at(0).unicode() : 0;
    const bool reported = typed >= 32 || typed == 8 || typed == 13 || typed == 27;
    if (!m_keyPress || !reported) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    int ascii = typed;
    m_keyPress(ascii);
    if (ascii == 0) {
        event->accept();
        return;
    }
    if (ascii == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (ascii == 8) {
        backspace();
    } else if (ascii >= 32) {
        insert(QString(QChar(static_cast<char16_t>(ascii))));
    }
    event->accept();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

ComboBox::ComboBox(QWidget* parent, Style style) : QComboBox(parent) {
    setEditable(style == Style::DropDownCombo);
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_quiet)
            emit listIndexChanged(index);
    });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_quiet)
            emit textChanged(text);
    });
    if (QLineEdit* edit = lineEdit()) {
        // The edit field holds what was typed: Enter adds no item and nothing completes it.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            m_typing = true;
            emit typed(text);
        });
        // The combo hands Enter to its edit field a second time: one end of typing is told once.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!m_typing)
                return;
            m_typing = false;
            emit editDone();
        });
    }
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (m_keyPress && text.size() == 1 && text.at(0).unicode() >= 32) {
        int ascii = text.at(0).unicode();
        m_keyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::selectQuietly(int index) {
    const QString edit = currentText();
    m_quiet = true;
    QComboBox::setCurrentIndex(index);
    if (isEditable())
        setEditText(edit);
    m_quiet = false;
}

void ComboBox::addListItem(const QString& item, int index) {
    const int before = currentIndex();
    const QString edit = currentText();
    m_quiet = true;
    insertItem(index < 0 || index > count() ? count() : index, item);
    m_quiet = false;
    // A first item would be selected on its own; adding never selects.
    if (before == -1 && currentIndex() != -1)
        selectQuietly(-1);
    if (isEditable() && currentText() != edit) {
        m_quiet = true;
        setEditText(edit);
        m_quiet = false;
    }
}

void ComboBox::removeListItem(int index) {
    if (index >= 0 && index < count())
        removeItem(index);
}

void ComboBox::clearList() {
    const QString edit = currentText();
    m_quiet = true;
    clear();
    if (isEditable())
        setEditText(edit);
    m_quiet = false;
}

bool ComboBox::setListIndex(int index) {
    if (index < -1 || index >= count())
        return false;
    QComboBox::setCurrentIndex(index);
    return true;
}

QString ComboBox::text() const {
    if (isEditable())
        return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

bool ComboBox::setText(const QString& text) {
    if (isEditable()) {
        setEditText(text);
        return true;
    }
    const int at = findText(text, Qt::MatchExactly);
    return at >= 0 && setListIndex(at);
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::listIndexChanged);
}

void ListBox::addListItem(const QString& item, int index) {
    insertItem(index < 0 || index > count() ? count() : index, item);
}

void ListBox::removeListItem(int index) {
    if (index >= 0 && index < count())
        delete takeItem(index);
}

void ListBox::clearList() {
    const QSignalBlocker quiet(this);
    clear();
}

QString ListBox::list(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

bool ListBox::setListIndex(int index) {
    if (index < -1 || index >= count())
        return false;
    setCurrentRow(index);
    return true;
}

QString ListBox::text() const {
    return list(currentRow());
}

CheckBox::CheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent) {
    setTristate(false);
    connect(this, &QCheckBox::stateChanged, this, [this] { emit valueChanged(value()); });
}

int CheckBox::value() const {
    switch (checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    }
    return 0;
}

bool CheckBox::setValue(int value) {
    if (value < 0 || value > 2)
        return false;
    setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
    // Grayed is a state code sets; a person's click only checks and unchecks.
    if (value != 2)
        setTristate(false);
    return true;
}

MenuItem::MenuItem(QObject* parent, const QString& caption) : QAction(parent) {
    setCaption(caption);
}

void MenuItem::setCaption(const QString& caption) {
    setSeparator(caption == "-");
    setText(caption == "-" ? QString() : caption);
}

} // namespace platform
