// Conversion between UTF-8 (all text in memory) and Windows-1252 (8-bit text in files and
// records).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Every byte maps to one character. The five bytes that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so any byte string
// survives a round trip through UTF-8 unchanged.
std::string cp1252ToUtf8(std::string_view bytes);

// A character outside the code page, and every byte of malformed UTF-8, becomes '?'.
std::string utf8ToCp1252(std::string_view utf8);

// The Unicode code point of one Windows-1252 byte.
char32_t cp1252ToCodePoint(std::uint8_t byte);

// The code point of the UTF-8 sequence at text[pos], moving pos past it. A malformed sequence
// (overlong, surrogate, cut off) gives U+FFFD and moves one byte. pos must be below the size.
char32_t nextUtf8CodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point (U+FFFD for surrogates and values past U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUtf8(std::string_view text);

} // namespace platform
