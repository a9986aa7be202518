// Bytes carried as a VARIANT byte array.
#include <correlation-module/byte_array_variant.h>

#include <platform/automation/safe_array.h>

#include <new>

namespace fluctor {

namespace {

// Tests the element type but not the shape, so that ClearByteArrayVariant can clear a byte array
// of any dimensions. BytesFromVariant checks the shape itself.
bool IsByteArray(const platform::Variant& variant) {
    const platform::SafeArray* array = variant.array();
    return variant.isArray() && array != nullptr && array->elementType() == platform::VarType::UI1;
}

} // namespace

bool VariantFromBytes(platform::Variant* variant, std::span<const std::uint8_t> bytes) {
    if (variant == nullptr)
        return false;
    try {
        *variant = platform::Variant(platform::SafeArray::fromBytes(bytes));
    } catch (const std::bad_alloc&) {
        *variant = platform::Variant();
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> BytesFromVariant(platform::Variant& variant) {
    std::optional<std::vector<std::uint8_t>> bytes;
    if (IsByteArray(variant)) {
        const platform::SafeArray& array = *variant.array();
        if (array.dimensions() == 1 && array.lowerBound(0) == 0) {
            try {
                // The bytes are copied out here because the array is let go below. If the copy
                // runs out of memory, the result is empty and the variant is cleared all the same.
                const auto data = array.data<std::uint8_t>();
                bytes.emplace(data.begin(), data.end());
            } catch (const std::bad_alloc&) {
                bytes.reset();
            }
        }
    }
    (void)ClearByteArrayVariant(&variant);
    return bytes;
}

bool ClearByteArrayVariant(platform::Variant* variant) {
    if (variant == nullptr)
        return false;
    if (IsByteArray(*variant))
        *variant = platform::Variant();
    // Also true for a variant that holds something else, which stays as it was.
    return true;
}

} // namespace fluctor
