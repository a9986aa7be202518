// The font's table of advances and pair corrections.
#include <pinhole/program/controls/ui/text_advances.h>

#include <cmath>
#include <unordered_map>

namespace irisett {

namespace {

std::int32_t Sixtyfourths(qreal pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * 64.0));
}

} // namespace

TextAdvances::TextAdvances(const QFont& font)
    : m_metrics(font), m_steps(static_cast<std::size_t>(kCharacters * kCharacters), kUnknown) {
    m_advances.fill(kUnknown);
}

std::shared_ptr<TextAdvances> TextAdvances::Of(const QFont& font) {
    // The windows' thread only, as the fonts themselves.
    static std::unordered_map<QString, std::shared_ptr<TextAdvances>> tables;
    std::shared_ptr<TextAdvances>& table = tables[font.key()];
    if (!table)
        table = std::make_shared<TextAdvances>(font);
    return table;
}

std::int32_t TextAdvances::Advance(unsigned char c) {
    std::int32_t& advance = m_advances[c];
    if (advance == kUnknown)
        advance = Sixtyfourths(m_metrics.horizontalAdvance(QString(QChar(c))));
    return advance;
}

std::int32_t TextAdvances::Learn(unsigned char before, unsigned char c) {
    const std::size_t at = static_cast<std::size_t>(before) * kCharacters + c;
    std::int32_t step = 2 * Advance(c);
    if (before != 0) {
        const QChar pair[] = {QChar(before), QChar(c)};
        const std::int32_t correction =
            Sixtyfourths(m_metrics.horizontalAdvance(QString(pair, 2))) - Advance(before) -
            Advance(c);
        step += 2 * correction + (correction != 0 ? 1 : 0);
    }
    m_steps[at] = step;
    return step;
}

bool TextAdvances::Additive(unsigned char first, unsigned char second, unsigned char third) {
    const auto [at, added] =
        m_additive.try_emplace(static_cast<std::uint32_t>(first << 16 | second << 8 | third));
    if (added) {
        const QChar three[] = {QChar(first), QChar(second), QChar(third)};
        // Both pairs are learnt: the steps after first and after second.
        at->second = Sixtyfourths(m_metrics.horizontalAdvance(QString(three, 3))) ==
                     Advance(first) +
                         (m_steps[static_cast<std::size_t>(first) * kCharacters + second] >> 1) +
                         (m_steps[static_cast<std::size_t>(second) * kCharacters + third] >> 1);
    }
    return at->second;
}

std::optional<std::int32_t> TextAdvances::Width(std::string_view text) {
    const std::int32_t* steps = m_steps.data();
    std::int64_t width = 0;
    unsigned char earlier = 0, before = 0;
    unsigned corrected = 0; // a bit a pair, the latest lowest
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        std::int32_t step = steps[static_cast<std::size_t>(before) * kCharacters + c];
        if (step == kUnknown) {
            // Printable ASCII only: tabs, other controls and every other script are laid out
            // as they stand.
            if (c < 0x20 || c >= 0x7F)
                return std::nullopt;
            step = Learn(before, c);
        }
        width += step >> 1;
        corrected = corrected << 1 | static_cast<unsigned>(step & 1);
        if ((corrected & 3U) == 3U && !Additive(earlier, before, c))
            return std::nullopt;
        earlier = before;
        before = c;
    }
    // Rounded as QFontMetrics rounds its layout's width: half a pixel up.
    return static_cast<std::int32_t>((width + 32) >> 6);
}

} // namespace irisett
