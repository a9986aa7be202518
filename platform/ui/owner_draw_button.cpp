// Owner-drawn push button painting.
#include <platform/ui/owner_draw_button.h>

#include <QPainter>

namespace platform {

OwnerDrawButton::OwnerDrawButton(QWidget* parent) : QPushButton(parent) {}

// Takes over the callback and drops any stored face. paintEvent() looks at the face first, so a
// face left in place would keep the new painter from ever being called.
void OwnerDrawButton::setPainter(Painter painter) {
    m_painter = std::move(painter);
    m_face = QImage();
    update();
}

void OwnerDrawButton::setFace(const QImage& face) {
    m_face = face;
    update();
}

void OwnerDrawButton::paintEvent(QPaintEvent* event) {
    if (!m_face.isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, m_face);
        return;
    }
    if (!m_painter) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A checked button counts as pressed even after the mouse lets go.
    m_painter(*this, DrawItem{&painter, rect(), hasFocus(), isDown() || isChecked()});
}

} // namespace platform
