// What the controls' drop-downs share as windows: a borderless Qt popup that holds the mouse and
// keyboard while a showing lasts and gives them back when it goes; the mouse, any key and the
// program losing the focus are handed to the drop-down's mouse rules, which say when the showing
// ends and with which choice.
#pragma once

#include <data-server/panels/controls/popup_pointer.h>

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

class QScreen;

namespace ostra {

class PopupWindow : public QWidget {
public:
    ~PopupWindow() override;
    bool IsShowing() const { return m_showing; }

protected:
    explicit PopupWindow(QWidget* parent);

    // Places the window at `place` (screen coordinates) and starts a showing. When the opening
    // click `pressAt` lies over an item, the cursor goes to the window's corner, and where it
    // cannot be moved, a release there without a move counts as off the items.
    void BeginShowing(const QRect& place, QPoint pressAt, QScreen* screen);
    // Ends the showing without the rules; false when none was on.
    bool StopShowing();

    virtual int ItemAtPoint(ControlPoint point) const = 0;
    // A showing starts: the rules begin (with the point where the opening click counts as off
    // the items, if any).
    virtual void OnShowingStarts(std::optional<ControlPoint> parkedAt) = 0;
    virtual PopupPointer::Outcome OnPointerDown(ControlPoint point) = 0;
    virtual PopupPointer::Outcome OnPointerUp(ControlPoint point) = 0;
    virtual PopupPointer::Outcome OnPointerMove(ControlPoint point) = 0;
    virtual PopupPointer::Outcome OnDismiss() = 0;
    // The rules ended the showing, with the item chosen or -1. May end in the popup's deletion.
    virtual void OnShowingEnded(int chosen) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(const PopupPointer::Outcome& outcome);

    bool m_showing = false;
};

} // namespace ostra
