// How the record access reads a column's stored value as a number, a yes/no, a text, a date or
// a binary block, and how it lays a binary block out for storing. Pure functions over
// platform::Value, so that every stored value, however odd, can be checked without a file.
#pragma once

#include <platform/database/value.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

// A whole number or a real (truncated towards zero; beyond 32 bits it saturates); nothing for
// other kinds.
std::optional<std::int32_t> LongFromValue(const platform::Value& value);
// A whole number or a real; nothing for other kinds.
std::optional<double> DoubleFromValue(const platform::Value& value);
// A yes/no value as -1 or 0; nothing for other kinds.
std::optional<std::int32_t> BoolFromValue(const platform::Value& value);
// A text; Null reads as the empty text; nothing for other kinds.
std::optional<std::string> TextFromValue(const platform::Value& value);
// A date as an OLE date; nothing for other kinds.
std::optional<double> DateFromValue(const platform::Value& value);

// Clamping of the typed reads: the value (or the default) raised to the minimum, then lowered
// to the maximum. For doubles anything that is not >= minimum (NaN included) is the minimum.
std::int32_t ClampLong(std::int32_t value, std::int32_t minimum, std::int32_t maximum);
double ClampDouble(double value, double minimum, double maximum);

// A block of n bytes is stored as an array of n + 1 bytes: the block and one zero byte. The
// array's upper bound (n) is the block's size, so a stored block reads back as exactly its
// bytes. An empty stored array has no upper bound and reads as nothing.
std::vector<std::uint8_t> StoredArrayFromBlock(std::span<const std::uint8_t> block);
std::optional<std::vector<std::uint8_t>> BlockFromStoredArray(const platform::Value& value);

// The text as it is stored: an empty text becomes a single blank.
std::string StoredText(const char* text);

} // namespace ostra
