// The cut plane's orientation window.
#include <data-server/panels/controls/ui/cut_display_window.h>

#include <platform/ui/gdi_drawing.h>

#include <QPainter>

namespace ostra {

// Keeps a CutScene and draws it on demand. The setters for centre, tilt and rotation write the
// scene and schedule a repaint through Change. On a paint, Render draws the scene on a fresh
// canvas of the window's size and CanvasImage converts that to a QImage. No picture is kept
// between paints.
bool CCutDisplayWindow::CalcSize(QRect& size) const {
    size = QRect(0, 0, 130, 120);
    return true;
}

void CCutDisplayWindow::SetBox(float x0, float x1, float y0, float y1, float z0, float z1) {
    m_scene.x0 = x0;
    m_scene.x1 = x1;
    m_scene.y0 = y0;
    m_scene.y1 = y1;
    m_scene.z0 = z0;
    m_scene.z1 = z1;
}

void CCutDisplayWindow::Change(double& value, double to) {
    value = to;
    update();
}

void CCutDisplayWindow::SetCentreX(double x) {
    Change(m_scene.centreX, x);
}

void CCutDisplayWindow::SetCentreY(double y) {
    Change(m_scene.centreY, y);
}

void CCutDisplayWindow::SetCentreZ(double z) {
    Change(m_scene.centreZ, z);
}

void CCutDisplayWindow::SetTilt(double angle) {
    Change(m_scene.tilt, angle);
}

void CCutDisplayWindow::SetRotation(double angle) {
    Change(m_scene.rotation, angle);
}

QImage CanvasImage(const CPolygonCanvas3D& canvas) {
    QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB888);
    for (int row = 0; row < canvas.Height(); ++row) {
        // The canvas stores its bottom row first: at a height of 120, image row 0 reads canvas row
        // 119.
        const std::uint8_t* from =
            canvas.Pixels() + static_cast<std::size_t>(canvas.Height() - 1 - row) *
                                  static_cast<std::size_t>(canvas.PixelRowStride());
        uchar* to = image.scanLine(row);
        for (int x = 0; x < canvas.Width(); ++x) {
            // The first and third bytes change places, because the canvas holds blue first and
            // Format_RGB888 wants red first.
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    return image;
}

QImage CCutDisplayWindow::Render() const {
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    // Packed with red in the low byte: red 240, green 230, blue 220 becomes 0xDCE6F0.
    const std::uint32_t background = std::uint32_t(face.blue()) << 16 |
                                     std::uint32_t(face.green()) << 8 | std::uint32_t(face.red());
    CPolygonCanvas3D canvas;
    if (!DrawCutScene(canvas, m_scene, width(), height(), background))
        return {};
    return CanvasImage(canvas);
}

void CCutDisplayWindow::paintEvent(QPaintEvent*) {
    const QImage image = Render();
    // Without a canvas nothing is drawn in this paint.
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

} // namespace ostra
