// The widths of ASCII texts in one font without laying each text out: a table of the
// characters' advances and of the corrections the font makes between two neighbours (its
// kerning), each measured once by QFontMetricsF as it is first met. A text's width is then the
// sum of its characters' advances and its pairs' corrections, rounded as QFontMetrics rounds:
// what QFontMetrics::horizontalAdvance gives for fonts whose shaping goes by pairs. Where two
// corrections meet on one character (a kerned "AVA", a ligature "ffi"), the three characters
// are measured once as well: when they are not their pairs' sum, a text holding them is left to
// the layout. One table a font, kept for the process (the lists of one font share it).
#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace irisett {

class TextAdvances {
public:
    explicit TextAdvances(const QFont& font);

    // The process's table of the font.
    static std::shared_ptr<TextAdvances> Of(const QFont& font);

    // The width of a text of printable ASCII characters in whole pixels; none for any other, and
    // none for a text whose three neighbours are not their pairs' sum.
    std::optional<std::int32_t> Width(std::string_view text);

private:
    static constexpr std::int32_t kUnknown = INT32_MIN;
    // Rows and columns by byte, so that a character needs no test of its own: the bytes of
    // other characters stay unknown.
    static constexpr int kCharacters = 256;
    // In 64ths of a pixel, the unit of Qt's text layout.
    std::int32_t Advance(unsigned char c);
    // A character's advance and its correction after the one before (0: none before), learnt.
    std::int32_t Learn(unsigned char before, unsigned char c);
    // Whether three characters are as wide as their two pairs say.
    bool Additive(unsigned char first, unsigned char second, unsigned char third);

    QFontMetricsF m_metrics;
    std::array<std::int32_t, 128> m_advances;
    // By before * kCharacters + c: twice c's advance with its correction after before, plus 1
    // when that correction is not 0 (one load a character).
    std::vector<std::int32_t> m_steps;
    std::unordered_map<std::uint32_t, bool> m_additive; // by the three characters' bytes
};

} // namespace irisett
