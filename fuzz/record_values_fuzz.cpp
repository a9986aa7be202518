// Fuzz target: how the record access reads stored column values.
//
// Input: a kind byte, then the value's bytes (a number's 8 bytes, a text or a binary block),
// followed by the bounds of a clamped read. Every typed read must accept only its kinds, keep
// the clamped result within its bounds, and a block must come back from its stored array.
#include "fuzz_check.h"

#include <data-server/database/field_values.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ostra;
using platform::Value;
using platform::ValueType;

template <class T>
T take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

Value valueFrom(const std::uint8_t*& data, std::size_t& size) {
    const auto kind = take<std::uint8_t>(data, size) % 7;
    switch (kind) {
    case 0:
        return Value();
    case 1:
        return Value::yesNo(take<std::uint8_t>(data, size) != 0);
    case 2:
        return Value::fromInteger(take<std::int64_t>(data, size));
    case 3:
        return Value(take<double>(data, size));
    case 4:
        return Value::date(take<double>(data, size));
    case 5:
        return Value(std::string(reinterpret_cast<const char*>(data), size));
    default:
        return Value(std::vector<std::uint8_t>(data, data + size));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = kyrfuzz::escaped(kyrfuzz::asText(data, size));
    auto low = take<std::int32_t>(data, size);
    auto high = take<std::int32_t>(data, size);
    if (low > high)
        std::swap(low, high);
    const Value value = valueFrom(data, size);
    const ValueType type = value.type();

    const auto asLong = LongFromValue(value);
    FUZZ_CHECK(asLong.has_value() == (type == ValueType::Long || type == ValueType::Double), input);
    const std::int32_t clamped = ClampLong(asLong.value_or(0), low, high);
    FUZZ_CHECK(clamped >= low && clamped <= high, input);

    const auto asDouble = DoubleFromValue(value);
    FUZZ_CHECK(asDouble.has_value() == asLong.has_value(), input);
    const double clampedDouble = ClampDouble(asDouble.value_or(0), low, high);
    FUZZ_CHECK(clampedDouble >= low && clampedDouble <= high, input);

    const auto asBool = BoolFromValue(value);
    FUZZ_CHECK(!asBool || *asBool == -1 || *asBool == 0, input);
    FUZZ_CHECK(TextFromValue(value).has_value() ==
                   (type == ValueType::Text || type == ValueType::Null),
               input);
    FUZZ_CHECK(DateFromValue(value).has_value() == (type == ValueType::Date), input);

    const auto block = BlockFromStoredArray(value);
    if (block) {
        FUZZ_CHECK(block->size() + 1 == value.rawBinary().size(), input);
        FUZZ_CHECK(BlockFromStoredArray(Value(StoredArrayFromBlock(*block))) == block, input);
    }
    return 0;
}
