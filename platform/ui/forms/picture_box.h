// A picture box: a picture shown at its own size at the top left, and drawings that persist
// (what code draws into image() stays until cls(), across repaints and resizes).
#pragma once

#include <platform/ui/ole_color.h>

#include <QFrame>
#include <QImage>
#include <QPixmap>

namespace platform {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    // The persistent drawing surface, as large as the box, transparent where nothing is drawn.
    // Call update() after drawing into it.
    QImage& image();
    // Clears the drawings; the picture stays.
    void cls();
    OleColor backColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    // 0 none, 1 a sunken single border.
    int borderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }
    void setBorderStyle(int style);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Makes the drawing surface as large as the box, keeping what is drawn.
    void fitImage();

    QPixmap m_picture;
    QImage m_image;
    OleColor m_backColor = 0x8000000F; // the system's face colour
};

} // namespace platform
