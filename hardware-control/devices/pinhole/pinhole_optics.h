// The pinhole diameter in Airy units and the thickness of the optical section it gives.
#pragma once

#include <cstdint>
#include <span>

namespace mavik {

// The optics between the specimen and the pinhole: the objective's magnification, numerical
// aperture and immersion index, and the focal lengths of the pinhole and scan lenses.
struct PinholeOptics {
    double magnification = 0.0;
    double aperture = 0.0;
    double immersionRefraction = 0.0;
    double pinholeLensFocalLength = 0.0;
    double scanLensFocalLength = 0.0;
};

// The diameter `diameter` (µm) projected into the specimen, in units of the Airy disc
// diameter 1.22 λ / NA at `wavelength` nm. 0 when any input is implausible (diameter,
// magnification, wavelength or a focal length not above 0.01).
double AiryUnitsOf(const PinholeOptics& optics, double diameter, double wavelength);

// The optical section thickness (µm) for a diameter (µm) and the excitation and emission
// wavelengths (nm). A wavelength below 1 takes the other's value. 0 when an input is
// implausible, the aperture exceeds the immersion index, or the result is not a number.
double SectionThicknessOf(const PinholeOptics& optics, double diameter, double excitation,
                          double emission);

// The mean of the wavelengths (nm) to the nearest integer, halves away from zero; 0 for none.
std::int32_t MeanWavelength(std::span<const std::int32_t> wavelengths);

} // namespace mavik
