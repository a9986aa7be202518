// Bytes carried as a VARIANT holding a one-dimensional array of VT_UI1 based at 0: the sample
// distribution of a carrier travels so between the module and the data server.
#pragma once

#include <platform/automation/variant.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace fluctor {

// Fills `variant` with a copy of `bytes`. False for a null variant (it is then untouched) or
// when the array cannot be made (the variant is then empty).
bool VariantFromBytes(platform::Variant* variant, std::span<const std::uint8_t> bytes);

// The bytes of a one-dimensional VT_UI1 array based at 0, which leaves `variant` empty. Any
// other value gives nothing, and a byte array of another shape is cleared as well.
std::optional<std::vector<std::uint8_t>> BytesFromVariant(platform::Variant& variant);

// Lets a byte array go and marks the variant empty; false only for a null variant.
bool ClearByteArrayVariant(platform::Variant* variant);

} // namespace fluctor
