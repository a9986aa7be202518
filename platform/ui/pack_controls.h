// The control pack of the forms and dialogs as Qt widgets: button, radio, frame, option button
// and static text (the slider has a file of its own).
//
// Events fired by code: setting a value from code fires the control's change event exactly as
// a person's change would, once per actual change; setting the value it already has fires
// nothing. Forms that react to a change by setting a value guard against loops themselves.
// Position and size are the widget's own (see twips.h for twips); Enabled and Visible are
// QWidget's; colours go through ole_color.h.
#pragma once

#include <platform/ui/ole_color.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace platform {

// Button. Click is QPushButton's clicked(); click() from code fires it as a person's would.
class PackButton : public QPushButton {
    Q_OBJECT
public:
    explicit PackButton(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // A picture is shown at its own size beside (or without) the caption.
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

private:
    QPixmap m_picture;
};

// One radio item; radios with the same parent form a group in which one is selected. Put the
// items of a group into a ControlArray to get the selection event with the item's index.
class PackRadio : public QRadioButton {
    Q_OBJECT
public:
    explicit PackRadio(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    bool value() const { return isChecked(); }
    // True selects this item and clears the others of its group; false clears it alone.
    void setValue(bool value);
    // The display option "ShowSign": kept as set, it changes nothing in how the radio looks.
    bool showSign() const { return m_showSign; }
    void setShowSign(bool show) { m_showSign = show; }

signals:
    // The item became the selected one, by a click or by setValue(true).
    void selected();

private:
    QPixmap m_picture;
    bool m_showSign = true;
};

// Frame with a caption around other controls. Mouse events carry the button (1 left, 2 right,
// 4 middle), the modifiers (1 Shift, 2 Ctrl, 4 Alt) and the position in pixels in the frame.
class PackFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PackFrame(QWidget* parent = nullptr);
    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

signals:
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Two-state button that stays pressed (Value true) until clicked again.
class PackOptionButton : public QPushButton {
    Q_OBJECT
public:
    explicit PackOptionButton(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    // "ShowSign", as the radio's: kept, without effect.
    bool showSign() const { return m_showSign; }
    void setShowSign(bool show) { m_showSign = show; }

signals:
    // The Click of this control: fires on every change of the value, by a click or from code.
    void valueChanged(bool value);

private:
    QPixmap m_picture;
    bool m_showSign = true;
};

// Static text with its own back and fore colour.
class PackStaticText : public QLabel {
    Q_OBJECT
public:
    explicit PackStaticText(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    OleColor backColor() const { return platform::backColor(*this); }
    void setBackColor(OleColor color) { platform::setBackColor(*this, color); }
    OleColor foreColor() const { return platform::foreColor(*this); }
    void setForeColor(OleColor color) { platform::setForeColor(*this, color); }
};

} // namespace platform
