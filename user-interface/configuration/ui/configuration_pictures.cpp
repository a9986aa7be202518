// The configuration window's pictures, drawn once.
#include <user-interface/configuration/ui/configuration_pictures.h>

#include <QPainter>
#include <QPainterPath>

namespace kyr710 {
namespace {

constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 9;

} // namespace

QPixmap ActiveTrackIcon() {
    static const QPixmap icon = [] {
        QPixmap picture(kActiveTrackIconSize, kActiveTrackIconSize);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 90, 0), 1));
        painter.setBrush(QColor(40, 190, 40));
        painter.drawEllipse(QRectF(1.5, 1.5, kActiveTrackIconSize - 3, kActiveTrackIconSize - 3));
        return picture;
    }();
    return icon;
}

QPixmap InactiveTrackIcon() {
    static const QPixmap icon = [] {
        QPixmap picture(kActiveTrackIconSize, kActiveTrackIconSize);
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
    const double tip = up ? 0.5 : kArrowHeight - 0.5;
    const double base = up ? kArrowHeight - 0.5 : 0.5;
    path.moveTo(kArrowWidth / 2.0, tip);
    path.lineTo(kArrowWidth - 0.5, base);
    path.lineTo(0.5, base);
    path.closeSubpath();
    painter.fillPath(path, Qt::black);
    return picture;
}

} // namespace kyr710
