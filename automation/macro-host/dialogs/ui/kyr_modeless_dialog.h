// CKyrModelessDialog: the base of the server's modeless top-level dialogs (the laser dialogs).
// It belongs to its owner's window (above it, disabled with it), carries the server's icon and
// background, and deletes itself when its window closes; whoever holds it keeps a QPointer.
// Keys reach it through Qt's own routing, so it reports its activation to nobody.
//
// OnDestroy runs once when the window goes: at its close, or from the derived destructor when it
// goes without one (its owner is deleted). Derived dialogs call DestroyOnce() in their
// destructors for that reason.
#pragma once

#include <QDialog>

#include <functional>

namespace kyr7vba {

class CKyrModelessDialog : public QDialog {
public:
    explicit CKyrModelessDialog(QWidget* owner);

    // Runs OnInitDialog once; false (the dialog then deletes itself) when it does not start.
    bool Create();
    // Closes the window for good, also where a person's close only hides it.
    void DestroyWindow();

protected:
    // The base sets the window icon; true.
    virtual bool OnInitDialog();
    virtual void OnDestroy() {}
    void DestroyOnce();
    // Within DestroyWindow: the close must not be refused.
    bool DestroyRequested() const { return m_destroyRequested; }
    // Runs a handler; a failure becomes an error box (see guarded_handler.h).
    bool Guarded(const std::function<void()>& handler);

    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_destroyed = false;
    bool m_destroyRequested = false;
};

} // namespace kyr7vba
