// Device addresses as the configuration rows write them.
#pragma once

#include <cstdint>
#include <string_view>

namespace mavik {

// A sub-address column: blanks removed; a text containing 'x' is hexadecimal ("0x1A" = 26),
// any other text of three or more characters binary ("101" = 5), a shorter one decimal. Digits
// are read up to the first character that does not belong to the base; no digit reads as 0.
std::int32_t SubAddressFromText(std::string_view text);

// A group-address column: hexadecimal, read like SubAddressFromText reads its hexadecimal case.
std::int32_t GroupAddressFromText(std::string_view text);

} // namespace mavik
