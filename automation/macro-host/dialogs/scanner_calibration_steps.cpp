// The steps of a scanner calibration.
#include <automation/macro-host/dialogs/scanner_calibration_steps.h>

#include <automation/macro-host/numerics/plot_series.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace kyr7vba {

namespace {

constexpr double kPixelStep = 8e-8;            // s: the pixel time comes in steps of 80 ns
constexpr double kLongestPixelTime = 0.000142; // s
constexpr int kReadbackSamples[] = {1200, 2400};

constexpr std::array<CalibrationSpeed, kCalibrationSpeeds> kScannerCalibrationStepsSpeeds = {{
    {10, 4.07, 1.0, 0.15},
    {10, 8.14, 1.0, 0.3},
    {10, 16.28, 1.0, 0.3},
    {10, 32.55, 1.0, 0.3},
    {10, 65.1, 1.0, 0.3},
    {10, 130.21, 1.0, 0.6},
    {9, 260.42, 0.8, 0.9},
    {8, 325.52, 0.7, 1.2},
    {6, 520.83, 0.6, 1.8},
    {5, 651.04, 0.5, 2.4},
}};

// Row n - 1 holds the n weights of a set of n coefficients.
constexpr double kTaper[kMaxCalibrationRows][kMaxCalibrationRows] = {
    {1.0},
    {1.0, 1.0},
    {0.979, 0.8211, 0.5414},
    {0.984874824, 0.868557168, 0.659500574, 0.400813827},
    {0.988590213, 0.900301389, 0.738403761, 0.530857594, 0.312281685},
    {0.99044357, 0.916577506, 0.780089472, 0.601731922, 0.407926915, 0.225647063},
    {0.991307731, 0.9241315, 0.799556921, 0.635765101, 0.455728548, 0.282933028, 0.137523333},
    {0.992737396, 0.936421065, 0.830879901, 0.689619992, 0.529773471, 0.369699005, 0.225701319,
     0.110244595},
    {0.993794646, 0.945659775, 0.854742994, 0.731252688, 0.588378624, 0.440516932, 0.301484644,
     0.182014462, 0.0893},
    {0.9941, 0.9485, 0.8624, 0.7453, 0.6095, 0.4684, 0.3342, 0.2173, 0.124, 0.0571},
};

// Row 40 (6450 Hz) stands out of ascending order and is searched where it stands.
constexpr ScannerResponse kDefaultResponse = {{
    {2, 1.0, -1.0},       {4, 1.0, -1.0},       {8, 1.0, -1.2},       {12, 1.0, -1.3},
    {16, 1.0, -1.5},      {20, 1.0, -1.7},      {24, 1.0, -1.9},      {32, 1.0, -2.2},
    {40, 1.0, -2.5},      {50, 1.0, -2.8},      {64, 1.0, -3.1},      {80, 1.0, -3.8},
    {100, 1.0, -4.7},     {125, 1.0, -5.5},     {160, 1.0, -6.8},     {210, 1.0, -8.8},
    {270, 1.0, -11.3},    {325, 1.0, -13.3},    {380, 1.0, -16.1},    {430, 1.0, -18.2},
    {480, 1.0, -20.5},    {520, 1.0, -22.3},    {600, 1.1, -26.1},    {651, 1.1, -28.6},
    {750, 1.1, -33.8},    {840, 1.2, -39.0},    {950, 1.2, -46.0},    {1050, 1.3, -53.0},
    {1190, 1.3, -64.0},   {1330, 1.4, -77.0},   {1490, 1.4, -94.0},   {1670, 1.3, -110.0},
    {1870, 1.1, -130.0},  {2090, 0.9, -145.0},  {2350, 0.7, -165.0},  {2620, 0.5, -175.0},
    {2940, 0.4, -185.0},  {3340, 0.3, -195.0},  {3685, 0.25, -205.0}, {4110, 0.2, -215.0},
    {6450, 0.15, -225.0}, {5208, 0.11, -235.0},
}};

double Harmonic(int row) {
    return 2.0 * row + 1.0;
}

double SampleX(int i, const ReadbackTiming& timing) {
    return i * 1000.0 / timing.pixelClock;
}

// Brought into -180 .. 180 as the measurement's phases are.
double FoldedPhase(double degrees) {
    if (degrees > 180.0)
        return degrees - 360.0;
    if (degrees < -180.0)
        return degrees + 360.0;
    return degrees;
}

std::optional<double> ElementValue(const platform::Variant& element) {
    using platform::VarType;
    const platform::Variant& value = element.deref();
    switch (value.type()) {
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
        break;
    default:
        return std::nullopt;
    }
    const auto number = value.toR8();
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return *number;
}

bool CanBeElement(platform::VarType type) {
    using platform::VarType;
    switch (type) {
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::R4:
    case VarType::R8:
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
    case VarType::Variant:
        return true;
    default:
        return false;
    }
}

bool Ready(const CPlotSeries& series, int samples) {
    return samples >= 8 && series.Count == samples;
}

} // namespace

const std::array<CalibrationSpeed, kCalibrationSpeeds>& CalibrationSpeeds() {
    return kScannerCalibrationStepsSpeeds;
}

int CoefficientCountFor(int speedIndex, bool reduce) {
    if (speedIndex < 0 || speedIndex >= kCalibrationSpeeds)
        return 0;
    const int count =
        kScannerCalibrationStepsSpeeds[static_cast<std::size_t>(speedIndex)].coefficients;
    return reduce && speedIndex >= 8 ? count - 1 : count;
}

std::optional<ReadbackTiming> TimingForLineFrequency(double lineFrequency) {
    if (!(lineFrequency > 0.0) || !std::isfinite(lineFrequency))
        return std::nullopt;
    for (const int samples : kReadbackSamples) {
        const double steps = std::round(1.0 / (samples * lineFrequency * kPixelStep));
        if (!(steps >= 1.0) || steps * kPixelStep >= kLongestPixelTime)
            continue;
        const double pixelTime = steps * kPixelStep;
        ReadbackTiming timing;
        timing.samples = samples;
        timing.pixelTimeSteps = static_cast<int>(steps);
        timing.pixelClock = static_cast<int>(std::trunc(1.0 / pixelTime));
        timing.lineFrequency = 1.0 / (samples * pixelTime);
        return timing;
    }
    return std::nullopt;
}

double LimitPhaseShift(double degrees) {
    return std::isfinite(degrees) ? std::min(degrees, kMaxPhaseShift) : 0.0;
}

std::string PhaseShiftText(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", degrees);
    return text;
}

bool CalibrationSequence::SelectNext(bool reset) {
    if (reset) {
        axis = 0;
        speedIndex = 0;
        return true;
    }
    if (speedIndex + 1 < kCalibrationSpeeds) {
        ++speedIndex;
        return true;
    }
    if (axis == 1)
        return false;
    speedIndex = 0;
    axis = 1;
    return true;
}

std::span<const double> TaperWeights(int count) {
    if (count < 1 || count > kMaxCalibrationRows)
        return {};
    return {kTaper[count - 1], static_cast<std::size_t>(count)};
}

const ScannerResponse& DefaultScannerResponse() {
    return kDefaultResponse;
}

std::optional<CoefficientSet> InitialCoefficients(double lineFrequency, int count,
                                                  const ScannerResponse& response) {
    const std::span<const double> taper = TaperWeights(count);
    if (taper.empty() || !(lineFrequency > 0.0) || !std::isfinite(lineFrequency))
        return std::nullopt;
    CoefficientSet set;
    set.count = count;
    for (int k = 0; k < count; ++k) {
        CalibrationRow& row = set.rows[static_cast<std::size_t>(k)];
        row.frequency = Harmonic(k) * lineFrequency;
        const auto above = std::find_if(response.begin(), response.end(),
                                        [&](const auto& r) { return r.frequency > row.frequency; });
        if (above == response.begin()) {
            row.gain = response.front().gain;
            row.phase = response.front().phase;
        } else if (above == response.end()) {
            row.gain = response.back().gain;
            row.phase = response.back().phase;
        } else {
            const CalibrationRow& low = *(above - 1);
            const CalibrationRow& high = *above;
            if (high.frequency == low.frequency)
                return std::nullopt;
            const double t = (row.frequency - low.frequency) / (high.frequency - low.frequency);
            row.gain = low.gain + t * (high.gain - low.gain);
            row.phase = low.phase + t * (high.phase - low.phase);
        }
        if (row.gain == 0.0 || !std::isfinite(row.gain) || !std::isfinite(row.phase))
            return std::nullopt;
    }
    for (int k = 0; k < count; ++k)
        set.rows[static_cast<std::size_t>(k)].gain *= taper[0] / taper[static_cast<std::size_t>(k)];
    return set;
}

bool ModelWaveform(CPlotSeries& model, const CoefficientSet& set, const ReadbackTiming& timing,
                   double amplitude, double offset) {
    const int samples = timing.samples;
    if (samples <= 0 || timing.pixelClock <= 0 || set.count < 1 ||
        set.count > kMaxCalibrationRows || !model.Allocate(samples))
        return false;
    double low = kDriveMax;
    double high = 0.0;
    bool finite = true;
    for (int i = 0; i < samples; ++i) {
        double sum = 0.0;
        for (int k = 0; k < set.count; ++k) {
            const CalibrationRow& row = set.rows[static_cast<std::size_t>(k)];
            const double h = Harmonic(k);
            const double angle = 2.0 * std::numbers::pi * (i + 1) * h / samples -
                                 row.phase * std::numbers::pi / 180.0;
            sum += (k % 2 == 0 ? 1.0 : -1.0) * std::sin(angle) / (h * h * row.gain);
        }
        const double y = offset + amplitude * sum;
        finite = finite && std::isfinite(y);
        low = std::min(low, y);
        high = std::max(high, y);
        model.Add(SampleX(i, timing), y);
    }
    return finite && low >= 0.0 && high <= kDriveMax;
}

std::optional<std::vector<double>> ReadbackValues(const platform::Variant& vector) {
    const platform::SafeArray* array = vector.deref().array();
    if (!array || array->dimensions() != 1 || array->lowerBound(0) != 0 ||
        !CanBeElement(array->elementType()))
        return std::nullopt;
    std::vector<double> values;
    values.reserve(array->elementCount());
    for (std::size_t i = 0; i < array->elementCount(); ++i) {
        const std::optional<double> value = ElementValue(array->at(i));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::optional<Harmonics> AnalyseReadback(CPlotSeries& measured, std::span<const double> values,
                                         int axis, const ReadbackTiming& timing, int count) {
    const int samples = timing.samples;
    const std::span<const double> taper = TaperWeights(count);
    if (samples < 8 || timing.pixelClock <= 0 || (axis != 0 && axis != 1) || taper.empty() ||
        values.size() != 2 * static_cast<std::size_t>(samples) || !measured.Allocate(samples))
        return std::nullopt;
    for (int i = 0; i < samples; ++i) {
        const std::size_t position = static_cast<std::size_t>((i + samples / 4) % samples);
        measured.Add(SampleX(i, timing), values[2 * position + static_cast<std::size_t>(axis)]);
    }
    CPlotSeries amplitudes;
    CPlotSeries phases;
    if (!amplitudes.Allocate(samples) || !phases.Allocate(samples) ||
        !amplitudes.PowerSpectrumOf(measured, 1.0, 0, 0.0, CPlotSeries::kAmplitude) ||
        !phases.PhaseSpectrumOf(measured, 0) || amplitudes.Count < 2 || phases.Count < 2)
        return std::nullopt;
    constexpr double kPiSquaredOver8 = std::numbers::pi * std::numbers::pi / 8.0;
    const double first = amplitudes.Y[1];
    const double base = first == 0.0 ? 2048.0 : first * kPiSquaredOver8;
    Harmonics harmonics{};
    for (int bin = 1; bin <= 2 * count - 1 && bin < samples / 2; bin += 2) {
        HarmonicRow& row = harmonics[static_cast<std::size_t>((bin - 1) / 2)];
        row.frequency = amplitudes.X[bin] * 1000.0;
        row.relativeAmplitude =
            static_cast<double>(bin) * bin * amplitudes.Y[bin] * kPiSquaredOver8 / base;
        const double phase = phases.Y[bin] + ((bin + 1) % 4 == 0 ? 180.0 : 0.0);
        row.phaseError = -FoldedPhase(phase);
    }
    for (int k = 0; k < count; ++k) {
        HarmonicRow& row = harmonics[static_cast<std::size_t>(k)];
        row.relativeAmplitude *= taper[0] / taper[static_cast<std::size_t>(k)];
        if (!std::isfinite(row.relativeAmplitude) || !std::isfinite(row.phaseError) ||
            !std::isfinite(row.frequency))
            return std::nullopt;
    }
    return harmonics;
}

void IdealTriangle(const CPlotSeries& measured, CPlotSeries& ideal) {
    const int samples = measured.Count;
    if (!Ready(measured, samples) || !ideal.Allocate(samples))
        return;
    const double mean = measured.MeanY();
    const double depth = measured.Y[3 * samples / 8] - measured.Y[5 * samples / 8];
    const int quarter = samples / 4;
    // Filled in four quarters: up from the mean, down to it, down below it and up again.
    for (int i = 0; i < samples; ++i)
        (void)ideal.SetAt(i, measured.X[i], 0.0);
    for (int i = 0; i < quarter; ++i) {
        const double rise = depth * i / quarter;
        (void)ideal.SetAt(i, measured.X[i], mean + rise);
        (void)ideal.SetAt(quarter + i, measured.X[quarter + i], mean + depth - rise);
        (void)ideal.SetAt(samples / 2 + i, measured.X[samples / 2 + i], mean - rise);
        (void)ideal.SetAt(3 * samples / 4 + i, measured.X[3 * samples / 4 + i],
                          mean - depth + rise);
    }
}

void ErrorCurve(const CPlotSeries& measured, const CPlotSeries& ideal, CPlotSeries& error) {
    const int samples = measured.Count;
    if (!Ready(measured, samples) || ideal.Count != samples || !error.Allocate(samples))
        return;
    const double mean = measured.MeanY();
    for (int i = 0; i < samples; ++i)
        error.Add(measured.X[i], mean + 10.0 * (measured.Y[i] - ideal.Y[i]));
}

ScannerDivergence Divergence(const CPlotSeries& measured, const CPlotSeries& ideal,
                             double amplitude) {
    ScannerDivergence result;
    const int samples = measured.Count;
    if (!Ready(measured, samples) || ideal.Count != samples || !(amplitude > 0.0))
        return result;
    const int zone = static_cast<int>(std::trunc(0.08 * samples));
    const auto turning = [&](int i, int centre) {
        return i >= centre - zone && i <= centre + zone;
    };
    double sum = 0.0;
    int counted = 0;
    for (int i = 0; i < samples; ++i) {
        if (turning(i, samples / 4) || turning(i, 3 * samples / 4))
            continue;
        const double e = (measured.Y[i] - ideal.Y[i]) / amplitude;
        sum += e * e;
        result.max = std::max(result.max, std::fabs(e));
        ++counted;
    }
    result.meanSquare = counted > 0 ? sum / counted : 0.0;
    return result;
}

bool UpdateCoefficients(CoefficientSet& set, const Harmonics& harmonics) {
    if (set.count < 1 || set.count > kMaxCalibrationRows)
        return false;
    for (int k = 0; k < set.count; ++k) {
        const HarmonicRow& h = harmonics[static_cast<std::size_t>(k)];
        if (h.relativeAmplitude == 0.0 || !std::isfinite(h.relativeAmplitude) ||
            !std::isfinite(h.phaseError))
            return false;
    }
    for (int k = 0; k < set.count; ++k) {
        CalibrationRow& row = set.rows[static_cast<std::size_t>(k)];
        const HarmonicRow& h = harmonics[static_cast<std::size_t>(k)];
        row.gain *= h.relativeAmplitude;
        row.phase -= h.phaseError;
    }
    return true;
}

std::optional<ConvergenceMeasures> MeasureConvergence(const Harmonics& harmonics, int count) {
    if (count < 1 || count > kMaxCalibrationRows)
        return std::nullopt;
    ConvergenceMeasures measures;
    for (int k = 0; k < count; ++k) {
        const HarmonicRow& h = harmonics[static_cast<std::size_t>(k)];
        if (!(h.relativeAmplitude > 0.0) || !std::isfinite(h.relativeAmplitude))
            return std::nullopt;
        measures.gainProduct *=
            h.relativeAmplitude >= 1.0 ? h.relativeAmplitude : 1.0 / h.relativeAmplitude;
        measures.phaseSum += std::fabs(h.phaseError);
    }
    return measures;
}

ConvergenceLimits::Verdict ConvergenceLimits::Step(const ConvergenceMeasures& measures) {
    if (m_sinceRelax > 2) {
        if (measures.gainProduct > m_gainLimit)
            m_gainLimit = (m_gainLimit + measures.gainProduct) / 2.0;
        if (measures.phaseSum > m_phaseLimit)
            m_phaseLimit = (m_phaseLimit + measures.phaseSum) / 2.0;
        m_sinceRelax = 0;
        if (m_steps > 21)
            return Verdict::Failed;
    }
    ++m_steps;
    ++m_sinceRelax;
    const bool converged = measures.phaseSum <= m_phaseLimit &&
                           measures.gainProduct <= m_gainLimit && measures.gainProduct < 100.0;
    return converged ? Verdict::Converged : Verdict::Continue;
}

void ConvergenceLimits::Restart() {
    *this = ConvergenceLimits();
}

void ApplyPhaseShift(CoefficientSet& set, double shift) {
    for (int k = 0; k < set.count && k < kMaxCalibrationRows; ++k) {
        CalibrationRow& row = set.rows[static_cast<std::size_t>(k)];
        const double h = Harmonic(k);
        row.phase = h * (shift + row.phase / h);
    }
}

CoefficientSet RelativeToAmplitude(const CoefficientSet& set, double amplitude) {
    CoefficientSet relative = set;
    for (int k = 0; k < set.count && k < kMaxCalibrationRows; ++k)
        relative.rows[static_cast<std::size_t>(k)].gain /= amplitude;
    return relative;
}

bool IsStorable(const CoefficientSet& set) {
    if (set.count < 1 || set.count > kMaxCalibrationRows)
        return false;
    for (int k = 0; k < set.count; ++k) {
        const CalibrationRow& row = set.rows[static_cast<std::size_t>(k)];
        if (!std::isfinite(row.frequency) || !std::isfinite(row.gain) ||
            !std::isfinite(row.phase) || row.gain == 0.0)
            return false;
    }
    return true;
}

} // namespace kyr7vba
