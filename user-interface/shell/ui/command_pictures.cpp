// The command symbols of the main windows, and the button that shows one above its caption.
#include <user-interface/shell/ui/command_pictures.h>

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace kyr710 {
namespace {

// The symbols; each is drawn in a 32 x 32 box.
enum class Glyph {
    // Each value needs its case in DrawGlyph. The switch there has no default, so a value without
    // a case would leave the picture transparent.
    NewDocument,
    Folder,
    Disk,
    DiskAs,
    Import,
    Export,
    Printer,
    Exit,
    Laser,
    Stand,
    Sliders,
    Raster,
    Region,
    Clock,
    Bolt,
    Cross,
    Camera,
    Operator, // the text of the row
    Copy,
    Funnel,
    Contrast,
    Curve,
    Layers,
    Cube,
    Stereo,
    Pinhole,
    Lens,
    Magnifier,
    Chip,
    Reset,
    Mirror,
    Power,
    Grid,
    List,
    Wrench,
    Database,
    Drop,
    Gear,
    Graph,
    Slide,
    Play,
    Pause,
    Eye,
};

struct Symbol {
    std::string_view control;
    Glyph glyph;
    // Must be set for an Operator, whose drawing reads it without a null check; the other glyphs
    // ignore it.
    const char* text = nullptr; // of an Operator
};

// Searched from the top for an exact, case-sensitive match, so a name must be spelled as the
// control's design has it ("SSSAveAs") and the first of two equal names would win. Members of a
// control array have a row each, index included; twins such as RbKyrMode(0) and RbKyrMode(3) share
// a glyph.
constexpr Symbol kSymbols[] = {
    {"SSNew", Glyph::NewDocument},
    {"SSOpen", Glyph::Folder},
    {"SSSave", Glyph::Disk},
    {"SSSAveAs", Glyph::DiskAs},
    {"SSImport", Glyph::Import},
    {"SSExport", Glyph::Export},
    {"SSPrint", Glyph::Printer},
    {"BtnFcsEvaluate", Glyph::Graph},
    {"SSExit", Glyph::Exit},
    {"CmdLaser", Glyph::Laser},
    {"CmdMicroConfig2", Glyph::Stand},
    {"SSTracks", Glyph::Sliders},
    {"SSScan", Glyph::Raster},
    {"CmdRoiEdit", Glyph::Region},
    {"CmdTime", Glyph::Clock},
    {"CmdBleach", Glyph::Bolt},
    {"SSTable", Glyph::Cross},
    {"CmdCamera", Glyph::Camera},
    {"CmdCalcAdd", Glyph::Operator, "+"},
    {"CmdCalcSubtract", Glyph::Operator, "\u2212"},
    {"CmdCalcMultiply", Glyph::Operator, "\u00d7"},
    {"CmdCalcDivide", Glyph::Operator, "\u00f7"},
    {"CmdCalcRatio", Glyph::Operator, "a/b"},
    {"CmdChannelCopy", Glyph::Copy},
    {"CmdDuplicateDoc", Glyph::Copy},
    {"CmdCalcFilter", Glyph::Funnel},
    {"CmdCalcContrast", Glyph::Contrast},
    {"CmdInterpolate", Glyph::Curve},
    {"CmdShift", Glyph::Cross},
    {"CmdCalcDepthCod", Glyph::Layers},
    {"CmdCalcProjection", Glyph::Cube},
    {"CmdCalcStereo", Glyph::Stereo},
    {"CmdPinhole", Glyph::Pinhole},
    {"CmdObjective", Glyph::Lens},
    {"CmdAutoBC", Glyph::Magnifier},
    {"NoodleCalibration", Glyph::Curve},
    {"CmdDspStatus", Glyph::Chip},
    {"CmdResetData", Glyph::Reset},
    {"ScannerCalibration", Glyph::Mirror},
    {"CmdReboot", Glyph::Power},
    {"CmdGitter", Glyph::Grid},
    {"CmdTestData", Glyph::List},
    {"SSHWAdmin", Glyph::Wrench},
    {"CmdOptExport", Glyph::Export},
    {"CmdGuidedDb", Glyph::Database},
    {"CmdDyeDB", Glyph::Drop},
    {"SSUser", Glyph::Gear},
    {"SSUser2", Glyph::Gear},
    {"BtnFcsOptions", Glyph::Gear},
    {"BtnFcsColli", Glyph::Pinhole},
    {"CmdMacros", Glyph::Play},
    {"BtnFcsAdmin", Glyph::List},
    {"BtnFcsAdjust", Glyph::Slide},
    {"BtnFcsMeasure", Glyph::Graph},
    {"BtnFcsDevelop", Glyph::Curve},
    {"BtnFcsLaser", Glyph::Laser},
    {"BtnFcsMicro", Glyph::Stand},
    {"BtnFcsPinhole", Glyph::Pinhole},
    {"BtnFcsBeampath", Glyph::Mirror},
    {"BtnFcsCarrier", Glyph::Slide},
    {"RbKyrMode(0)", Glyph::Raster},
    {"RbKyrMode(3)", Glyph::Raster},
    {"RbKyrMode(1)", Glyph::Eye},
    {"RbKyrMode(4)", Glyph::Eye},
    {"RbKyrMode(2)", Glyph::Camera},
    {"RbKyrMode(5)", Glyph::Graph},
    // The correlation main window's.
    {"BtnFcsSelectMethod", Glyph::List},
    {"BtnFcsSelectCarrier", Glyph::Slide},
    {"BtnFcsMeasureMethod", Glyph::Graph},
    {"BtnFcsOptimizeMethod", Glyph::Curve},
    {"BtnFcsAdjustPinhole", Glyph::Pinhole},
    {"BtnFcsDefineBeampath", Glyph::Mirror},
    {"BtnFcsDefineCarrier", Glyph::Slide},
    {"SSFcsExit", Glyph::Exit},
    {"RbFcsKyrMode(0)", Glyph::Camera},
    {"RbFcsKyrMode(1)", Glyph::Eye},
    {"RbFcsKyrMode(2)", Glyph::Graph},
    // The time-series form's start and pause pictures.
    {"CmdScan", Glyph::Play},
    {"ImageList1(1)", Glyph::Pause},
};

// Shared by the drawing functions below, so a change here recolours all symbols that use the
// colour; kInk serves mainly for outlines.
const QColor kInk(50, 50, 55);
const QColor kBlue(58, 110, 165);
const QColor kRed(200, 45, 40);
const QColor kGreen(60, 150, 80);
const QColor kYellow(235, 190, 40);
const QColor kPaper(250, 250, 245);
const QColor kMetal(175, 178, 185);

// The head is a triangle with sides of 6 units, each 0.5 radians off the shaft. For (2,17) to
// (18,17) the angle is 0 and the rear corners lie near (12.7,19.9) and (12.7,14.1). Leaves the
// painter without a pen and with `color` as its brush, so a caller that draws on must set both
// again.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // atan2 copes with vertical shafts too, which the Cross symbol needs and a plain quotient
    // would not.
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double head = 6;
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to - QPointF(head * std::cos(angle - 0.5), head * std::sin(angle - 0.5)));
    tip.lineTo(to - QPointF(head * std::cos(angle + 0.5), head * std::sin(angle + 0.5)));
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(tip);
}

// A sheet with its top right corner cut by 6 units: for QRectF(7, 4, 18, 24) the cut runs from
// (19,4) to (25,10). The ink pen and the paper brush stay set afterwards.
void Document(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - 6, r.top());
    sheet.lineTo(r.right(), r.top() + 6);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.drawPath(sheet);
}

// Also the base of DiskAs, which adds a red stroke across its lower right corner.
void DrawDisk(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 5, 14, 8));
    p.setBrush(kMetal);
    p.drawRect(QRectF(10, 18, 12, 9));
}

void DrawGear(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kMetal);
    p.save();
    // With the origin in the middle of the box, rotate() turns the teeth about the gear's centre;
    // save and restore keep this from the caller's painter.
    p.translate(16, 16);
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-3, -14, 6, 6));
        p.rotate(45);
    }
    // Drawn after the teeth: they reach inwards to 8 units from the centre, and the body of radius
    // 10 covers their inner ends.
    p.drawEllipse(QPointF(0, 0), 10, 10);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(0, 0), 4, 4);
    p.restore();
}

// Coordinates are units of the 32 x 32 box, so the painter must already be scaled to the picture.
// Helpers and cases leave their pen and brush behind, so a case sets what it needs before it
// draws.
void DrawGlyph(QPainter& p, const Symbol& symbol) {
    p.setRenderHint(QPainter::Antialiasing);
    switch (symbol.glyph) {
    case Glyph::NewDocument:
        Document(p, QRectF(7, 4, 18, 24));
        p.setPen(QPen(kYellow, 2));
        p.drawLine(QPointF(22, 2), QPointF(30, 10));
        p.drawLine(QPointF(30, 2), QPointF(22, 10));
        return;
    case Glyph::Folder:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kYellow);
        p.drawRect(QRectF(3, 9, 26, 18));
        p.drawRect(QRectF(3, 6, 10, 4));
        return;
    case Glyph::Disk:
        DrawDisk(p);
        return;
    case Glyph::DiskAs:
        DrawDisk(p);
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 28), QPointF(30, 18));
        return;
    case Glyph::Import:
        Document(p, QRectF(12, 6, 16, 22));
        // The arrow starts left of the sheet and ends inside it, whose edge is at 12. Export does
        // the reverse: it starts within the sheet and points out of it.
        Arrow(p, QPointF(2, 17), QPointF(18, 17), kGreen);
        return;
    case Glyph::Export:
        Document(p, QRectF(4, 6, 16, 22));
        Arrow(p, QPointF(12, 17), QPointF(30, 17), kBlue);
        return;
    case Glyph::Printer:
        p.setPen(QPen(kInk, 1.2));
        // Painted from back to front: the feeding sheet, the body over its lower end, then the
        // printed sheet over the body. The body uses the ink pen that Document leaves set.
        Document(p, QRectF(9, 3, 14, 12));
        p.setBrush(kMetal);
        p.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 21, 14, 8));
        return;
    case Glyph::Exit:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(5, 3, 14, 26));
        // Starts at 14, inside the door that ends at 19, and points out to the right.
        Arrow(p, QPointF(14, 16), QPointF(30, 16), kRed);
        return;
    case Glyph::Laser:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kMetal);
        p.drawRoundedRect(QRectF(2, 11, 14, 10), 2, 2);
        p.setPen(QPen(kRed, 2.5));
        p.drawLine(QPointF(16, 16), QPointF(30, 16));
        p.setPen(QPen(kRed, 1));
        // The two thin strokes cross at (27.5,16), on the beam itself, and make the spark at its
        // end.
        p.drawLine(QPointF(25, 10), QPointF(30, 22));
        p.drawLine(QPointF(25, 22), QPointF(30, 10));
        return;
    case Glyph::Stand:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kMetal);
        p.drawRect(QRectF(4, 26, 24, 4));
        p.drawRect(QRectF(20, 6, 5, 20));
        p.drawRect(QRectF(7, 5, 18, 5));
        p.setBrush(kBlue);
        p.drawRect(QRectF(10, 10, 5, 7));
        p.setBrush(kInk);
        p.drawRect(QRectF(5, 19, 15, 2));
        return;
    case Glyph::Sliders:
        // Three tracks at x = 7, 16 and 25 with knobs at y = 8, 14 and 20, the middle one red.
        for (int i = 0; i < 3; ++i) {
            const double x = 7 + i * 9;
            p.setPen(QPen(kInk, 1.5));
            p.drawLine(QPointF(x, 4), QPointF(x, 28));
            p.setBrush(i == 1 ? kRed : kBlue);
            p.drawRect(QRectF(x - 3, 8 + i * 6, 6, 5));
        }
        return;
    case Glyph::Raster:
        p.setPen(QPen(kBlue, 1.6));
        for (int row = 0; row < 5; ++row) {
            const double y = 5 + row * 5.5;
            p.drawLine(QPointF(4, y), QPointF(28, y));
            // The joins alternate, right after rows 0 and 2 and left after rows 1 and 3, so the
            // five lines form one winding path; the last row has nothing to join to.
            if (row < 4)
                p.drawLine(QPointF(row % 2 == 0 ? 28 : 4, y),
                           QPointF(row % 2 == 0 ? 28 : 4, y + 5.5));
        }
        return;
    // The braces are required: the later case labels may not jump past an initialised local such
    // as this polygon. The same holds for the other braced cases.
    case Glyph::Region: {
        p.setPen(QPen(kRed, 1.8, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        QPolygonF area;
        area << QPointF(5, 8) << QPointF(22, 4) << QPointF(28, 18) << QPointF(14, 28)
             << QPointF(4, 20);
        p.drawPolygon(area);
        return;
    }
    case Glyph::Clock:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(16, 7));
        p.drawLine(QPointF(16, 16), QPointF(23, 19));
        return;
    case Glyph::Bolt: {
        QPolygonF bolt;
        bolt << QPointF(19, 2) << QPointF(7, 18) << QPointF(15, 18) << QPointF(12, 30)
             << QPointF(25, 12) << QPointF(17, 12);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow);
        p.drawPolygon(bolt);
        return;
    }
    case Glyph::Cross:
        // Four arrows from the centre, each ending 2 units from the box's edge so that the tips
        // are not clipped.
        Arrow(p, QPointF(16, 16), QPointF(16, 2), kInk);
        Arrow(p, QPointF(16, 16), QPointF(16, 30), kInk);
        Arrow(p, QPointF(16, 16), QPointF(2, 16), kInk);
        Arrow(p, QPointF(16, 16), QPointF(30, 16), kInk);
        return;
    case Glyph::Camera:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kMetal);
        p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
        p.drawRect(QRectF(10, 5, 10, 5));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 18), 6, 6);
        return;
    case Glyph::Operator: {
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(std::string(symbol.text).size() > 2 ? 13 : 26);
        p.setFont(font);
        p.setPen(kBlue);
        // The table's text is UTF-8, in which a sign such as the division sign takes more than one
        // byte; fromUtf8 makes it one character again.
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QString::fromUtf8(symbol.text));
        return;
    }
    case Glyph::Copy:
        // The second sheet is 8 units further right and 6 lower and is painted last, so it lies on
        // top of the first.
        Document(p, QRectF(4, 3, 16, 20));
        Document(p, QRectF(12, 9, 16, 20));
        return;
    case Glyph::Funnel: {
        QPolygonF funnel;
        funnel << QPointF(3, 5) << QPointF(29, 5) << QPointF(19, 17) << QPointF(19, 28)
               << QPointF(13, 25) << QPointF(13, 17);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawPolygon(funnel);
        return;
    }
    case Glyph::Contrast:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setBrush(kInk);
        // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. From 90
        // over 180 degrees is the left half, on the same circle as the white disc of radius 13.
        p.drawPie(QRectF(3, 3, 26, 26), 90 * 16, 180 * 16);
        return;
    case Glyph::Curve: {
        QPainterPath curve;
        curve.moveTo(3, 26);
        // Two control points lie outside the box, but the curve does not leave it. Halfway, x is
        // (3 + 30 + 66 + 29) / 8 = 16 and y is (26 - 12 + 108 + 6) / 8 = 16, which is where the
        // middle dot sits; a changed control point means moving that dot.
        curve.cubicTo(10, -4, 22, 36, 29, 6);
        p.setPen(QPen(kBlue, 2));
        // drawPath fills even an open path with the current brush, so the brush has to be off for
        // a plain line.
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        for (const QPointF dot : {QPointF(3, 26), QPointF(16, 16), QPointF(29, 6)})
            p.drawEllipse(dot, 2.5, 2.5);
        return;
    }
    case Glyph::Layers:
        p.setPen(QPen(kInk, 1));
        for (int i = 0; i < 4; ++i) {
            // The hue falls from 240 over 180 and 120 to 60 while y goes from 22 up to 4. The
            // lowest layer is painted first, so each higher one overlaps it.
            p.setBrush(QColor::fromHsv(240 - i * 60, 200, 230));
            QPolygonF layer;
            const double y = 22 - i * 6;
            layer << QPointF(3, y) << QPointF(16, y - 5) << QPointF(29, y) << QPointF(16, y + 5);
            p.drawPolygon(layer);
        }
        return;
    case Glyph::Cube: {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(190, 215, 235));
        p.drawRect(QRectF(5, 11, 16, 16));
        QPolygonF top;
        // The top and the side share their edges with the front square, and their far edges are
        // shifted by 6 units right and up; the three shapes must be changed together to stay
        // joined.
        top << QPointF(5, 11) << QPointF(11, 5) << QPointF(27, 5) << QPointF(21, 11);
        p.setBrush(QColor(220, 235, 245));
        p.drawPolygon(top);
        QPolygonF side;
        side << QPointF(21, 11) << QPointF(27, 5) << QPointF(27, 21) << QPointF(21, 27);
        p.setBrush(kBlue);
        p.drawPolygon(side);
        return;
    }
    case Glyph::Stereo:
        p.setPen(Qt::NoPen);
        // An alpha of 200 out of 255 lets the first disc show through the second where they
        // overlap, between x = 12 and x = 20.
        p.setBrush(QColor(220, 40, 40, 200));
        p.drawEllipse(QPointF(11, 16), 9, 9);
        p.setBrush(QColor(40, 200, 220, 200));
        p.drawEllipse(QPointF(21, 16), 9, 9);
        return;
    case Glyph::Pinhole:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kInk);
        p.drawRect(QRectF(4, 4, 24, 24));
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(16, 16), 4, 4);
        return;
    case Glyph::Lens:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kMetal);
        p.drawRect(QRectF(10, 2, 12, 8));
        p.drawRect(QRectF(11, 10, 10, 10));
        p.setBrush(QColor(190, 215, 235));
        p.drawRect(QRectF(13, 20, 6, 8));
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(QPointF(11, 14), QPointF(21, 14));
        return;
    case Glyph::Magnifier:
        p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(190, 215, 235));
        p.drawEllipse(QPointF(13, 13), 9, 9);
        // The handle starts about 9.9 units from the lens's centre, just outside its radius of 9.
        p.drawLine(QPointF(20, 20), QPointF(29, 29));
        return;
    case Glyph::Chip:
        p.setPen(QPen(kInk, 1.2));
        // The pins are full lines at 9, 14, 19 and 24 in both directions. The body is painted
        // afterwards and covers their middle, so only the ends stick out.
        for (int i = 0; i < 4; ++i) {
            const double at = 9 + i * 5;
            p.drawLine(QPointF(at, 2), QPointF(at, 30));
            p.drawLine(QPointF(2, at), QPointF(30, at));
        }
        p.setBrush(kInk);
        p.drawRect(QRectF(7, 7, 18, 18));
        return;
    case Glyph::Reset: {
        p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The arc runs counterclockwise from 60 degrees over 280 to 340, which leaves a gap of 80
        // degrees on the right; the arrow head is set at its upper end.
        p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 280 * 16);
        Arrow(p, QPointF(24, 4), QPointF(24, 10), kGreen);
        return;
    }
    case Glyph::Mirror:
        p.setPen(QPen(kInk, 3));
        p.drawLine(QPointF(10, 26), QPointF(24, 6));
        p.setPen(QPen(kRed, 1.8));
        // (17,16) is the midpoint of the mirror's line, so the beam meets the mirror there and
        // leaves downwards from the same point.
        p.drawLine(QPointF(2, 16), QPointF(17, 16));
        p.drawLine(QPointF(17, 16), QPointF(17, 30));
        return;
    case Glyph::Power:
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // From 120 degrees over 300 the arc ends at 60, so the gap of 60 degrees is centred on the
        // top, where the upright stroke stands.
        p.drawArc(QRectF(5, 6, 22, 22), 120 * 16, 300 * 16);
        p.drawLine(QPointF(16, 3), QPointF(16, 15));
        return;
    case Glyph::Grid:
        p.setPen(QPen(kInk, 1.2));
        // Five lines each way, from 4 to 28 in steps of 6, enclose four cells by four; the
        // inclusive bound draws the closing edge.
        for (int i = 0; i <= 4; ++i) {
            const double at = 4 + i * 6;
            p.drawLine(QPointF(at, 4), QPointF(at, 28));
            p.drawLine(QPointF(4, at), QPointF(28, at));
        }
        return;
    case Glyph::List:
        Document(p, QRectF(5, 3, 22, 26));
        p.setPen(QPen(kBlue, 2));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(9, 9 + i * 5), QPointF(22, 9 + i * 5));
        return;
    case Glyph::Wrench: {
        p.save();
        p.translate(16, 16);
        // The wrench is laid out upright about the origin and then turned, so its head points to
        // the upper right.
        p.rotate(45);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kMetal);
        p.drawRect(QRectF(-3, -4, 6, 18));
        p.drawEllipse(QPointF(0, -8), 7, 7);
        // The jaw is a white rectangle painted over the head, not a hole, so it stays white on any
        // background.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(-2.5, -16, 5, 7));
        p.restore();
        return;
    }
    case Glyph::Database:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        // The body comes first, then the ellipses that round off its ends; the lighter upper one
        // is painted last as the lid.
        p.drawRect(QRectF(6, 8, 20, 18));
        p.drawEllipse(QRectF(6, 21, 20, 8));
        p.setBrush(QColor(120, 165, 210));
        p.drawEllipse(QRectF(6, 4, 20, 8));
        return;
    case Glyph::Drop: {
        QPainterPath drop;
        drop.moveTo(16, 3);
        drop.cubicTo(24, 14, 27, 19, 27, 21);
        // A negative span runs clockwise: from (27,20) on the right, round the bottom, to (5,20)
        // on the left, where the last curve starts back to the tip.
        drop.arcTo(QRectF(5, 10, 22, 20), 0, -180);
        drop.cubicTo(5, 19, 8, 14, 16, 3);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kGreen);
        p.drawPath(drop);
        return;
    }
    case Glyph::Gear:
        DrawGear(p);
        return;
    case Glyph::Graph: {
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(4, 3), QPointF(4, 28));
        p.drawLine(QPointF(4, 28), QPointF(30, 28));
        QPainterPath decay;
        decay.moveTo(5, 7);
        decay.cubicTo(12, 8, 14, 25, 29, 25);
        p.setPen(QPen(kRed, 2));
        // No brush, as the area under the open curve would otherwise be filled.
        p.setBrush(Qt::NoBrush);
        p.drawPath(decay);
        return;
    }
    case Glyph::Slide:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(210, 230, 240));
        p.drawRect(QRectF(2, 10, 28, 12));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(12, 16), 3, 3);
        p.drawEllipse(QPointF(21, 16), 3, 3);
        return;
    case Glyph::Play: {
        QPolygonF play;
        play << QPointF(8, 4) << QPointF(28, 16) << QPointF(8, 28);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kGreen);
        p.drawPolygon(play);
        return;
    }
    case Glyph::Pause:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kYellow);
        p.drawRect(QRectF(8, 5, 6, 22));
        p.drawRect(QRectF(18, 5, 6, 22));
        return;
    case Glyph::Eye: {
        QPainterPath eye;
        eye.moveTo(2, 16);
        // A quadratic curve gets only halfway to its control point: the lids reach y = 9 and y =
        // 23, not 2 and 30, and the iris from 11 to 21 fits between them.
        eye.quadTo(16, 2, 30, 16);
        eye.quadTo(16, 30, 2, 16);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 5, 5);
        return;
    }
    }
}

} // namespace

// An unknown name or a side that is not positive gives a null pixmap, which PictureButton treats
// as no picture; callers need not check first.
QPixmap CommandPicture(std::string_view controlName, int side) {
    const auto* found = std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                     [&](const Symbol& s) { return s.control == controlName; });
    if (found == std::end(kSymbols) || side <= 0)
        return {};
    QPixmap pixmap(side, side);
    // A new pixmap has undefined contents, and the symbols leave much of the box unpainted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Maps the box of 32 units to the wanted side: 26 pixels give a factor of 0.8125, 12 pixels
    // 0.375, pen widths shrinking with it.
    painter.scale(side / 32.0, side / 32.0);
    DrawGlyph(painter, *found);
    return pixmap;
}

// Has the style paint only the button's bevel, then places the picture and the caption itself, one
// below the other. The option's text and icon are emptied so that the style has neither to draw.
void PictureButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect inside = rect().adjusted(2, 2, -2, -2);
    const QPixmap shown = picture();
    const int textHeight = fontMetrics().height();
    // Centres picture and caption as one block: 56 pixels inside, a picture of 26 and a text of 14
    // leave 16, so the block starts 8 down. If they do not fit, it starts at the inner edge and
    // runs over at the bottom. A null picture counts as height 0, which centres the caption alone.
    int top = inside.top() + std::max(0, (inside.height() - shown.height() - textHeight) / 2);
    // The caption's place follows from `top`, so this one pixel shifts picture and text together
    // while the button is pressed.
    if (isDown())
        top += 1;
    if (!shown.isNull()) {
        painter.drawPixmap(inside.left() + (inside.width() - shown.width()) / 2, top, shown);
        top += shown.height();
    }
    const QRect textArea(inside.left(), top, inside.width(), textHeight);
    // The mnemonic flag underlines the letter after an ampersand instead of printing the
    // ampersand, and isEnabled() lets the style grey the text of a disabled button.
    painter.drawItemText(textArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
                         palette(), isEnabled(), text(), QPalette::ButtonText);
}

} // namespace kyr710
