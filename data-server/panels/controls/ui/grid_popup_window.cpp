// One-choice popup windows.
#include <data-server/panels/controls/ui/grid_popup_window.h>

#include <data-server/panels/controls/popup_placement.h>
#include <data-server/panels/controls/ui/command_delivery.h>
#include <data-server/panels/controls/ui/qt_geometry.h>

#include <platform/ui/gdi_drawing.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>

namespace ostra {

// Places a grid of items beside an anchor, paints it and takes it down again. A derived class sets
// a layout with at least one item and calls Open, which finds the screen, computes the place and
// begins the showing; painting then calls its DrawItem for each cell. TellOwnerAndDestroy sends
// the command while the popup still exists, so the owner can read the result.
GridPopupWindow::GridPopupWindow(QWidget* parent) : PopupWindow(parent) {}

QRect GridPopupWindow::ItemRect(int index) const {
    return index >= 0 && index < m_layout.count ? ToQRect(m_layout.ItemRect(index)) : QRect();
}

bool GridPopupWindow::Open(const QRect& anchorScreenRect) {
    if (m_layout.count <= 0)
        return false;
    // Null when the anchor's centre lies on no screen; the parent's screen and then the primary
    // one stand in.
    QScreen* screen = QGuiApplication::screenAt(anchorScreenRect.center());
    if (!screen)
        screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen()
                                                            : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect place =
        ToQRect(PlacePopupBeside(ToControlRect(anchorScreenRect), m_layout.ClientSize(),
                                 ToControlRect(screen->availableGeometry())));
    BeginShowing(place, QCursor::pos(), screen);
    return true;
}

void GridPopupWindow::TellOwnerAndDestroy(QWidget* owner, unsigned command) {
    // The owner's handler runs inside SendCommandTo and may delete this popup; the guarded pointer
    // then turns null and the rest is skipped.
    QPointer<GridPopupWindow> self = this;
    if (owner)
        SendCommandTo(owner, command, 0, this);
    if (!self)
        return;
    hide();
    deleteLater();
}

void GridPopupWindow::PaintPopup(QPainter& painter) {
    const QRect client = rect();
    platform::Draw3dRect(painter, client, false);
    // Starts as the client area inside the one-pixel frame and loses each cell once drawn, so the
    // fill below touches just the gaps and does not paint over items.
    QRegion face(client.adjusted(1, 1, -1, -1));
    for (int i = 0; i < m_layout.count; ++i) {
        const QRect r = ItemRect(i);
        DrawItem(painter, r, i == m_pointer.Hot(), i);
        face -= r;
    }
    const QColor faceColor = platform::GetSysColor(platform::SysColor::BtnFace);
    for (const QRect& r : face)
        painter.fillRect(r, faceColor);
}

void GridPopupWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintPopup(painter);
}

} // namespace ostra
