// The colocalisation display's result table and its drawing.
#include <data-server/analysis/colocalisation_statistics.h>

#include <data-server/core/string_table.h>
#include <data-server/core/text_table.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace ostra {

namespace {

// Formats the results into a table of two rows, then measures and draws that table turned on its
// side: each column becomes one line with its label and value next to each other. The table has to
// be filled first, because drawing refuses any other size. Measuring and drawing share ResultFont
// and WidestOfRow, so at one font size both arrive at the same width for the label column.
constexpr std::int32_t kLabelRow = 0;
constexpr std::int32_t kValueRow = 1;
constexpr char kResultFontFace[] = "Arial";

// The labels of the columns; the second mean and deviation columns have none.
constexpr std::array<std::uint32_t, kColocalisationResultColumns> kLabelIds{{
    StringId::kColocalisationMatchLabel,
    StringId::kColocalisationDifferLabel,
    StringId::kColocalisationAreaLabel,
    StringId::kColocalisationMeanLabel,
    0,
    StringId::kColocalisationDeviationLabel,
    0,
}};

// Treats text that does not fit the buffer as a failure and leaves `out` unchanged then, so a
// number cut short never reaches the table.
bool Format(std::string& out, const char* format, long a, long b) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, a, b);
    if (n < 0 || n >= int(sizeof text))
        return false;
    out = text;
    return true;
}

QFont ResultFont(std::int32_t fontSize) {
    QFont font(QString::fromLatin1(kResultFontFace));
    // QFont needs a pixel size above 0, while a small print scale can cut to 0: 0.04 x 20 is 0.8,
    // which becomes 0.
    font.setPixelSize(std::max<std::int32_t>(fontSize, 1));
    return font;
}

// A null cell becomes an empty string, which adds no width and draws nothing.
QString ColocalisationStatisticsCell(const CTextTable& table, std::int32_t row,
                                     std::int32_t column) {
    const char* text = table.GetCell(row, column);
    return text ? QString::fromUtf8(text) : QString();
}

int WidestOfRow(const CTextTable& table, std::int32_t row, const QFontMetrics& metrics) {
    int widest = 0;
    for (std::int32_t c = 0; c < table.GetColumnCount(); ++c)
        widest = std::max(widest,
                          metrics.horizontalAdvance(ColocalisationStatisticsCell(table, row, c)));
    return widest;
}

} // namespace

bool FillColocalisationResultTable(CTextTable& table, const ColocalisationResults& results,
                                   std::int32_t channel1, std::int32_t channel2) {
    // Added in 64 bits so that two large 32-bit counts would not overflow the sum.
    const bool pixels = std::int64_t{results.matchingPixels} + results.differingPixels != 0;
    const long match = ColocalisationMatchPercent(results);
    // The remainder rather than a percentage of its own, so the pair adds up to 100, as in 33 and
    // 67. Without pixels it stays 0.
    const long differ = pixels ? 100 - match : 0;
    // A failed format is passed on as an empty string, which the loop below turns into a false
    // return.
    const auto channelValue = [](std::int32_t channel, double value) {
        std::string text;
        return Format(text, "Ch%ld :    %ld", long(channel), ColocalisationWholeNumber(value))
                   ? text
                   : std::string();
    };
    std::array<std::string, kColocalisationResultColumns> values;
    if (!Format(values[0], "%ld (%ld %%)", long(results.matchingPixels), match) ||
        !Format(values[1], "%ld (%ld %%)", long(results.differingPixels), differ))
        return false;
    values[2] = ColocalisationAreaText(results.area);
    values[3] = channelValue(channel1, results.mean1);
    values[4] = channelValue(channel2, results.mean2);
    values[5] = channelValue(channel1, results.standardDeviation1);
    values[6] = channelValue(channel2, results.standardDeviation2);
    if (!table.Resize(2, kColocalisationResultColumns))
        return false;
    for (std::int32_t c = 0; c < kColocalisationResultColumns; ++c) {
        const std::string& value = values[std::size_t(c)];
        const std::uint32_t label = kLabelIds[std::size_t(c)];
        // By now the table is resized and earlier columns are written, so after a false return its
        // content is incomplete.
        if (value.empty() ||
            !table.SetCell(kLabelRow, c, label != 0 ? FindResourceText(label) : nullptr) ||
            !table.SetCell(kValueRow, c, value.c_str()))
            return false;
    }
    return true;
}

QSize ColocalisationResultTextExtent(const CTextTable& table, std::int32_t fontSize) {
    const QFontMetrics metrics(ResultFont(fontSize));
    const int height = metrics.height();
    // The widest label and the widest value may belong to different lines; they are added because
    // all values start at one x. The extra text height is the gap between them.
    return {WidestOfRow(table, kLabelRow, metrics) + WidestOfRow(table, kValueRow, metrics) +
                height,
            kColocalisationResultColumns * height};
}

bool DrawColocalisationResultText(QPainter& painter, const CTextTable& table, std::int32_t fontSize,
                                  const QRect& rect) {
    if (table.GetRowCount() != 2 || table.GetColumnCount() != kColocalisationResultColumns ||
        rect.isEmpty())
        return false;
    const QFont font = ResultFont(fontSize);
    const QFontMetrics metrics(font);
    // Whole pixels only: a height of 100 gives lines of 14 and leaves 2 pixels unused at the
    // bottom.
    const int lineHeight = rect.height() / kColocalisationResultColumns;
    const int valueLeft = rect.left() + WidestOfRow(table, kLabelRow, metrics) + metrics.height();
    // One past the last pixel; QRect::right() would be one less.
    const int right = rect.left() + rect.width();
    // Paired with the restore below, so the caller's font, pen and background mode survive the
    // drawing.
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    for (std::int32_t c = 0; c < kColocalisationResultColumns; ++c) {
        const int top = rect.top() + c * lineHeight;
        painter.drawText(QRect(rect.left(), top, rect.width(), lineHeight), flags,
                         ColocalisationStatisticsCell(table, kLabelRow, c));
        // When the labels use up the whole width, the values get a width of 0 instead of a
        // negative one.
        painter.drawText(QRect(valueLeft, top, std::max(right - valueLeft, 0), lineHeight), flags,
                         ColocalisationStatisticsCell(table, kValueRow, c));
    }
    painter.restore();
    return true;
}

} // namespace ostra
