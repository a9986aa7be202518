// Drawings of the instrument kinds, the start picture, the logo and the background tile,
// registered as the program's bitmap resources.
#include <user-interface/shell/ui/picture_store.h>

#include <user-interface/shell/switchboard.h>

#include <platform/ui/ui_resources.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <string>

namespace kyr710 {
namespace {

enum class Stand { Upright, Inverted, FixedStage, Compact, Correlation };

// Drawn in a 100 x 110 box, scaled into the picture.
constexpr double kBoxWidth = 100;
constexpr double kBoxHeight = 110;

const QColor kOutline(64, 64, 64);
const QColor kScanHead(58, 110, 165);
const QColor kCorrelationUnit(217, 130, 43);
const QColor kStage(80, 80, 80);

QBrush Body(const QRectF& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, QColor(240, 240, 240));
    gradient.setColorAt(1, QColor(165, 165, 170));
    return gradient;
}

void Part(QPainter& p, const QRectF& rect, const QBrush& brush, double radius = 2) {
    p.setBrush(brush);
    p.drawRoundedRect(rect, radius, radius);
}

void Objectives(QPainter& p, double x, double y, bool upwards) {
    for (int i = 0; i < 3; ++i) {
        const double left = x + i * 6;
        const QRectF lens(left, upwards ? y - 9 + i : y, 4.5, 9 - i);
        Part(p, lens, QColor(200, 200, 205), 1);
    }
}

void Eyepieces(QPainter& p, QPointF from, double angle) {
    p.save();
    p.translate(from);
    p.rotate(angle);
    Part(p, QRectF(-4, -18, 8, 18), Body(QRectF(-4, -18, 8, 18)), 1.5);
    p.restore();
}

void Upright(QPainter& p, bool fixedStage, const QColor& unit) {
    Part(p, QRectF(8, 96, 84, 10), Body(QRectF(8, 96, 84, 10)), 3);
    if (fixedStage) {
        Part(p, QRectF(14, 60, 6, 36), Body(QRectF(14, 60, 6, 36)), 1);
        Part(p, QRectF(56, 60, 6, 36), Body(QRectF(56, 60, 6, 36)), 1);
    }
    Part(p, QRectF(62, 28, 14, 68), Body(QRectF(62, 28, 14, 68)), 3);
    Part(p, QRectF(18, 24, 58, 12), Body(QRectF(18, 24, 58, 12)), 3);
    Eyepieces(p, QPointF(26, 25), -35);
    Part(p, QRectF(46, 6, 36, 17), unit, 3);
    Objectives(p, 30, 36, false);
    Part(p, QRectF(12, 56, 54, 5), kStage, 1);
    if (!fixedStage) {
        p.setBrush(QColor(120, 120, 125));
        p.drawEllipse(QPointF(69, 78), 6, 6);
    }
}

void Inverted(QPainter& p) {
    Part(p, QRectF(4, 98, 92, 8), Body(QRectF(4, 98, 92, 8)), 3);
    Part(p, QRectF(14, 66, 70, 32), Body(QRectF(14, 66, 70, 32)), 4);
    Eyepieces(p, QPointF(18, 72), -60);
    Part(p, QRectF(84, 70, 14, 22), kScanHead, 2);
    Objectives(p, 36, 66, true);
    Part(p, QRectF(10, 52, 70, 5), kStage, 1);
    Part(p, QRectF(68, 12, 8, 40), Body(QRectF(68, 12, 8, 40)), 2);
    Part(p, QRectF(38, 10, 38, 9), Body(QRectF(38, 10, 38, 9)), 3);
    Part(p, QRectF(42, 19, 9, 20), Body(QRectF(42, 19, 9, 20)), 1);
}

void Compact(QPainter& p) {
    Part(p, QRectF(12, 20, 76, 84), Body(QRectF(12, 20, 76, 84)), 8);
    Part(p, QRectF(22, 32, 56, 26), QColor(40, 48, 60), 4);
    Part(p, QRectF(24, 70, 52, 6), kStage, 1);
    Part(p, QRectF(30, 86, 40, 8), kScanHead, 2);
    p.setBrush(QColor(90, 190, 110));
    p.drawEllipse(QPointF(78, 92), 3, 3);
}

void DrawStand(QPainter& p, Stand stand) {
    p.setPen(QPen(kOutline, 0.8));
    switch (stand) {
    case Stand::Upright:
        Upright(p, false, kScanHead);
        break;
    case Stand::FixedStage:
        Upright(p, true, kScanHead);
        break;
    case Stand::Correlation:
        Upright(p, false, kCorrelationUnit);
        break;
    case Stand::Inverted:
        Inverted(p);
        break;
    case Stand::Compact:
        Compact(p);
        break;
    }
}

// A green disc with a white triangle: the start button of the systems without routine mode.
void DrawStart(QPainter& p) {
    p.setPen(QPen(QColor(30, 100, 45), 2));
    p.setBrush(QColor(70, 170, 90));
    p.drawEllipse(QRectF(6, 11, 88, 88));
    QPainterPath arrow;
    arrow.moveTo(40, 33);
    arrow.lineTo(72, 55);
    arrow.lineTo(40, 77);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// A lens between two beams: the program's logo.
void DrawLogo(QPainter& p) {
    p.setPen(QPen(kScanHead, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 55), QPointF(38, 55));
    p.setPen(QPen(QColor(70, 170, 90), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(62, 55), QPointF(92, 55));
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(190, 215, 235));
    p.drawEllipse(QRectF(38, 20, 24, 70));
}

// A chevron: the mode buttons.
void DrawSelect(QPainter& p) {
    QPainterPath chevron;
    chevron.moveTo(30, 20);
    chevron.lineTo(75, 55);
    chevron.lineTo(30, 90);
    chevron.lineTo(30, 72);
    chevron.lineTo(52, 55);
    chevron.lineTo(30, 38);
    chevron.closeSubpath();
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kScanHead);
    p.drawPath(chevron);
}

// The background tile of the program's windows: a light grey with faint diagonal strokes, which
// repeat every 6 pixels so that the tiles, placed one pixel narrower and lower than the picture,
// join without a seam.
void DrawTile(QImage& image) {
    constexpr int kStroke = 6;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(
                x, y, (x + y) % kStroke == 0 ? QColor(201, 201, 201) : QColor(192, 192, 192));
}

// The first splash picture: the logo on a dark field that the revealed picture covers.
void DrawSplashField(QPainter& p) {
    p.fillRect(QRectF(0, 0, kBoxWidth, kBoxHeight), QColor(14, 20, 38));
    p.save();
    p.translate(10, 12);
    p.scale(0.8, 0.8);
    DrawLogo(p);
    p.restore();
}

// The revealed splash picture: cells in two fluorescence colours, as a scan shows them.
void DrawCells(QPainter& p) {
    p.fillRect(QRectF(0, 0, kBoxWidth, kBoxHeight), Qt::black);
    struct Cell {
        double x, y, r;
    };
    constexpr Cell kCells[] = {{24, 28, 14}, {62, 22, 11}, {78, 60, 15}, {36, 72, 16},
                               {62, 94, 10}, {12, 96, 9},  {88, 98, 8}};
    for (const Cell& cell : kCells) {
        QRadialGradient glow(QPointF(cell.x, cell.y), cell.r);
        glow.setColorAt(0, QColor(120, 255, 120, 230));
        glow.setColorAt(0.7, QColor(20, 150, 40, 160));
        glow.setColorAt(1, QColor(0, 60, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(cell.x, cell.y), cell.r, cell.r);
        p.setBrush(QColor(230, 60, 50, 220));
        p.drawEllipse(QPointF(cell.x + cell.r * 0.15, cell.y - cell.r * 0.1), cell.r * 0.35,
                      cell.r * 0.3);
    }
}

// The correlation picture: a decaying correlation curve over its axes.
void DrawCorrelation(QPainter& p) {
    p.fillRect(QRectF(0, 0, kBoxWidth, kBoxHeight), QColor(14, 20, 38));
    p.setPen(QPen(QColor(200, 200, 210), 1));
    p.drawLine(QPointF(10, 95), QPointF(94, 95));
    p.drawLine(QPointF(10, 95), QPointF(10, 12));
    QPainterPath curve;
    curve.moveTo(10, 25);
    for (int i = 1; i <= 84; ++i) {
        const double x = 10 + i;
        const double decay = 1.0 / (1.0 + std::pow(i / 30.0, 1.6));
        curve.lineTo(x, 95 - 70 * decay);
    }
    p.setPen(QPen(kCorrelationUnit, 2.5));
    p.drawPath(curve);
}

// A green disc with a white tick, and an amber one with an hourglass: ready and busy.
void DrawReady(QPainter& p) {
    p.setPen(QPen(QColor(30, 100, 45), 3));
    p.setBrush(QColor(70, 170, 90));
    p.drawEllipse(QRectF(8, 13, 84, 84));
    p.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(29, 56);
    tick.lineTo(44, 71);
    tick.lineTo(72, 39);
    p.drawPath(tick);
}

void DrawBusy(QPainter& p) {
    p.setPen(QPen(QColor(150, 80, 10), 3));
    p.setBrush(QColor(235, 150, 40));
    p.drawEllipse(QRectF(8, 13, 84, 84));
    QPainterPath glass;
    glass.moveTo(33, 32);
    glass.lineTo(67, 32);
    glass.lineTo(33, 78);
    glass.lineTo(67, 78);
    glass.closeSubpath();
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(glass);
}

enum class Drawing {
    Stand,
    Start,
    Logo,
    Select,
    Tile,
    SplashField,
    Cells,
    Correlation,
    Ready,
    Busy
};

struct Entry {
    std::string_view name;
    Drawing drawing;
    Stand stand;
    int side; // pixels of the square the picture is registered at
};
// Registered larger than the windows show them, so that scaling down keeps them sharp.
constexpr int kIconSide = 96;
constexpr int kIntroSide = 440;
// Ten periods of the strokes and one pixel: the pitch of the tiles is a whole number of periods.
constexpr int kTileSide = 61;
constexpr Entry kEntries[] = {
    {picture::kBrevIcon, Drawing::Stand, Stand::Upright, kIconSide},
    {picture::kIntroBrev, Drawing::Stand, Stand::Upright, kIntroSide},
    {picture::kTallIcon, Drawing::Stand, Stand::Inverted, kIconSide},
    {picture::kIntroTall, Drawing::Stand, Stand::Inverted, kIntroSide},
    {picture::kBrevFsIcon, Drawing::Stand, Stand::FixedStage, kIconSide},
    {picture::kIntroBrevFs, Drawing::Stand, Stand::FixedStage, kIntroSide},
    {picture::kIntroVeltan, Drawing::Stand, Stand::Compact, kIntroSide},
    {picture::kFcsIcon, Drawing::Stand, Stand::Correlation, kIconSide},
    {picture::kIntroFcs, Drawing::Stand, Stand::Correlation, kIntroSide},
    {picture::kVeltanStart, Drawing::Start, Stand::Upright, kIconSide},
    {picture::kLogo, Drawing::Logo, Stand::Upright, kIconSide},
    {picture::kFormIcon, Drawing::Logo, Stand::Upright, kIconSide},
    {picture::kSelectArrow, Drawing::Select, Stand::Upright, kIconSide},
    {picture::kImgBack, Drawing::Tile, Stand::Upright, kTileSide},
    {picture::kImgFormBack, Drawing::Tile, Stand::Upright, kTileSide},
    {picture::kHalmoLogo, Drawing::SplashField, Stand::Upright, kIntroSide},
    {picture::kHalmoReveal, Drawing::Cells, Stand::Upright, kIntroSide},
    {picture::kHalmoLogoFcs, Drawing::Correlation, Stand::Upright, kIntroSide},
    {picture::kReady, Drawing::Ready, Stand::Upright, kIconSide},
    {picture::kBusy, Drawing::Busy, Stand::Upright, kIconSide},
};

QImage Render(const Entry& entry) {
    QImage image(entry.side, entry.side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (entry.drawing == Drawing::Tile) {
        DrawTile(image);
        return image;
    }
    // The splash pictures fill their whole square: the window stretches them to its boxes.
    if (entry.drawing == Drawing::Cells)
        image.fill(Qt::black);
    else if (entry.drawing == Drawing::SplashField || entry.drawing == Drawing::Correlation)
        image.fill(QColor(14, 20, 38));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = std::min(entry.side / kBoxWidth, entry.side / kBoxHeight);
    painter.translate((entry.side - kBoxWidth * scale) / 2, (entry.side - kBoxHeight * scale) / 2);
    painter.scale(scale, scale);
    switch (entry.drawing) {
    case Drawing::Stand:
        DrawStand(painter, entry.stand);
        break;
    case Drawing::Start:
        DrawStart(painter);
        break;
    case Drawing::Logo:
        DrawLogo(painter);
        break;
    case Drawing::Select:
        DrawSelect(painter);
        break;
    case Drawing::SplashField:
        DrawSplashField(painter);
        break;
    case Drawing::Cells:
        DrawCells(painter);
        break;
    case Drawing::Correlation:
        DrawCorrelation(painter);
        break;
    case Drawing::Ready:
        DrawReady(painter);
        break;
    case Drawing::Busy:
        DrawBusy(painter);
        break;
    case Drawing::Tile:
        break;
    }
    return image;
}

} // namespace

void RegisterShellPictures() {
    for (const Entry& entry : kEntries)
        platform::registerBitmapResource(entry.name, Render(entry));
}

QImage ShellPicture(std::string_view name) {
    static const bool registered = [] {
        RegisterShellPictures();
        return true;
    }();
    (void)registered;
    return platform::loadBitmapResource(name);
}

QPixmap StorePicture(std::string_view name, QSize size) {
    const QImage image = ShellPicture(name);
    if (image.isNull() || size.isEmpty())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                      scaled);
    return pixmap;
}

} // namespace kyr710
