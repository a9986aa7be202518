// Numbers stamped from pictures of their characters.
#include <data-server/analysis/ui/character_stamps.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace ostra {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
// The widest advance a stamped character may have, in pixels.
constexpr int kMostAdvance = 1000;
// Texts drawn both ways when the font is set, besides each character before every other.
constexpr std::string_view kCheckedTexts[] = {"-4095", "1024", "0.50 ", "  7", "-.-", "99999"};

QString TextOf(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The index selects both the advance and the character's run of 64 stamps; -1 marks a character
// that leaves the whole text to Qt.
int CharacterStamps::IndexOf(char c) {
    const std::size_t at = kCharacters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool CharacterStamps::SetFont(const QFont& font) {
    // Cleared first, so that every early return below leaves Width and Draw declining all texts.
    m_ready = false;
    m_font = font;
    // 13 characters at 64 fractions make 832 stamps. Assigning afresh also drops the ink of the
    // previous font.
    m_stamps.assign(kCharacters.size() * kFractions, Stamp{});
    // The metrics of the font as a painter on an image holds it, which is how it draws.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    painter.setFont(font);
    const QFontMetricsF exact(painter.font());
    const QFontMetrics whole(painter.font());
    painter.end();
    m_ascent = whole.ascent();
    m_height = whole.height();
    m_margin = std::max({whole.height(), whole.maxWidth(), 1});
    for (std::size_t k = 0; k < kCharacters.size(); ++k) {
        // Places are summed in whole 1/64 pixels, so an advance must be a whole number of them:
        // 6.5 pixels gives 416 and passes, 6.51 gives 416.64 and fails. The negated range test
        // also turns away NaN.
        const double advance = exact.horizontalAdvance(QChar(kCharacters[k])) * kFractions;
        if (!(advance >= 0 && advance <= kMostAdvance * kFractions) ||
            advance != std::round(advance))
            return false;
        m_advances[k] = static_cast<std::int32_t>(advance);
    }
    // Made now, so that no refill pays for them.
    for (std::size_t k = 0; k < kCharacters.size(); ++k)
        makeStamps(static_cast<int>(k));
    // Set before the comparison because drawsLikeQt goes through Width and Draw, which decline
    // while this is false. A mismatch takes it back.
    m_ready = true;
    for (const char c : kCharacters) {
        const std::string text = c + std::string(kCharacters);
        if (!drawsLikeQt(text))
            return m_ready = false;
    }
    for (const std::string_view text : kCheckedTexts)
        if (!drawsLikeQt(text))
            return m_ready = false;
    return true;
}

std::optional<int> CharacterStamps::Width(std::string_view text) const {
    if (!m_ready)
        return std::nullopt;
    // Only the total is rounded, not each character: two advances of 416 sum to 832, which is 13
    // pixels, where rounding each 6.5 first would give 14. An empty text is 0 wide.
    std::int64_t sum = 0;
    for (const char c : text) {
        const int k = IndexOf(c);
        if (k < 0)
            return std::nullopt;
        sum += m_advances[static_cast<std::size_t>(k)];
    }
    // Rounded as Qt rounds its fixed-point widths.
    return static_cast<int>((sum + kFractions / 2) / kFractions);
}

const CharacterStamps::Stamp& CharacterStamps::stamp(int character, int fraction) {
    Stamp& s = m_stamps[static_cast<std::size_t>(character * kFractions + fraction)];
    if (!s.made)
        makeStamps(character);
    return s;
}

void CharacterStamps::makeStamps(int character) {
    // Every fraction at once, side by side on one picture: a live line's numbers soon meet them
    // all, and one painter draws them.
    const int advance =
        (m_advances[static_cast<std::size_t>(character)] + kFractions - 1) / kFractions;
    // A margin on both sides keeps the ink of one fraction out of the next cell. An advance of 416
    // rounds up to 7 pixels; with a margin of 13 the cell is 33 wide and the picture 2112.
    const int cell = advance + 2 * m_margin;
    QImage picture(cell * kFractions, m_height + 2 * m_margin, QImage::Format_RGB32);
    // Marked before the picture is checked, so a failed allocation leaves stamps without ink and
    // is not tried again at each lookup.
    for (int fraction = 0; fraction < kFractions; ++fraction)
        m_stamps[static_cast<std::size_t>(character * kFractions + fraction)].made = true;
    if (picture.isNull())
        return;
    // A new QImage holds undefined pixels, and whatever is not white counts as ink below.
    picture.fill(kWhite);
    {
        QPainter painter(&picture);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        const QString shown = QString(QChar(kCharacters[static_cast<std::size_t>(character)]));
        // Fraction 16, for example, is drawn a quarter of a pixel to the right of its cell's
        // margin.
        for (int fraction = 0; fraction < kFractions; ++fraction)
            painter.drawText(
                QPointF(fraction * cell + m_margin + static_cast<double>(fraction) / kFractions,
                        m_margin + m_ascent),
                shown);
    }
    for (int fraction = 0; fraction < kFractions; ++fraction) {
        Stamp& s = m_stamps[static_cast<std::size_t>(character * kFractions + fraction)];
        const int first = fraction * cell;
        // The bounds start reversed, so a cell without ink, such as the space, still has left
        // beyond right and is skipped.
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = first; x < first + cell; ++x)
                if (line[x] != kWhite) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        }
        if (left > right)
            continue;
        s.width = right - left + 1;
        s.height = bottom - top + 1;
        s.ink.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
        for (int y = 0; y < s.height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(top + y)) + left;
            std::copy(line, line + s.width, s.ink.begin() + std::ptrdiff_t{y} * s.width);
        }
        // Turned from picture columns into an offset from the character's place: with fraction 2
        // in cells of 33 and a margin of 13, ink from column 80 gives 80 - 66 - 13 = 1. It is
        // negative when ink reaches left of the place.
        s.left = left - first - m_margin;
        s.top = top - m_margin;
    }
}

std::optional<QRect> CharacterStamps::Draw(QImage& image, int x, int top, const QRect& clip,
                                           std::string_view text) {
    // The ink is merged as four-byte pixels, so another image format is declined.
    if (!m_ready || image.format() != QImage::Format_RGB32)
        return std::nullopt;
    // The places first: a text whose characters' ink would share a column is left to Qt,
    // before anything is drawn.
    std::int64_t place = std::int64_t{x} * kFractions;
    std::int64_t inkEnd = INT64_MIN;
    for (const char c : text) {
        const int k = IndexOf(c);
        if (k < 0)
            return std::nullopt;
        // The low six bits are the fraction and the shift gives the whole pixel, also left of
        // zero: place -10 is pixel -1 with fraction 54.
        const Stamp& s = stamp(k, static_cast<int>(place & (kFractions - 1)));
        if (!s.ink.empty()) {
            const std::int64_t left = (place >> 6) + s.left;
            // inkEnd is the last column inked so far. After ink ending in column 20, a character
            // starting at 20 is refused and one at 21 accepted; a space leaves the mark alone.
            if (left <= inkEnd)
                return std::nullopt;
            inkEnd = left + s.width - 1;
        }
        place += m_advances[static_cast<std::size_t>(k)];
    }
    const QRect area = clip & image.rect();
    QRect covered;
    // bits() detaches an image that shares its pixels, so it is called once, before any pointer
    // into them is formed.
    std::uint8_t* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    place = std::int64_t{x} * kFractions;
    for (const char c : text) {
        // No check here: the first pass has already turned away texts with an unknown character.
        const int k = IndexOf(c);
        const Stamp& s = stamp(k, static_cast<int>(place & (kFractions - 1)));
        const auto whole = static_cast<int>(place >> 6);
        place += m_advances[static_cast<std::size_t>(k)];
        if (s.ink.empty())
            continue;
        const QPoint at(whole + s.left, top + s.top);
        // Ink wholly outside the area gives an empty rectangle, whose bottom lies above its top,
        // so no row is drawn and covered does not grow.
        const QRect shown = QRect(at, QSize(s.width, s.height)) & area;
        covered |= shown;
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            // The darker of the two in each channel (opaque both): a byte at a time.
            std::uint8_t* to = bits + y * stride + std::ptrdiff_t{4} * shown.left();
            // Skips the clipped rows and columns of the stamp: with ink at 10 and the area
            // starting at 12, reading begins at its third column.
            const auto* from = reinterpret_cast<const std::uint8_t*>(
                s.ink.data() + std::ptrdiff_t{y - at.y()} * s.width + (shown.left() - at.x()));
            const std::ptrdiff_t bytes = std::ptrdiff_t{4} * shown.width();
            for (std::ptrdiff_t b = 0; b < bytes; ++b)
                to[b] = std::min(to[b], from[b]);
        }
    }
    return covered;
}

bool CharacterStamps::drawsLikeQt(std::string_view text) {
    const QString shown = TextOf(text);
    const std::optional<int> width = Width(text);
    // Qt's rounded width must agree first, which catches pairs whose spacing differs from the
    // plain sum.
    if (!width || *width != QFontMetrics(m_font).horizontalAdvance(shown))
        return false;
    const QSize size(*width + 4 * m_margin, m_height + 2 * m_margin);
    QImage byQt(size, QImage::Format_RGB32);
    QImage stamped(size, QImage::Format_RGB32);
    if (byQt.isNull() || stamped.isNull())
        return false;
    byQt.fill(kWhite);
    stamped.fill(kWhite);
    {
        QPainter painter(&byQt);
        painter.setFont(m_font);
        // Asked again with the painter's font, because metrics on an image can differ from those
        // of the screen.
        if (QFontMetrics(painter.font()).horizontalAdvance(shown) != *width)
            return false;
        painter.setPen(Qt::black);
        painter.drawText(QPoint(m_margin, m_margin + m_ascent), shown);
    }
    // Characters whose ink would touch are never stamped: nothing to compare then.
    if (!Draw(stamped, m_margin, m_margin, stamped.rect(), text))
        return true;
    // One differing pixel anywhere in the image is enough to fail the font.
    return stamped == byQt;
}

} // namespace ostra
