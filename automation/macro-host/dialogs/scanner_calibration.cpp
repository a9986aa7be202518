// A scanner calibration run without its windows.
#include <automation/macro-host/dialogs/scanner_calibration.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kyr7vba {

namespace {

std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// ---- the speed selection page ------------------------------------------------------------------

CSpeedSelectionModel::CSpeedSelectionModel() {
    SpeedChosen();
    m_changed = false;
}

void CSpeedSelectionModel::SelectSpeed(int speedIndex) {
    if (speedIndex < 0 || speedIndex >= kCalibrationSpeeds)
        return;
    m_sequence.speedIndex = speedIndex;
    SpeedChosen();
}

void CSpeedSelectionModel::SpeedChosen() {
    const CalibrationSpeed& speed = CalibrationSpeeds()[static_cast<std::size_t>(SpeedIndex())];
    if (const auto timing = TimingForLineFrequency(speed.lineFrequency))
        m_timing = *timing;
    m_phaseShift = speed.phaseShift;
    m_changed = true;
}

void CSpeedSelectionModel::SetAxis(int axis) {
    m_sequence.axis = axis == 1 ? 1 : 0;
    m_changed = true;
}

void CSpeedSelectionModel::SetAutoCalibration(bool on) {
    m_auto = on;
    if (on)
        (void)SelectNext(true);
    m_changed = true;
}

void CSpeedSelectionModel::SetReduceCoefficients(bool on) {
    m_reduce = on;
    m_changed = true;
}

void CSpeedSelectionModel::SetDecreaseAmplitude(bool on) {
    m_decrease = on;
    m_changed = true;
}

std::string CSpeedSelectionModel::SetPhaseShift(double degrees) {
    m_phaseShift = LimitPhaseShift(degrees);
    m_changed = true;
    return PhaseShiftText();
}

bool CSpeedSelectionModel::SelectNext(bool reset) {
    if (!m_sequence.SelectNext(reset))
        return false;
    SpeedChosen();
    return true;
}

std::string CSpeedSelectionModel::FrequencyText() const {
    return Formatted("%.3f", m_timing.lineFrequency);
}

std::string CSpeedSelectionModel::PhaseShiftText() const {
    return kyr7vba::PhaseShiftText(m_phaseShift);
}

// ---- the run -----------------------------------------------------------------------------------

CScannerCalibration::CScannerCalibration(ICalibrationInstrument& instrument,
                                         CSpeedSelectionModel& page, ScannerResponse response)
    : m_instrument(instrument), m_page(page), m_response(response) {}

void CScannerCalibration::Calibrate() {
    if (m_state != State::Idle)
        return;
    if (m_page.AutoCalibration()) {
        (void)m_page.SelectNext(true);
        m_progress = 0;
    }
    (void)StartCalibration();
}

bool CScannerCalibration::StartCalibration() {
    if (m_state != State::Idle || m_instrument.IsScanningOrBleaching())
        return false;
    m_axis = m_page.Axis();
    m_auto = m_page.AutoCalibration();
    m_decrease = m_page.DecreaseAmplitude();
    m_phaseShift = m_page.PhaseShift();
    m_timing = m_page.Timing();
    m_speedIndex = m_page.SpeedIndex();
    m_count = CoefficientCountFor(m_speedIndex, m_page.ReduceCoefficients());
    m_amplitude = CalibrationSpeeds()[static_cast<std::size_t>(m_speedIndex)].amplitude;
    m_page.ClearChanged();
    m_state = State::Running;
    m_outcome.clear();
    m_limits.Restart();
    m_savedSpeed = m_instrument.CurrentScanSpeed().value_or(8);
    const auto initial = InitialCoefficients(m_timing.lineFrequency, m_count, m_response);
    if (initial)
        m_set = *initial;
    if (!initial || !LoadAndMeasure()) {
        m_state = State::Error;
        FinishCalibration();
    }
    return true;
}

bool CScannerCalibration::LoadAndMeasure() {
    return ModelWaveform(Model, m_set, m_timing, m_amplitude * kModelAmplitude, kModelOffset) &&
           m_instrument.LoadCoefficients(m_axis, m_speedIndex, m_timing.pixelClock,
                                         RelativeToAmplitude(m_set, m_amplitude)) &&
           m_instrument.StartReadback(m_timing.samples, m_speedIndex, m_axis);
}

void CScannerCalibration::OnScanEnd() {
    if (m_state == State::Idle)
        return;
    if (m_page.Changed() && m_state == State::Running)
        m_state = State::StopRequested;
    if (m_state != State::Running) {
        FinishCalibration();
        return;
    }
    if (!Step()) {
        m_state = State::Error;
        FinishCalibration();
    }
}

bool CScannerCalibration::Step() {
    std::int32_t positions = 0;
    const platform::Variant vector = m_instrument.ReadbackVector(positions);
    const auto values = ReadbackValues(vector);
    if (positions != m_timing.samples || !values ||
        values->size() != 2 * static_cast<std::size_t>(m_timing.samples))
        return false;
    const auto harmonics = AnalyseReadback(Measured, *values, m_axis, m_timing, m_count);
    if (!harmonics)
        return false;
    IdealTriangle(Measured, Ideal);
    ErrorCurve(Measured, Ideal, ErrorSeries);
    m_divergence = Divergence(Measured, Ideal, m_amplitude);
    if (measured)
        measured();
    const auto measures = MeasureConvergence(*harmonics, m_count);
    if (!measures || !UpdateCoefficients(m_set, *harmonics))
        return false;
    switch (m_limits.Step(*measures)) {
    case ConvergenceLimits::Verdict::Failed:
        return false;
    case ConvergenceLimits::Verdict::Converged:
        if (m_decrease || m_amplitude >= 1.0) {
            m_state = State::Ready;
            FinishCalibration();
            return true;
        }
        // Converged at the reduced size: once more at full size.
        m_amplitude = 1.0;
        m_limits.Restart();
        break;
    case ConvergenceLimits::Verdict::Continue:
        break;
    }
    return LoadAndMeasure();
}

void CScannerCalibration::Stop() {
    if (m_state == State::Running)
        m_state = State::StopRequested;
}

bool CScannerCalibration::Close() {
    if (m_state == State::Idle)
        return true;
    m_state = State::CloseRequested;
    return false;
}

void CScannerCalibration::Abandon() {
    if (m_state == State::Idle)
        return;
    m_state = State::StopRequested;
    FinishCalibration();
}

void CScannerCalibration::FinishCalibration() {
    m_instrument.RestoreScanSettings(m_savedSpeed);
    if (m_state == State::Ready) {
        m_state = State::Idle;
        ApplyPhaseShift(m_set, m_phaseShift);
        // A set that is no number is never made permanent: the stored one stays.
        if (!IsStorable(m_set) ||
            !m_instrument.StoreCoefficients(m_axis, m_speedIndex, m_timing.pixelClock, m_set)) {
            m_state = State::Error;
            FinishCalibration();
            return;
        }
        (void)m_instrument.LoadCoefficients(m_axis, m_speedIndex, m_timing.pixelClock, m_set);
        m_outcome = "ready";
        // The runs done so far of the automatic sequence.
        const int done = m_speedIndex + 10 * m_axis + 1;
        if (m_auto && m_page.SelectNext(false)) {
            m_progress = done;
            (void)StartCalibration();
        } else if (m_auto) {
            m_progress = 0;
        }
        return;
    }
    m_progress = 0;
    LoadStoredSet();
    const bool close = m_state == State::CloseRequested;
    m_outcome = m_state == State::Error ? "error" : "stopped";
    m_state = State::Idle;
    if (close && closed)
        closed();
}

void CScannerCalibration::LoadStoredSet() {
    int pixelClock = m_timing.pixelClock;
    if (const auto stored = m_instrument.ReadStoredCoefficients(m_axis, m_speedIndex)) {
        pixelClock = stored->pixelClock;
        m_set = stored->set;
        m_set.count = std::clamp(m_set.count, 0, kMaxCalibrationRows);
        for (int k = m_set.count; k < kMaxCalibrationRows; ++k)
            m_set.rows[static_cast<std::size_t>(k)] = {};
    } else if (const auto initial =
                   InitialCoefficients(m_timing.lineFrequency, m_count, m_response)) {
        m_set = *initial;
    }
    (void)m_instrument.LoadCoefficients(m_axis, m_speedIndex, pixelClock, m_set);
}

std::string CScannerCalibration::StatusText() const {
    return m_state == State::Idle ? m_outcome : "running";
}

std::string CScannerCalibration::MeanSquareText() const {
    return Formatted("%.3f", m_divergence.meanSquare);
}

std::string CScannerCalibration::MaxText() const {
    return Formatted("%.3f", m_divergence.max);
}

// ---- the read-back's line ----------------------------------------------------------------------

std::optional<int> ReadbackLineSearch::SamplesPerLine(int samples, const DeadsFor& includingDeads) {
    const auto fits = [&](int samplesPerLine) {
        const std::optional<int> deads = includingDeads(samplesPerLine);
        return deads && 2 * static_cast<long long>(*deads) == samples;
    };
    if (const auto kept = m_found.find(samples); kept != m_found.end()) {
        if (fits(kept->second))
            return kept->second;
        m_found.erase(kept);
    }
    for (int samplesPerLine = samples / 2; samplesPerLine >= 4; samplesPerLine -= 4) {
        const std::optional<int> deads = includingDeads(samplesPerLine);
        if (!deads)
            return std::nullopt;
        const long long twice = 2 * static_cast<long long>(*deads);
        if (twice > samples)
            continue;
        if (twice < samples)
            return std::nullopt;
        m_found[samples] = samplesPerLine;
        return samplesPerLine;
    }
    return std::nullopt;
}

} // namespace kyr7vba
