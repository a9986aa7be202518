// The numerical module's root finding (Ridders' method on reals and on integers) and its
// brackets of a root and of a minimum.
#include <pinhole/shared/numerical.h>
#include <pinhole/shared/numerical_p.h>
#include <pinhole/shared/utility.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace pinhole {

namespace {

constexpr int kMaxIterations = 60;
// The previous estimate before the first one: no estimate comes near it.
constexpr double kUnusedEstimate = -1.11e30;

// |a| with the sign of b.
double WithSign(double a, double b) {
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

bool OppositeSigns(double a, double b) {
    return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0);
}

// Ridders' iteration between xl and xh (values fl, fh of opposite signs) to the accuracy; `snap`
// turns every new estimate into one the function takes. Nothing when the iterations run out or
// the bracket is lost (then `lost` is set).
template <class Snap, class Value>
std::optional<double> RidderSteps(double xl, double xh, double fl, double fh, double accuracy,
                                  Snap snap, Value value, bool& lost) {
    double ans = kUnusedEstimate;
    for (int j = 0; j < kMaxIterations; ++j) {
        const double xm = snap(0.5 * (xl + xh));
        const double fm = value(xm);
        const double s = std::sqrt(fm * fm - fl * fh);
        if (s == 0.0)
            return ans == kUnusedEstimate ? xm : ans;
        const double xnew = snap(xm + (xm - xl) * ((fl >= fh ? 1.0 : -1.0) * fm / s));
        if (std::fabs(xnew - ans) <= accuracy)
            return ans;
        ans = xnew;
        const double fnew = value(ans);
        if (fnew == 0.0)
            return ans;
        // The new estimate and the one of the three old points on the other side keep the root
        // between them.
        if (WithSign(fm, fnew) != fm) {
            xl = xm;
            fl = fm;
            xh = ans;
            fh = fnew;
        } else if (WithSign(fl, fnew) != fl) {
            xh = ans;
            fh = fnew;
        } else if (WithSign(fh, fnew) != fh) {
            xl = ans;
            fl = fnew;
        } else {
            lost = true;
            return std::nullopt;
        }
        if (std::fabs(xh - xl) <= accuracy)
            return ans;
    }
    return std::nullopt;
}

} // namespace

double Ridder(const RealFunction& f, double x1, double x2, double xacc) {
    const double fl = f(x1);
    const double fh = f(x2);
    if (!OppositeSigns(fl, fh)) {
        if (fl == 0.0)
            return x1;
        if (fh == 0.0)
            return x2;
        ShowMathMessage(kRidderBracketText);
        return 0.0;
    }
    bool lost = false;
    const std::optional<double> root = RidderSteps(
        x1, x2, fl, fh, xacc, [](double x) { return x; }, f, lost);
    if (root)
        return *root;
    ShowMathMessage(lost ? kNeverGetHereText : kRidderIterationsText);
    return 0.0;
}

std::int32_t CatchVal(const IntFunction& f, std::int32_t target, std::int32_t x1, std::int32_t x2,
                      std::int32_t tolerance) {
    const auto value = [&](double x) {
        return static_cast<double>(f(static_cast<std::int32_t>(x))) - target;
    };
    const double fl = value(x1);
    const double fh = value(x2);
    if (!OppositeSigns(fl, fh)) {
        if (fl == 0.0)
            return x1;
        if (fh == 0.0)
            return x2;
        ShowMathMessage(kCatchValBracketText);
        return 0;
    }
    // Estimates stay between the two ends, so they stay 32-bit.
    const double lo = std::min(x1, x2);
    const double hi = std::max(x1, x2);
    const auto snap = [&](double x) {
        return static_cast<double>(RoundHalfAway(std::clamp(x, lo, hi)));
    };
    bool lost = false;
    const std::optional<double> root =
        RidderSteps(x1, x2, fl, fh, static_cast<double>(tolerance), snap, value, lost);
    if (root)
        return static_cast<std::int32_t>(*root);
    ShowMathMessage(lost ? kNeverGetHereText : kCatchValIterationsText);
    return 0;
}

std::int32_t BracketVal(const IntFunction& f, std::int32_t target, std::int32_t& x1,
                        std::int32_t& x2) {
    constexpr int kWidenings = 50;
    constexpr double kFactor = 1.6;
    if (x1 == x2) {
        ShowMathMessage(kBracketValText);
        return 0;
    }
    const auto value = [&](std::int32_t x) { return static_cast<double>(f(x)) - target; };
    const auto widened = [&](std::int32_t from, std::int32_t other) {
        const double x = from + kFactor * (static_cast<double>(from) - other);
        return RoundHalfAway(x);
    };
    double f1 = value(x1);
    double f2 = value(x2);
    for (int j = 0;; ++j) {
        if (f1 * f2 <= 0.0)
            return 1;
        if (j == kWidenings)
            return 0;
        if (std::fabs(f1) < std::fabs(f2)) {
            x1 = widened(x1, x2);
            f1 = value(x1);
        } else {
            x2 = widened(x2, x1);
            f2 = value(x2);
        }
    }
}

bool BracketMinimum(double& ax, double& bx, double& cx, double& fa, double& fb, double& fc,
                    const RealFunction& f) {
    constexpr double kGold = 1.618034;
    constexpr double kLimit = 100.0;
    constexpr double kTiny = 1e-20;
    constexpr int kSteps = 1000;
    fa = f(ax);
    fb = f(bx);
    // Downhill runs from a to b.
    if (fb > fa) {
        std::swap(ax, bx);
        std::swap(fa, fb);
    }
    cx = bx + kGold * (bx - ax);
    fc = f(cx);
    const auto shift = [](double& a, double& b, double& c, double d) {
        a = b;
        b = c;
        c = d;
    };
    for (int step = 0; fb > fc; ++step) {
        if (step == kSteps || !std::isfinite(cx) || !std::isfinite(fc))
            return false;
        // The minimum of the parabola through a, b, c, at most kLimit intervals beyond c.
        const double r = (bx - ax) * (fb - fc);
        const double q = (bx - cx) * (fb - fa);
        const double u = bx - ((bx - cx) * q - (bx - ax) * r) /
                                  (2.0 * WithSign(std::max(std::fabs(q - r), kTiny), q - r));
        const double ulim = bx + kLimit * (cx - bx);
        double uu = u;
        double fu = 0.0;
        if ((bx - uu) * (uu - cx) > 0.0) {
            fu = f(uu);
            if (fu < fc) {
                ax = bx;
                bx = uu;
                fa = fb;
                fb = fu;
                return true;
            }
            if (fu > fb) {
                cx = uu;
                fc = fu;
                return true;
            }
            uu = cx + kGold * (cx - bx);
            fu = f(uu);
        } else if ((cx - uu) * (uu - ulim) > 0.0) {
            fu = f(uu);
            if (fu < fc) {
                // Still falling beyond c: b, c move on to c, u and u one golden step further.
                const double next = uu + kGold * (uu - cx);
                shift(bx, cx, uu, next);
                shift(fb, fc, fu, f(uu));
            }
        } else if ((uu - ulim) * (ulim - cx) >= 0.0) {
            uu = ulim;
            fu = f(uu);
        } else {
            uu = cx + kGold * (cx - bx);
            fu = f(uu);
        }
        shift(ax, bx, cx, uu);
        shift(fa, fb, fc, fu);
    }
    return std::isfinite(fb);
}

} // namespace pinhole
