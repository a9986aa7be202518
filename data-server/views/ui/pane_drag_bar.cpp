// The dragged splitter bar.
#include <data-server/views/ui/pane_drag_bar.h>

#include <QImage>
#include <QPainter>

#include <cstdint>

namespace ostra {

namespace {

// The 8 x 8 halftone: rows of the words 0xAAAA and 0x5555 in turn.
constexpr std::uint16_t kHalftoneRows[] = {0xAAAA, 0x5555, 0xAAAA, 0x5555,
                                           0xAAAA, 0x5555, 0xAAAA, 0x5555};

// White where the pattern has a bit, black elsewhere: XORed onto the picture, white inverts and
// black keeps.
QImage HalftoneTile() {
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, (kHalftoneRows[y] >> (7 - x)) & 1 ? 0xFFFFFFFF : 0xFF000000);
    return tile;
}

} // namespace

CPaneDragBar::CPaneDragBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void CPaneDragBar::ShowAt(const QRect& rect) {
    setGeometry(rect);
    raise();
    show();
    update();
}

void CPaneDragBar::paintEvent(QPaintEvent*) {
    static const QImage tile = HalftoneTile();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The pattern keeps to the parent's grid wherever the bar is.
    painter.drawTiledPixmap(rect(), QPixmap::fromImage(tile), pos());
}

} // namespace ostra
