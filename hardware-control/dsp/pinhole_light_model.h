// The light that the simulated instrument's detectors see through their pinholes in a line scan:
// a circular Gaussian spot focused onto the pinhole plane, its width growing with defocus, its
// centre off the pinhole's centre by the servo offset. A line of one line per plane is uniform,
// its samples I = min(255, k x gain x laser x T), where T is the fraction of the spot that passes
// the pinhole disc.
#pragma once

#include <cstdint>

namespace mavik {

// The fraction of a circular Gaussian spot of 1/e² radius `spotRadius` (intensity
// exp(-2 r² / w²)) that falls inside a disc of radius `discRadius` whose centre lies `offset`
// away from the spot's centre: 1 - Q1(a/σ, R/σ) with σ = w/2 (Marcum's Q). 0 for a disc of no
// size, 1 for a spot of no size inside the disc.
double GaussianDiscFraction(double offset, double discRadius, double spotRadius);

// The 1/e² radius of the focused spot for which a centred spot passes 84 % through a pinhole
// of one Airy unit (diameter `airyDiameter`).
double FocusedSpotRadius(double airyDiameter);

// What each simulated pinhole adds to the model: the detector's brightness k and, in servo
// steps and micrometres, where the spot lies: X0, Y0 (servo values of the centre), F0 (the
// focus position of the sharpest spot, µm), zR (the spot's Rayleigh length, µm) and s (µm of
// spot offset per servo step).
struct PinholeLightParameters {
    double brightness = 1000.0;
    double centreX = 125.0;
    double centreY = 125.0;
    double focus = 0.0;
    double rayleighLength = 5.0;
    double micronsPerStep = 4.0;
};

// The state of the devices the model reads.
struct PinholeLightState {
    double diameter = 1000.0;    // µm
    double airyDiameter = 85.8;  // µm of one Airy unit at the line's wavelength
    double x = 125.0, y = 125.0; // servo values
    double focus = 0.0;          // absolute focus position, µm
    double gain = 1.0;           // the detector's gain
    bool laserOn = true;
};

// The fraction of the light that passes (T above).
double PinholeTransmission(const PinholeLightParameters& parameters,
                           const PinholeLightState& state);
// The sample value of every pixel of the line.
std::uint8_t PinholeLineSample(const PinholeLightParameters& parameters,
                               const PinholeLightState& state);

} // namespace mavik
