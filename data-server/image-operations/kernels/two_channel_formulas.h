// The formulas that combine a sample A of a first channel and a sample B of a second channel into
// one result, each a small pure functor whose constants are prepared once per kernel call, and
// the rule that stores a result in a destination sample. Every formula is computed in double in
// one fixed order of operations; the vector bodies (two_channel_lines.h) keep that order and
// never contract a product and a sum, so that they give the bits of these plain ones.
#pragma once

#include <cstdint>

namespace ostra {

// The magnitude a quotient is bounded to, and the factor a divisor of (almost) zero becomes.
inline constexpr double kQuotientBound = 1e10;

// offset + k1 A + k2 B: the ratio's first formula, add and subtract.
struct LinearFormula {
    double offset = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;

    // k1 = c1 / c3 and k2 = c2 / c3, or both plus or minus the bound when c3 is within 1e-10 of
    // zero (its sign deciding, 0 counting as positive).
    static LinearFormula Sum(double c1, double c2, double c3, double c4);
    // The same with B subtracted: offset + k1 A - k2 B.
    static LinearFormula Difference(double c1, double c2, double c3, double c4);

    double operator()(double a, double b) const { return offset + k1 * a + k2 * b; }
};

// offset + ((A + c1) (B + c2)) / divisor: multiply. A divisor of magnitude below 0.00001 (or not
// a number) becomes 0.00001 with its sign.
struct ProductFormula {
    double c1 = 0.0;
    double c2 = 0.0;
    double divisor = 1.0;
    double offset = 0.0;

    static ProductFormula Of(double c1, double c2, double c3, double c4);

    double operator()(double a, double b) const { return offset + (a + c1) * (b + c2) / divisor; }
};

// What a bounded quotient n / d gives: offset + (scale n) / d while the quotient lies within
// the bound, `above` beyond it upwards and `below` beyond it downwards, 0 where n and d are
// both 0 (no result at all, which no destination is to hold).
struct QuotientBounds {
    double scale = 1.0;
    double offset = 0.0;
    double above = 0.0;
    double below = 0.0;

    double operator()(double n, double d) const {
        if (n == 0.0 && d == 0.0)
            return 0.0;
        if (d >= 0.0) {
            if (n > d * kQuotientBound)
                return above;
            if (n < d * -kQuotientBound)
                return below;
        } else {
            if (n < d * kQuotientBound)
                return above;
            if (n > d * -kQuotientBound)
                return below;
        }
        return offset + scale * n / d;
    }
};

// c4 + c3 (A + c1) / (B + c2), bounded, the bound giving c4 plus or minus the bound itself: the
// ratio's second formula and divide (whose c2 of magnitude below 1e-10 becomes 1e-10 with its
// sign).
struct QuotientFormula {
    double c1 = 0.0;
    double c2 = 0.0;
    QuotientBounds bounds;

    static QuotientFormula Ratio(double c1, double c2, double c3, double c4);
    static QuotientFormula Divide(double c1, double c2, double c3, double c4);

    double operator()(double a, double b) const {
        const double n = a + c1;
        const double d = b + c2;
        return bounds(n, d);
    }
};

// c6 + c5 (A - c1 B + c2) / (A + c3 B + c4), bounded, the bound giving c6 plus or minus c5 times
// it: the ratio's third formula (by default 128 + 256 (A - B) / (A + B)).
struct NormalisedDifferenceFormula {
    double c1 = 0.0;
    double c2 = 0.0;
    double c3 = 0.0;
    double c4 = 0.0;
    QuotientBounds bounds;

    static NormalisedDifferenceFormula Of(double c1, double c2, double c3, double c4, double c5,
                                          double c6);

    double operator()(double a, double b) const {
        const double d = a + c3 * b + c4;
        const double n = a - c1 * b + c2;
        return bounds(n, d);
    }
};

// A result stored in an integer sample of at most `most`: 0 below 0.5 (and for not a number),
// `most` above most + 0.5, else truncated toward zero.
template <class T, unsigned Most>
T StoredInteger(double v) {
    if (!(v >= 0.5))
        return 0;
    if (v > Most + 0.5)
        return static_cast<T>(Most);
    return static_cast<T>(v);
}

inline std::uint8_t StoredEightBit(double v) {
    return StoredInteger<std::uint8_t, 255>(v);
}
inline std::uint16_t StoredTwelveBit(double v) {
    return StoredInteger<std::uint16_t, 4095>(v);
}
// A float sample takes the result unclamped, rounded to the nearest float.
inline float StoredFloat(double v) {
    return static_cast<float>(v);
}

} // namespace ostra
