// The correlation bars' pictures: 20 x 20 drawings on the transparent grey of the buttons.
#include <data-server/correlation/presentation/ui/fcs_bar_pictures.h>

#include <data-server/panels/resources/panel_bitmaps.h>

#include <platform/ui/ui_resources.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <functional>
#include <mutex>

namespace ostra {

namespace {

// Paints the button pictures with Qt and registers them as bitmap resources under fixed ids. A
// table pairs each id with a drawing function; on the first call of EnsureFcsBarPictures the table
// is walked, and an id that has no bitmap yet gets its picture painted on a fresh canvas. The
// drawing helpers share only the painter: a pen set by one stays in force for what follows, so the
// order of calls within an entry decides both colour and overlap.
constexpr int kSize = 20;
// Draw fills the canvas with this exact colour, so a shape painted in the same grey would
// disappear with the background.
const QColor kTransparent(192, 192, 192); // the buttons' see-through colour
const QColor kInk(0, 0, 128);
const QColor kCurve(192, 0, 0);

using Drawing = std::function<void(QPainter&)>;

// A decaying correlation curve over a small axis cross.
void Axes(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    // The corner of the cross is (3, 17). Qt's y grows downwards, so row 17 is the base line that
    // Decay and Bars are fitted to.
    p.drawLine(3, 2, 3, 17);
    p.drawLine(3, 17, 18, 17);
}

// The curve falls towards y = 16 without reaching the axis in row 17: x = 4 gives 4, x = 8 gives
// about 11.6 and x = 18 about 15.6. drawPath would also fill the shape with the painter's brush; a
// new painter has none, so just the line shows.
void Decay(QPainter& p, const QColor& colour) {
    QPainterPath path;
    path.moveTo(4, 4);
    for (int x = 4; x <= 18; ++x)
        path.lineTo(x, 4 + 12.0 * (1.0 - std::exp(-double(x - 4) / 4.0)));
    p.setPen(QPen(colour, 1.5));
    p.drawPath(path);
}

// A bar of height h covers rows 17 - h to 16 and so stands on the axis: height 12 starts at row 5.
// Bars are 2 wide with a gap of 1; the fifth covers columns 17 and 18, the last that fit with a
// margin.
void Bars(QPainter& p, const std::array<int, 5>& heights, const QColor& colour) {
    for (std::size_t i = 0; i < heights.size(); ++i)
        p.fillRect(QRect(5 + 3 * int(i), 17 - heights[i], 2, heights[i]), colour);
}

// Eight points make seven segments, 2 pixels each, from x = 4 to x = 18. The loop stops one early
// because it reads ys[i + 1].
void Trace(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour, 1));
    const std::array<int, 8> ys{9, 7, 10, 6, 9, 8, 11, 7};
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        p.drawLine(4 + 2 * int(i), ys[i], 6 + 2 * int(i), ys[i + 1]);
}

// The fill comes first so that it can't cover the outline. With a pen of width 1, drawRect reaches
// one pixel past the rectangle, so the right edge is at x = 16 and the bottom at y = 18.
void Page(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.fillRect(QRect(4, 2, 12, 16), Qt::white);
    p.drawRect(QRect(4, 2, 12, 16));
}

// Lines are 3 pixels apart: from = 5 and count = 4 gives rows 5, 8, 11 and 14. The caller must
// keep the last row, from + 3 * (count - 1), inside the shape it drew before.
void Lines(QPainter& p, int from, int count) {
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(6, from + 3 * i, 14, from + 3 * i);
}

void Grid(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.fillRect(QRect(2, 4, 16, 12), Qt::white);
    p.drawRect(QRect(2, 4, 16, 12));
    // Rows 8 and 12 get a line; the loop ends before 16, where the outline already has its bottom
    // edge.
    for (int y = 8; y < 16; y += 4)
        p.drawLine(2, y, 18, y);
    p.drawLine(8, 4, 8, 16);
}

void Letters(QPainter& p, const char* text) {
    QFont font = p.font();
    // A size in pixels keeps the letters in proportion to the fixed canvas, whatever the screen's
    // resolution.
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromLatin1(text));
}

struct Picture {
    int id;
    Drawing draw;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures{
        {6001, [](QPainter& p) { p.fillRect(QRect(3, 4, 14, 12), QColor(0, 0, 128)); }},
        {6167,
         [](QPainter& p) {
             p.fillRect(QRect(2, 5, 16, 10), Qt::white);
             // No pen is set here: the outline relies on the default black pen of a new painter,
             // which Draw supplies for each picture.
             p.drawRect(QRect(2, 5, 16, 10));
             Lines(p, 8, 2);
         }},
        {6168,
         [](QPainter& p) {
             Page(p);
             Lines(p, 6, 3);
         }},
        {6194,
         [](QPainter& p) {
             Axes(p);
             Decay(p, kCurve);
         }},
        {6195,
         [](QPainter& p) {
             Axes(p);
             Decay(p, kInk);
             p.setPen(QPen(kCurve, 1, Qt::DotLine));
             p.drawLine(4, 5, 18, 15);
         }},
        {6196,
         [](QPainter& p) {
             Trace(p, kInk);
             p.setPen(QPen(kCurve, 1));
             p.drawLine(10, 2, 10, 18);
         }},
        {6197,
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1));
             // Circles start at 3, 8 and 13 both ways. Each spans 5 pixels with its outline, so
             // neighbours touch and the last ends at 17.
             for (int row = 0; row < 3; ++row)
                 for (int column = 0; column < 3; ++column)
                     p.drawEllipse(QRect(3 + 5 * column, 3 + 5 * row, 4, 4));
         }},
        {6198,
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1));
             p.drawRect(QRect(2, 2, 7, 7));
             p.drawRect(QRect(11, 2, 7, 7));
             p.drawRect(QRect(2, 11, 7, 7));
             p.drawRect(QRect(11, 11, 7, 7));
         }},
        {6199,
         [](QPainter& p) {
             Axes(p);
             Bars(p, {3, 6, 9, 11, 12}, kInk);
         }},
        {6200,
         [](QPainter& p) {
             Page(p);
             Lines(p, 5, 2);
             p.fillRect(QRect(6, 12, 8, 4), kCurve);
         }},
        {6201,
         [](QPainter& p) {
             Axes(p);
             Decay(p, kCurve);
             p.setPen(QPen(kInk, 1));
             p.drawRect(QRect(11, 2, 6, 6));
         }},
        {6202,
         [](QPainter& p) {
             p.fillRect(QRect(3, 3, 14, 14), kInk);
             p.fillRect(QRect(6, 3, 8, 5), Qt::white);
             // The darker shade, about 174 instead of 192, keeps this patch from matching the
             // see-through colour.
             p.fillRect(QRect(6, 11, 8, 6), QColor(192, 192, 192).darker(110));
         }},
        {6203, [](QPainter& p) { Grid(p); }},
        {6204,
         [](QPainter& p) {
             Page(p);
             p.setPen(QPen(kCurve, 2));
             // The shaft and both barbs meet at (17, 10), one pixel beyond the page's right edge,
             // so the arrow seems to leave the page.
             p.drawLine(9, 10, 17, 10);
             p.drawLine(14, 7, 17, 10);
             p.drawLine(14, 13, 17, 10);
         }},
        {6205,
         [](QPainter& p) {
             Grid(p);
             p.setPen(QPen(kCurve, 1));
             p.drawRect(QRect(12, 1, 6, 6));
         }},
        {6206,
         [](QPainter& p) {
             Grid(p);
             p.fillRect(QRect(12, 12, 7, 7), kInk);
         }},
        {6207,
         [](QPainter& p) {
             Axes(p);
             Decay(p, kCurve);
         }},
        {6208,
         [](QPainter& p) {
             Axes(p);
             Bars(p, {12, 8, 5, 3, 1}, kCurve);
         }},
        {6209,
         [](QPainter& p) {
             Axes(p);
             Bars(p, {2, 7, 12, 7, 2}, kInk);
         }},
        {6210,
         [](QPainter& p) {
             Axes(p);
             Trace(p, kInk);
         }},
        {6246,
         [](QPainter& p) {
             Page(p);
             Lines(p, 4, 2);
             Decay(p, kCurve);
         }},
        {6247,
         [](QPainter& p) {
             Page(p);
             Lines(p, 5, 2);
             p.setPen(QPen(kCurve, 1));
             p.drawLine(6, 15, 14, 11);
         }},
        {6248,
         [](QPainter& p) {
             Page(p);
             Lines(p, 5, 4);
         }},
        {6258,
         [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.drawEllipse(QRect(3, 5, 9, 9));
             p.setPen(QPen(kCurve, 1.5));
             p.drawEllipse(QRect(8, 5, 9, 9));
         }},
        {6282, [](QPainter& p) { Letters(p, "All"); }},
        {6283, [](QPainter& p) { Letters(p, "Sel"); }},
        {6284, [](QPainter& p) { Letters(p, "1"); }},
    };
    return pictures;
}

// RGB32 holds no alpha, so transparency has to be a colour, and a new QImage has undefined pixels
// until it is filled. Antialiasing stays off because blended edges would leave greys that no
// longer equal the see-through colour.
QImage Draw(const Drawing& draw) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(kTransparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    return image;
}

} // namespace

// Threads that call at the same time wait until the first has finished. The first call needs a
// running QGuiApplication, since Letters draws text with a font.
void EnsureFcsBarPictures() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The shared bitmaps come first: the loop keeps an id that already has a bitmap and draws
        // just those still empty.
        EnsurePanelBitmaps();
        for (const Picture& picture : Pictures())
            if (platform::loadBitmapResource(picture.id).isNull())
                platform::registerBitmapResource(picture.id, Draw(picture.draw));
    });
}

} // namespace ostra
