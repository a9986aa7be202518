// CKyrScrollView: the base of every image view's window: a widget with its own two scroll bars,
// which its scroll model (CScrollModel) shows, hides and fills. The bars, the arrow, page,
// Home/End keys and the wheel (a notch is three line steps; with Shift horizontal) all go
// through the model's position calculation; a move recomputes the layout under the document
// lock. The subclasses place and draw the image.
//
// User-interface thread only: the model touches the bars only there.
#pragma once

#include <data-server/views/scroll_model.h>

#include <QRect>
#include <QWidget>

#include <cstdint>

class QScrollBar;

namespace ostra {

class CKyrScrollView : public QWidget, protected IScrollBarHost {
public:
    explicit CKyrScrollView(QWidget* parent = nullptr);
    ~CKyrScrollView() override;

    // The whole area the view and its bars share; false when there is no room for bars.
    bool GetFullClientRect(QRect& rect) const;
    // The part of the widget beside the bars shown now.
    QRect ClientRect() const;
    void SetScrollSizes(std::int64_t width, std::int64_t height) {
        m_scroll.SetScrollSizes(width, height);
    }
    void ClearScrollSizes() { m_scroll.ClearScrollSizes(); }
    void SetScrollCentre(std::int64_t x, std::int64_t y) { m_scroll.SetScrollCentre(x, y); }
    void SetShowScrollBars(bool show) { m_scroll.SetShowScrollBars(show); }
    // The width of a vertical bar and the height of a horizontal one: the style's extent.
    void GetScrollBarSizes(int& verticalWidth, int& horizontalHeight) const;
    std::int64_t GetScrollOffset(std::int32_t bar) const { return m_scroll.GetScrollOffset(bar); }
    void UpdateScrollBars() { m_scroll.UpdateScrollBars(); }
    CScrollModel& ScrollModel() { return m_scroll; }
    const CScrollModel& ScrollModel() const { return m_scroll; }
    QScrollBar* HorizontalBar() const { return m_horizontal; }
    QScrollBar* VerticalBar() const { return m_vertical; }

    // Recomputes the image's place for the client area (or `target`) after a size or scroll
    // change; `quiet` reports errors with the probing flag. The base does nothing.
    virtual bool RecalcLayout(bool quiet, const QRect* target);
    // Recomputes the total size from the content; the base does nothing.
    virtual void UpdateScrollSizes() {}
    // The lock that guards the document's image and display state.
    virtual void LockDocument() = 0;
    virtual void UnlockDocument() = 0;

    // A scroll request on a bar: the bar moves, the centre follows, the layout is recomputed.
    void OnScrollMessage(ScrollBar bar, std::int32_t code, std::int32_t thumb);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

    // IScrollBarHost
    bool IsUiThread() const override;
    ScrollSize FullClientSize() const override;
    ScrollSize ClientSize() const override;
    ScrollSize BarExtents() const override;
    void ApplyBar(ScrollBar bar, bool shown, const ScrollBarInfo& info) override;
    void InvalidateClient() override { update(); }

private:
    void PlaceBars();
    void OnBarAction(ScrollBar bar, int action);
    QScrollBar* BarOf(ScrollBar bar) const;

    CScrollModel m_scroll;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
};

} // namespace ostra
