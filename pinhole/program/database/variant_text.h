// VariantToText: one field value as display text, by its variant type code. The standard codes
// are named by their standard names, also those platform::Variant has no value of.
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>

namespace irisett {

// The standard names of the variant type codes 0..72 ("VT_I4"); empty for codes without one.
std::string VariantTypeName(std::uint16_t code);

// The value by its own type code (value.vt()).
std::string VariantToText(const platform::Variant& value);
// The value as if of type code `vt`: numbers and texts read from `value`; arrays and references
// (flags 0x2000, 0x4000) are named, not printed ("Array of VT_UI1", "Pointer to VT_I4"); codes
// without a text give "Fish".
std::string VariantToText(std::uint16_t vt, const platform::Variant& value);

} // namespace irisett
