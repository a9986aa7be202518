// Reading the newest scan line, waiting until it has settled, the intensity in its middle, and
// the search for a detector gain that brings the intensity to a target; and the program's
// smoother, its wait for fresh lines and its stable intensity.
#include <pinhole/engine/adjust_engine.h>

#include <pinhole/engine/adjust_constants.h>
#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/adjust_instrument.h>
#include <pinhole/shared/utility.h>
#include <pinhole/shared/x_data_chk.h>

#include <platform/base/cformat.h>

#include <limits>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>

namespace pinhole {

namespace {
constexpr const char* kNoDataText = "No data in line buffer";
constexpr double kNoDataBand = 0.0001;
constexpr std::int32_t kFullSample = 255;
constexpr const char* kNotStableText = "Can't adjust : intensity line is not stable";
constexpr const char* kStillMovingText = "Warning: intensity not stable";
// What the ring's mean is before it is filled: no sample lies within the band of it.
constexpr double kNoMean = 2147483647.0;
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
      m_dFactor(settings.dFactorStart), m_stability(call.pStability) {
    if (m_stability == nullptr) {
        m_ownStability = std::make_unique<xDataChk>();
        m_ownStability->Init(settings.lStabilityRing, xDataChk::kRing | xDataChk::kOneSeries);
        m_stability = m_ownStability.get();
    }
}

AdjustEngine::~AdjustEngine() = default;

double AdjustEngine::MiddleOfLine() const {
    return m_line.IsAllocated() ? m_line.vSmoothed[m_line.n / 2] : 0.0;
}

bool AdjustEngine::Stopped() const {
    return m_call.bCancel || (m_call.pError != nullptr && *m_call.pError);
}

void AdjustEngine::Smooth(std::int32_t n) {
    if (m_settings.bGuardAllPivots)
        SmoothLine(m_line.vLine, m_line.vWeights, m_line.vSmoothed, n);
    else
        SmoothData(m_line.vLine, m_line.vWeights, m_line.vSmoothed, n, m_settings.dSmoothFactor);
}

void AdjustEngine::SmoothLine(const NumVector& y, const NumVector& w, NumVector& z,
                              std::int32_t n) {
    if (n <= 0 || !z.IsValid())
        return;
    SmoothData(y, w, z, n, m_settings.dSmoothFactor, LastPivots::Guarded);
    z.Elements()[0] = z.Elements()[1];
}

bool AdjustEngine::ReadLine() {
    struct Timed {
        std::int64_t* sum;
        std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
        ~Timed() {
            if (sum != nullptr)
                *sum += std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now() - started)
                            .count();
        }
    } timed{m_call.pLineReadNanos};
    // Every read hands out the pending events, so that the window stays alive and a stop press
    // arrives also while no line comes.
    if (m_settings.bPumpBeforeRead)
        m_host.PumpEvents();
    // The program reads nothing before its scan runs: the line stays as it was.
    if (m_settings.bReadWhileIdle && !m_instrument.IsScanning())
        return true;
    if (!m_instrument.HasRecordingDocument() || !m_line.IsAllocated())
        return false;
    if (m_call.pError != nullptr && *m_call.pError)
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
        const std::int32_t count = m_instrument.ScanLineSamples(
            m_call.lScanChannel,
            std::span<std::uint8_t>(m_line.pRawLine.get(),
                                    static_cast<std::size_t>(m_line.Capacity())));
        if (count <= 0 || count > m_line.Capacity())
            return false;
        double* samples = m_line.vLine.Elements();
        BytesToSamples(m_line.pRawLine.get(), samples + 1, static_cast<std::uint32_t>(count));
        m_line.samples = count;
        Smooth(count);
        m_host.ShowLine(ShowsSmoothedLine() ? m_line.vSmoothed : m_line.vLine, count);
        if (!m_settings.bRetryEmptyLines)
            return true;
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

void AdjustEngine::SendGain(double gain) {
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
    SendGain(wanted);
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

// ---- the program's stable intensity --------------------------------------------------------

void AdjustEngine::WaitForFreshLines() {
    std::uint32_t start = 0;
    if (!m_instrument.BytesGrabbed(start))
        return;
    const auto wanted = static_cast<std::uint32_t>(2 * m_line.n);
    platform::Clock& clock = m_host.Clock();
    const std::int64_t deadline = clock.tickMilliseconds() + m_settings.lFreshLinesDeadlineMs;
    // The count's low half wraps: only the growth counts.
    for (std::uint32_t now = start; now - start < wanted;) {
        if (Stopped() || clock.tickMilliseconds() >= deadline)
            return;
        m_host.PumpEvents();
        if (!m_instrument.BytesGrabbed(now))
            return;
    }
}

double& AdjustEngine::Sample(LinePosition position) {
    const std::int32_t n = m_line.n;
    switch (position) {
    case LinePosition::Left:
        return m_line.vSmoothed[4];
    case LinePosition::Middle:
        return m_line.vSmoothed[n / 2];
    case LinePosition::Right:
        break;
    }
    return m_line.vSmoothed[n - 5];
}

bool AdjustEngine::WaitForStableIntensity() {
    if (Stopped() || !m_line.IsAllocated())
        return false;
    const auto readAndShow = [&] {
        if (!ReadLine())
            return false;
        m_host.ShowIntensity(Sample(LinePosition::Middle));
        return true;
    };
    if (!readAndShow())
        return false;
    // No scan runs: the line read last is the one there is.
    if (m_settings.bReadWhileIdle && !m_instrument.IsScanning())
        return true;
    const auto n = static_cast<std::uint32_t>(m_line.n);
    std::uint32_t bytes = 0;
    if (!m_instrument.BytesGrabbed(bytes))
        return false;
    // Counted in lines as the cycles count them, so that the first cycle too waits for a line
    // the scan delivered after the one just read.
    std::uint32_t last = bytes / n;
    std::uint32_t current = last;
    m_stability->Reset();
    double previous = kNoMean;
    platform::Clock& clock = m_host.Clock();
    const std::int64_t deadline = clock.tickMilliseconds() + m_settings.lStableDeadlineMs;
    const auto expired = [&] { return clock.tickMilliseconds() >= deadline; };
    for (std::int32_t cycles = 0;;) {
        if (std::abs(previous - Sample(LinePosition::Middle)) <= m_settings.dStableBand ||
            expired())
            break;
        if (!readAndShow())
            return false;
        // A line the scan delivered after the last cycle's; a scan that delivers none ends at
        // the deadline.
        while (current == last && !expired()) {
            if (!readAndShow() || !m_instrument.BytesGrabbed(bytes))
                return false;
            current = bytes / n;
        }
        last = current;
        if (!readAndShow())
            return false;
        m_stability->Add(Sample(LinePosition::Middle), 0.0);
        previous = m_stability->IsWrapped() ? m_stability->Mean() : kNoMean;
        if (++cycles > m_settings.lStableCycles) {
            ErrorLine(kStillMovingText, kWarningColour, false);
            Sample(LinePosition::Middle) = previous;
            break;
        }
    }
    return !expired();
}

std::int32_t AdjustEngine::GetIntensity(std::int32_t position) {
    if (Stopped())
        return 0;
    if (WaitForStableIntensity()) {
        if (position < 0 || position > 2)
            return 0;
        // The smoother may overshoot the samples' range a little: a reading below 0 would come
        // out as the failure value -1, so it is kept within the range.
        return std::clamp(RoundHalfAway(Sample(static_cast<LinePosition>(position))), 0,
                          m_settings.lFullScale);
    }
    if (Stopped())
        return 0;
    ErrorLine(kNotStableText, kFailureColour, true);
    return -1;
}

void AdjustEngine::ErrorLine(std::string_view text, LineColour colour, bool error) {
    m_host.ErrorLine(text, colour);
    if (error)
        SetError();
}

void AdjustEngine::SetError() {
    if (m_call.pError != nullptr)
        *m_call.pError = true;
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
