// Reading the newest scan line, waiting until it has settled, the intensity in its middle, and
// the search for a detector gain that brings the intensity to a target.
#include <pinhole/engine/adjust_engine.h>

#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace pinhole {

namespace {
constexpr const char* kNoDataText = "No data in line buffer";
constexpr const char* kCancelledTitle = "Pinhole adjustment by user or hardware cancelled";
constexpr double kNoDataBand = 0.0001;
constexpr std::int32_t kFullSample = 255;
constexpr std::int16_t kCancelledStatus = 3;
// Element k of the 1-based vector is samples[k]. Plain loops over distinct buffers, the first
// of a length 32 divides, which the compiler widens to whole registers without a remainder check
// (built a second time for AVX2, chosen on first use); the vector's checked index would cost a
// call per sample. The choice is an ordinary branch, not a load-time resolver: a resolver runs
// before the sanitizers' runtimes are up and crashes the instrumented builds.
[[gnu::always_inline]] inline void BytesToSamplesBody(const std::uint8_t* __restrict raw,
                                                      double* __restrict samples, std::uint32_t n) {
    const std::uint32_t whole = n & ~31u;
    for (std::uint32_t k = 0; k < whole; ++k)
        samples[k] = static_cast<double>(raw[k]);
    for (std::uint32_t k = whole; k < n; ++k)
        samples[k] = static_cast<double>(raw[k]);
}

void BytesToSamplesPlain(const std::uint8_t* __restrict raw, double* __restrict samples,
                         std::uint32_t n) {
    BytesToSamplesBody(raw, samples, n);
}

__attribute__((target("avx2"))) void BytesToSamplesAvx2(const std::uint8_t* __restrict raw,
                                                        double* __restrict samples,
                                                        std::uint32_t n) {
    BytesToSamplesBody(raw, samples, n);
}

void BytesToSamples(const std::uint8_t* raw, double* samples, std::uint32_t n) {
    static const bool avx2 = __builtin_cpu_supports("avx2") != 0;
    if (avx2)
        BytesToSamplesAvx2(raw, samples, n);
    else
        BytesToSamplesPlain(raw, samples, n);
}
} // namespace

AdjustEngine::AdjustEngine(IAdjustInstrument& instrument, IAdjustHost& host,
                           const AdjustSettings& settings, LineBuffers& buffers, AdjustCall& call)
    : m_instrument(instrument), m_host(host), m_settings(settings), m_line(buffers), m_call(call),
      m_dFactor(settings.dFactorStart) {}

double AdjustEngine::MiddleOfLine() const {
    return m_line.IsAllocated() ? m_line.vSmoothed[m_line.n / 2] : 0.0;
}

bool AdjustEngine::ReadLine() {
    if (!m_instrument.HasRecordingDocument() || !m_line.IsAllocated())
        return false;
    const std::int32_t n = m_line.n;
    std::int32_t empty = 0;
    for (;;) {
        if (m_host.EscapePressed() || !m_instrument.IsScanning() || m_call.bCancel) {
            Title(kCancelledTitle);
            m_call.nErrorStatus = kCancelledStatus;
            m_call.bCancel = true;
            return false;
        }
        if (!m_instrument.ScanLine(
                m_call.lScanChannel,
                std::span<std::uint8_t>(m_line.pRawLine.get(), static_cast<std::size_t>(n))))
            return false;
        double* samples = m_line.vLine.Elements();
        BytesToSamples(m_line.pRawLine.get(), samples + 1, static_cast<std::uint32_t>(n));
        SmoothData(m_line.vLine, m_line.vWeights, m_line.vSmoothed, n, m_settings.dSmoothFactor);
        const double probe = samples[1] + samples[n / 2] + samples[n];
        if (std::abs(probe) > kNoDataBand)
            return true;
        ++empty;
        Pause(m_settings.lEmptyLinePauseMs);
        if (empty > m_settings.lEmptyLineRetries) {
            Warning(kNoDataText);
            return false;
        }
    }
}

bool AdjustEngine::WaitForStableLine() {
    if (!ReadLine())
        return false;
    if (!m_settings.bDoubleScan)
        return true;
    double a = MiddleOfLine();
    if (std::abs(a) <= m_settings.dSettleTolerance)
        return true;
    for (std::int32_t i = 0; i < m_settings.lSettleTries; ++i) {
        Pause(m_settings.lSettlePauseMs);
        if (!ReadLine())
            return false;
        const double b = MiddleOfLine();
        if (!(std::abs(b - a) > m_settings.dSettleTolerance))
            return true;
        a = b;
    }
    return true;
}

std::int32_t AdjustEngine::ReadIntensity() {
    if (m_call.bCancel)
        return -1;
    if (!WaitForStableLine())
        return -1;
    if (m_instrument.HasRecordingDocument())
        m_instrument.RedrawImage();
    else
        Pause(m_settings.lRedrawPauseMs);
    // The smoother may overshoot the sample range a little; -1 is the failure value, so a
    // reading never goes below 0.
    const double middle = MiddleOfLine();
    if (!(middle > 0.0))
        return 0;
    return static_cast<std::int32_t>(std::min(middle, static_cast<double>(kFullSample)));
}

void AdjustEngine::SetGain(double gain) {
    const double low = m_instrument.MinDetectorGain();
    const double high = m_instrument.MaxDetectorGain();
    if (std::isfinite(low) && std::isfinite(high) && low <= high)
        gain = std::clamp(gain, low, high);
    m_instrument.SetDetectorGain(gain);
    m_host.PumpEvents();
}

// One correction: the gain that would bring `intensity` to the target is sent, the detector
// settles, and the intensity and the gain are read again. -1 when the reading fails or the
// detector reports a gain that is no number.
std::int32_t AdjustEngine::Correct(std::int32_t target, std::int32_t intensity, double& gain,
                                   bool pause) {
    // No light counts as the least light, so that the gain sent stays finite.
    const double seen = std::max<std::int32_t>(intensity, 1);
    const double wanted = gain * static_cast<double>(target) / seen;
    if (!std::isfinite(wanted))
        return -1;
    SetGain(wanted);
    platform::Clock& clock = m_host.Clock();
    while (m_instrument.DetectorBusy())
        clock.sleepMilliseconds(m_settings.lGainBusyPollMs);
    if (pause)
        Pause(m_settings.lGainPauseMs);
    const std::int32_t reading = ReadIntensity();
    gain = m_instrument.DetectorGain();
    if (reading == -1 || !std::isfinite(gain))
        return -1;
    return reading;
}

bool AdjustEngine::GainToIntensity(std::int32_t target) {
    if (m_call.bCancel)
        return false;
    Title(platform::formatC("Gain to Intensity %d", target));
    std::int32_t intensity = ReadIntensity();
    if (intensity == -1)
        return false;
    double gain = m_instrument.DetectorGain();
    if (!std::isfinite(gain))
        return false;
    const auto within = [&](std::int32_t reading) {
        return std::abs(target - reading) <= m_settings.lIntensityTolerance;
    };
    while (intensity > m_settings.lIntensityHigh) {
        intensity = Correct(target, intensity, gain, false);
        if (intensity == -1)
            return false;
        if (within(intensity))
            return true;
    }
    for (std::int32_t i = 0; i < m_settings.lFineGainCorrections; ++i) {
        intensity = Correct(target, intensity, gain, true);
        if (intensity == -1)
            return false;
        if (within(intensity))
            return true;
    }
    Warning("Can't adjust : can't set PMT gain\n\nLaser on ?\nLine selected ?\nProper filter for "
            "line " +
            std::to_string(static_cast<std::int64_t>(m_call.dWavelength * 1000.0)) +
            " ('None' or a matching)\nProper beam splitter combination ?");
    m_call.bCancel = true;
    return false;
}

void AdjustEngine::Title(std::string_view text) {
    if (m_instrument.HasRecordingDocument())
        m_instrument.SetTitle(text);
}

void AdjustEngine::Warning(std::string_view text) {
    m_host.Beep();
    m_host.Warn(text);
}

void AdjustEngine::Pause(std::int64_t ms) {
    m_host.Clock().sleepMilliseconds(ms);
}

std::int32_t AdjustEngine::WavelengthNm() const {
    return static_cast<std::int32_t>(std::lround(m_call.dWavelength * 1000.0));
}

} // namespace pinhole
