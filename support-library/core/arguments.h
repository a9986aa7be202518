// Arguments as the library's members read them from variants: a failed conversion is the run
// time's error 13 (type mismatch) or 6 (overflow).
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>

namespace calivox {

// A number rounded half to even to 32 bits.
std::int32_t toLong(const platform::Variant& value);
// The same to 16 bits: the library's counters.
std::int16_t toInteger(const platform::Variant& value);
std::string toText(const platform::Variant& value);
bool toBoolean(const platform::Variant& value);

// Whether an index argument names a key (a text, also of digits) rather than a position.
inline bool isKeyArgument(const platform::Variant& value) {
    return value.type() == platform::VarType::Bstr;
}

} // namespace calivox
