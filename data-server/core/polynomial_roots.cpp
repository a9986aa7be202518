// All complex roots of a real polynomial, by Muller's method with deflation.
#include <data-server/core/polynomial_roots.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace ostra {

namespace {

using Complex = std::complex<double>;

// Finds the roots one or two at a time: findRoots normalizes and scales the coefficients,
// mullerRoot finds a root of what is left, and divideLinear or divideQuadratic takes it out, so
// the degree falls with every pass. The working vector p holds the constant first and is replaced
// by the quotient after each division. Roots go straight into the caller's list, so when
// mullerRoot gives up, those already found stay in it.
constexpr double kTiny = 4.930380657631324e-32;     // 2^-104: a value this small is zero
constexpr double kRealRatio = 1.490116119384766e-8; // 2^-26: an imaginary part this small is none
constexpr int kMaxSteps = 500;
constexpr int kMaxHalvings = 10;

double magnitude(Complex z) {
    return std::fabs(z.real()) + std::fabs(z.imag());
}

// p[0] + p[1] x + ... + p[degree] x^degree at x.
Complex evaluate(const std::vector<double>& p, Complex x) {
    // Horner's scheme from the leading coefficient down; p must not be empty. For {2, -3, 1} at 3
    // the value runs 1, 1 * 3 - 3 = 0, 0 * 3 + 2 = 2.
    Complex value = p.back();
    for (auto k = p.size() - 1; k-- > 0;)
        value = value * x + p[k];
    return value;
}

// Muller's iteration from -h, +h and 0. False when it does not converge.
bool mullerRoot(const std::vector<double>& p, Complex& root) {
    double largest = 0;
    for (double c : p)
        largest = std::max(largest, std::fabs(c));
    const double h = largest / 128;
    Complex x0(-h), x1(h), x2(0);
    Complex f0 = evaluate(p, x0), f1 = evaluate(p, x1), f2 = evaluate(p, x2);
    const double growthLimit = static_cast<double>(p.size() - 1);
    for (int step = 0; step < kMaxSteps; ++step) {
        const Complex h1 = x1 - x0, h2 = x2 - x1;
        const Complex d1 = (f1 - f0) / h1, d2 = (f2 - f1) / h2;
        const Complex a = (d2 - d1) / (h2 + h1);
        const Complex b = a * h2 + d2;
        // The root is taken in complex numbers, so the iteration can leave the real axis although
        // it starts from three real points.
        const Complex discriminant = std::sqrt(b * b - 4.0 * a * f2);
        const Complex plus = b + discriminant, minus = b - discriminant;
        const Complex denominator = magnitude(plus) >= magnitude(minus) ? plus : minus;
        // The nearer root of the parabola; a flat parabola gets a unit step.
        Complex dx =
            magnitude(denominator) > 0 ? -2.0 * f2 / denominator : Complex(1.0 + magnitude(x2));
        Complex x3 = x2 + dx;
        Complex f3 = evaluate(p, x3);
        // A step that raises the value by more than a factor of the degree is halved, at most ten
        // times; the last halved step is then taken as it is.
        for (int halving = 0; halving < kMaxHalvings && std::abs(f3) > growthLimit * std::abs(f2);
             ++halving) {
            dx *= 0.5;
            x3 = x2 + dx;
            f3 = evaluate(p, x3);
        }
        if (magnitude(f3) < kTiny || magnitude(dx) <= DBL_EPSILON * magnitude(x3)) {
            root = x3;
            return true;
        }
        x0 = x1, f0 = f1;
        x1 = x2, f1 = f2;
        x2 = x3, f2 = f3;
    }
    return false;
}

// Divides p by (x - r).
void divideLinear(std::vector<double>& p, double r) {
    // Synthetic division; the remainder left in `carry` is dropped. {2, -3, 1} by x - 1: q[1] = 1,
    // carry = -3 + 1 = -2, q[0] = -2, which is x - 2.
    const std::size_t degree = p.size() - 1;
    std::vector<double> q(degree);
    double carry = p[degree];
    for (std::size_t k = degree; k-- > 0;) {
        q[k] = carry;
        carry = p[k] + carry * r;
    }
    p = std::move(q);
}

// Divides p by x^2 + s x + t.
void divideQuadratic(std::vector<double>& p, double s, double t) {
    const std::size_t degree = p.size() - 1;
    std::vector<double> q(degree - 1, 0.0);
    std::vector<double> rest(p);
    // Needs a degree of at least 2. {-1, 1, -1, 1} with s = 0 and t = 1 gives q[1] = 1, then q[0]
    // = -1, which is x - 1.
    for (std::size_t k = degree; k >= 2; --k) {
        const double lead = rest[k];
        q[k - 2] = lead;
        rest[k] = 0;
        rest[k - 1] -= lead * s;
        rest[k - 2] -= lead * t;
    }
    p = std::move(q);
}

int findRoots(std::int32_t degree, const double* coefficients,
              std::vector<std::complex<double>>& roots) {
    std::int32_t n = degree;
    while (n > 0 && std::fabs(coefficients[n]) <= DBL_EPSILON)
        --n;
    if (n == 0)
        return kNumericOk;

    std::vector<double> p(coefficients, coefficients + n + 1);
    // Dividing by the magnitude makes the leading coefficient 1 or -1; the roots stay the same.
    const double leading = std::fabs(p[static_cast<std::size_t>(n)]);
    for (double& c : p)
        c /= leading;

    // Scale x = rho y so that the coefficients are of one size; roots are multiplied back.
    double rho = 0;
    for (std::int32_t k = 0; k < n; ++k)
        rho = std::max(rho, std::pow(std::fabs(p[static_cast<std::size_t>(k)]), 1.0 / (n - k)));
    const bool scaled = rho != 0 && rho != 1;
    if (scaled) {
        // For x^2 - 100 rho is 10: the constant becomes -100 / 10^2 = -1, the roots of the scaled
        // polynomial are 1 and -1, and `unscale` makes them 10 and -10.
        for (std::int32_t k = 0; k <= n; ++k)
            p[static_cast<std::size_t>(k)] *= std::pow(rho, k - n);
    }
    const double unscale = scaled ? rho : 1.0;

    while (p.size() > 1 && std::fabs(p[0]) < kTiny) {
        roots.emplace_back(0.0, 0.0);
        p.erase(p.begin());
    }
    while (p.size() > 2) {
        Complex root;
        if (!mullerRoot(p, root))
            return kNumericNoConvergence;
        if (std::fabs(root.imag()) <= kRealRatio * std::fabs(root.real())) {
            roots.emplace_back(root.real() * unscale, 0.0);
            divideLinear(p, root.real());
        } else {
            roots.emplace_back(root * unscale);
            // With real coefficients the conjugate is a root too. Taking out both at once, as x^2
            // - 2 Re(r) x + |r|^2, keeps p real.
            roots.emplace_back(std::conj(root) * unscale);
            divideQuadratic(p, -2.0 * root.real(), std::norm(root));
        }
    }
    if (p.size() == 2)
        roots.emplace_back(-p[0] / p[1] * unscale, 0.0);
    return kNumericOk;
}

} // namespace

int FindPolynomialRoots(std::int32_t degree, const double* coefficients,
                        std::vector<std::complex<double>>& roots) {
    roots.clear();
    if (degree < 1 || !coefficients)
        return kNumericBadArguments;
    try {
        return findRoots(degree, coefficients, roots);
    } catch (const std::bad_alloc&) {
        roots.clear();
        return kNumericNoMemory;
    }
}

} // namespace ostra
