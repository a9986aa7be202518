// The frame windows a recording document is shown in: CRecordingMdiChildWindow, an MDI child of
// the data server's main frame, and CRecordingVbFrameWindow, a top-level window owned by the host
// program's window when the session is hosted in another program. Both share CRecordingFrame:
// the views stacked in the client area (one shown at a time), tool panels docked at the sides, a
// status line at the bottom.
//
// While a frame lives it ticks every 100 ms into its active view, keeps the stored centre up to
// date while the user moves it, posts an activation notice to itself when it is activated or
// deactivated, and tells its owner when it closes and when it goes. A command from a bar, a
// dialog or the frame itself reaches the active view first and then the window manager.
//
// A hosted frame keeps the keys typed in it: the host's shortcuts do not take them. And while
// the host shows a modal dialog, activating the frame (clicking into it) brings that dialog to
// the front instead.
#pragma once

#include <data-server/ui/binding_host.h>
#include <data-server/views/ui/view_frame.h>

#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <cstdint>

class QStackedWidget;

namespace ostra {

// What the frame asks of the window manager that made it.
class IRecordingFrameOwner {
public:
    virtual ~IRecordingFrameOwner() = default;
    // The view of the current window type; null when none.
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
    // A command that the active view did not take; true when the owner took it.
    virtual bool OnFrameCommand(std::int32_t id, std::int32_t notification) = 0;
};

class CRecordingFrame : public QMainWindow, public IViewFrame, public CommandReceiver {
public:
    ~CRecordingFrame() override;

    // The window that moves and is activated: the MDI sub-window around the frame, or the
    // frame itself.
    QWidget* Outer();
    QStackedWidget& Views() const { return *m_views; }

    // IViewFrame: the view commands and ticks go to; the owner's current view when none was set.
    void SetActiveView(QWidget* view, bool notify) override;
    QWidget* GetActiveView() const override;
    QWidget* OuterWindow() override { return Outer(); }

    // A command: the active view, then the owner. True when one of them took it.
    bool OnCommand(std::int32_t id, std::int32_t notification);
    // The same, queued, as commands of bars are.
    void PostCommand(std::int32_t id, std::int32_t notification = 0);
    int onCommand(unsigned id, int notification, QWidget* control) override;

protected:
    explicit CRecordingFrame(IRecordingFrameOwner& owner);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

    void PostActivationNotice();
    IRecordingFrameOwner& Owner() { return m_owner; }
    // The user moved (or, with `resized`, sized) the window around the frame, now at `outer`:
    // a recording frame keeps the centre of a move.
    virtual void OnUserGeometryChange(const QRect& outer, bool resized);
    // Watches the window around the frame once it has one.
    virtual void WatchOuter() {}

private:
    IRecordingFrameOwner& m_owner;
    QStackedWidget* m_views;
    int m_tickTimer = 0;
    QPointer<QWidget> m_activeView;
};

// The frame as an MDI child of the data server's main frame: it hears of its activation through
// its sub-window. The correlation frames derive from both kinds.
class CRecordingMdiChildWindow : public CRecordingFrame {
public:
    explicit CRecordingMdiChildWindow(IRecordingFrameOwner& owner) : CRecordingFrame(owner) {}

protected:
    void WatchOuter() override;

private:
    QWidget* m_watchedOuter = nullptr;
};

// The frame as a top-level window owned by the host program's window.
class CRecordingVbFrameWindow : public CRecordingFrame {
public:
    explicit CRecordingVbFrameWindow(IRecordingFrameOwner& owner) : CRecordingFrame(owner) {}

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The host's modal dialog, or the host itself, takes the activation from a blocked frame.
    void HandActivationToHost();
};

} // namespace ostra
