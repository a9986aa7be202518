// Fuzz target: Windows-1252 and UTF-8 conversions.
//
// Input: any bytes, read both as Windows-1252 text and as (possibly malformed) UTF-8.
#include "fuzz_check.h"

#include <platform/base/codepage.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    const std::string_view bytes = kyrfuzz::asText(data, size);

    // Every byte string survives Windows-1252 -> UTF-8 -> Windows-1252, through valid UTF-8.
    const std::string utf8 = platform::cp1252ToUtf8(bytes);
    FUZZ_CHECK(platform::isValidUtf8(utf8), escaped(bytes));
    FUZZ_CHECK(platform::utf8ToCp1252(utf8) == bytes, escaped(bytes));

    // Decoding walks every byte exactly once; valid text re-encodes to itself, and malformed
    // text decodes to U+FFFD where it is malformed.
    std::string reencoded;
    std::size_t characters = 0;
    bool sawReplacement = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t before = pos;
        const char32_t code = platform::nextUtf8CodePoint(bytes, pos);
        FUZZ_CHECK(pos > before && pos <= before + 4 && pos <= bytes.size(), escaped(bytes));
        sawReplacement = sawReplacement || code == 0xFFFD;
        platform::appendUtf8(reencoded, code);
        ++characters;
    }
    if (platform::isValidUtf8(bytes)) {
        FUZZ_CHECK(reencoded == bytes, escaped(bytes));
    } else {
        FUZZ_CHECK(sawReplacement, escaped(bytes));
    }
    FUZZ_CHECK(platform::isValidUtf8(reencoded), escaped(bytes));

    // To Windows-1252 gives one byte per character.
    const std::string narrow = platform::utf8ToCp1252(bytes);
    FUZZ_CHECK(narrow.size() == characters, escaped(bytes));
    return 0;
}
