#include <correlation-module/ui/fcs_module_look.h>

#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace fluctor {

namespace {

QPixmap DrawIcon(int side) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), side / 16.0));
    painter.setBrush(QColor(220, 220, 220));
    const double margin = side / 16.0;
    painter.drawRoundedRect(QRectF(margin, margin, side - 2 * margin, side - 2 * margin),
                            side / 8.0, side / 8.0);
    // Three by three chambers, the middle one marked.
    const double pitch = (side - 4 * margin) / 3;
    painter.setPen(QPen(Qt::black, side / 32.0));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            painter.setBrush(row == 1 && column == 1 ? QColor(0, 128, 0) : QColor(Qt::white));
            const QPointF centre(2 * margin + (column + 0.5) * pitch,
                                 2 * margin + (row + 0.5) * pitch);
            painter.drawEllipse(centre, pitch * 0.38, pitch * 0.38);
        }
    return picture;
}

} // namespace

QIcon FcsModuleIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48})
        icon.addPixmap(DrawIcon(side));
    return icon;
}

QBrush FcsDialogBackground(const QPalette& palette) {
    // A dot in a slightly darker shade every fourth pixel, on alternating rows shifted by two:
    // light enough that the dialog's text stays as readable as on a plain background.
    const QColor base = palette.color(QPalette::Window);
    const QColor dot = base.darker(108);
    QPixmap tile(4, 4);
    tile.fill(base);
    QPainter painter(&tile);
    painter.setPen(dot);
    painter.drawPoint(0, 0);
    painter.drawPoint(2, 2);
    return QBrush(tile);
}

} // namespace fluctor
