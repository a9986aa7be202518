// The operators of the macro language.
#include <platform/macro/operators.h>

#include <platform/base/strings.h>
#include <platform/base/vb.h>
#include <platform/macro/run_error.h>
#include <platform/macro/scalar_ops.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace platform::macro {
namespace {

// A numeric operand: an integer of some width, a real, a currency amount or a date.
struct Number {
    // The order carries meaning: everything up to Long is held as an integer, and arithmetic
    // starts from the higher rank of its two operands, so a new rank has to be placed by how far
    // it widens.
    enum Rank { Byte = 0, Integer, Long, Single, Double, Cur, Dt } rank = Integer;
    // Holds the value for Byte, Integer and Long, and for Cur the amount times 10000; the other
    // ranks keep theirs in `real`. Code that reads either field has to check the rank first.
    std::int64_t integer = 0;
    double real = 0.0;

    bool isInteger() const { return rank <= Long; }
    // Brings any rank to a plain double. Cur is scaled back here: a stored 12345 becomes 1.2345.
    double asReal() const {
        if (isInteger()) {
            return static_cast<double>(integer);
        }
        if (rank == Cur) {
            return static_cast<double>(integer) / 10000.0;
        }
        return real;
    }
};

bool isText(const Variant& v) {
    return v.type() == VarType::Bstr;
}

// Classifies a value by the rank it computes with. Empty counts as Integer 0 and text is parsed to
// a Double. Null has no case and ends as a type mismatch, so callers deal with Null before they
// come here.
Expected<Number> numberOf(const Variant& value) {
    const Variant& v = value.deref();
    Number n;
    const auto integer = [&](Number::Rank rank, std::int64_t value) {
        n.rank = rank;
        n.integer = value;
        return n;
    };
    const auto real = [&](Number::Rank rank, double value) {
        n.rank = rank;
        n.real = value;
        return n;
    };
    switch (v.type()) {
    case VarType::Empty:
        return integer(Number::Integer, 0);
    case VarType::UI1:
        return integer(Number::Byte, v.integerValue());
    case VarType::I1:
    case VarType::I2:
    case VarType::Bool:
        return integer(Number::Integer, v.integerValue());
    // UI2 goes to Long because its upper half, 32768 to 65535, does not fit a 16-bit Integer.
    case VarType::UI2:
    case VarType::I4:
    case VarType::UI4:
        return integer(Number::Long, v.integerValue());
    case VarType::R4:
        return real(Number::Single, v.realValue());
    case VarType::R8:
        return real(Number::Double, v.realValue());
    case VarType::Date:
        return real(Number::Dt, v.realValue());
    case VarType::Cy:
        // Takes the scaled integer as it is; asReal divides it by 10000 when a real is needed.
        return integer(Number::Cur, v.currencyValue().scaled);
    case VarType::Bstr: {
        auto r = v.toR8();
        if (!r) {
            return runError(kErrTypeMismatch);
        }
        return real(Number::Double, *r);
    }
    default:
        return runError(kErrTypeMismatch);
    }
}

// Both operands as `read` gives them, or the first failure.
template <class T, class A, class Read>
Expected<std::pair<T, T>> both(const A& a, const A& b, Read read) {
    // The left operand is read first, so when both would fail the caller gets the left one's
    // error.
    auto x = read(a);
    if (!x) {
        return x.error();
    }
    auto y = read(b);
    if (!y) {
        return y.error();
    }
    return std::pair<T, T>(std::move(*x), std::move(*y));
}

// The integer `value` in the narrowest of Byte, Integer, Long at least `rank`, or a Double
// when it fits none (as Variant arithmetic widens).
Variant integerResult(std::int64_t value, Number::Rank rank) {
    // The tests fall through from narrow to wide. Byte 200 + Byte 100 gives 300, which misses the
    // Byte range and becomes an Integer; Byte 5 - Byte 10 gives -5 and also ends as an Integer.
    if (rank == Number::Byte && value >= 0 && value <= 255) {
        return Variant(static_cast<std::uint8_t>(value));
    }
    if (rank <= Number::Integer && value >= -32768 && value <= 32767) {
        return Variant(static_cast<std::int16_t>(value));
    }
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        return Variant(static_cast<std::int32_t>(value));
    }
    // Past the Long range the result turns into a Double instead of failing: 2147483647 + 1 gives
    // 2147483648.0.
    return Variant(static_cast<double>(value));
}

// Packs a computed double into the type that `rank` asks for. Infinity and NaN are stopped first
// as an overflow, so the casts below work on finite values.
Expected<Variant> realResult(double value, Number::Rank rank) {
    if (!std::isfinite(value)) {
        return runError(kErrOverflow);
    }
    switch (rank) {
    case Number::Single:
        // A result too large for a float stays a Double, since narrowing it would lose the value.
        if (std::fabs(value) > std::numeric_limits<float>::max()) {
            return Variant(value);
        }
        return Variant(static_cast<float>(value));
    case Number::Cur: {
        // Rounds to four decimals in scaled form: 1.23456 becomes 12345.6, then 12346, which
        // stands for 1.2346.
        const double scaled = std::round(value * 10000.0);
        // The limit lies a little below the largest 64-bit integer, about 9.22e18, so the cast
        // after it stays in range.
        if (std::fabs(scaled) > 9.2e18) {
            return runError(kErrOverflow);
        }
        return Variant(Currency{static_cast<std::int64_t>(scaled)});
    }
    case Number::Dt:
        return Variant::fromDate(value);
    default:
        return Variant(value);
    }
}

Expected<Variant> arithmetic(BinaryOp op, const Number& a, const Number& b) {
    Number::Rank rank = a.rank > b.rank ? a.rank : b.rank;
    if (a.rank == Number::Dt || b.rank == Number::Dt) {
        // Date + number and Date - number stay dates; the difference of two dates is a number.
        const bool bothDates = a.rank == Number::Dt && b.rank == Number::Dt;
        rank = (op == BinaryOp::Multiply || bothDates) ? Number::Double : Number::Dt;
    }
    // Whole numbers are computed in 64 bits and narrowed afterwards, so 300 * 200 gives 60000 as a
    // Long, although neither operand is wider than an Integer.
    if (a.isInteger() && b.isInteger()) {
        std::int64_t r = 0;
        switch (op) {
        case BinaryOp::Add:
            r = a.integer + b.integer;
            break;
        case BinaryOp::Subtract:
            r = a.integer - b.integer;
            break;
        default:
            r = a.integer * b.integer;
            break;
        }
        return integerResult(r, rank);
    }
    // From here at least one operand is a Single, Double, Cur or date. A Cur is unscaled by asReal
    // and scaled again by realResult: Cur 1.5 times 2 is computed as 3.0 and stored as 30000.
    const double x = a.asReal();
    const double y = b.asReal();
    double r = op == BinaryOp::Add ? x + y : op == BinaryOp::Subtract ? x - y : x * y;
    if (rank == Number::Single && (a.rank == Number::Long || b.rank == Number::Long)) {
        rank = Number::Double; // a Long does not fit a Single's digits
    }
    return realResult(r, rank);
}

Expected<Variant> divide(const Number& a, const Number& b) {
    const double y = b.asReal();
    const double x = a.asReal();
    // Zero is tested before dividing, and the error depends on the dividend: 0 / 0 is an overflow,
    // 5 / 0 a division by zero.
    if (y == 0.0) {
        return runError(x == 0.0 ? kErrOverflow : kErrDivisionByZero);
    }
    // The quotient is a Single only when a Single takes part and the other side is a Single,
    // Integer or Byte. Everything else gives a Double, so 7 / 2 with two Integers is 3.5.
    const bool single = (a.rank == Number::Single || b.rank == Number::Single) &&
                        a.rank <= Number::Single && b.rank <= Number::Single &&
                        a.rank != Number::Long && b.rank != Number::Long;
    return realResult(x / y, single ? Number::Single : Number::Double);
}

// The operand of \, Mod and the bit operators: rounded to an integer, Long at most.
Expected<std::int64_t> integerOperand(const Number& n) {
    if (n.isInteger()) {
        return n.integer;
    }
    const double rounded = vb::bankersRound(n.asReal());
    // Checked after rounding, so 2147483647.4 still passes as 2147483647. Written as a negated
    // range test, it turns down NaN as well, which would pass two separate "out of range"
    // comparisons.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        return runError(kErrOverflow);
    }
    return static_cast<std::int64_t>(rounded);
}

Expected<Variant> integerDivision(BinaryOp op, const Number& a, const Number& b) {
    auto operands = both<std::int64_t>(a, b, integerOperand);
    if (!operands) {
        return operands.error();
    }
    const auto [x, y] = *operands;
    if (y == 0) {
        return runError(kErrDivisionByZero);
    }
    // Truncates toward zero; Mod takes the sign of the dividend.
    const std::int64_t r = op == BinaryOp::IntDivide ? x / y : x % y;
    const Number::Rank rank = (a.rank <= Number::Integer && b.rank <= Number::Integer)
                                  ? (a.rank > b.rank ? a.rank : b.rank)
                                  : Number::Long;
    return integerResult(r, rank);
}

Expected<Variant> power(const Number& a, const Number& b) {
    const double x = a.asReal();
    const double y = b.asReal();
    // Caught before std::pow, which would give an infinity here that realResult reports as an
    // overflow.
    if (x == 0.0 && y < 0.0) {
        return runError(kErrDivisionByZero);
    }
    const double r = std::pow(x, y);
    // std::pow gives NaN for a negative base with a fractional exponent, such as (-8) ^ 0.5, and
    // that counts as an invalid call. Otherwise the result is a Double, even for 2 ^ 3.
    if (std::isnan(r)) {
        return runError(kErrInvalidCall);
    }
    return realResult(r, Number::Double);
}

// Any failure of toString is replaced by a type mismatch, so callers see one error for values
// without a text.
Expected<std::string> textOf(const Variant& v) {
    if (v.isNull() || v.isEmpty()) {
        return std::string();
    }
    auto s = v.toString();
    if (!s) {
        return runError(kErrTypeMismatch);
    }
    return s;
}

Expected<Variant> concatenate(const Variant& a, const Variant& b) {
    // Null comes out only when both sides are Null; a single Null joins as empty text through
    // textOf, so "a" & Null is "a".
    if (a.isNull() && b.isNull()) {
        return Variant::null();
    }
    auto texts = both<std::string>(a, b, textOf);
    if (!texts) {
        return texts.error();
    }
    // The length is checked on the sizes, before the joined string is built.
    if (texts->first.size() + texts->second.size() > kMaxStringLength) {
        return runError(kErrOutOfStringSpace);
    }
    return Variant(texts->first + texts->second);
}

// -1, 0, 1. Text against a number compares as numbers when the text is one; otherwise the
// number is the smaller, as between two Variants.
Expected<int> compareValues(const Variant& a, const Variant& b, bool textCompare) {
    // Settles text against a non-text value when the text is no number: "abc" against 5 gives 1,
    // and 5 against "abc" gives -1. "10" against 9 passes on to the numeric comparison and gives
    // 1.
    if (isText(a) != isText(b) && !a.isEmpty() && !b.isEmpty()) {
        const Variant& text = isText(a) ? a : b;
        if (!text.toR8()) {
            return isText(a) ? 1 : -1;
        }
    }
    // Empty takes the side of its partner: against text it is an empty string, against a number it
    // is 0. Two Empty values meet as numbers and are equal.
    const bool ta = isText(a) || a.isEmpty();
    const bool tb = isText(b) || b.isEmpty();
    if (ta && tb && (isText(a) || isText(b))) {
        const std::string x = a.isEmpty() ? std::string() : a.stringValue();
        const std::string y = b.isEmpty() ? std::string() : b.stringValue();
        const int c = textCompare ? compareNoCase(x, y) : x.compare(y);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    auto numbers = both<Number>(a, b, numberOf);
    if (!numbers) {
        return numbers.error();
    }
    const auto& [x, y] = *numbers;
    // Integers are compared directly. Cur is not among them, since its integer is scaled and would
    // not match an unscaled one.
    if (x.isInteger() && y.isInteger()) {
        return x.integer < y.integer ? -1 : x.integer > y.integer ? 1 : 0;
    }
    const double p = x.asReal();
    const double q = y.asReal();
    return p < q ? -1 : p > q ? 1 : 0;
}

// Is and Like share a precedence with these but are left out: applyBinary has answered them before
// it asks.
bool isComparison(BinaryOp op) {
    switch (op) {
    case BinaryOp::Equal:
    case BinaryOp::NotEqual:
    case BinaryOp::Less:
    case BinaryOp::LessEqual:
    case BinaryOp::Greater:
    case BinaryOp::GreaterEqual:
        return true;
    default:
        return false;
    }
}

// And, Or, Xor, Eqv, Imp: Boolean when both sides are, bitwise on integers otherwise.
Expected<Variant> logical(BinaryOp op, const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) {
        // Null is unknown: False And Null is False, True Or Null is True.
        const Variant& known = a.isNull() ? b : a;
        if (!known.isNull()) {
            auto n = numberOf(known);
            if (n && op == BinaryOp::And && n->integer == 0 && n->isInteger()) {
                // The operand itself is returned, so the result keeps its type: 0 And Null is 0,
                // not False.
                return Variant(known);
            }
            if (n && op == BinaryOp::Or && n->isInteger() && n->integer == -1) {
                return Variant(known);
            }
        }
        return Variant::null();
    }
    // Works in two steps, first to numbers and then to rounded integers, so numeric text and reals
    // are accepted too. The left operand's error wins in each step.
    auto numbers = both<Number>(a, b, numberOf);
    if (!numbers) {
        return numbers.error();
    }
    const auto& [x, y] = *numbers;
    auto operands = both<std::int64_t>(x, y, integerOperand);
    if (!operands) {
        return operands.error();
    }
    const auto i = static_cast<std::int32_t>(operands->first);
    const auto j = static_cast<std::int32_t>(operands->second);
    std::int32_t r = 0;
    switch (op) {
    case BinaryOp::And:
        r = i & j;
        break;
    case BinaryOp::Or:
        r = i | j;
        break;
    case BinaryOp::Xor:
        r = i ^ j;
        break;
    case BinaryOp::Eqv:
        // Eqv sets the bits on which both sides agree. Imp, in the default branch, clears a bit
        // only where the left has it and the right has not: 12 Imp 10 leaves every bit set except
        // bit 2, which is -5.
        r = ~(i ^ j);
        break;
    default:
        r = ~i | j;
        break;
    }
    if (a.type() == VarType::Bool && b.type() == VarType::Bool) {
        return Variant(r != 0);
    }
    // With both operands at most Integer, the bits above the lowest 16 just repeat the sign, and
    // they still do after each of the operators, so the cast to 16 bits loses nothing.
    const bool narrow =
        x.rank <= Number::Integer && y.rank <= Number::Integer && x.isInteger() && y.isInteger();
    return narrow ? Variant(static_cast<std::int16_t>(r)) : Variant(r);
}

// Tests `c` against one character list and moves `pattern` past its ']', hit or miss. A missing
// ']' sets `ok` to false, which the caller must check before using the result.
bool matchClass(std::string_view& pattern, char c, bool& ok) {
    // pattern starts after '['.
    const std::size_t close = pattern.find(']');
    if (close == std::string_view::npos) {
        ok = false;
        return false;
    }
    std::string_view set = pattern.substr(0, close);
    pattern.remove_prefix(close + 1);
    bool negate = false;
    if (!set.empty() && set[0] == '!') {
        negate = true;
        set.remove_prefix(1);
    }
    bool found = false;
    for (std::size_t i = 0; i < set.size(); ++i) {
        // A hyphen makes a range only with a character on both sides of it: in "a-c-" the first
        // one spans a to c and the last one stands for itself. The bounds compare by character
        // value, so case counts.
        if (i + 2 < set.size() && set[i + 1] == '-') {
            found = found || (c >= set[i] && c <= set[i + 2]);
            i += 2;
        } else {
            found = found || c == set[i];
        }
    }
    return found != negate;
}

} // namespace

// Gives code outside this namespace the same text that the & operator joins.
Expected<std::string> concatenationText(const Variant& value) {
    return textOf(value);
}

bool likeMatch(std::string_view text, std::string_view pattern) {
    // Backtracking over the last '*' only: linear enough for any pattern.
    std::size_t t = 0;
    std::size_t p = 0;
    // `starP` is the pattern position after the latest '*', and `starT` the text position where
    // its run currently ends. As long as `starP` is npos, a mismatch is final.
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        bool advanced = false;
        if (p < pattern.size()) {
            const char pc = pattern[p];
            if (pc == '*') {
                // The star first takes nothing and grows only on a mismatch. With "abcbd" and
                // "a*bd", the first b matches but c is not d, so the run grows until "bd" meets
                // the end of the text.
                starP = ++p;
                starT = t;
                continue;
            }
            if (pc == '?') {
                ++p;
                ++t;
                advanced = true;
            } else if (pc == '#') {
                if (text[t] >= '0' && text[t] <= '9') {
                    ++p;
                    ++t;
                    advanced = true;
                }
            } else if (pc == '[') {
                std::string_view rest = pattern.substr(p + 1);
                bool ok = true;
                const bool hit = matchClass(rest, text[t], ok);
                if (!ok) {
                    return false;
                }
                if (hit) {
                    // `rest` is what follows the list, so the difference in sizes is the position
                    // just after ']'.
                    p = pattern.size() - rest.size();
                    ++t;
                    advanced = true;
                }
            } else if (pc == text[t]) {
                ++p;
                ++t;
                advanced = true;
            }
        }
        if (advanced) {
            continue;
        }
        // Reached on a mismatch, and also when the pattern has run out while text is left.
        if (starP == std::string_view::npos) {
            return false;
        }
        // Lets the last star take one more character and tries the pattern behind it again.
        p = starP;
        t = ++starT;
    }
    // The text is used up; stars left over match an empty run, anything else in the pattern does
    // not.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

Expected<Variant> applyBinary(BinaryOp op, const Variant& left, const Variant& right,
                              bool textCompare) {
    const Variant& a = left.deref();
    const Variant& b = right.deref();
    // The order of the tests below is part of the rules. Is comes first because it alone takes
    // objects, which are rejected further down.
    if (op == BinaryOp::Is) {
        if (!a.isObject() || !b.isObject()) {
            return runError(kErrObjectRequired);
        }
        return Variant(a.object().get() == b.object().get());
    }
    // Concat goes ahead of the general Null test, since one Null must not make the whole result
    // Null.
    if (op == BinaryOp::Concat) {
        return concatenate(a, b);
    }
    if (a.isArray() || b.isArray() || a.isObject() || b.isObject() || a.type() == VarType::Error ||
        b.type() == VarType::Error) {
        return runError(kErrTypeMismatch);
    }
    if (op == BinaryOp::Like) {
        if (a.isNull() || b.isNull()) {
            return Variant::null();
        }
        auto texts = both<std::string>(a, b, textOf);
        if (!texts) {
            return texts.error();
        }
        if (textCompare) {
            // The pattern is lowered along with the text, so a list such as [A-C] becomes [a-c]
            // and still fits.
            return Variant(likeMatch(toLowerAscii(texts->first), toLowerAscii(texts->second)));
        }
        return Variant(likeMatch(texts->first, texts->second));
    }
    // These must run before the Null test below, because a Null operand does not always give Null
    // here.
    switch (op) {
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::Eqv:
    case BinaryOp::Imp:
        return logical(op, a, b);
    default:
        break;
    }
    // For the remaining operators Null spreads to the result. Without this, numberOf would report
    // it as a type mismatch.
    if (a.isNull() || b.isNull()) {
        return Variant::null();
    }
    if (isComparison(op)) {
        auto c = compareValues(a, b, textCompare);
        if (!c) {
            return c.error();
        }
        return Variant(comparisonHolds(op, *c));
    }
    if (op == BinaryOp::Add && isText(a) && isText(b) &&
        a.stringValue().size() + b.stringValue().size() > kMaxStringLength) {
        return runError(kErrOutOfStringSpace);
    }
    // + joins when both sides are text, or one is text and the other Empty: "1" + "2" is "12".
    // With a number on either side it adds, so "1" + 2 goes on to arithmetic and gives 3 as a
    // Double.
    if (op == BinaryOp::Add && isText(a) && (isText(b) || b.isEmpty())) {
        return Variant(a.stringValue() + (b.isEmpty() ? std::string() : b.stringValue()));
    }
    if (op == BinaryOp::Add && a.isEmpty() && isText(b)) {
        return Variant(b.stringValue());
    }
    auto numbers = both<Number>(a, b, numberOf);
    if (!numbers) {
        return numbers.error();
    }
    const auto& [x, y] = *numbers;
    switch (op) {
    case BinaryOp::Add:
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
        return arithmetic(op, x, y);
    case BinaryOp::Divide:
        return divide(x, y);
    case BinaryOp::IntDivide:
    case BinaryOp::Mod:
        return integerDivision(op, x, y);
    case BinaryOp::Power:
        return power(x, y);
    default:
        return runError(kErrTypeMismatch);
    }
}

Expected<Variant> applyUnary(UnaryOp op, const Variant& operand) {
    const Variant& v = operand.deref();
    // Null passes through both operators; it has to be caught before numberOf, which refuses it.
    if (v.isNull()) {
        return Variant::null();
    }
    if (v.isArray() || v.isObject() || v.type() == VarType::Error) {
        return runError(kErrTypeMismatch);
    }
    auto n = numberOf(v);
    if (!n) {
        return n.error();
    }
    if (op == UnaryOp::Not) {
        auto i = integerOperand(*n);
        if (!i) {
            return i.error();
        }
        // Flips all 32 bits, so Not 5 is -6. A Byte operand therefore comes back as an Integer,
        // which can hold the negative result.
        const auto r = ~static_cast<std::int32_t>(*i);
        if (v.type() == VarType::Bool) {
            return Variant(r != 0);
        }
        return n->rank <= Number::Integer && n->isInteger() ? Variant(static_cast<std::int16_t>(r))
                                                            : Variant(r);
    }
    if (n->isInteger()) {
        // A Byte is raised to Integer first, so negating Byte 0 does not give a Byte. The result
        // can still widen: the negative of -32768 is 32768, a Long.
        return integerResult(-n->integer, n->rank == Number::Byte ? Number::Integer : n->rank);
    }
    // Negated in scaled form, without a detour through a double. It needs its own branch because
    // `real` is not filled for Cur.
    if (n->rank == Number::Cur) {
        return Variant(Currency{-n->integer});
    }
    return realResult(-n->real, n->rank);
}

Expected<bool> truthOf(const Variant& value) {
    const Variant& v = value.deref();
    if (v.isNull() || v.isEmpty()) {
        return false;
    }
    if (v.type() == VarType::Bool) {
        return v.integerValue() != 0;
    }
    // Takes what is neither Null, Empty nor Boolean; a failed conversion is reported as a type
    // mismatch whatever its own error was.
    auto b = v.toBool();
    if (!b) {
        return runError(kErrTypeMismatch);
    }
    return *b;
}

} // namespace platform::macro
