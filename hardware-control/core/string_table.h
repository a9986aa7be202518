// The program's string table: texts addressed by number, as messages and object texts use them.
#pragma once

#include <cstdint>

namespace mavik {

// Numbers of the texts that code refers to by name.
namespace ids {
constexpr std::uint32_t kStatusInaccessible = 200;
constexpr std::uint32_t kStatusConnected = 201;
constexpr std::uint32_t kStatusDummy = 202;
constexpr std::uint32_t kDatabaseSubKey = 208;
constexpr std::uint32_t kObjectPrefix = 216;
constexpr std::uint32_t kMakerKey = 249;
} // namespace ids

// The text of a string-table entry, or nullptr when the table has no such entry.
const char* LoadResourceString(std::uint32_t id);

} // namespace mavik
