// Static texts of dialog descriptions.
#include <platform/ui/dialog_static_text.h>

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace platform {

// Draws dialog labels with the mnemonic underlined and the text shrunk until it fits.
// StaticTextFlags turns the style into Qt text flags, FitTextFont measures with them, and
// paintEvent draws with the same flags in the same rectangle; the two must stay alike or the
// measured fit no longer holds for what is drawn.
QString StripMnemonic(const QString& text, int* mnemonic) {
    QString shown;
    shown.reserve(text.size());
    int at = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            shown += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break; // a trailing "&" marks nothing
        // Only the first mark counts, and its position is in the shown text: "A&&B&C" becomes
        // "A&BC" with position 3.
        if (text[i + 1] != QLatin1Char('&') && at < 0)
            at = int(shown.size());
        shown += text[++i];
    }
    if (mnemonic)
        *mnemonic = at;
    return shown;
}

int StaticTextFlags(std::uint32_t style) {
    int flags = Qt::AlignTop;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        flags |= Qt::AlignHCenter | Qt::TextWordWrap;
        break;
    case SS_RIGHT:
        flags |= Qt::AlignRight | Qt::TextWordWrap;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        flags |= Qt::AlignLeft;
        break;
    default:
        flags |= Qt::AlignLeft | Qt::TextWordWrap;
        break;
    }
    flags |= (style & SS_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    return flags;
}

namespace {

bool Fits(const QFont& font, const QString& text, int flags, QSize size) {
    // The height is left practically open, so the text wraps at the width alone and its full
    // height comes back for the comparison.
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, size.width(), 1 << 20), flags, text);
    return needed.width() <= size.width() && needed.height() <= size.height();
}

} // namespace

QFont FitTextFont(const QFont& font, const QString& text, int flags, QSize size,
                  int minimumPixels) {
    if (text.isEmpty() || size.isEmpty() || Fits(font, text, flags, size))
        return font;
    QFont fitted = font;
    // A font set in points has no pixel size, so its line height is the start instead. From 13
    // pixels the loop tries 12, 11 and so on down to the minimum; a start at or below the minimum
    // returns the font unchanged.
    const int start = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    for (int pixels = start - 1; pixels >= minimumPixels; --pixels) {
        fitted.setPixelSize(pixels);
        if (Fits(fitted, text, flags, size))
            return fitted;
    }
    return fitted;
}

DialogStaticText::DialogStaticText(const QString& text, std::uint32_t style, QWidget* parent)
    : QLabel(text, parent), m_style(style) {
    // Keeps QLabel from taking a title that looks like markup for rich text.
    setTextFormat(Qt::PlainText);
}

QFont DialogStaticText::ShownFont() const {
    return FitTextFont(font(), text(), StaticTextFlags(m_style), contentsRect().size());
}

void DialogStaticText::paintEvent(QPaintEvent* event) {
    if (!pixmap().isNull() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(ShownFont());
    style()->drawItemText(&painter, contentsRect(), StaticTextFlags(m_style), palette(),
                          isEnabled(), text(), foregroundRole());
}

} // namespace platform
