// Constants and formula of the offline instrument's model correlation curve.
#include <hardware-control/correlation/correlation_model_curve.h>

#include <cmath>

namespace mavik {
namespace {

struct ModelConstants {
    double structure; // S
    double triplet;   // T
    double tripletTime;
    double particles; // N
    double fraction1;
    double diffusionTime1;
    double fraction2;
};

constexpr double kDiffusionTime2 = 0.000229968;

constexpr ModelConstants kCross{10.817588454, 0.337061724, 2.699e-06, 1.677948221, 0.0, 1e-06, 1.0};
constexpr ModelConstants kAutoChannel2{7.533074692, 0.159929871, 1.963e-06,  1.084567983,
                                       0.373902814, 1e-06,       0.626097186};
constexpr ModelConstants kAutoChannel1{6.440495259, 0.452140258, 9.05e-07,   0.674677438,
                                       0.150998539, 5.5e-06,     0.849001461};

const ModelConstants& constantsFor(const FcsCorrelationRecord& correlation) {
    if (correlation.isCross()) {
        return kCross;
    }
    return correlation.channelA == 2 ? kAutoChannel2 : kAutoChannel1;
}

double diffusionTerm(double fraction, double tau, double diffusionTime, double structure) {
    return fraction / ((1.0 + tau / diffusionTime) *
                       std::sqrt(1.0 + tau / (structure * structure * diffusionTime)));
}

} // namespace

double modelCorrelationCurve(const FcsCorrelationRecord& correlation, double tau) {
    const ModelConstants& c = constantsFor(correlation);
    const double triplet = 1.0 + c.triplet / (1.0 - c.triplet) * std::exp(-tau / c.tripletTime);
    const double diffusion = diffusionTerm(c.fraction1, tau, c.diffusionTime1, c.structure) +
                             diffusionTerm(c.fraction2, tau, kDiffusionTime2, c.structure);
    return triplet * diffusion / c.particles;
}

} // namespace mavik
