// The database window's button pictures: small line drawings on the transparent button grey.
#include <data-server/database/document/ui/database_button_pictures.h>

#include <platform/ui/ui_resources.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <functional>
#include <mutex>

namespace ostra {

namespace {

// The coordinates of the drawings below are pixels from 0 to 19 in this square; another side would
// need them all redrawn.
constexpr int kSide = 20;
// The strips show pixels of this grey as the button face.
constexpr QRgb kTransparent = qRgb(192, 192, 192);
constexpr QRgb kInk = qRgb(0, 0, 0);
constexpr QRgb kPaper = qRgb(255, 255, 255);
constexpr QRgb kBlue = qRgb(0, 0, 160);
constexpr QRgb kRed = qRgb(192, 0, 0);
constexpr QRgb kGreen = qRgb(0, 128, 0);

// The image has no alpha channel, so pixels the strokes leave alone stay the exact grey that
// counts as transparent. QPainter draws shapes without antialiasing by default, so edges do not
// blend into near-greys that would show.
QImage Draw(const std::function<void(QPainter&)>& strokes) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(QColor(kTransparent));
    QPainter painter(&image);
    painter.setPen(QColor(kInk));
    strokes(painter);
    return image;
}

// A rectangle drawn with a one-pixel pen covers one pixel more than its width and height, hence
// the - 1. Page(p, 8, 6, 10, 12) fills x 8 ... 17 and y 6 ... 17, and the outline lies on the
// outermost of these pixels.
void Page(QPainter& p, int x, int y, int w, int h) {
    p.fillRect(x, y, w, h, QColor(kPaper));
    p.drawRect(x, y, w - 1, h - 1);
}

// The base lies 5 pixels behind the tip: pointing right with the tip at 12, 10 it runs from 7, 5
// to 7, 15. Afterwards the pen is thin ink and the brush is empty again, so a coloured or wide pen
// set before the call is lost.
void Arrow(QPainter& p, bool right, int tipX, int y, QRgb colour) {
    const int d = right ? -1 : 1;
    const QPolygon head(
        {QPoint(tipX, y), QPoint(tipX + 5 * d, y - 5), QPoint(tipX + 5 * d, y + 5)});
    p.setBrush(QColor(colour));
    p.setPen(QColor(colour));
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(kInk));
}

// The outline takes the pen in force, so callers set their coloured pen only after this call.
void Funnel(QPainter& p) {
    const QPolygon funnel({QPoint(3, 4), QPoint(16, 4), QPoint(11, 10), QPoint(11, 16),
                           QPoint(8, 17), QPoint(8, 10)});
    p.setBrush(QColor(kPaper));
    p.drawPolygon(funnel);
    p.setBrush(Qt::NoBrush);
}

// The lambdas capture nothing and so convert to plain function pointers. Pictures are registered
// by id, so the order of the entries does not matter.
const struct {
    int id;
    void (*strokes)(QPainter&);
} kPictures[] = {
    {DatabaseBitmap::kFirst,
     [](QPainter& p) {
         p.fillRect(5, 5, 2, 10, QColor(kBlue));
         Arrow(p, false, 8, 10, kBlue);
     }},
    {DatabaseBitmap::kPrevious, [](QPainter& p) { Arrow(p, false, 7, 10, kBlue); }},
    {DatabaseBitmap::kNext, [](QPainter& p) { Arrow(p, true, 12, 10, kBlue); }},
    {DatabaseBitmap::kLast,
     [](QPainter& p) {
         p.fillRect(13, 5, 2, 10, QColor(kBlue));
         Arrow(p, true, 12, 10, kBlue);
     }},
    {DatabaseBitmap::kLoad,
     [](QPainter& p) {
         Page(p, 8, 6, 10, 12);
         p.fillRect(2, 9, 6, 3, QColor(kGreen));
         Arrow(p, true, 12, 10, kGreen);
     }},
    {DatabaseBitmap::kDelete,
     [](QPainter& p) {
         // The wide red pen needs no reset, because each picture is drawn by a painter of its own.
         p.setPen(QPen(QColor(kRed), 3));
         p.drawLine(4, 4, 15, 15);
         p.drawLine(15, 4, 4, 15);
     }},
    {DatabaseBitmap::kTable,
     [](QPainter& p) {
         Page(p, 2, 3, 16, 14);
         // Starts one pixel inside the page so that the header band leaves the ink outline whole.
         p.fillRect(3, 4, 14, 3, QColor(kBlue));
         for (int y : {8, 11, 14})
             p.drawLine(2, y, 17, y);
         p.drawLine(8, 3, 8, 16);
     }},
    {DatabaseBitmap::kGallery,
     [](QPainter& p) {
         for (int x : {2, 11})
             for (int y : {2, 11}) {
                 // Squares of 7 pixels at 2 and 11 cover 2 ... 8 and 11 ... 17, which leaves a gap
                 // of two pixels between them.
                 Page(p, x, y, 7, 7);
                 p.fillRect(x + 2, y + 2, 3, 3, QColor(kBlue));
             }
     }},
    {DatabaseBitmap::kForm,
     [](QPainter& p) {
         Page(p, 3, 2, 14, 16);
         for (int y : {5, 9, 13})
             p.drawLine(6, y, 14, y);
         p.fillRect(5, 4, 2, 2, QColor(kBlue));
     }},
    {DatabaseBitmap::kRefresh,
     [](QPainter& p) {
         p.setPen(QPen(QColor(kGreen), 2));
         // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. From 30
         // degrees over 280 the arc ends at 310, and the arrow head sits at the gap on the right.
         p.drawArc(4, 4, 12, 12, 30 * 16, 280 * 16);
         Arrow(p, true, 17, 7, kGreen);
     }},
    {DatabaseBitmap::kCopy,
     [](QPainter& p) {
         Page(p, 3, 2, 10, 12);
         // Drawn second, so its paper hides the corner of the page behind it.
         Page(p, 7, 6, 10, 12);
     }},
    {DatabaseBitmap::kPaste,
     [](QPainter& p) {
         p.fillRect(3, 3, 12, 15, QColor(160, 112, 48));
         p.drawRect(3, 3, 11, 14);
         Page(p, 8, 8, 9, 10);
         p.fillRect(6, 2, 6, 3, QColor(kInk));
     }},
    {DatabaseBitmap::kEditFilter,
     [](QPainter& p) {
         Funnel(p);
         p.setPen(QPen(QColor(kBlue), 2));
         p.drawLine(13, 17, 18, 12);
     }},
    {DatabaseBitmap::kFilterSwitch,
     [](QPainter& p) {
         Funnel(p);
         p.setPen(QPen(QColor(kGreen), 2));
         p.drawLine(12, 14, 14, 17);
         p.drawLine(14, 17, 18, 11);
     }},
    {DatabaseBitmap::kSubset,
     [](QPainter& p) {
         Page(p, 10, 8, 7, 8);
         p.fillRect(2, 10, 5, 2, QColor(kGreen));
         Arrow(p, true, 10, 11, kGreen);
     }},
    {DatabaseBitmap::kReuse,
     [](QPainter& p) {
         Page(p, 3, 3, 10, 12);
         p.setPen(QPen(QColor(kGreen), 2));
         // Runs from the top over the left and the bottom to three o'clock, leaving the upper
         // right quarter open for the arrow.
         p.drawArc(8, 8, 9, 9, 90 * 16, 270 * 16);
         Arrow(p, false, 12, 8, kGreen);
     }},
};

} // namespace

void EnsureDatabaseButtonPictures() {
    // Later calls do nothing, and a thread that arrives during the first one waits until the
    // pictures are registered.
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& picture : kPictures)
            platform::registerBitmapResource(picture.id, Draw(picture.strokes));
    });
}

} // namespace ostra
