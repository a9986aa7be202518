// Background pattern, icons and dialog-unit conversion shared by the program's dialogs.
#include <hardware-control/app/dialog_resources.h>

#include <QApplication>
#include <QBrush>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace mavik {
namespace {

// An 8 x 8 tile: a light face with a fine diagonal grain, as a pattern brush repeats it.
QPixmap backgroundTile() {
    QPixmap tile(8, 8);
    tile.fill(QColor(0xD4, 0xD0, 0xC8));
    QPainter p(&tile);
    p.setPen(QColor(0xC4, 0xC0, 0xB8));
    for (int i = 0; i < 8; ++i) {
        // The rows run 0, 3, 6, 1, 4, 7, 2, 5. Since 3 and 8 share no factor, each row and column
        // gets exactly one dot.
        p.drawPoint(i, (i * 3) % 8);
    }
    return tile;
}

} // namespace

// Sizes below 10 get the 8-point defaults of DialogUnits.
DialogUnits dialogUnitsForPointSize(int pointSize) {
    if (pointSize >= 10) {
        return {1.75, 2.0};
    }
    return {};
}

QRect dialogRect(const DialogUnits& units, int x, int y, int width, int height) {
    // Position and size are each rounded to the nearest pixel by themselves: 47 units high at
    // 1.625 is 76.375, so 76.
    const auto px = [&](double v, double unit) { return static_cast<int>(std::lround(v * unit)); };
    return QRect(px(x, units.x), px(y, units.y), px(width, units.x), px(height, units.y));
}

void paintDialogBackground(QWidget& widget) {
    // Built at the first paint and then reused; a QPixmap needs the application object, so it
    // cannot be a global.
    static const QPixmap tile = backgroundTile();
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), QBrush(tile));
}

// Draws a new icon on each call: a green cross on a blue disc, with transparent corners.
QIcon programIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x20, 0x40, 0x90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 28, 28);
    p.setPen(QPen(QColor(0x40, 0xE0, 0x60), 3));
    p.drawLine(8, 16, 24, 16);
    p.drawLine(16, 8, 16, 24);
    return QIcon(pixmap);
}

QIcon warningIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

} // namespace mavik
