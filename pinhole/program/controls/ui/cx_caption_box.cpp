// The group header band.
#include <pinhole/program/controls/ui/cx_caption_box.h>

#include <pinhole/program/controls/ui/program_fonts.h>

#include <QPainter>

namespace irisett {

namespace {

// Paints a caption band, and on request a frame and filling for the whole box, directly with
// filled rectangles. The setters store their value and call update, so painting happens later in
// paintEvent, which reads both fields afresh.
const QColor kLightGrey(0xC8, 0xC8, 0xC8);
const QColor kGrey(0x80, 0x80, 0x80);

// A 3-D rectangle: its top and left edges in the first colour, bottom and right in the second.
void Draw3dRect(QPainter& painter, const QRect& r, const QColor& topLeft,
                const QColor& bottomRight) {
    // The top and left edges stop one pixel short, leaving the top right and bottom left corners
    // to the second colour, whose edges run the full length.
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    painter.fillRect(r.left() + r.width() - 1, r.top(), 1, r.height(), bottomRight);
    painter.fillRect(r.left(), r.top() + r.height() - 1, r.width(), 1, bottomRight);
}

} // namespace

CXCaptionBox::CXCaptionBox(QString caption, QWidget* parent)
    : QWidget(parent), m_caption(std::move(caption)) {}

void CXCaptionBox::SetFramed(bool framed) {
    m_framed = framed;
    update();
}

void CXCaptionBox::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void CXCaptionBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Shadow);
    const int w = width();
    const int h = height();
    if (m_framed) {
        Draw3dRect(painter, QRect(0, 0, w, h), highlight, shadow);
        painter.fillRect(QRect(QPoint(0, 17), QPoint(w - 1, h - 1)), kLightGrey);
    }
    Draw3dRect(painter, QRect(0, 0, w, 17), highlight, shadow);
    // A QRect made from two points includes both corners, so this fills rows 1 to 15 and leaves
    // the band's edges at rows 0 and 16 visible.
    painter.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, 15)), kGrey);
    painter.setFont(CaptionFont());
    const int ascent = painter.fontMetrics().ascent();
    painter.setPen(Qt::black);
    // The shadow goes first, one pixel right and down, so that the white text lies over it.
    // drawText takes the baseline, hence the ascent.
    painter.drawText(7, 2 + ascent, m_caption);
    painter.setPen(Qt::white);
    painter.drawText(6, 1 + ascent, m_caption);
}

} // namespace irisett
