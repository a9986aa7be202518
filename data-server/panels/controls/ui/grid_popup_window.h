// What the one-choice popups share (the colour palette and its pickers, the colour list): a grid
// of items in a raised frame, opened beside an anchor on the anchor's screen, with the mouse rules
// of the held opening click.
#pragma once

#include <data-server/panels/controls/grid_popup_layout.h>
#include <data-server/panels/controls/ui/popup_window.h>

namespace ostra {

class GridPopupWindow : public PopupWindow {
public:
    bool IsOpen() const { return IsShowing(); }
    int HotIndex() const { return m_pointer.Hot(); }
    const GridPopupLayout& Layout() const { return m_layout; }
    int ItemCount() const { return m_layout.count; }
    QRect ItemRect(int index) const;

    void PaintPopup(QPainter& painter);

protected:
    explicit GridPopupWindow(QWidget* parent);
    void SetLayout(const GridPopupLayout& layout) { m_layout = layout; }
    // Sizes the window for its items, places it beside the anchor (screen rectangle) on the
    // anchor's screen and shows it holding the mouse. False when it cannot be shown.
    bool Open(const QRect& anchorScreenRect);
    // Sends the owner the command, then hides the window and has it deleted once the current
    // event is handled (unless the owner deleted it meanwhile).
    void TellOwnerAndDestroy(QWidget* owner, unsigned command);

    virtual void DrawItem(QPainter& painter, const QRect& rect, bool hot, int index) = 0;

    int ItemAtPoint(ControlPoint point) const override { return m_layout.ItemAt(point); }
    void OnShowingStarts(std::optional<ControlPoint> parkedAt) override {
        m_pointer.Begin(parkedAt);
    }
    PopupPointer::Outcome OnPointerDown(ControlPoint point) override {
        return m_pointer.Down(ItemAtPoint(point));
    }
    PopupPointer::Outcome OnPointerUp(ControlPoint point) override {
        return m_pointer.Up(point, ItemAtPoint(point));
    }
    PopupPointer::Outcome OnPointerMove(ControlPoint point) override {
        return m_pointer.Move(point, ItemAtPoint(point));
    }
    PopupPointer::Outcome OnDismiss() override { return m_pointer.Dismiss(); }
    void paintEvent(QPaintEvent* event) override;

private:
    GridPopupLayout m_layout;
    PopupPointer m_pointer;
};

} // namespace ostra
