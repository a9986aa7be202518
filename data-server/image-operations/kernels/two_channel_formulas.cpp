// The formulas' constants, prepared once per kernel call from the coefficients.
#include <data-server/image-operations/kernels/two_channel_formulas.h>

#include <cmath>

namespace ostra {

namespace {

// Below this magnitude a divisor is taken for zero.
constexpr double kTinyDivisor = 1e-10;
constexpr double kTinyProductDivisor = 0.00001;

// `value` unless its magnitude is below `least` (or it is not a number): then `least` with its
// sign, 0 counting as positive.
double AtLeast(double value, double least) {
    if (std::fabs(value) >= least)
        return value;
    return value >= 0.0 ? least : -least;
}

LinearFormula Linear(double c1, double c2, double c3, double c4, double sign) {
    LinearFormula f;
    f.offset = c4;
    if (c3 > kTinyDivisor || c3 < -kTinyDivisor) {
        f.k1 = c1 / c3;
        f.k2 = c2 / c3;
    } else {
        f.k1 = f.k2 = c3 >= 0.0 ? kQuotientBound : -kQuotientBound;
    }
    // x - y and x + (-y) are the same number, so the difference shares the sum's body.
    f.k2 *= sign;
    return f;
}

} // namespace

LinearFormula LinearFormula::Sum(double c1, double c2, double c3, double c4) {
    return Linear(c1, c2, c3, c4, 1.0);
}

LinearFormula LinearFormula::Difference(double c1, double c2, double c3, double c4) {
    return Linear(c1, c2, c3, c4, -1.0);
}

ProductFormula ProductFormula::Of(double c1, double c2, double c3, double c4) {
    return {c1, c2, AtLeast(c3, kTinyProductDivisor), c4};
}

QuotientFormula QuotientFormula::Ratio(double c1, double c2, double c3, double c4) {
    QuotientFormula f;
    f.c1 = c1;
    f.c2 = c2;
    // Beyond the bound the offset moves by the bound alone; the scale is not applied there.
    f.bounds = {c3, c4, c4 + kQuotientBound, c4 - kQuotientBound};
    return f;
}

QuotientFormula QuotientFormula::Divide(double c1, double c2, double c3, double c4) {
    return Ratio(c1, AtLeast(c2, kTinyDivisor), c3, c4);
}

NormalisedDifferenceFormula NormalisedDifferenceFormula::Of(double c1, double c2, double c3,
                                                            double c4, double c5, double c6) {
    NormalisedDifferenceFormula f;
    f.c1 = c1;
    f.c2 = c2;
    f.c3 = c3;
    f.c4 = c4;
    // The bounded quotient scaled like the quotient itself, about the result's own offset c6.
    f.bounds = {c5, c6, c6 + c5 * kQuotientBound, c6 - c5 * kQuotientBound};
    return f;
}

} // namespace ostra
