// A field value as the database layer reads and writes it: Null, yes/no, long, double, date,
// text or binary, with the conversions between them.
#pragma once

#include <platform/base/oledate.h>
#include <platform/base/result.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The kinds of value and of field. Yes/no is stored as -1/0, a date as an OLE date (days since
// 30 December 1899 as a double), text as UTF-8.
enum class ValueType { Null, YesNo, Long, Double, Date, Text, Binary };

std::string_view valueTypeName(ValueType type);

// Null by default. Numbers and texts convert implicitly so that parameter lists read
// naturally ({"Cell A", 3, 2.5}); yes/no and dates are spelled out (Value::yesNo,
// Value::date) because a bool or a double would otherwise pass for something else.
class Value {
public:
    Value() = default;
    Value(std::int32_t v) : m_type(ValueType::Long), m_data(static_cast<std::int64_t>(v)) {}
    Value(double v) : m_type(ValueType::Double), m_data(v) {}
    Value(std::string v) : m_type(ValueType::Text), m_data(std::move(v)) {}
    Value(std::string_view v) : Value(std::string(v)) {}
    Value(const char* v) : Value(std::string(v)) {}
    Value(std::vector<std::uint8_t> v) : m_type(ValueType::Binary), m_data(std::move(v)) {}
    Value(OleDate d) : m_type(ValueType::Date), m_data(d.value) {}
    Value(bool) = delete; // write Value::yesNo(b)

    static Value null() { return {}; }
    static Value yesNo(bool v);
    static Value date(double oleDate) { return Value(OleDate{oleDate}); }

    ValueType type() const { return m_type; }
    bool isNull() const { return m_type == ValueType::Null; }

    // Conversions. Null gives 94 "Invalid use of Null"; a value that cannot become the type
    // gives 13 "Type mismatch"; a number outside 32 bits gives 6 "Overflow". Doubles become
    // longs with banker's rounding; text is parsed in the C locale.
    Expected<std::int32_t> toLong() const;
    Expected<double> toDouble() const;
    Expected<std::string> toText() const; // numbers in the C locale, yes/no as "True"/"False"
    Expected<bool> toYesNo() const;       // any non-zero number is true
    Expected<double> toDate() const;
    Expected<std::vector<std::uint8_t>> toBinary() const;

    // The value converted for a field of the given type (Null stays Null). The conversion
    // errors of the to...() members, with the code 3421 "Data type conversion error".
    Expected<Value> convertedTo(ValueType fieldType) const;

    // Equality of type and content (for tests and caches, not for criteria).
    friend bool operator==(const Value& a, const Value& b) {
        return a.m_type == b.m_type && a.m_data == b.m_data;
    }

    // Raw access by storage: integers (long and yes/no), reals (double and date), text, bytes.
    std::int64_t rawInteger() const { return std::get<std::int64_t>(m_data); }
    double rawReal() const { return std::get<double>(m_data); }
    const std::string& rawText() const { return std::get<std::string>(m_data); }
    const std::vector<std::uint8_t>& rawBinary() const {
        return std::get<std::vector<std::uint8_t>>(m_data);
    }

    // A value holding a 64-bit integer as read from the file: a long when it fits, else a
    // double.
    static Value fromInteger(std::int64_t v);

private:
    ValueType m_type = ValueType::Null;
    std::variant<std::monostate, std::int64_t, double, std::string, std::vector<std::uint8_t>>
        m_data;
};

} // namespace platform
