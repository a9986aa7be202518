// Drawings of the instrument kinds and the start picture.
#include <user-interface/shell/ui/picture_store.h>

#include <user-interface/shell/switchboard.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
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

enum class Drawing { Stand, Start, Logo, Select };

struct Entry {
    std::string_view name;
    Drawing drawing;
    Stand stand;
};
constexpr Entry kEntries[] = {
    {picture::kBrevIcon, Drawing::Stand, Stand::Upright},
    {picture::kIntroBrev, Drawing::Stand, Stand::Upright},
    {picture::kTallIcon, Drawing::Stand, Stand::Inverted},
    {picture::kIntroTall, Drawing::Stand, Stand::Inverted},
    {picture::kBrevFsIcon, Drawing::Stand, Stand::FixedStage},
    {picture::kIntroBrevFs, Drawing::Stand, Stand::FixedStage},
    {picture::kIntroVeltan, Drawing::Stand, Stand::Compact},
    {picture::kFcsIcon, Drawing::Stand, Stand::Correlation},
    {picture::kIntroFcs, Drawing::Stand, Stand::Correlation},
    {picture::kVeltanStart, Drawing::Start, Stand::Upright},
    {picture::kLogo, Drawing::Logo, Stand::Upright},
    {picture::kSelectArrow, Drawing::Select, Stand::Upright},
};

} // namespace

QPixmap StorePicture(std::string_view name, QSize size) {
    const Entry* entry = nullptr;
    for (const Entry& e : kEntries)
        if (e.name == name)
            entry = &e;
    if (entry == nullptr || size.isEmpty())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = std::min(size.width() / kBoxWidth, size.height() / kBoxHeight);
    painter.translate((size.width() - kBoxWidth * scale) / 2,
                      (size.height() - kBoxHeight * scale) / 2);
    painter.scale(scale, scale);
    switch (entry->drawing) {
    case Drawing::Stand:
        DrawStand(painter, entry->stand);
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
    }
    return pixmap;
}

} // namespace kyr710
