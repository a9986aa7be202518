// The comparison of two variants in binary string mode, as sorting by values compares them:
// numbers by value, texts by character code (case counts), a number before a text, Empty as 0
// against a number and as "" against a text, and Null neither less nor greater than anything.
#pragma once

#include <platform/automation/variant.h>
#include <platform/base/result.h>

namespace platform {

enum class VariantOrder { Less, Equal, Greater, Unordered };

// Unordered when either side is Null; DISP_E_TYPEMISMATCH for objects, arrays and errors.
Expected<VariantOrder> compareVariants(const Variant& a, const Variant& b);

} // namespace platform
