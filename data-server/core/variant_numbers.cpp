// Numbers out of automation values.
#include <data-server/core/variant_numbers.h>

#include <platform/automation/variant.h>

#include <cmath>

namespace ostra {

namespace {

bool isNumeric(platform::VarType type) {
    using platform::VarType;
    return type == VarType::I2 || type == VarType::I4 || type == VarType::R4 || type == VarType::R8;
}

} // namespace

// On failure out keeps its old value, here and in the other conversions of this file.
bool VariantToDouble(double& out, const platform::Variant& value) {
    using platform::VarType;
    if (!isNumeric(value.type()))
        return false;
    const VarType type = value.type();
    // Each I2 and I4 value fits a double exactly, so VariantToLong loses nothing by taking
    // integers through this function.
    out = type == VarType::R4 || type == VarType::R8 ? value.realValue()
                                                     : static_cast<double>(value.integerValue());
    return true;
}

bool VariantToLong(std::int32_t& out, const platform::Variant& value) {
    double real = 0;
    if (!VariantToDouble(real, value))
        return false;
    const double cut = std::trunc(real);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The cut comes first: 2147483647.9 becomes 2147483647 and passes, while 2147483648.0 gives
    // false.
    if (!(cut >= -2147483648.0 && cut <= 2147483647.0))
        return false;
    out = static_cast<std::int32_t>(cut);
    return true;
}

bool VariantToBool(std::int32_t& out, const platform::Variant& value) {
    if (value.type() != platform::VarType::Bool)
        return false;
    // The low 16 bits decide: 0xFFFF becomes -1 and 0 stays 0.
    out = static_cast<std::int16_t>(value.integerValue()); // VARIANT_BOOL, sign-extended
    return true;
}

bool VariantDateToDouble(double& out, const platform::Variant& value) {
    if (value.type() != platform::VarType::Date)
        return false;
    out = value.realValue();
    return true;
}

} // namespace ostra
