// Cell-fitted fonts and cell-placed text.
#include <data-server/printing/documentation/docu_cell_text.h>

#include <platform/base/codepage.h>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>

namespace ostra {

// Fits fonts to a grid of pixel cells and draws strings on it. CellFont settles the pixel size
// from the cell's height, then FitFontToCell makes up the width with stretch and letter spacing.
// DrawCellText computes each glyph's x itself, so column i starts at x + i * cellWidth whatever
// advance the font reports. Only without a valid raw font does it fall back on the font's own
// advances.
QFont FitFontToCell(QFont font, int cellWidth) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    int advance = QFontMetrics(font).horizontalAdvance(QLatin1Char('C'));
    // Stretch is a percentage: a cell of 20 over an advance of 8 gives 250, while 12 over 8 is
    // left to letter spacing.
    if (advance > 0 && (advance > cellWidth || advance * 2 < cellWidth)) {
        font.setStretch(std::clamp(cellWidth * 100 / advance, 1, 4000));
        advance = QFontMetrics(font).horizontalAdvance(QLatin1Char('C'));
    }
    font.setLetterSpacing(QFont::AbsoluteSpacing, cellWidth - advance);
    return font;
}

QFont CellFont(QSize cell) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    const int height = std::max(cell.height(), 1);
    font.setPixelSize(height);
    // The pixel size is the em; the character cell is taller by the face's ascent and descent.
    const int natural = QFontMetrics(font).height();
    // A cell of 16 with a natural height of 18 gives 16 * 16 / 18 = 14.
    if (natural > height)
        font.setPixelSize(std::max(1, height * height / natural));
    return FitFontToCell(font, std::max(cell.width(), 1));
}

void DrawCellText(QPainter& painter, int x, int y, int cellWidth, const QString& text) {
    if (text.isEmpty())
        return;
    const QRawFont raw = QRawFont::fromFont(painter.font());
    if (!raw.isValid()) {
        painter.drawText(x, y + painter.fontMetrics().ascent(), text);
        return;
    }
    QList<quint32> glyphs = raw.glyphIndexesForString(text);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    const double baseline = y + raw.ascent();
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        positions.append(QPointF(x + static_cast<double>(i) * cellWidth, baseline));
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

QString StreamText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Unsigned, so bytes from 0x80 up are not sign-extended.
    for (const char c : bytes)
        text.append(QChar(
            static_cast<char16_t>(platform::cp1252ToCodePoint(static_cast<std::uint8_t>(c)))));
    return text;
}

} // namespace ostra
