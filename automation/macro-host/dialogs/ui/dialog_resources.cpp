// Drawing and registering the server's dialog pictures.
#include <automation/macro-host/dialogs/ui/dialog_resources.h>

#include <automation/macro-host/dialogs/info_box_style.h>

#include <platform/ui/ui_resources.h>

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

namespace kyr7vba {

namespace {

// Draws the dialogs' icons and background in code and keeps them in the platform's resource
// tables. EnsureDialogResources goes through a table of ids and drawing functions and registers
// what a lookup does not find. DialogIconImage, DialogIcon and PaintDialogBackground call it
// before they load, so their callers need no setup step. The round signs share Disc, which paints
// the rim and fill and then lets the caller draw its mark on top.
constexpr int kIconSize = 32;

QImage Blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill the corners around a disc or tile
    // would show garbage.
    image.fill(Qt::transparent);
    return image;
}

// Leaves its font and pen set on the painter. The size is in pixels, so the glyph keeps its
// proportion to the icon on any screen resolution.
void Glyph(QPainter& p, const QRectF& box, const QString& text, const QColor& color,
           int pixelSize) {
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

// A rounded blue tile with a white script "V" over a small grid: the server that runs macros.
QImage ServerIcon(int size) {
    QImage image = Blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the outline, drawn centred on the edge, is not cut: at size 32
    // the tile runs from 1 to 31.
    const QRectF tile(1, 1, size - 2, size - 2);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, QColor(70, 120, 200));
    fill.setColorAt(1, QColor(25, 55, 120));
    p.setPen(QPen(QColor(15, 35, 80), 1));
    p.setBrush(fill);
    p.drawRoundedRect(tile, size / 6.0, size / 6.0);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // Three vertical lines at the quarters of the tile: for size 32 at x = 8.5, 16 and 23.5.
    for (int i = 1; i < 4; ++i) {
        const double at = tile.left() + tile.width() * i / 4.0;
        p.drawLine(QPointF(at, tile.top() + 3), QPointF(at, tile.bottom() - 3));
    }
    QPainterPath v;
    v.moveTo(size * 0.22, size * 0.25);
    v.lineTo(size * 0.5, size * 0.78);
    v.lineTo(size * 0.78, size * 0.25);
    p.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tile's gradient brush is still set, and drawPath would fill the open V with it as if it
    // were closed.
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    return image;
}

// A filled disc with a darker rim and `mark` drawn over it.
template <class Mark>
QImage Disc(const QColor& fill, Mark mark) {
    QImage image = Blank(kIconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(160), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, kIconSize - 4, kIconSize - 4));
    // The mark starts with the rim's pen and the disc's brush still set, so it has to choose its
    // own.
    mark(p);
    return image;
}

QImage RoundSign(const QColor& fill, const QString& text) {
    return Disc(fill, [&](QPainter& p) {
        Glyph(p, QRectF(0, 0, kIconSize, kIconSize), text, Qt::white, 20);
    });
}

QImage WarningSign() {
    QImage image = Blank(kIconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(kIconSize / 2.0, 2);
    triangle.lineTo(kIconSize - 2, kIconSize - 3);
    triangle.lineTo(2, kIconSize - 3);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    p.setBrush(QColor(250, 200, 30));
    p.drawPath(triangle);
    // The box starts 6 pixels down, which puts the mark's centre at y = 19 instead of 16, where
    // the triangle is wider.
    Glyph(p, QRectF(0, 6, kIconSize, kIconSize - 6), "!", Qt::black, 19);
    return image;
}

// A grey disc with one period of a white triangle wave: the scanner at rest.
QImage ScannerAtRest() {
    return Disc(QColor(120, 135, 155), [](QPainter& p) {
        QPainterPath wave;
        // The wave starts and ends on the middle line y = 16 and swings 7 pixels each way, to 9
        // and to 23; y grows downwards.
        wave.moveTo(6, 16);
        wave.lineTo(11, 9);
        wave.lineTo(21, 23);
        wave.lineTo(26, 16);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    });
}

// A green disc with a white play arrow: a calibration runs.
QImage ScannerRunning() {
    return Disc(QColor(40, 170, 60), [](QPainter& p) {
        QPainterPath arrow;
        // The left edge at 12 and the tip at 23 put the arrow's centre of area near x = 15.7, so
        // it looks centred in the disc.
        arrow.moveTo(12, 9);
        arrow.lineTo(23, 16);
        arrow.lineTo(12, 23);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(arrow);
    });
}

// Fine diagonal rows of slightly darker dots on the dialog face.
QImage BackgroundPattern() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(226, 226, 222));
    // Sets the dots (0,3), (2,5), (4,7) and (6,1). The modulo wraps the diagonal at the edge, so
    // it runs on without a break when the 8 x 8 image is tiled.
    for (int i = 0; i < 8; i += 2)
        image.setPixel(i, (i + 3) % 8, QColor(212, 212, 208).rgb());
    return image;
}

} // namespace

void EnsureDialogResources() {
    struct Icon {
        int id;
        QImage (*draw)();
    };
    static const Icon kIcons[] = {
        {kDialogIconId, [] { return ServerIcon(kIconSize); }},
        {kAboutIconId, [] { return ServerIcon(kIconSize); }},
        {kInformationIconId, [] { return RoundSign(QColor(40, 100, 200), "i"); }},
        {kErrorIconId, [] { return RoundSign(QColor(200, 30, 30), QString(QChar(0x00D7))); }},
        {kWarningIconId, [] { return WarningSign(); }},
        {kCalibrationErrorIconId, [] { return RoundSign(QColor(200, 30, 30), "!"); }},
        {kCalibrationRunningIconId, [] { return ScannerRunning(); }},
        {kCalibrationIdleIconId, [] { return ScannerAtRest(); }},
    };
    for (const Icon& icon : kIcons) {
        // A picture already registered under the id is kept, and repeated calls draw nothing that
        // is already there.
        if (platform::loadIconResource(icon.id).isNull())
            platform::registerIconResource(icon.id, icon.draw());
    }
    if (platform::loadBitmapResource(kDialogBackgroundBitmapId).isNull())
        platform::registerBitmapResource(kDialogBackgroundBitmapId, BackgroundPattern());
}

QImage DialogIconImage(int iconId) {
    EnsureDialogResources();
    return platform::loadIconResource(iconId);
}

QIcon DialogIcon(int iconId) {
    const QImage image = DialogIconImage(iconId);
    // An id without a picture gives an empty QIcon, which callers can test with isNull.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

void PaintDialogBackground(QWidget& window, QPainter& painter) {
    EnsureDialogResources();
    const QImage pattern = platform::loadBitmapResource(kDialogBackgroundBitmapId);
    if (pattern.isNull()) {
        painter.fillRect(window.rect(), window.palette().window());
        return;
    }
    // A pixmap brush repeats its image, so the small pattern covers a window of any size.
    painter.fillRect(window.rect(), QBrush(QPixmap::fromImage(pattern)));
}

} // namespace kyr7vba
