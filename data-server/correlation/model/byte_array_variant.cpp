// The byte-array helpers of the correlation method objects.
#include <data-server/correlation/model/byte_array_variant.h>

#include <platform/automation/safe_array.h>

#include <cstring>
#include <limits>
#include <new>

namespace ostra {

using platform::SafeArray;
using platform::Variant;
using platform::VarType;

bool MakeByteArrayVariant(Variant* out, const void* data, std::int64_t size) {
    if (!out || !data || size < 0 ||
        static_cast<std::uint64_t>(size) > std::numeric_limits<std::uint32_t>::max())
        return false;
    try {
        auto array = SafeArray::create1D(VarType::UI1, static_cast<std::uint32_t>(size), 0);
        if (!array)
            return false;
        const auto bytes = array->data<std::uint8_t>();
        if (bytes.size() != static_cast<std::size_t>(size))
            return false;
        if (size > 0)
            std::memcpy(bytes.data(), data, static_cast<std::size_t>(size));
        *out = Variant(std::move(*array));
        return true;
    } catch (const std::bad_alloc&) {
        out->clear();
        return false;
    }
}

bool ClearByteArrayVariant(Variant* v) {
    if (!v)
        return false;
    v->clear();
    return true;
}

std::optional<std::vector<std::uint8_t>>
CopyFromByteArrayVariant(Variant* v, std::int64_t& size, bool clear, std::size_t elementSize) {
    if (!v || elementSize == 0)
        return std::nullopt;
    const SafeArray* array = v->deref().array();
    if (!array || array->elementType() != VarType::UI1 || array->dimensions() != 1 ||
        array->lowerBound(0) != 0)
        return std::nullopt;
    const std::int64_t count = array->upperBound(0) + 1;
    if (count < 0 || static_cast<std::uint64_t>(count) % elementSize != 0)
        return std::nullopt;
    const auto bytes = array->data<std::uint8_t>();
    if (bytes.size() != static_cast<std::size_t>(count))
        return std::nullopt;
    try {
        std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
        size = count;
        if (clear)
            (void)ClearByteArrayVariant(v);
        return copy;
    } catch (const std::bad_alloc&) {
        (void)ClearByteArrayVariant(v);
        return std::nullopt;
    }
}

} // namespace ostra
