// CRecordingFrame: the one frame window a recording document is shown in. It is an MDI child of
// the data server's main frame, or, when the session is hosted in another program's window, a
// top-level window owned by that window. Its views are stacked in the client area (one shown at
// a time), its tool panels dock at the left and right sides.
//
// While it lives it ticks every 100 ms into the current view, keeps the stored centre up to
// date while the user moves it, posts an activation notice to itself when it is activated or
// deactivated, and tells its owner when it closes and when it goes.
//
// A hosted frame keeps the keys typed in it: the host's shortcuts do not take them. And while
// the host shows a modal dialog, activating the frame (clicking into it) brings that dialog to
// the front instead.
#pragma once

#include <QMainWindow>

class QStackedWidget;

namespace ostra {

// What the frame asks of the window manager that made it.
class IRecordingFrameOwner {
public:
    virtual ~IRecordingFrameOwner() = default;
    // The view the tick and the frame's commands go to; null when none.
    virtual QWidget* CurrentViewWidget() = 0;
    // The frame became the active window: its document becomes the session's active one.
    virtual void OnFrameActivated() = 0;
    // The activation notice the frame posted to itself arrived.
    virtual void OnActivationNotice() = 0;
    // The user closes the frame.
    virtual void OnFrameClosing() = 0;
    // The frame goes: the owner releases every window it made in it.
    virtual void OnFrameDestroyed() = 0;
    // True while the owner moves the frame itself (placement), which is no user move.
    virtual bool IsPlacingFrame() const = 0;
};

class CRecordingFrame final : public QMainWindow {
public:
    // A frame without a parent; the caller makes it an MDI child or a top-level window.
    explicit CRecordingFrame(IRecordingFrameOwner& owner);
    ~CRecordingFrame() override;

    // The window that moves and is activated: the MDI sub-window around the frame, or the
    // frame itself.
    QWidget* Outer();
    QStackedWidget& Views() const { return *m_views; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void PostActivationNotice();
    // Owned by the host program's window rather than shown inside the data server's own.
    bool IsHosted() const;
    // The host's modal dialog, or the host itself, takes the activation from a blocked frame.
    void HandActivationToHost();
    void WatchOuter();

    IRecordingFrameOwner& m_owner;
    QStackedWidget* m_views;
    int m_tickTimer = 0;
    QWidget* m_watchedOuter = nullptr;
};

} // namespace ostra
