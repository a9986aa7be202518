// The configuration window's pictures, drawn once.
#include <user-interface/configuration/ui/configuration_pictures.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kyr710 {
namespace {

// Pixels, not twips. The odd width puts the arrow's tip at 5.5, the middle of the centre column.
constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 9;

} // namespace

// The picture is painted on the first call and kept; later calls return a cheap shared copy.
// Painting inside the function also matters because a QPixmap needs the application object, which
// does not exist during static initialisation.
QPixmap ActiveTrackIcon() {
    static const QPixmap icon = [] {
        QPixmap picture(kActiveTrackIconSize, kActiveTrackIconSize);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 90, 0), 1));
        painter.setBrush(QColor(40, 190, 40));
        // The circle spans 1.5 to 12.5, and its one-pixel outline reaches 1 to 13, inside the 14
        // pixels.
        painter.drawEllipse(QRectF(1.5, 1.5, kActiveTrackIconSize - 3, kActiveTrackIconSize - 3));
        return picture;
    }();
    return icon;
}

QPixmap InactiveTrackIcon() {
    static const QPixmap icon = [] {
        QPixmap picture(kActiveTrackIconSize, kActiveTrackIconSize);
        // A new pixmap's contents are undefined, so it must be filled even to show nothing.
        picture.fill(Qt::transparent);
        return picture;
    }();
    return icon;
}

QPixmap ArrowPicture(bool up) {
    QPixmap picture(kArrowWidth, kArrowHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // y grows downwards. For up the tip is at 0.5 and the base at 8.5; for down they change
    // places.
    const double tip = up ? 0.5 : kArrowHeight - 0.5;
    const double base = up ? kArrowHeight - 0.5 : 0.5;
    path.moveTo(kArrowWidth / 2.0, tip);
    path.lineTo(kArrowWidth - 0.5, base);
    path.lineTo(0.5, base);
    path.closeSubpath();
    painter.fillPath(path, Qt::black);
    return picture;
}

QPixmap SplitterPicture(QSize size, bool mainSplitter) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The round caps of the 4-pixel pen reach 2 pixels past the line's ends, so an inset of 3
    // keeps them from being cut off.
    const QRectF area = QRectF(picture.rect()).adjusted(3, 3, -3, -3);
    painter.setPen(QPen(QColor(40, 60, 110), 4, Qt::SolidLine, Qt::RoundCap));
    if (mainSplitter)
        painter.drawLine(area.bottomLeft(), area.topRight());
    else
        painter.drawLine(area.topLeft(), area.bottomRight());
    // A thinner light stroke runs beside the plate, with both ends shifted towards the same side:
    // right and down for the main splitter, right and up for the others.
    painter.setPen(QPen(QColor(150, 190, 235), 1.5));
    if (mainSplitter)
        painter.drawLine(area.bottomLeft() + QPointF(2, 0), area.topRight() + QPointF(0, 2));
    else
        painter.drawLine(area.topLeft() + QPointF(2, 0), area.bottomRight() + QPointF(0, -2));
    return picture;
}

QPixmap FilterPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs across the width, dark at both sides and light in the middle.
    QLinearGradient glass(0, 0, size.width(), 0);
    glass.setColorAt(0, QColor(120, 150, 170));
    glass.setColorAt(0.5, QColor(210, 230, 240));
    glass.setColorAt(1, QColor(120, 150, 170));
    painter.setPen(QPen(QColor(50, 60, 70), 1));
    painter.setBrush(glass);
    // The half-pixel inset puts the one-pixel outline on whole pixels, so its straight edges stay
    // sharp.
    painter.drawRoundedRect(QRectF(picture.rect()).adjusted(1.5, 0.5, -1.5, -0.5), 2, 2);
    return picture;
}

} // namespace kyr710
