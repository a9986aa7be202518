// Numbers out of automation values, accepting only the value types the data server's members
// take for them.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>

namespace platform {
class Variant;
}

namespace ostra {

// I2, I4, R4 and R8 (looked through a reference); any other type gives false.
OSTRA_EXPORT bool VariantToDouble(double& out, const platform::Variant& value);
// The same types; reals are cut toward zero, and a real outside the 32-bit range gives false.
OSTRA_EXPORT bool VariantToLong(std::int32_t& out, const platform::Variant& value);
// BOOL only: true gives -1, false 0.
OSTRA_EXPORT bool VariantToBool(std::int32_t& out, const platform::Variant& value);
// DATE only: the date's days.
OSTRA_EXPORT bool VariantDateToDouble(double& out, const platform::Variant& value);

} // namespace ostra
