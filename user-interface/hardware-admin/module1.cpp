// The numeric helpers of the panels.
#include <user-interface/hardware-admin/module1.h>

#include <cmath>

namespace kyr710::Module1 {
namespace {

using platform::VarType;

// A numeric value comes back as a double whatever type it had, while a value that is not numeric
// keeps its type. With scale 100, 1.239 becomes floor(123.9 + 0.5) / 100 = 1.24.
platform::Variant RoundTo(const platform::Variant& value, double scale) {
    if (!IsNumeric(value))
        return value;
    const double x = value.toR8().valueOr(0.0);
    return platform::Variant(std::floor(scale * x + 0.5) / scale);
}

} // namespace

bool IsNumeric(const platform::Variant& value) {
    // An Empty value counts as a number, and a text counts only if its conversion to a double
    // succeeds.
    switch (value.type()) {
    case VarType::Empty:
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Cy:
    case VarType::Bool:
    case VarType::I1:
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
        return true;
    case VarType::Bstr:
        return value.toR8().ok();
    default:
        return false;
    }
}

platform::Variant RoundTwoDecimals(const platform::Variant& value) {
    return RoundTo(value, 100.0);
}

platform::Variant RoundFourDecimals(const platform::Variant& value) {
    return RoundTo(value, 10000.0);
}

// 8 gives 2.0794 / 0.6931, about 3; a value counted as 0 gives minus infinity.
double LogBase2(const platform::Variant& value) {
    return std::log(value.toR8().valueOr(0.0)) / 0.693147180559945;
}

} // namespace kyr710::Module1
