// Numeric edit field keyboard handling and kill-focus validation.
#include <data-server/ui/numeric_edit.h>

#include <data-server/ui/binding_host.h>
#include <data-server/ui/numeric_binding.h>

#include <platform/ui/control_id.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <QVariant>
#include <utility>

namespace ostra {
namespace {

// The constructor sets this property, of() looks the behaviour up through it, and the destructor
// clears it, so all three must use the same key.
constexpr const char* kBehaviourProperty = "kyrNumericEdit";

// Returns 0 for keys that are not step keys. Callers test the result as a condition, so no step
// code may be 0.
int stepCode(int key, bool pressed) {
    switch (key) {
    case Qt::Key_Up:
        return pressed ? kStepSmallUp : kStepSmallUpReleased;
    case Qt::Key_Down:
        return pressed ? kStepSmallDown : kStepSmallDownReleased;
    case Qt::Key_PageUp:
        return pressed ? kStepLargeUp : kStepLargeUpReleased;
    case Qt::Key_PageDown:
        return pressed ? kStepLargeDown : kStepLargeDownReleased;
    default:
        return 0;
    }
}

QPushButton* defaultButton(QWidget* dialog) {
    const auto buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        // A disabled default button is passed over, so Enter cannot press it.
        if (button->isDefault() && button->isEnabled())
            return button;
    }
    return nullptr;
}

} // namespace

CNumericEdit::CNumericEdit(QLineEdit& edit) : QObject(&edit), m_edit(&edit), m_target(&edit) {
    edit.setProperty(kBehaviourProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    // As an event filter the behaviour sees keys before the field does: returning true swallows an
    // event, false lets the field handle it.
    edit.installEventFilter(this);
}

CNumericEdit::~CNumericEdit() {
    if (QObject* target = m_target.data()) {
        target->removeEventFilter(this);
        // After detach() the field lives on, and a property left behind would make of() return a
        // deleted object.
        target->setProperty(kBehaviourProperty, QVariant());
    }
}

CNumericEdit* CNumericEdit::of(const QLineEdit* edit) {
    if (!edit)
        return nullptr;
    // A field without the property yields a null pointer, which the cast passes through.
    return qobject_cast<CNumericEdit*>(edit->property(kBehaviourProperty).value<QObject*>());
}

void CNumericEdit::detach(QLineEdit* edit) {
    delete of(edit);
}

// Checks single characters, not their order, so "--" or "1e" still gets into the field.
bool CNumericEdit::isNumberCharacter(char32_t c) {
    if (c >= '0' && c <= '9')
        return true;
    switch (c) {
    case '.':
    case ',':
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case '+':
    case '-':
        return true;
    default:
        return false;
    }
}

bool CNumericEdit::eventFilter(QObject* watched, QEvent* event) {
    // A field being destroyed (its focus leaving from QWidget's destructor) is no line edit any
    // more: it is left alone.
    if (watched != m_target.data() || !qobject_cast<QLineEdit*>(watched))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return onKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return onKeyRelease(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        // The host is looked up again when the timer fires, because the field may have moved or
        // gone by then. With m_edit as the timer's context, the call is dropped if the field is
        // destroyed first.
        if (findBindingHost(m_edit)) {
            // Validation may show a box; let the focus change finish first.
            QPointer<QLineEdit> edit = m_edit;
            const unsigned id = unsigned(platform::controlId(m_edit));
            QTimer::singleShot(0, m_edit, [edit, id] {
                if (BindingHost* host = edit ? findBindingHost(edit) : nullptr)
                    host->routeCommand(id, EN_KILLFOCUS, edit);
            });
        }
        return false;
    default:
        return false;
    }
}

bool CNumericEdit::onKeyPress(QKeyEvent* event) {
    BindingHost* host = findBindingHost(m_edit);
    const unsigned id = unsigned(platform::controlId(m_edit));
    // Auto-repeated presses are passed on too, so holding a key keeps stepping. Without a host the
    // key stays with the field.
    if (const int code = stepCode(event->key(), true)) {
        if (!host)
            return false;
        host->onStepKeyMessage(id, code);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // the host's focus chain moves on
    case Qt::Key_Escape:
        // Cleared before the cancel command goes out, so that whatever the command runs already
        // finds the field unmodified.
        m_edit->setModified(false);
        if (host)
            host->routeCommand(kIdCancel, BN_CLICKED, nullptr);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!host)
            return true;
        // Enter sends the same command as leaving the field. Nothing here resets the modified
        // flag, so a second Enter reaches the default button only if handling the command has
        // cleared it.
        if (m_edit->isModified()) {
            host->routeCommand(id, EN_KILLFOCUS, m_edit);
        } else if (host->isDialogHost()) {
            if (QPushButton* button = defaultButton(host->hostWidget()))
                button->click();
        }
        return true;
    }
    default:
        break;
    }
    // Ctrl+C cancels like Escape instead of copying. It has to be caught before the text test
    // below, which would let it pass or refuse it as a character.
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        m_edit->setModified(false);
        if (host)
            host->routeCommand(kIdCancel, BN_CLICKED, nullptr);
        return true;
    }
    // The field's own editing shortcuts (select all, undo, redo, cut, paste) work as in any
    // field; what a paste brings is checked when the field is left.
    for (const QKeySequence::StandardKey key :
         {QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
          QKeySequence::Paste})
        if (event->matches(key))
            return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false; // cursor movement, Home, End, Delete
    // Decoding to UCS-4 makes a surrogate pair one character.
    const char32_t c = text.toUcs4().value(0);
    // What is typed is kept in order, so that a refusal can show it as typed.
    if (c == '\b')
        m_typed.chop(1);
    else if (m_typed.size() < 100)
        m_typed += text;
    if (c == '\b' || isNumberCharacter(c))
        return false;
    QApplication::beep();
    // After typing "12x" the field holds "12" while m_typed holds "12x", which is what
    // takeRefused() then hands out.
    m_refusedAny = true;
    return true;
}

QString CNumericEdit::takeRefused() {
    // Both members are reset on every call, so accepted typing is dropped here as well and a
    // refusal is reported once.
    QString typed = std::exchange(m_typed, QString());
    return std::exchange(m_refusedAny, false) ? typed : QString();
}

bool CNumericEdit::onKeyRelease(QKeyEvent* event) {
    const int code = stepCode(event->key(), false);
    // Auto-repeat produces a release before each repeated press. Skipping those gives the host a
    // single release code, when the key really goes up.
    if (!code || event->isAutoRepeat())
        return false;
    BindingHost* host = findBindingHost(m_edit);
    if (!host)
        return false;
    host->onStepKeyMessage(unsigned(platform::controlId(m_edit)), code);
    return true;
}

BindingHost* findBindingHost(QWidget* control) {
    // The search starts at the control itself and goes outwards, so with nested hosts the nearest
    // one wins.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<BindingHost*>(w))
            return host;
    }
    return nullptr;
}

} // namespace ostra
