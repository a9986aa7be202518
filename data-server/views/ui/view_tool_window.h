// CViewToolWindow: the full-screen window a recording view opens to show its image alone. It
// covers the primary screen, takes the mouse (a pop-up) and the focus, paints black under the
// view's image, and closes at the first key release (of a key pressed while it was open), mouse
// button release, or when the program loses the activation; then it tells its view (command
// 1264).
#pragma once

#include <QPointer>
#include <QWidget>

namespace ostra {

class CRecordingView;

class CViewToolWindow final : public QWidget {
public:
    // A visible tool window over the primary screen, deleted when it closes.
    static CViewToolWindow* Create(CRecordingView& owner);
    ~CViewToolWindow() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    explicit CViewToolWindow(CRecordingView& owner);

    QPointer<CRecordingView> m_owner;
    bool m_keyPressed = false;
};

} // namespace ostra
