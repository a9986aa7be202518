// Case folding and UTF-16 units of keys.
#include <support-library/core/key_text.h>

#include <QString>

namespace calivox {

// Prepares keys for comparing and hashing without case. foldKey lowers ASCII in its copy; at the
// first byte from 0x80 on it drops that copy and lowers the whole original through QString.
// decodeUtf8 serves forEachUtf16Unit, which handles ASCII itself and passes only an index inside
// the text.
std::string foldKey(std::string_view utf8) {
    std::string folded(utf8);
    bool ascii = true;
    for (char& c : folded) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            ascii = false;
            break;
        }
        if (byte >= 'A' && byte <= 'Z')
            c = static_cast<char>(byte + ('a' - 'A'));
    }
    if (ascii)
        return folded;
    const QByteArray lower =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toLower().toUtf8();
    return std::string(lower.constData(), static_cast<std::size_t>(lower.size()));
}

namespace internal {

std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text, std::size_t i) {
    // An invalid sequence uses up one byte, so decoding resumes at the very next one.
    constexpr std::pair<char32_t, std::size_t> kInvalid{0xFFFD, 1};
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return kInvalid;
    }
    if (i + length > text.size())
        return kInvalid;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return kInvalid;
        // Each following byte adds six bits: C3 84 gives 3, then (3 << 6) | 4 = 0xC4.
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, this rejects overlong forms: C0 AF decodes to 0x2F, below the 0x80 that
    // two bytes must reach.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kInvalid;
    return {code, length};
}

} // namespace internal

} // namespace calivox
