// Converting field values.
#include <support-library/object-store/field_values.h>

#include <support-library/interface/calivox_errors.h>

#include <platform/automation/safe_array.h>

namespace calivox {

using platform::Value;
using platform::ValueType;
using platform::Variant;
using platform::VarType;

Variant variantOf(const Value& value) {
    switch (value.type()) {
    case ValueType::Null:
        return Variant::null();
    case ValueType::YesNo:
        return Variant(value.rawInteger() != 0);
    case ValueType::Long:
        return Variant(static_cast<std::int32_t>(value.rawInteger()));
    case ValueType::Double:
        return Variant(value.rawReal());
    case ValueType::Date:
        return Variant::fromDate(value.rawReal());
    case ValueType::Text:
        return Variant(value.rawText());
    case ValueType::Binary:
        return Variant(platform::SafeArray::fromBytes(value.rawBinary()));
    }
    return Variant::null();
}

platform::Expected<Value> valueOf(const Variant& value) {
    const Variant& v = value.deref();
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        return Value();
    case VarType::Bool:
        return Value::yesNo(v.integerValue() != 0);
    case VarType::I1:
    case VarType::UI1:
    case VarType::I2:
    case VarType::UI2:
    case VarType::I4:
        return Value(static_cast<std::int32_t>(v.integerValue()));
    case VarType::UI4:
        return Value::fromInteger(v.integerValue());
    case VarType::R4:
    case VarType::R8:
        return Value(v.realValue());
    case VarType::Cy:
        return Value(static_cast<double>(v.currencyValue().scaled) / 10000.0);
    case VarType::Date:
        return Value::date(v.realValue());
    case VarType::Bstr:
        return Value(v.stringValue());
    case VarType::Array:
        if (v.array()->elementType() == VarType::UI1 && v.array()->dimensions() == 1) {
            const auto bytes = v.array()->data<std::uint8_t>();
            return Value(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        }
        break;
    case VarType::Error:
    case VarType::Dispatch:
    case VarType::Unknown:
    case VarType::Variant:
        break;
    }
    return platform::Error{runtime_error::kTypeMismatch, std::string("A ") +
                                                             platform::varTypeName(v.type()) +
                                                             " value cannot be stored in a field"};
}

} // namespace calivox
