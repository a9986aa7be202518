// Fuzz target: the sample distribution as the correlation module reads it from the data server,
// a VARIANT that should hold a one-dimensional byte array based at 0.
//
// Input: byte 0 picks the element type, byte 1 the number of dimensions, bytes 2-5 the lower
// bound (little-endian), the rest the elements' bytes. Only a 1-D UI1 array based at 0 reads, as
// exactly its bytes; whatever is refused leaves no byte array behind; what reads writes back
// equal.
#include "fuzz_check.h"

#include <correlation-module/byte_array_variant.h>

#include <platform/automation/safe_array.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using platform::SafeArray;
using platform::Variant;
using platform::VarType;

constexpr VarType kElementTypes[] = {VarType::UI1, VarType::I1, VarType::I4, VarType::Bstr,
                                     VarType::Variant};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return 0;
    const VarType type = kElementTypes[data[0] % std::size(kElementTypes)];
    const int dimensions = 1 + data[1] % 2;
    std::int32_t lowerBound = 0;
    std::memcpy(&lowerBound, data + 2, sizeof lowerBound);
    lowerBound %= 4; // -3 .. 3: the bound's value matters, not its size
    const std::vector<std::uint8_t> elements(data + 6, data + size);
    const auto count = static_cast<std::uint32_t>(elements.size());

    Variant value;
    if (dimensions == 1) {
        auto array = SafeArray::create1D(type, count, lowerBound);
        if (!array)
            return 0;
        if (type == VarType::UI1 && count > 0)
            std::memcpy(array->data<std::uint8_t>().data(), elements.data(), count);
        value = Variant(std::move(*array));
    } else {
        auto array = SafeArray::create2D(type, {count / 2 + 1, lowerBound}, {2, 0});
        if (!array)
            return 0;
        value = Variant(std::move(*array));
    }

    const bool acceptable = type == VarType::UI1 && dimensions == 1 && lowerBound == 0;
    const auto bytes = fluctor::BytesFromVariant(value);
    FUZZ_CHECK(bytes.has_value() == acceptable, "accepted a wrong shape or refused a right one");
    if (type == VarType::UI1)
        FUZZ_CHECK(value.isEmpty(), "a byte array was left behind");
    if (!bytes)
        return 0;
    FUZZ_CHECK(*bytes == elements, "the bytes read differ from the array's");

    Variant again;
    FUZZ_CHECK(fluctor::VariantFromBytes(&again, *bytes), "the bytes do not write back");
    const auto reread = fluctor::BytesFromVariant(again);
    FUZZ_CHECK(reread && *reread == *bytes, "the bytes written back read differently");
    return 0;
}
