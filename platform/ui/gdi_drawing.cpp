// Fonts, text, frames, fills and bitmaps drawn with QPainter.
#include <platform/ui/gdi_drawing.h>

#include <platform/ui/ui_resources.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace platform {
namespace {

bool isEmptyRect(const QRect& r) {
    return r.width() <= 0 || r.height() <= 0;
}

// Maps the drawing format to Qt's text flags. Without DT_SINGLELINE line breaks in the text
// break lines, as they do when drawing text in a rectangle.
int qtTextFlags(int format) {
    // Centre wins over right when both are set, and vertical alignment counts only together with
    // DT_SINGLELINE. For example DT_CENTER | DT_VCENTER without DT_SINGLELINE gives text centred
    // horizontally but starting at the top.
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    // Unless DT_NOPREFIX is set, "&File" is drawn as "File" with the F underlined; with it the
    // ampersand is drawn as a character.
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QString textOf(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

// Takes exclusive right and bottom edges. Empty or inverted spans draw nothing, so the frame and
// band helpers below can pass computed edges without checking them first.
void fillPixels(QPainter& painter, int left, int top, int right, int bottom, const QColor& color) {
    if (right > left && bottom > top)
        painter.fillRect(QRect(left, top, right - left, bottom - top), color);
}

} // namespace

// The Active group is used throughout, so the colours do not change when a window loses activation
// or is disabled.
QColor GetSysColor(SysColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case SysColor::BtnFace:
        return palette.color(QPalette::Active, QPalette::Button);
    case SysColor::BtnShadow:
        return palette.color(QPalette::Active, QPalette::Dark);
    case SysColor::BtnHighlight:
        return palette.color(QPalette::Active, QPalette::Light);
    case SysColor::Light3d:
        return palette.color(QPalette::Active, QPalette::Midlight);
    case SysColor::DarkShadow3d:
        return palette.color(QPalette::Active, QPalette::Shadow);
    case SysColor::BtnText:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets the
    // compiler warn when a new colour is not handled above.
    return Qt::black;
}

StandardFontSpec standardFontSpec(const char* name, double size) {
    StandardFontSpec spec;
    // Each product is truncated, not rounded. With size 12, "ARIAL" gets height 19 (from 19.2) and
    // width 8 (from 8.4), "ARIAL BOLD" height 18 and the same width, and "Courier New" width 9
    // (from 9.6).
    const auto px = [](double v) { return int(v); };
    spec.height = px(1.6 * size);
    spec.width = px(size);
    if (!name)
        return spec;
    spec.face = std::string(name);
    if (strcasecmp(name, "ARIAL") == 0 || strcasecmp(name, "ARIAL BOLD") == 0) {
        const bool bold = strcasecmp(name, "ARIAL BOLD") == 0;
        // The bold name is no face of its own: it becomes the plain face plus a weight of 700. The
        // same is done for "MS Sans Serif Bold" below.
        spec.face = "ARIAL";
        spec.height = px((bold ? 1.5 : 1.6) * size);
        spec.width = px(0.7 * size);
        spec.weight = bold ? 700 : 400;
        spec.charSet = 0;
        spec.clipPrecision = 32;
        spec.pitchAndFamily = 6;
    } else if (strcasecmp(name, "Courier New") == 0) {
        spec.face = "Courier New";
        spec.width = px(0.8 * size);
        spec.charSet = 0;
        spec.clipPrecision = 32;
        spec.pitchAndFamily = 5;
    } else if (strcasecmp(name, "MS Sans Serif Bold") == 0) {
        spec.face = "MS Sans Serif";
        spec.weight = 700;
    }
    return spec;
}

QFont CreateStandardFont(const char* name, double size) {
    const StandardFontSpec spec = standardFontSpec(name, size);
    QFont font;
    if (spec.face)
        font.setFamily(QString::fromStdString(*spec.face));
    // The low two bits are tested first: Courier's 5 leaves 1 and becomes typewriter. Arial's 6
    // leaves 2 and is matched by value, while the default 0x22 is matched by its upper four bits,
    // 0x20.
    if ((spec.pitchAndFamily & 3) == 1)
        font.setStyleHint(QFont::TypeWriter);
    else if ((spec.pitchAndFamily & 0xF0) == 0x20 || spec.pitchAndFamily == 6)
        font.setStyleHint(QFont::SansSerif);
    // Qt requires a pixel size above 0, but a size below 0.625 truncates to a height of 0.
    font.setPixelSize(std::max(1, spec.height));
    font.setWeight(QFont::Weight(spec.weight));
    if (spec.width > 0) {
        // Measured after size and weight are set and before any stretch, since both change the
        // natural width. The stretch is a percentage: a wanted width of 8 against a natural 10
        // gives 80. The clamp keeps it within the range Qt accepts.
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(spec.width * 100 / natural, 1, 4000));
    }
    return font;
}

QSize MeasureTextExtent(const QFont& font, const char* text) {
    const QFontMetrics metrics(font);
    const QString s = textOf(text ? text : "C");
    return QSize(metrics.horizontalAdvance(s), metrics.height());
}

bool MeasureTextRect(const QFont& font, const char* text, int format, QRect& rect) {
    const QFontMetrics metrics(font);
    // Without word breaks the width is practically unlimited, so only line breaks in the text can
    // end a line. With them a width of at least 1 is passed, even for an empty rectangle.
    const int width = (format & DT_WORDBREAK) ? std::max(rect.width(), 1) : 0x3fffffff;
    // Vertical alignment is masked out because the height passed is only a huge bound, and
    // aligning to its centre or bottom would push the text far down. Only the size of the result
    // is used; the caller's rectangle keeps its position.
    const QRect bound =
        metrics.boundingRect(QRect(0, 0, width, 0x3fffffff),
                             qtTextFlags(format) & ~Qt::AlignVertical_Mask, textOf(text));
    rect = QRect(rect.x(), rect.y(), bound.width(), bound.height());
    return rect.height() > 0;
}

bool MeasureWindowText(const char* text, const QWidget* window, QRect* rect, const char* fontName,
                       double size) {
    if (!fontName && !window)
        return false;
    const QFont font = fontName ? CreateStandardFont(fontName, size) : window->font();
    // An empty start rectangle is enough, as DT_LEFT does not read its width. Since DT_NOPREFIX is
    // not set, an ampersand that marks a mnemonic adds no width.
    QRect measured;
    MeasureTextRect(font, text, DT_LEFT, measured);
    if (rect)
        *rect = QRect(0, 0, measured.width(), measured.height());
    return true;
}

namespace {

// The lines of a multi-line text; an empty line stands as one blank, which has a height.
QStringList multilineTextLines(const char* text) {
    // A trailing '\n' yields one more line: "a\n" becomes "a" and a blank. An empty or null text
    // yields a single blank line.
    QStringList lines = textOf(text).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.isEmpty())
            line = QStringLiteral(" ");
    return lines;
}

} // namespace

QSize MeasureMultilineText(const QFont& font, const char* text) {
    // Needed because the line splitter would turn a null text into one blank line with a height.
    if (!text)
        return {0, 0};
    const QFontMetrics metrics(font);
    QSize size(0, 0);
    for (const QString& line : multilineTextLines(text)) {
        size.setWidth(std::max(size.width(), metrics.horizontalAdvance(line)));
        size.setHeight(size.height() + metrics.height());
    }
    return size;
}

bool DrawMultilineText(QPainter& painter, const QFont& font, int x, int y, const QRect& rect,
                       const char* text, const QColor& textColor, const QColor& backColor) {
    painter.save();
    painter.setFont(font);
    painter.setPen(textColor);
    const QFontMetrics metrics(font);
    const int right = rectRight(rect);
    const int bottom = rectBottom(rect);
    // A y above the rectangle is pulled down to its top edge. A y below it makes the following
    // fill cover the whole rectangle, and the loop stops before its first line.
    int top = std::max(y, rect.y());
    fillPixels(painter, rect.x(), rect.y(), right, std::min(top, bottom), backColor);
    for (const QString& line : multilineTextLines(text)) {
        if (top >= bottom)
            break;
        // The last strip is cut at the rectangle's bottom while the baseline still counts from the
        // full line height, so a line that does not fit is cut off and not moved up.
        const QRect strip =
            rectFromEdges(rect.x(), top, right, std::min(top + metrics.height(), bottom));
        painter.fillRect(strip, backColor);
        // The clip is restored after each line. Intersecting it with the next strip would
        // otherwise leave nothing, as the strips do not overlap.
        painter.save();
        painter.setClipRect(strip, Qt::IntersectClip);
        painter.drawText(QPoint(x, top + metrics.ascent()), line);
        painter.restore();
        top += metrics.height();
    }
    if (top < bottom)
        fillPixels(painter, rect.x(), top, right, bottom, backColor);
    painter.restore();
    return true;
}

bool DrawTextInRect(QPainter& painter, const QWidget* window, const char* text, const QRect& rect,
                    const QFont* font, int format, std::optional<QColor> textColor,
                    std::optional<QColor> backColor, int backgroundMode) {
    painter.save();
    if (font)
        painter.setFont(*font);
    else if (window)
        painter.setFont(window->font());
    // An explicit mode wins over the choice by colour. OPAQUE without a background colour still
    // fills nothing, because the fill below needs both.
    const int mode =
        backgroundMode != kBkModeChosen ? backgroundMode : (backColor ? OPAQUE : TRANSPARENT);
    if (mode == OPAQUE && backColor)
        painter.fillRect(rect, *backColor);
    if (textColor)
        painter.setPen(*textColor);
    // Intersecting keeps a clip the caller has already set, so the text cannot spill outside
    // either area.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, qtTextFlags(format), textOf(text));
    painter.restore();
    return true;
}

bool DrawTextInRectStdFont(QPainter& painter, const QWidget* window, const char* text,
                           const QRect& rect, const char* fontName, double size, int format,
                           std::optional<QColor> textColor, std::optional<QColor> backColor,
                           int backgroundMode) {
    // A null font name selects the default face at the given size, not the window's font, because
    // a font is always passed on.
    const QFont font = CreateStandardFont(fontName, size);
    return DrawTextInRect(painter, window, text, rect, &font, format, textColor, backColor,
                          backgroundMode);
}

bool DrawCenteredLabel(QPainter& painter, const QWidget* window, const char* text,
                       const QRect& rect) {
    if (isEmptyRect(rect))
        return false;
    // The colours and OPAQUE are fixed, so even an empty text repaints the whole rectangle and
    // erases an earlier label.
    return DrawTextInRect(painter, window, text ? text : " ", rect, nullptr,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE, QColor(Qt::black),
                          GetSysColor(SysColor::BtnFace), OPAQUE);
}

bool Draw3dRect(QPainter& painter, const QRect& rect, bool sunken) {
    const QColor first = GetSysColor(sunken ? SysColor::BtnShadow : SysColor::BtnHighlight);
    const QColor second = GetSysColor(sunken ? SysColor::BtnHighlight : SysColor::BtnShadow);
    const int l = rect.x(), t = rect.y(), r = rectRight(rect), b = rectBottom(rect);
    // Top row and left column stop one pixel short, so the top-right and bottom-left corners
    // belong to the second colour. In a 10 by 10 rectangle at 0, 0 the top row covers x 0 to 8 and
    // the right column all of y 0 to 9.
    fillPixels(painter, l, t, r - 1, t + 1, first);
    fillPixels(painter, l, t, l + 1, b - 1, first);
    fillPixels(painter, r - 1, t, r, b, second);
    fillPixels(painter, l, b - 1, r, b, second);
    return true;
}

bool FillRectColor(QPainter& painter, const QRect& rect, const QColor& color) {
    if (!isEmptyRect(rect))
        painter.fillRect(rect, color);
    return true;
}

bool FillRectBrush(QPainter& painter, const QRect& rect, const QColor& color) {
    return FillRectColor(painter, rect, color);
}

bool FrameRectColor(QPainter& painter, const QRect& rect, const QColor& color) {
    const int l = rect.x(), t = rect.y(), r = rectRight(rect), b = rectBottom(rect);
    fillPixels(painter, l, t, r, t + 1, color);
    fillPixels(painter, l, b - 1, r, b, color);
    fillPixels(painter, l, t, l + 1, b, color);
    fillPixels(painter, r - 1, t, r, b, color);
    return true;
}

bool FillRectOutside(QPainter& painter, const QRect& inner, const QRect& outer,
                     const QColor& color) {
    const int ol = outer.x(), ot = outer.y(), orr = rectRight(outer), ob = rectBottom(outer);
    // With an outer rectangle of 100 by 50 at 0, 0 and an inner one of 40 by 30 at 30, 10, the
    // bands cover x 0 to 29, y 0 to 9, x 70 to 99 and y 40 to 49. An inner rectangle that sticks
    // out gives inverted bands, which are skipped. The bands run to the inner edges unclamped, so
    // the two rectangles have to overlap.
    fillPixels(painter, ol, ot, inner.x(), ob, color);
    fillPixels(painter, ol, ot, orr, inner.y(), color);
    fillPixels(painter, rectRight(inner), ot, orr, ob, color);
    fillPixels(painter, ol, rectBottom(inner), orr, ob, color);
    return true;
}

bool DrawLineColor(QPainter& painter, int x1, int y1, int x2, int y2, int width,
                   const QColor& color) {
    painter.save();
    // A pen width of 0 would be a cosmetic pen that ignores the painter's scaling, so 1 is the
    // least. The square cap lengthens the line by half its width at both ends.
    painter.setPen(QPen(color, std::max(1, width), Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(x1, y1, x2, y2);
    painter.restore();
    return true;
}

bool DrawEdge(QPainter& painter, const QRect& rect, Edge edge) {
    // Outer ring, then inner ring: top-left colour, bottom-right colour.
    const bool raised = edge == Edge::Raised;
    const SysColor rings[2][2] = {
        {raised ? SysColor::Light3d : SysColor::BtnShadow,
         raised ? SysColor::DarkShadow3d : SysColor::BtnHighlight},
        {raised ? SysColor::BtnHighlight : SysColor::DarkShadow3d,
         raised ? SysColor::BtnShadow : SysColor::Light3d},
    };
    QRect r = rect;
    for (const auto& ring : rings) {
        const int l = r.x(), t = r.y(), rr = rectRight(r), b = rectBottom(r);
        const QColor topLeft = GetSysColor(ring[0]);
        const QColor bottomRight = GetSysColor(ring[1]);
        fillPixels(painter, l, t, rr - 1, t + 1, topLeft);
        fillPixels(painter, l, t, l + 1, b - 1, topLeft);
        fillPixels(painter, rr - 1, t, rr, b, bottomRight);
        fillPixels(painter, l, b - 1, rr, b, bottomRight);
        // Moves every side in by one pixel for the inner ring: 10 by 10 at 0, 0 becomes 8 by 8 at
        // 1, 1.
        r.adjust(1, 1, -1, -1);
    }
    return true;
}

QImage CopyBitmap(const QImage& bitmap) {
    return bitmap.copy();
}

bool DrawBitmapAt(QPainter& painter, const QImage& bitmap, int x, int y) {
    if (bitmap.isNull())
        return false;
    painter.drawImage(x, y, bitmap);
    return true;
}

bool DrawBitmapCentered(QPainter& painter, const QImage& bitmap, const QRect& rect,
                        const QColor& color) {
    if (bitmap.isNull())
        return false;
    // Negative for a bitmap wider than the rectangle, and truncated toward zero: 13 pixels in 10
    // give an offset of -1. The clip below cuts off what hangs over.
    const int x = rect.x() + (rect.width() - bitmap.width()) / 2;
    const int y = rect.y() + (rect.height() - bitmap.height()) / 2;
    const QRect placed(x, y, bitmap.width(), bitmap.height());
    // Only the surroundings are filled, not the area under the bitmap, so transparent pixels show
    // what was painted there before.
    FillRectOutside(painter, placed, rect, color);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawImage(x, y, bitmap);
    painter.restore();
    return true;
}

bool DrawBitmapStretched(QPainter& painter, const QImage& bitmap, const QRect& rect) {
    if (bitmap.isNull())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect, bitmap);
    painter.restore();
    return true;
}

QRect fittedBitmapRect(QSize bitmap, const QRect& rect) {
    // Wide integers keep the products of two side lengths below from overflowing.
    const long long bw = bitmap.width(), bh = bitmap.height();
    const long long w = rect.width(), h = rect.height();
    long long dw = 1, dh = 1;
    if (bw > 0 && bh > 0) {
        // Compares the aspect ratios by cross-multiplying, without division. A 200 by 100 bitmap
        // in a 100 by 100 rectangle gives 20000 against 10000, so the width is the limit: the
        // result is 100 wide, 100 * 100 / 200 = 50 high, and placed 25 below the top.
        if (bw * h < bh * w) {
            dw = bw * h / bh;
            dh = h;
        } else {
            dh = bh * w / bw;
            dw = w;
        }
    }
    // A very flat or thin bitmap can truncate to 0: 1000 by 1 in 100 by 100 gives a height of 0,
    // raised to 1 here. A bitmap without a size ends as a single centred pixel.
    dw = std::max(1LL, dw);
    dh = std::max(1LL, dh);
    return QRect(rect.x() + int((w - dw) / 2), rect.y() + int((h - dh) / 2), int(dw), int(dh));
}

bool DrawBitmapFitted(QPainter& painter, const QRect& rect, const QImage& bitmap) {
    // Checked before fitting, which would otherwise return a 1 by 1 rectangle and paint a pixel.
    // The result is true here even for a null bitmap.
    if (isEmptyRect(rect))
        return true;
    return DrawBitmapStretched(painter, bitmap, fittedBitmapRect(bitmap.size(), rect));
}

bool DrawBitmap(QPainter& painter, QImage& bitmap, const QRect& rect, const QRect* clip,
                bool blackBackground, bool faceBackground) {
    if (bitmap.isNull())
        return false;
    if (blackBackground || faceBackground) {
        // The loop below treats each scan line as 32-bit pixels, so other formats are converted
        // first. This replaces the caller's image, not a copy.
        if (bitmap.format() != QImage::Format_ARGB32 && bitmap.format() != QImage::Format_RGB32)
            bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
        // Copied before the loop, because the pixel it is read from is the first to be replaced.
        const QRgb key = bitmap.pixel(0, 0);
        const QRgb replacement =
            blackBackground ? qRgb(0, 0, 0) : GetSysColor(SysColor::BtnFace).rgb();
        for (int y = 0; y < bitmap.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            for (int x = 0; x < bitmap.width(); ++x) {
                // Compares colour only, not position, so pixels of the background colour inside
                // the picture are replaced too.
                if (line[x] == key)
                    line[x] = replacement;
            }
        }
    }
    const int x = rect.x() + (rect.width() - bitmap.width()) / 2;
    const int y = rect.y() + (rect.height() - bitmap.height()) / 2;
    const QRect placed(x, y, bitmap.width(), bitmap.height());
    if (!clip) {
        // The corner pixel is read again after the replacement, so the surroundings match the new
        // background.
        FillRectOutside(painter, placed, rect, QColor::fromRgb(bitmap.pixel(0, 0)));
        painter.drawImage(x, y, bitmap);
        return true;
    }
    // The source rectangle is the visible part moved into bitmap coordinates. For a bitmap placed
    // at x 20 and a clip starting at x 25, drawing starts at x 25 with bitmap column 5.
    const QRect visible = placed.intersected(*clip);
    if (!visible.isEmpty())
        painter.drawImage(visible.topLeft(), bitmap, visible.translated(-x, -y));
    return true;
}

bool DrawResourceBitmap(QPainter& painter, int bitmapId, const QRect& rect, const QRect* clip,
                        bool blackBackground, bool faceBackground) {
    // The recolouring in DrawBitmap changes its argument, so it is given a local image that is
    // dropped afterwards.
    QImage bitmap = loadBitmapResource(bitmapId);
    return DrawBitmap(painter, bitmap, rect, clip, blackBackground, faceBackground);
}

bool GetBitmapRect(const QImage& bitmap, QRect* rect) {
    if (bitmap.isNull())
        return false;
    if (rect)
        *rect = QRect(0, 0, bitmap.width(), bitmap.height());
    return true;
}

bool GetResourceBitmapRect(int bitmapId, QRect* rect) {
    return GetBitmapRect(loadBitmapResource(bitmapId), rect);
}

} // namespace platform
