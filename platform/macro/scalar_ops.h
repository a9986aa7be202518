// The operators of typed code on unboxed values: Integer, Long, Boolean and Double held as
// machine numbers in a procedure's scalar registers.
//
// Each operation gives the result the Variant operators give for the same operands, of the
// kind typed code expects there (Integer + Integer is an Integer, a comparison a Boolean). Where
// the Variant operators would give another kind (an overflow that widens), fail, or round, the
// operation returns false and the caller runs the Variant code for the same value instead, which
// gives that result or raises that error. So typed code never decides an edge case itself.
#pragma once

#include <platform/automation/variant.h>
#include <platform/base/vb.h>
#include <platform/macro/syntax_tree.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::macro {

// One register: the integer kinds and Boolean (-1/0) in `i`, Double in `d`.
union Scalar {
    std::int64_t i;
    double d;
};
static_assert(sizeof(Scalar) == 8);

// The kinds a register may hold; an unboxed variable holds the kind it was declared with.
inline bool isScalarKind(VarType kind) {
    return kind == VarType::I2 || kind == VarType::I4 || kind == VarType::R8 ||
           kind == VarType::Bool;
}
inline bool isIntegerKind(VarType kind) {
    return kind == VarType::I2 || kind == VarType::I4 || kind == VarType::Bool;
}

// Whether `value` is a value of the integer kind (Boolean counts as Integer here).
inline bool fitsKind(std::int64_t value, VarType kind) {
    if (kind == VarType::I4) {
        return value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max();
    }
    return value >= -32768 && value <= 32767;
}

// +, - and * of two integers whose result the Variant operators keep in `kind`.
inline bool integerArithmetic(BinaryOp op, std::int64_t x, std::int64_t y, VarType kind,
                              std::int64_t& r) {
    switch (op) {
    case BinaryOp::Add:
        r = x + y;
        break;
    case BinaryOp::Subtract:
        r = x - y;
        break;
    case BinaryOp::Multiply:
        r = x * y; // two 32-bit factors fit 64 bits
        break;
    default:
        return false;
    }
    return fitsKind(r, kind);
}

// +, -, *, / and ^ of Doubles, finite results only (the others are errors).
inline bool realArithmetic(BinaryOp op, double x, double y, double& r) {
    switch (op) {
    case BinaryOp::Add:
        r = x + y;
        break;
    case BinaryOp::Subtract:
        r = x - y;
        break;
    case BinaryOp::Multiply:
        r = x * y;
        break;
    case BinaryOp::Divide:
        if (y == 0.0) {
            return false;
        }
        r = x / y;
        break;
    case BinaryOp::Power:
        if (x == 0.0 && y < 0.0) {
            return false;
        }
        r = std::pow(x, y);
        break;
    default:
        return false;
    }
    return std::isfinite(r);
}

// The operand of \, Mod, Not and the bit operators taken from a Double: rounded half to even,
// as the Variant operators round it, when it fits a Long.
inline bool roundedOperand(double value, std::int64_t& r) {
    const double rounded = vb::bankersRound(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        return false;
    }
    r = static_cast<std::int64_t>(rounded);
    return true;
}

// \ and Mod of two integer operands, the result kept in `kind`.
inline bool integerDivision(BinaryOp op, std::int64_t x, std::int64_t y, VarType kind,
                            std::int64_t& r) {
    if (y == 0) {
        return false;
    }
    r = op == BinaryOp::IntDivide ? x / y : x % y;
    return fitsKind(r, kind);
}

// The comparisons: -1, 0 or 1 as the Variant operators compare numbers.
inline int compareIntegers(std::int64_t x, std::int64_t y) {
    return x < y ? -1 : x > y ? 1 : 0;
}
inline int compareReals(double x, double y) {
    return x < y ? -1 : x > y ? 1 : 0;
}
inline bool comparisonHolds(BinaryOp op, int c) {
    switch (op) {
    case BinaryOp::Equal:
        return c == 0;
    case BinaryOp::NotEqual:
        return c != 0;
    case BinaryOp::Less:
        return c < 0;
    case BinaryOp::LessEqual:
        return c <= 0;
    case BinaryOp::Greater:
        return c > 0;
    default:
        return c >= 0;
    }
}

// And, Or, Xor, Eqv and Imp of two Long-sized operands; Boolean, Integer and Long results all
// fit what the operands held.
inline std::int64_t bitwise(BinaryOp op, std::int64_t x, std::int64_t y) {
    const auto i = static_cast<std::int32_t>(x);
    const auto j = static_cast<std::int32_t>(y);
    switch (op) {
    case BinaryOp::And:
        return i & j;
    case BinaryOp::Or:
        return i | j;
    case BinaryOp::Xor:
        return i ^ j;
    case BinaryOp::Eqv:
        return ~(i ^ j);
    default:
        return ~i | j;
    }
}

// The value of an integer kind as a store into a variable of `kind` keeps it: a Double only
// when it is a whole number in range (rounding stays with the Variant code).
inline bool storedInteger(double value, VarType kind, std::int64_t& r) {
    if (!(value >= -2147483648.0 && value <= 2147483647.0) || std::trunc(value) != value) {
        return false;
    }
    r = static_cast<std::int64_t>(value);
    return fitsKind(r, kind);
}

// The register as a Variant of its kind.
inline Variant boxScalar(Scalar value, VarType kind) {
    switch (kind) {
    case VarType::I2:
        return Variant(static_cast<std::int16_t>(value.i));
    case VarType::I4:
        return Variant(static_cast<std::int32_t>(value.i));
    case VarType::Bool:
        return Variant(value.i != 0);
    default:
        return Variant(value.d);
    }
}

// A Variant of exactly `kind` as a register.
inline Scalar unboxScalar(const Variant& value, VarType kind) {
    Scalar s{};
    if (kind == VarType::R8) {
        s.d = value.realValue();
    } else {
        s.i = value.integerValue();
    }
    return s;
}

} // namespace platform::macro
