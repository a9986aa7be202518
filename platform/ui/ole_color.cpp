// Conversion of form colours into palette colours.
#include <platform/ui/ole_color.h>

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace platform {
namespace {

// Form colours are 32-bit values that are translated to Qt colours and back and applied to widget
// palettes. With the top bit set, the low byte picks a system colour from the palette; otherwise
// the bytes hold plain colour components. The setters store the resolved colour in the widget, so
// reading it back yields plain components and never the system index that was set.
constexpr OleColor kSystemColorFlag = 0x80000000u;

QPalette::ColorRole systemRole(unsigned index) {
    switch (index) {
    case 0x03:
        return QPalette::Mid; // inactive caption
    case 0x07:
        return QPalette::WindowText; // menu text
    case 0x10:
        return QPalette::Dark; // button shadow
    case 0x13:
        return QPalette::Midlight; // inactive caption text
    case 0x14:
        return QPalette::Light; // button highlight
    case 0x05:
        return QPalette::Base; // window background
    case 0x08:
        return QPalette::Text; // window text
    case 0x0D:
        return QPalette::Highlight; // selection
    case 0x0E:
        return QPalette::HighlightedText;
    case 0x0F:
        return QPalette::Button; // button face
    case 0x12:
        return QPalette::ButtonText; // button text
    case 0x11:
        return QPalette::PlaceholderText; // grey text
    case 0x18:
        return QPalette::ToolTipText;
    case 0x17:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor colorFromOle(OleColor color) {
    if (color & kSystemColorFlag) {
        // Without an application object a default-constructed palette stands in for the
        // application's.
        const QPalette palette =
            QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
        return palette.color(systemRole(color & 0xFFu));
    }
    // Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

OleColor oleFromColor(const QColor& color) {
    // Alpha is dropped, so a translucent colour comes back opaque.
    return OleColor(color.red()) | (OleColor(color.green()) << 8) | (OleColor(color.blue()) << 16);
}

void setBackColor(QWidget& widget, OleColor color) {
    QPalette palette = widget.palette();
    const QColor c = colorFromOle(color);
    // Plain widgets fill with Window and push buttons with Button, so both roles are set to suit
    // either kind.
    palette.setColor(QPalette::Window, c);
    palette.setColor(QPalette::Button, c);
    widget.setPalette(palette);
    // Without this, a plain child widget would let its parent's background show through.
    widget.setAutoFillBackground(true);
}

void setForeColor(QWidget& widget, OleColor color) {
    QPalette palette = widget.palette();
    const QColor c = colorFromOle(color);
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::ButtonText, c);
    palette.setColor(QPalette::Text, c);
    widget.setPalette(palette);
}

OleColor backColor(const QWidget& widget) {
    // Reading Window alone is enough, since setBackColor gives Button the same colour.
    return oleFromColor(widget.palette().color(QPalette::Window));
}

OleColor foreColor(const QWidget& widget) {
    return oleFromColor(widget.palette().color(QPalette::WindowText));
}

} // namespace platform
