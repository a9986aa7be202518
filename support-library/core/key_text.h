// Keys compared without case, as the automation run time compares them: folded to lower case
// over all of Unicode (ASCII without a detour), and read as the UTF-16 code units the hashes of
// the Parts count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace calivox {

// The text in lower case (UTF-8 in and out).
std::string foldKey(std::string_view utf8);

// Calls `unit(u)` with each UTF-16 code unit of the text, in order, up to `limit` units; a byte
// that starts no valid UTF-8 sequence counts as U+FFFD.
template <class F>
void forEachUtf16Unit(std::string_view utf8, std::size_t limit, F&& unit);

} // namespace calivox

namespace calivox::internal {
// The code point at `i` and the bytes it takes.
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text, std::size_t i);
} // namespace calivox::internal

template <class F>
void calivox::forEachUtf16Unit(std::string_view utf8, std::size_t limit, F&& unit) {
    std::size_t done = 0;
    std::size_t i = 0;
    while (i < utf8.size() && done < limit) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            unit(static_cast<char16_t>(byte));
            ++i;
            ++done;
            continue;
        }
        const auto [code, length] = internal::decodeUtf8(utf8, i);
        i += length;
        if (code >= 0x10000) {
            const char32_t rest = code - 0x10000;
            unit(static_cast<char16_t>(0xD800 + (rest >> 10)));
            if (++done == limit)
                return;
            unit(static_cast<char16_t>(0xDC00 + (rest & 0x3FF)));
        } else {
            unit(static_cast<char16_t>(code));
        }
        ++done;
    }
}
