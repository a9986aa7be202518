// The value field's colours, typing, right click and focus.
#include <pinhole/program/controls/ui/cx_value_edit.h>

#include <pinhole/program/controls/ui/control_colours.h>
#include <pinhole/shared/utility.h>

#include <platform/ui/message_box.h>

#include <QApplication>
#include <QKeyEvent>

namespace irisett {

// A line edit that takes its colours from a mode and lets a filter judge typed characters. Key
// presses are split first: editing keys go straight to QLineEdit, while printable characters are
// taken, dropped or refused with a beep. The SetValue overloads set the text directly, so the
// filter has no say in them.
CXValueEdit::CXValueEdit(QWidget* parent) : QLineEdit(parent) {
    ApplyColours();
}

void CXValueEdit::ApplyColours() {
    // Starting from the parent's palette each time keeps the colours of an earlier mode from
    // lingering; a mode without colours of its own shows the parent's.
    QPalette colours = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    if (const std::optional<EditColours> mode = ValueEditColours(m_mode)) {
        colours.setColor(QPalette::Base, ToQColor(mode->background));
        colours.setColor(QPalette::Text, ToQColor(mode->text));
    }
    setPalette(colours);
}

void CXValueEdit::SetColorMode(std::int32_t mode) {
    m_mode = mode;
    ApplyColours();
    repaint();
}

void CXValueEdit::SetCharFilter(std::unique_ptr<CharFilter> filter) {
    m_filter = std::move(filter);
}

void CXValueEdit::SetValue(std::int32_t value) {
    setText(QString::fromStdString(pinhole::IntToText(value, 0)));
}

void CXValueEdit::SetValue(double value) {
    setText(QString::fromStdString(pinhole::FormatDecimals(value, 3)));
}

void CXValueEdit::SetValue(const QString& text) {
    setText(text);
}

void CXValueEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Backspace yields a control character and arrow keys yield no text, so neither counts as a
    // character; nor does a key held with Ctrl or Alt, such as Ctrl+C.
    const bool character = !typed.isEmpty() && typed.at(0).isPrint() &&
                           (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (!character) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (ValueEditTyped(typed.at(0).unicode(), isReadOnly(), isEnabled(), m_filter.get())) {
    case TypedAnswer::Take:
        QLineEdit::keyPressEvent(event);
        return;
    case TypedAnswer::Drop:
        event->accept();
        return;
    case TypedAnswer::Beep:
        ++m_beeps;
        QApplication::beep();
        event->accept();
        return;
    }
}

void CXValueEdit::contextMenuEvent(QContextMenuEvent* event) {
    (void)platform::messageBox(kRightButtonText, "", platform::MB_OK, this);
    // Accepted without calling the base class, so QLineEdit's own menu does not open.
    event->accept();
}

void CXValueEdit::focusInEvent(QFocusEvent* event) {
    repaint();
    QLineEdit::focusInEvent(event);
}

void CXValueEdit::focusOutEvent(QFocusEvent* event) {
    repaint();
    QLineEdit::focusOutEvent(event);
}

} // namespace irisett
