// Reading stored column values as the record access's typed values.
#include <data-server/database/field_values.h>

#include <cmath>
#include <limits>

namespace ostra {

using platform::Value;
using platform::ValueType;

namespace {

std::int32_t truncateToLong(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (v <= low)
        return std::numeric_limits<std::int32_t>::min();
    if (v >= high)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v); // truncates towards zero
}

} // namespace

std::optional<double> DoubleFromValue(const Value& value) {
    switch (value.type()) {
    case ValueType::Long:
        return static_cast<double>(value.rawInteger());
    case ValueType::Double:
        return value.rawReal();
    case ValueType::Null:
    case ValueType::YesNo:
    case ValueType::Date:
    case ValueType::Text:
    case ValueType::Binary:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::int32_t> LongFromValue(const Value& value) {
    // Every 32-bit whole number is exact as a double, so both kinds go the same way.
    const auto number = DoubleFromValue(value);
    if (!number)
        return std::nullopt;
    return truncateToLong(*number);
}

std::optional<std::int32_t> BoolFromValue(const Value& value) {
    if (value.type() != ValueType::YesNo)
        return std::nullopt;
    return value.rawInteger() != 0 ? -1 : 0;
}

std::optional<std::string> TextFromValue(const Value& value) {
    if (value.isNull())
        return std::string();
    if (value.type() != ValueType::Text)
        return std::nullopt;
    return value.rawText();
}

std::optional<double> DateFromValue(const Value& value) {
    if (value.type() != ValueType::Date)
        return std::nullopt;
    return value.rawReal();
}

std::int32_t ClampLong(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
    return value;
}

double ClampDouble(double value, double minimum, double maximum) {
    if (!(value >= minimum))
        value = minimum;
    if (value > maximum)
        value = maximum;
    return value;
}

std::vector<std::uint8_t> StoredArrayFromBlock(std::span<const std::uint8_t> block) {
    std::vector<std::uint8_t> stored(block.begin(), block.end());
    stored.push_back(0);
    return stored;
}

std::optional<std::vector<std::uint8_t>> BlockFromStoredArray(const Value& value) {
    if (value.type() != ValueType::Binary || value.rawBinary().empty())
        return std::nullopt;
    const auto& stored = value.rawBinary();
    return std::vector<std::uint8_t>(stored.begin(), stored.end() - 1);
}

std::string StoredText(const char* text) {
    if (!text || !*text)
        return " ";
    return text;
}

} // namespace ostra
