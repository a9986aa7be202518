// The forms' own controls: label, text box, combo box, list box, check box and menu items, with
// the members forms use. A value set from code fires the change event as a person's change
// would, once per real change (see form.h). Place them with placeTwips (twips.h).
#pragma once

#include <platform/ui/control_array.h>
#include <platform/ui/ole_color.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace platform {

// Static text. Alignment 0 left, 1 right, 2 centred.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr, const QString& caption = {});
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int alignment() const;
    void setAlignment(int alignment);
    OleColor backColor() const { return platform::backColor(*this); }
    void setBackColor(OleColor color) { platform::setBackColor(*this, color); }
    OleColor foreColor() const { return platform::foreColor(*this); }
    void setForeColor(OleColor color) { platform::setForeColor(*this, color); }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// One line of text. Change is QLineEdit's textChanged (also for text set from code).
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    // KeyPress: the character code of the key (printable characters, Backspace 8, Enter 13 and
    // Escape 27); set to 0 to refuse the key or to another character to type that one instead.
    using KeyPressHandler = std::function<void(int& keyAscii)>;

    explicit TextBox(QWidget* parent = nullptr);
    void setKeyPressHandler(KeyPressHandler handler) { m_keyPress = std::move(handler); }

signals:
    // LostFocus: the focus went to another control or window.
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    KeyPressHandler m_keyPress;
};

// A drop-down list (the default) or a drop-down combo with an edit field. ListIndex is -1 while
// no item is selected; adding items selects none.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum class Style { DropDownCombo, DropDownList };
    // KeyPress of a list: the character code of a printable key; set to 0 to refuse the key (a
    // list then does not search its items for it).
    using KeyPressHandler = std::function<void(int& keyAscii)>;
    explicit ComboBox(QWidget* parent = nullptr, Style style = Style::DropDownList);
    void setKeyPressHandler(KeyPressHandler handler) { m_keyPress = std::move(handler); }

    // At `index` (0 based), at the end when -1 or past the end.
    void addListItem(const QString& item, int index = -1);
    void removeListItem(int index);
    void clearList();
    int listCount() const { return count(); }
    QString list(int index) const { return itemText(index); }
    int listIndex() const { return currentIndex(); }
    // -1 clears the selection; an index out of the list is refused (false).
    bool setListIndex(int index);
    // The edit field of a combo, the selected item of a list.
    QString text() const;
    // A combo takes any text; a list selects the first item equal to it (false when none is).
    bool setText(const QString& text);

signals:
    // Click: the selected item changed, by a person or by code.
    void listIndexChanged(int index);
    // Change: the edit field of a combo changed.
    void textChanged(const QString& text);
    // KeyPress of a combo's edit field, after the key: the text as a person typed it (never for
    // text set by code or by choosing an item).
    void typed(const QString& text);
    // Typing in a combo's edit field ended: Enter, or the field lost the focus; once per typing.
    void editDone();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectQuietly(int index);
    bool m_quiet = false;
    bool m_typing = false;
    KeyPressHandler m_keyPress;
};

// A list of items with one selected (ListIndex -1: none).
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    void addListItem(const QString& item, int index = -1);
    void removeListItem(int index);
    void clearList();
    int listCount() const { return count(); }
    QString list(int index) const;
    int listIndex() const { return currentRow(); }
    bool setListIndex(int index);
    // The selected item's text; empty when none is selected.
    QString text() const;

signals:
    // Click: the selected item changed, by a person or by code.
    void listIndexChanged(int index);
};

// Value 0 unchecked, 1 checked, 2 grayed.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr, const QString& caption = {});
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int value() const;
    // Values outside 0 to 2 are refused (false).
    bool setValue(int value);

signals:
    // Click: the value changed, by a person or by code.
    void valueChanged(int value);
};

// A menu item; the caption "-" makes it a separator. Click is QAction's triggered().
class MenuItem : public QAction {
    Q_OBJECT
public:
    explicit MenuItem(QObject* parent = nullptr, const QString& caption = {});
    QString caption() const { return isSeparator() ? QStringLiteral("-") : text(); }
    void setCaption(const QString& caption);
};

// A menu array: MnuOld(0) ... MnuOld(4).
using MenuArray = ControlArray<MenuItem>;

} // namespace platform
