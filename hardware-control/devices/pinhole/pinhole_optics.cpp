// The pinhole diameter in Airy units and the optical section thickness.
#include <hardware-control/devices/pinhole/pinhole_optics.h>

#include <cmath>

namespace mavik {

namespace {
// Relates a pinhole diameter to the optics around it, once as a multiple of the Airy disc and once
// as an axial section thickness. Both calculations bring wavelengths from nm to µm and project the
// diameter into the specimen through the same helper. Input they can't use gives 0 instead of an
// error. No state is kept, so calls may come in any order.
constexpr double kPlausible = 0.01;
constexpr double kAiryFactor = 1.22;
constexpr double kAxialFactor = 0.88;

// The diameter in the specimen; not finite when a focal length is 0.
double projectedDiameter(const PinholeOptics& o, double diameter) {
    return diameter / (o.magnification * o.pinholeLensFocalLength / o.scanLensFocalLength);
}
} // namespace

double AiryUnitsOf(const PinholeOptics& o, double diameter, double wavelength) {
    const double lambda = 0.001 * wavelength;
    // The comparisons are negated as a whole so that a NaN, which fails each of them, also ends in
    // 0.
    if (!(diameter > kPlausible && o.magnification > kPlausible && lambda > kPlausible &&
          o.pinholeLensFocalLength > kPlausible && o.scanLensFocalLength > kPlausible))
        return 0.0;
    return projectedDiameter(o, diameter) * o.aperture / (kAiryFactor * lambda);
}

double SectionThicknessOf(const PinholeOptics& o, double diameter, double a, double b) {
    if (a < 1.0)
        a = b;
    if (b < 1.0)
        b = a;
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double ex = 0.001 * a;
    const double em = 0.001 * b;
    // For equal wavelengths this is the wavelength itself: 0.52 and 0.52 give 0.52.
    const double combined = std::sqrt(2.0) * ex * em / std::sqrt(ex * ex + em * em);
    const double n = o.immersionRefraction;
    const double na = o.aperture;
    if (!(diameter > kPlausible && o.magnification > kPlausible && ex > kPlausible &&
          em > kPlausible && na > kPlausible))
        return 0.0;
    // Tested before the square root below, which would turn a negative argument into NaN.
    if (n * n - na * na < 0.0)
        return 0.0;
    const double d = n - std::sqrt(n * n - na * na);
    if (d == 0.0)
        return 0.0;
    const double axial = kAxialFactor / d;
    const double exTerm = axial * ex;
    const double emTerm = axial * em;
    const double combinedTerm = axial * combined;
    const double geometric = std::sqrt(2.0) * n * projectedDiameter(o, diameter) / na;
    const double l = std::sqrt(geometric * geometric + emTerm * emTerm);
    const double t = std::sqrt(exTerm * exTerm + l * l);
    if (t == 0.0)
        return 0.0;
    const double thickness = l * l * exTerm / (t * combinedTerm);
    // A pinhole lens focal length of 0 passes the checks above, makes the projection infinite and
    // the quotient NaN, and is caught here.
    return std::isfinite(thickness) ? thickness : 0.0;
}

std::int32_t MeanWavelength(std::span<const std::int32_t> wavelengths) {
    if (wavelengths.empty())
        return 0;
    double sum = 0.0;
    for (std::int32_t w : wavelengths)
        sum += w;
    return static_cast<std::int32_t>(std::round(sum / static_cast<double>(wavelengths.size())));
}

} // namespace mavik
