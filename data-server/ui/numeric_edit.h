// The numeric edit field behaviour, attached to a line edit: only number characters get in,
// the step keys go to the host as step codes, Enter takes the typed value (or, in a dialog with
// an unchanged field, presses the default button), Escape cancels, and leaving the field
// validates it.
#pragma once

#include <QObject>
#include <QPointer>

#include <QLineEdit>

namespace ostra {

class CNumericEdit : public QObject {
    Q_OBJECT
public:
    // Attaches to `edit` (owned by it, so it goes with the field).
    explicit CNumericEdit(QLineEdit& edit);
    ~CNumericEdit() override;

    // The behaviour attached to `edit`, or null.
    static CNumericEdit* of(const QLineEdit* edit);
    // Detaches and deletes the behaviour of `edit`, if any.
    static void detach(QLineEdit* edit);

    QLineEdit* edit() const { return m_edit; }

    // True for the characters a number may hold: digits, ".", ",", "e", "f", "g" (either case),
    // "+" and "-".
    static bool isNumberCharacter(char32_t c);
    // What was typed since the last call when a character of it was kept out (a beep each), so
    // that leaving the field can say what was typed; empty when nothing was kept out.
    QString takeRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onKeyPress(class QKeyEvent* event);
    bool onKeyRelease(class QKeyEvent* event);
    QPointer<QLineEdit> m_edit;
    QString m_typed;           // the keys typed since the last takeRefused
    bool m_refusedAny = false; // one of them was kept out
    // The same object as a plain QObject: the field may be half destroyed when this goes with it.
    QPointer<QObject> m_target;
};

} // namespace ostra
