// Colour fields and the blank zoom window.
#include <data-server/panels/controls/ui/color_field_window.h>

#include <data-server/panels/controls/ui/command_delivery.h>
#include <data-server/panels/controls/ui/qt_geometry.h>

#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ole_color.h>

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace ostra {
namespace {

// A colour cell: a one-pixel black outline filled with the colour.
void DrawColorCell(QPainter& painter, const QRect& cell, std::uint32_t color) {
    if (cell.isEmpty())
        return;
    // The fill covers the whole cell and the outline is drawn over its edge, so the order matters.
    painter.fillRect(cell, platform::colorFromOle(color));
    platform::FrameRectColor(painter, cell, Qt::black);
}

} // namespace

CColorFieldWindow::CColorFieldWindow(ColorFieldKind kind) : m_kind(kind) {
    // Qt leaves the background alone for this widget, so paintEvent must cover each pixel: edge,
    // cells, gaps and preview.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CColorFieldWindow::CalcSize(QRect& size) const {
    const ControlSize natural = ColorFieldNaturalSize(m_kind);
    size = QRect(0, 0, natural.width, natural.height);
    return true;
}

std::uint32_t CColorFieldWindow::SelectedColor() const {
    const auto colors = ColorFieldColors(m_kind);
    // An index outside the colour list, such as a negative one, yields 0, which is black.
    return m_selected >= 0 && m_selected < int(colors.size()) ? colors[std::size_t(m_selected)] : 0;
}

void CColorFieldWindow::SelectColor(std::uint32_t color) {
    const int index = ColorFieldIndexOf(m_kind, color);
    // A colour that is not in the field keeps the current selection. Unlike a mouse press, this
    // call sends the parent no command.
    if (index < 0)
        return;
    m_selected = index;
    repaint();
}

void CColorFieldWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = rect();
    const ControlSize size{client.width(), client.height()};
    platform::Draw3dRect(painter, client, true);
    // Starts as the client area inside the one-pixel edge, (1, 1, 98, 48) for a 100 by 50 client.
    // Each cell is cut out, so the face fill below touches just the gaps and does not paint over
    // the colours.
    QRegion face(client.adjusted(1, 1, -1, -1));
    const auto colors = ColorFieldColors(m_kind);
    for (int i = 0; i < int(colors.size()); ++i) {
        const QRect cell = ToQRect(ColorFieldCellRect(m_kind, i, size));
        DrawColorCell(painter, cell, colors[std::size_t(i)]);
        face -= cell;
    }
    const QRect preview = ToQRect(ColorFieldCellRect(m_kind, kColorFieldPreview, size));
    face -= preview;
    for (const QRect& r : face)
        painter.fillRect(r, platform::GetSysColor(platform::SysColor::BtnFace));
    // The preview is filled separately because its colour cell is inset by 2 pixels: a 20 by 20
    // preview holds a 16 by 16 cell with face colour around it.
    painter.fillRect(preview, platform::GetSysColor(platform::SysColor::BtnFace));
    if (m_kind == ColorFieldKind::Profile)
        platform::Draw3dRect(painter, preview, true);
    DrawColorCell(painter, preview.adjusted(2, 2, -2, -2), SelectedColor());
}

void CColorFieldWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const QPoint at = event->position().toPoint();
    const int index = ColorFieldHit(m_kind, {at.x(), at.y()}, {width(), height()});
    if (index < 0)
        return;
    // Stored before the command goes out, so a parent that answers it by calling SelectedColor()
    // gets the new colour.
    m_selected = index;
    update();
    PostCommandTo(parentWidget(), unsigned(platform::controlId(this)), 0, this);
}

bool CToolbarZoomWindow::CalcSize(QRect& size) const {
    size = QRect(0, 0, 80, 80);
    return true;
}

void CToolbarZoomWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::GetSysColor(platform::SysColor::BtnFace));
}

} // namespace ostra
