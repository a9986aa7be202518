// CKyrModalDialog: the base of the server's modal dialogs (password, channel-colour palette,
// configurations, ratio). It is a top-level window of its own beside its owner, so that the
// window lock it takes when it is made (every other window of the process disabled) leaves it
// usable; the lock goes when the run ends (or with the dialog), on every way out.
//
// A run: OnInitDialog (false: nothing is shown and the run answers IDCANCEL; EndDialog there
// ends the run before it is shown), the modal run, then OnDestroy, always once, also when
// OnInitDialog throws (the exception then reaches the caller after the windows are back).
//
// The dialog carries the server's icon and is painted with the server's background pattern.
// Without a person at the screen the run answers its preset and is logged (platform::runModal).
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace kyr7vba {

class CWindowLock;

class CKyrModalDialog : public QDialog {
public:
    explicit CKyrModalDialog(QWidget* owner);
    ~CKyrModalDialog() override;

    // IDOK, IDCANCEL or what EndDialog gave.
    int DoModal();
    // Ends the run with `result`; called before the run starts, the run answers it unshown.
    void EndDialog(int result);
    QWidget* Owner() const { return m_owner; }

protected:
    // The base sets the window icon; true.
    virtual bool OnInitDialog();
    // After the run (or a failed start), while the window still stands where it was.
    virtual void OnDestroy() {}
    // Runs a handler; a failure becomes an error box (see guarded_handler.h).
    bool Guarded(const std::function<void()>& handler);

    void paintEvent(QPaintEvent* event) override;

private:
    void Destroy();

    QPointer<QWidget> m_owner;
    std::unique_ptr<CWindowLock> m_lock;
    std::optional<int> m_pendingEnd;
    bool m_running = false;
    bool m_destroyed = false;
};

} // namespace kyr7vba
