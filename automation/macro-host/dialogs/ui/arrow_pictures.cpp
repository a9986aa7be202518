// Drawing the arrow buttons' pictures.
#include <automation/macro-host/dialogs/ui/arrow_pictures.h>

#include <QPainter>
#include <QPolygonF>

namespace kyr7vba {

namespace {
// Paints one black shape on a transparent square of 12 pixels, either a triangle from Head or a
// dot drawn directly.
constexpr int kSide = 12;
const QColor kInk(0, 0, 0);

// Corners follow from the side: for Up, s = 12 gives the tip (6, 1) and the base corners (11, 10)
// and (1, 10).
QPolygonF Head(ArrowPicture kind) {
    const double s = kSide;
    switch (kind) {
    case ArrowPicture::Up:
        return QPolygonF({{s / 2, 1}, {s - 1, s - 2}, {1, s - 2}});
    case ArrowPicture::Down:
        return QPolygonF({{1, 2}, {s - 1, 2}, {s / 2, s - 1}});
    case ArrowPicture::Left:
        return QPolygonF({{1, s / 2}, {s - 2, 1}, {s - 2, s - 1}});
    case ArrowPicture::Right:
        return QPolygonF({{2, 1}, {s - 1, s / 2}, {2, s - 1}});
    // The dot has no corners; the caller tests for Centre first and draws a circle 6 pixels wide
    // instead.
    case ArrowPicture::Centre:
        return {};
    }
    return {};
}
} // namespace

QPixmap ArrowPicturePixmap(ArrowPicture kind) {
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    if (kind == ArrowPicture::Centre)
        painter.drawEllipse(QRectF(3, 3, kSide - 6, kSide - 6));
    else
        painter.drawPolygon(Head(kind));
    return picture;
}

} // namespace kyr7vba
