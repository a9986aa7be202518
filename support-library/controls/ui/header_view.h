// The header window on screen: a horizontal QHeaderView, child of the parent widget, over a
// one-row model of the control's columns (HeaderColumns): section sizes, display order, texts,
// alignment and images follow the store. Mouse work becomes the header's notifications, sent as
// WM_NOTIFY (an NmHeader record) to the parent through the message layer: a press on a divider
// HDN_BEGINTRACKA, each move HDN_TRACKA, the release HDN_ENDTRACKA (the width is set after it);
// a click HDN_ITEMCLICKA (with HDS_BUTTONS), a double click HDN_ITEMDBLCLICKA, one on a divider
// HDN_DIVIDERDBLCLICKA; a drag of a section HDN_BEGINDRAG, its drop HDN_ENDDRAG with the new
// display position as iOrder (the order is set after it); a right press NM_RCLICK. An answer of
// 1 to a begin-track or track notification eats the press or the move, and to an end-drag puts
// the section back. The view resizes its sections itself (Qt's own resizing is off), live with
// HDS_FULLDRAG, else behind a tracking line. With HDS_HOTTRACK the section under the pointer
// is drawn highlighted. A resize of the parent sends HDM_LAYOUT to the
// header and places it where the answer says.
//
// QtHeaderWindow owns the view for the control; when it ends the view is hidden, unparented and
// deleted once the event loop runs again, so that a client that ends the header from inside one
// of its events ends the notification safely.
#pragma once

#include <support-library/controls/header_host.h>
#include <support-library/controls/header_notify.h>

#include <QHeaderView>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

class QFrame;

namespace calivox {

class HeaderItemModel;

class HeaderView : public QHeaderView, public HeaderColumnsObserver {
public:
    HeaderView(QWidget* parent, std::int32_t style, const GdiRect& rect);
    HeaderView(const HeaderView&) = delete;
    HeaderView& operator=(const HeaderView&) = delete;
    ~HeaderView() override;

    std::int32_t hwnd();
    HeaderColumns& columns() { return m_columns; }
    std::int32_t headerStyle() const { return m_style; }
    void setHeaderStyle(std::int32_t style);
    void setImageList(std::int32_t imageList);
    std::int32_t imageList() const { return m_imageList; }
    PixelPoint cursorPosition() const;
    // The view's owner is gone: it sends nothing more.
    void detach();

    // The column whose divider is at x (viewport pixels), -1 for none.
    int dividerAt(int x) const;
    // The column under the pointer that HDS_HOTTRACK highlights, -1 for none.
    int hotSection() const { return m_hot; }

    void columnInserted(int index) override;
    void columnRemoved(int index) override;
    void columnChanged(int index) override;
    void orderChanged() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Track { None, Tracking, Refused };

    // Sends the notification to the parent; the answer, 0 once the view was detached.
    std::int32_t notifyParent(std::int32_t code, int column, std::optional<HdItem> item = {},
                              std::int32_t button = 0);
    static HdItem widthItem(std::int32_t width);
    void sectionWasMoved(int logical, int oldVisual, int newVisual);
    void syncSections();
    void syncOrder();
    void moveTrackLine(int width);
    void layoutInParent();
    void setHot(int section);

    HeaderColumns m_columns;
    HeaderItemModel* m_model;
    QPointer<QWidget> m_parentWidget;
    QFrame* m_trackLine = nullptr;
    std::int32_t m_style = 0;
    std::int32_t m_imageList = 0;
    bool m_detached = false;
    bool m_syncing = false;
    QPoint m_lastPointer{-1, -1};
    Track m_track = Track::None;
    int m_trackColumn = -1;
    int m_trackStartX = 0;
    int m_trackStartWidth = 0;
    int m_trackWidth = 0;
    int m_pressed = -1;
    int m_hot = -1;
    QPoint m_pressPos;
    bool m_dragBegun = false;
    bool m_dragEnded = false;
};

class QtHeaderWindow : public HeaderWindow {
public:
    explicit QtHeaderWindow(HeaderView* view) : m_view(view) {}
    QtHeaderWindow(const QtHeaderWindow&) = delete;
    QtHeaderWindow& operator=(const QtHeaderWindow&) = delete;
    ~QtHeaderWindow() override;

    std::int32_t hwnd() const override;
    HeaderColumns& columns() override { return m_view ? m_view->columns() : m_orphan; }
    std::int32_t style() const override { return m_view ? m_view->headerStyle() : 0; }
    void setStyle(std::int32_t style) override;
    void place(const GdiRect& rect) override;
    void show(bool visible) override;
    void enable(bool enabled) override;
    void setFont(std::int32_t font) override;
    void setImageList(std::int32_t imageList) override;
    PixelPoint cursorPosition() const override;

    HeaderView* view() const { return m_view.data(); }

private:
    QPointer<HeaderView> m_view;
    HeaderColumns m_orphan; // the view went with its parent (hwnd 0: the object asks nothing)
};

} // namespace calivox
