// Checked field access and the UTF-16 text of overlay records.
#include <data-server/overlay/overlay_record_bytes.h>

#include <platform/base/codepage.h>

#include <algorithm>

namespace ostra {

// Converts record text between UTF-16 and UTF-8 by way of Windows-1252, so that one stored unit
// stands for one character. LoadUtf16 narrows the text to cut it by single-byte characters,
// StoreUtf16 goes the opposite way, and Utf16Units gives the count a text needs without its
// terminator.
std::string RecordReader::LoadUtf16(std::uint64_t offset, std::size_t maxUnits,
                                    std::size_t maxChars) const {
    std::string utf8;
    for (std::size_t i = 0; i < maxUnits; ++i) {
        const auto unit = Load<std::uint16_t>(offset + 2 * i);
        if (!unit || *unit == 0)
            break;
        char32_t code = *unit;
        if (code >= 0xD800 && code < 0xDC00) {
            // A pair stands for one character beyond the code page.
            const auto low = Load<std::uint16_t>(offset + 2 * (i + 1));
            // The low half is skipped only if it is a real one within maxUnits: D83D DE00 gives
            // one '?', while after a lone D83D the next unit is read by itself.
            if (low && *low >= 0xDC00 && *low < 0xE000 && i + 1 < maxUnits)
                ++i;
            code = U'?';
        }
        platform::appendUtf8(utf8, code);
    }
    std::string narrow = platform::utf8ToCp1252(utf8);
    if (narrow.size() > maxChars)
        narrow.resize(maxChars);
    return platform::cp1252ToUtf8(narrow);
}

void RecordWriter::Zero(std::uint64_t offset, std::uint64_t length) {
    // Checked first, as the subtraction below would wrap for an offset past the end.
    if (offset >= m_bytes.size())
        return;
    length = std::min<std::uint64_t>(length, m_bytes.size() - offset);
    std::fill_n(m_bytes.begin() + std::ptrdiff_t(offset), std::ptrdiff_t(length), std::byte{0});
}

void RecordWriter::StoreUtf16(std::uint64_t offset, std::string_view utf8, std::size_t units) {
    Zero(offset, 2 * std::uint64_t(units));
    if (units == 0)
        return;
    const std::string narrow = platform::utf8ToCp1252(utf8);
    // With 32 units at most 31 characters are stored, and the zeroing above supplies the
    // terminator.
    const std::size_t n = std::min(narrow.size(), units - 1);
    for (std::size_t i = 0; i < n; ++i)
        Store(offset + 2 * i, std::uint16_t(platform::cp1252ToCodePoint(std::uint8_t(narrow[i]))));
}

std::size_t Utf16Units(std::string_view utf8) {
    return platform::utf8ToCp1252(utf8).size();
}

} // namespace ostra
