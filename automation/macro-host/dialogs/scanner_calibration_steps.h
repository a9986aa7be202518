// The steps of a scanner calibration, each on its own: the ten scan speeds and the read-back
// timing of each, the automatic walk over speeds and axes, the first coefficient set from the
// scanner's frequency response, the drive model, the measured harmonics of a read-back, the ideal
// triangle with the error curve and the divergences, the corrected set, and when a run has
// converged. The calibration dialog runs them in order; none of them talks to the hardware.
//
// A coefficient row is one odd harmonic 1, 3, 5, ... of the triangular scan: its frequency (Hz),
// the gain its drive is divided by, and its phase (degrees).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {
class Variant;
}

namespace kyr7vba {

class CPlotSeries;

inline constexpr int kMaxCalibrationRows = 10;
inline constexpr int kCalibrationSpeeds = 10;
inline constexpr int kResponseRows = 42;
// The drive's range: a model outside it would clip.
inline constexpr double kDriveMax = 4095.0;
// The model's amplitude at full size and its offset, in drive units.
inline constexpr double kModelAmplitude = 1401.0;
inline constexpr double kModelOffset = 2048.0;
inline constexpr double kMaxPhaseShift = 10.0;

struct CalibrationSpeed {
    int coefficients = 0;
    double lineFrequency = 0; // Hz
    double amplitude = 0;     // relative scan amplitude of the run
    double phaseShift = 0;    // degrees
};

// Row i is speed index i (shown as i + 1).
const std::array<CalibrationSpeed, kCalibrationSpeeds>& CalibrationSpeeds();
// The table's count, one less for the two fastest speeds with `reduce`.
int CoefficientCountFor(int speedIndex, bool reduce);

// How a speed is read back: samples per line, the pixel clock and the line frequency it gives.
struct ReadbackTiming {
    int samples = 0;
    int pixelTimeSteps = 0; // of 80 ns
    int pixelClock = 0;     // Hz
    double lineFrequency = 0;
};
// 1200 samples when the pixel time they need is short enough, else 2400; none for a frequency
// that neither allows (or one that is no positive number).
std::optional<ReadbackTiming> TimingForLineFrequency(double lineFrequency);

// A typed phase shift, at most 10 degrees, and how the page shows it.
double LimitPhaseShift(double degrees);
std::string PhaseShiftText(double degrees);

// The automatic sequence: indices 0 .. 9 on x, then 0 .. 9 on y.
struct CalibrationSequence {
    int speedIndex = 0;
    int axis = 0; // 0 x, 1 y
    // With `reset` the first speed on x; otherwise the next one, false after the last.
    bool SelectNext(bool reset);
};

struct CalibrationRow {
    double frequency = 0;
    double gain = 0;
    double phase = 0;
};

struct CoefficientSet {
    std::array<CalibrationRow, kMaxCalibrationRows> rows{};
    int count = 0;
};

// The gain weights for a set of n coefficients (1 .. 10).
std::span<const double> TaperWeights(int count);

using ScannerResponse = std::array<CalibrationRow, kResponseRows>;
// The response assumed when the x scanner has no table of its own (rows in their stored order).
const ScannerResponse& DefaultScannerResponse();

// Row k at (2k + 1)·f, its gain and phase from the response searched in stored order, the gains
// weighted by the taper. None for equal frequencies in the two rows interpolated between, a gain
// of 0, a count outside 1 .. 10 or a frequency that is no positive number.
std::optional<CoefficientSet> InitialCoefficients(double lineFrequency, int count,
                                                  const ScannerResponse& response);

// Refills `model` with the drive of `set` over one line (x in ms), `amplitude` around `offset`;
// true when it stays within 0 .. 4095 (and is finite).
bool ModelWaveform(CPlotSeries& model, const CoefficientSet& set, const ReadbackTiming& timing,
                   double amplitude, double offset);

// The values of a read-back vector as doubles: a one-dimensional array with lower bound 0 (by
// value or by reference) of 16- or 32-bit integers, 32- or 64-bit reals, 8-, 16- or 32-bit
// unsigned or 8-bit signed integers, or of VARIANTs holding one of those. None for anything else
// or for a value that is not finite: the vector comes from another process.
std::optional<std::vector<double>> ReadbackValues(const platform::Variant& vector);

struct HarmonicRow {
    double frequency = 0;         // Hz
    double relativeAmplitude = 0; // 1 for a perfect triangle
    double phaseError = 0;        // degrees
};
using Harmonics = std::array<HarmonicRow, kMaxCalibrationRows>;

// Fills `measured` from the read-back (x and y of each position in turn; the axis's values,
// turned by a quarter line) and measures its first `count` odd harmonics, weighted like the
// gains. None when the positions do not fit the timing or a measure is not finite.
std::optional<Harmonics> AnalyseReadback(CPlotSeries& measured, std::span<const double> values,
                                         int axis, const ReadbackTiming& timing, int count);

// The triangle the measurement should have been, and ten times the difference around the
// measurement's mean.
void IdealTriangle(const CPlotSeries& measured, CPlotSeries& ideal);
void ErrorCurve(const CPlotSeries& measured, const CPlotSeries& ideal, CPlotSeries& error);

struct ScannerDivergence {
    double meanSquare = 0;
    double max = 0;
};
// Outside the two turning zones, relative to `amplitude`.
ScannerDivergence Divergence(const CPlotSeries& measured, const CPlotSeries& ideal,
                             double amplitude);

// Each gain times its harmonic's relative amplitude, each phase less its error; false (and the
// set unchanged) when a relative amplitude is 0 or not finite.
bool UpdateCoefficients(CoefficientSet& set, const Harmonics& harmonics);

struct ConvergenceMeasures {
    double gainProduct = 1; // >= 1
    double phaseSum = 0;
};
std::optional<ConvergenceMeasures> MeasureConvergence(const Harmonics& harmonics, int count);

// The limits of one run and how they relax every third step.
class ConvergenceLimits {
public:
    enum class Verdict { Continue, Converged, Failed };
    // Counts one step with its measures: the limits move halfway towards larger measures on the
    // 4th, 7th, 10th ... step, and the 25th step without convergence fails.
    Verdict Step(const ConvergenceMeasures& measures);
    // A new run (or the same at full size).
    void Restart();

    double GainLimit() const { return m_gainLimit; }
    double PhaseLimit() const { return m_phaseLimit; }
    int Steps() const { return m_steps; }

private:
    double m_gainLimit = 1.01;
    double m_phaseLimit = 1.0;
    int m_sinceRelax = 0;
    int m_steps = 0;
};

// The set as it is stored after a run: each phase shifted by (2k + 1)·shift.
void ApplyPhaseShift(CoefficientSet& set, double shift);
// The gains relative to the run's amplitude, as the trial set goes to the signal processor.
CoefficientSet RelativeToAmplitude(const CoefficientSet& set, double amplitude);
// A set that may be stored in the scanner for good: 1 .. 10 rows, every value finite, no gain 0.
bool IsStorable(const CoefficientSet& set);

} // namespace kyr7vba
