// The colour-bar button face.
#include <data-server/panels/dialogs/ui/color_bar_button.h>

#include <platform/ui/gdi_drawing.h>

#include <QPainter>
#include <QWidget>

namespace ostra {

namespace {

constexpr int kBarInset = 5;
constexpr int kBarHeight = 8;
constexpr int kBarBelowText = 2;

// A colour keeps red in its lowest byte, then green, then blue: 0x00D2FF gives red 255, green 210
// and blue 0.
QColor ColorBarButtonFromColorRef(std::int64_t colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

// QRect::bottom() is the last row inside the rectangle, hence the + 1. For a button 30 high at top
// 0 the bar covers rows 17 to 24 and leaves 5 rows below it.
QRect ColorBarRect(const QRect& button) {
    return QRect(button.left() + kBarInset, button.bottom() - kBarInset - kBarHeight + 1,
                 button.width() - 2 * kBarInset, kBarHeight);
}

// A negative colour means no colour: the bar is left out and the text is centred on the whole
// face.
bool DrawColorBarButton(QPainter& painter, const QWidget& button, const QRect& rect,
                        std::int64_t colour, const QString& text, bool pressed, bool focused) {
    using namespace platform;
    // Returns before anything is painted when the bar would have no width or the face no room
    // above it.
    if (rect.width() <= 2 * kBarInset || rect.height() <= kBarHeight)
        return false;
    QRect face = rect;
    if (focused) {
        // The focus frame takes the outermost pixel, so the edge moves inward by one.
        FrameRectColor(painter, face, Qt::black);
        face.adjust(1, 1, -1, -1);
    }
    DrawEdge(painter, face, pressed ? Edge::Sunken : Edge::Raised);
    face.adjust(2, 2, -2, -2);
    FillRectColor(painter, face, GetSysColor(SysColor::BtnFace));
    // A pressed face moves its content one pixel down and right, as a pushed button does.
    const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
    // Placed from rect and not from face, so gaining the focus does not move the bar.
    const QRect bar = ColorBarRect(rect).translated(shift);
    QRect textRect = face.translated(shift);
    if (colour >= 0)
        textRect.setBottom(bar.top() - kBarBelowText);
    // A disabled button greys only its text; the bar keeps its colour.
    const QColor ink = GetSysColor(button.isEnabled() ? SysColor::BtnText : SysColor::BtnShadow);
    painter.setFont(button.font());
    painter.setPen(ink);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, text);
    if (colour >= 0) {
        painter.fillRect(bar, ColorBarButtonFromColorRef(colour));
        FrameRectColor(painter, bar, Qt::black);
    }
    return true;
}

} // namespace ostra
