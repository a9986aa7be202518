// Painting of a picture box and its persistent drawings.
#include <platform/ui/forms/picture_box.h>

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setBorderStyle(1);
}

void PictureBox::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void PictureBox::cls() {
    m_image.fill(Qt::transparent);
    update();
}

void PictureBox::setBackColor(OleColor color) {
    m_backColor = color;
    update();
}

void PictureBox::setBorderStyle(int style) {
    setFrameStyle(style == 0 ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
    setLineWidth(style == 0 ? 0 : 1);
}

QImage& PictureBox::image() {
    fitImage();
    return m_image;
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitImage();
}

void PictureBox::fitImage() {
    const QSize inside = contentsRect().size().expandedTo(QSize(1, 1));
    if (inside == m_image.size())
        return;
    QImage grown(inside, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = std::move(grown);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect inside = contentsRect();
        painter.fillRect(inside, colorFromOle(m_backColor));
        fitImage();
        painter.setClipRect(inside);
        if (!m_picture.isNull())
            painter.drawPixmap(inside.topLeft(), m_picture);
        if (!m_image.isNull())
            painter.drawImage(inside.topLeft(), m_image);
    }
    QFrame::paintEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace platform
