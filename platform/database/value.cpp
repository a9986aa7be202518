// Conversions between the kinds of field value.
#include <platform/database/value.h>

#include <platform/database/jet_errors.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The whole text must be a number (blanks around it allowed); C locale whatever the user's.
std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Text that was empty, blank or a lone plus ends here.
    if (text.empty())
        return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Parsing stops at the first character that does not fit, so "12 kg" gives 12 with the end
    // short of the text and is refused. from_chars also reads "inf" and "nan", which the finite
    // test turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Error nullError() {
    return jetError(kJetInvalidUseOfNull, "Invalid use of Null.");
}

Error mismatch(ValueType from, std::string_view to) {
    return jetError(kJetTypeMismatch, "Type mismatch: a " + std::string(valueTypeName(from)) +
                                          " value cannot be read as " + std::string(to) + ".");
}

// Both kinds are held as a 64-bit integer, so rawInteger is valid for either; isReal pairs the
// kinds held as a double in the same way.
bool isInteger(ValueType t) {
    return t == ValueType::Long || t == ValueType::YesNo;
}
bool isReal(ValueType t) {
    return t == ValueType::Double || t == ValueType::Date;
}

} // namespace

std::string_view valueTypeName(ValueType type) {
    switch (type) {
    case ValueType::Null:
        return "Null";
    case ValueType::YesNo:
        return "yes/no";
    case ValueType::Long:
        return "long";
    case ValueType::Double:
        return "double";
    case ValueType::Date:
        return "date";
    case ValueType::Text:
        return "text";
    case ValueType::Binary:
        return "binary";
    }
    return "?";
}

Value Value::yesNo(bool v) {
    Value r(static_cast<std::int32_t>(v ? -1 : 0));
    // The constructor tagged the number as a long; without the new tag, True would compare equal
    // to the long -1.
    r.m_type = ValueType::YesNo;
    return r;
}

Value Value::fromInteger(std::int64_t v) {
    // 2147483647 stays a long, while 2147483648 becomes the double 2147483648.0. Beyond 2^53 a
    // double can no longer hold every integer exactly.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return Value(static_cast<double>(v));
    return Value(static_cast<std::int32_t>(v));
}

Expected<double> Value::toDouble() const {
    if (isNull())
        return nullError();
    if (isInteger(m_type))
        return static_cast<double>(rawInteger());
    if (isReal(m_type))
        return rawReal();
    if (m_type == ValueType::Text) {
        if (auto v = parseNumber(rawText()))
            return *v;
    }
    return mismatch(m_type, "a number");
}

Expected<std::int32_t> Value::toLong() const {
    // Stored integers skip the route through double and its rounding.
    if (isInteger(m_type)) {
        std::int64_t v = rawInteger();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return jetError(kJetOverflow, "Overflow: " + std::to_string(v) + " exceeds a long.");
        return static_cast<std::int32_t>(v);
    }
    auto d = toDouble();
    if (!d)
        return d.error();
    // The default rounding mode rounds half to even, as the callers' language converts.
    double r = std::nearbyint(*d);
    // The range is tested after rounding: 2147483647.4 becomes 2147483647 and fits, 2147483647.5
    // becomes 2147483648 and overflows. The negated form also catches NaN, for which both
    // comparisons are false. Casting such a number without this test would be undefined behaviour.
    if (!(r >= std::numeric_limits<std::int32_t>::min() &&
          r <= std::numeric_limits<std::int32_t>::max()))
        return jetError(kJetOverflow, "Overflow: the number exceeds a long.");
    return static_cast<std::int32_t>(r);
}

Expected<bool> Value::toYesNo() const {
    // The words match in these exact spellings; other text must be a number, so "0" is false,
    // "2.5" is true and "yes" is a type mismatch.
    if (m_type == ValueType::Text) {
        std::string_view t = rawText();
        if (t == "True" || t == "true" || t == "TRUE" || t == "Yes")
            return true;
        if (t == "False" || t == "false" || t == "FALSE" || t == "No")
            return false;
    }
    auto d = toDouble();
    if (!d)
        return d.error();
    return *d != 0.0;
}

Expected<double> Value::toDate() const {
    // A date is its day count, so the text "36526" converts but "1/1/2000" is a type mismatch.
    return toDouble();
}

Expected<std::string> Value::toText() const {
    switch (m_type) {
    case ValueType::Null:
        return nullError();
    case ValueType::Text:
        return rawText();
    case ValueType::YesNo:
        return std::string(rawInteger() != 0 ? "True" : "False");
    case ValueType::Long:
        return std::to_string(rawInteger());
    case ValueType::Double:
    case ValueType::Date: {
        char buffer[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, such as "2.5". A date therefore comes out as its day number, not as a calendar
        // date.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rawReal());
        // to_chars adds no terminating zero, so the string is built from the two pointers.
        return ec == std::errc() ? std::string(buffer, end) : std::string();
    }
    case ValueType::Binary:
        return mismatch(m_type, "text");
    }
    return mismatch(m_type, "text");
}

Expected<std::vector<std::uint8_t>> Value::toBinary() const {
    if (isNull())
        return nullError();
    if (m_type == ValueType::Binary)
        return rawBinary();
    if (m_type == ValueType::Text)
        return std::vector<std::uint8_t>(rawText().begin(), rawText().end());
    return mismatch(m_type, "binary");
}

Expected<Value> Value::convertedTo(ValueType fieldType) const {
    // Leaving before the switch lets Null through for each field type; the conversions below would
    // report it as an error.
    if (isNull())
        return Value();
    // Keeps the message but replaces the code, so an overflow and a type mismatch reach the caller
    // under the same code.
    auto fail = [](const Error& e) { return jetError(kJetConversionError, e.message); };
    switch (fieldType) {
    case ValueType::Null:
        return *this;
    case ValueType::YesNo: {
        auto v = toYesNo();
        return v ? Expected<Value>(Value::yesNo(*v)) : Expected<Value>(fail(v.error()));
    }
    case ValueType::Long: {
        auto v = toLong();
        return v ? Expected<Value>(Value(*v)) : Expected<Value>(fail(v.error()));
    }
    case ValueType::Double: {
        auto v = toDouble();
        return v ? Expected<Value>(Value(*v)) : Expected<Value>(fail(v.error()));
    }
    case ValueType::Date: {
        auto v = toDate();
        // Value(*v) would tag the result as a double, so the date factory is needed.
        return v ? Expected<Value>(Value::date(*v)) : Expected<Value>(fail(v.error()));
    }
    case ValueType::Text: {
        auto v = toText();
        return v ? Expected<Value>(Value(std::move(*v))) : Expected<Value>(fail(v.error()));
    }
    case ValueType::Binary: {
        auto v = toBinary();
        return v ? Expected<Value>(Value(std::move(*v))) : Expected<Value>(fail(v.error()));
    }
    }
    return *this;
}

} // namespace platform
