// The integrator panel's time box, mode display and calibration.
#include <user-interface/hardware-admin/integrator_panel_model.h>

#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/hardware-admin/dio_panel_model.h>
#include <user-interface/hardware-admin/module1.h>
#include <user-interface/shell/shell_state.h>

#include <hardware-control/interface/dsp_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/integrator_interface.h>

#include <platform/base/vb.h>

#include <charconv>
#include <cmath>

namespace kyr710 {

using mavik::IDsp;
using mavik::IIntegrator;
using IntegratorCommon = mavik::FamilyCommonRows<mavik::kIntegratorIds>;
using DspCommon = mavik::FamilyCommonRows<mavik::kDspIds>;

namespace {

// Shows one integrator's time, gain correction and mode, takes typed times, and calibrates the
// four ranges. Choose stores the integrator and the first DSP, and RefreshValues fills the display
// from them. Calibrate runs RunCalibration, which for each step sets time and mode, lets
// MeasureMeanValue scan and read the mean, then fits, shows and stores the results. Window
// messages are processed during each scan, so Cancel or the loss of m_host can come in the middle;
// both end up in m_cancelRequested, which is tested after each measurement.
constexpr double kMicrosecondsPerSecond = 1e6;
// The pixel clock that gives an integration time: 700000 / time in µs.
constexpr double kPixelClockPerMicrosecond = 700000.0;
constexpr auto kOfflineScanStartWait = std::chrono::milliseconds(100);
constexpr int kMostDecimals = 2;
constexpr std::int32_t kEightBitsMax = 255;
// Mean values below this at the second step give no results.
constexpr double kLeastSecondMean = 0.0001;
constexpr std::int32_t kMeanUnavailable = -1;

std::string Rounded4(double value) {
    return FieldText(Module1::RoundFourDecimals(platform::Variant(value)));
}

// The number with exactly `decimals` decimals, "." as the separator whatever the user's locale.
std::string FixedText(double value, int decimals) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating null, so the end pointer it returns sets the length.
    return std::string(buffer, written.ptr);
}

// Digits with at most one decimal point: no sign, exponent, blank or other notation.
bool IsPlainDecimal(const std::string& text) {
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // A lone "." has no digit and is refused.
    return digit;
}

} // namespace

// Gives the text to show and, if it is a valid time, its value. An empty text may stay, so a
// person can clear the box, but sets no time; a refused text such as "2.055", with three decimals,
// falls back to the last accepted one.
TimeTextEdit EditIntegrationTimeText(const std::string& text, const std::string& lastAccepted) {
    if (text.empty())
        return {text, std::nullopt};
    if (!IsPlainDecimal(text))
        return {lastAccepted, std::nullopt};
    const std::optional<double> typed = TypedNumber(text);
    const std::size_t point = text.find('.');
    // Counts the characters after the point: "2.05" gives 4 - 1 - 1 = 2. IsPlainDecimal has
    // already ruled out a second point.
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    if (!typed || decimals > kMostDecimals || *typed < 0.0 ||
        *typed > kLongestIntegrationMicroseconds)
        return {lastAccepted, std::nullopt};
    // The standard form of the number, keeping the decimals typed so far ("2." and "2.0" while a
    // person types 2.05).
    std::string shown = FieldText(*typed);
    if (point != std::string::npos) {
        // With a point typed, "2." stays "2.", "2.0" stays "2.0" and ".5" becomes "0.5".
        shown = decimals == 0 ? FixedText(*typed, 0) + "."
                              : FixedText(*typed, static_cast<int>(decimals));
    }
    return {shown, *typed};
}

IntegratorPanelModel::IntegratorPanelModel(ShellState& state, AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kIntegratorInterface.interfaceName), m_state(state) {}

void IntegratorPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_integrator = choice.object;
    // Stays null when there is no hardware object or DSP collection; the mean is then not
    // refreshed and Calibrate refuses to start.
    m_dsp = nullptr;
    if (m_state.hardwareObjects) {
        const ClassCalls hardware(Shared().names, kHardwareClass);
        const ClassCalls dsps(Shared().names, mavik::kDspInterface.interfaceName);
        const Object collection = hardware.Call<mavik::IHardware::pDsps>(m_state.hardwareObjects);
        if (collection)
            m_dsp = dsps.Call<DspCommon::pItem>(collection, std::int16_t{0});
    }
    m_cancelRequested = false;
    m_name = choice.entryText;
    if (m_integrator)
        RefreshValues();
}

void IntegratorPanelModel::RefreshValues() {
    const ClassCalls& integrator = Calls();
    // While this is false, SetTime only copies the text and sends nothing to the integrator. If
    // reading the time fails, it stays false until a later refresh succeeds.
    m_timeChangeEnabled = false;
    const double seconds = integrator.Call<IIntegrator::dIntegrationTime>(m_integrator);
    // The integrator works in seconds and the box in µs: 0.00005 s is shown as 50.
    m_lastTimeText =
        FieldText(Module1::RoundTwoDecimals(platform::Variant(seconds * kMicrosecondsPerSecond)));
    m_display.time = m_lastTimeText;
    m_timeChangeEnabled = true;
    m_display.gainCorrection =
        Rounded4(integrator.Call<IIntegrator::dGainCorrection>(m_integrator));
    m_display.modeBin = false;
    m_modeBits = integrator.Call<IIntegrator::lModeBits>(m_integrator);
    ShowMode();
    if (m_dsp) {
        const ClassCalls dsp(Shared().names, mavik::kDspInterface.interfaceName);
        m_display.mean = Rounded4(dsp.Call<IDsp::dMeanPixelValue>(m_dsp));
    }
    // Calibration is only ever hidden here, not shown again.
    if (!m_state.kyr7)
        m_display.calibrationVisible = false;
}

// Works from the kept mode bits, so switching between hexadecimal and binary needs no hardware
// call.
void IntegratorPanelModel::ShowMode() {
    m_display.mode =
        m_display.modeBin ? ToBinaryText(m_modeBits, kEightBitsMax) : HexText(m_modeBits);
}

void IntegratorPanelModel::EditTime(const std::string& text) {
    Act("ITime", [&] { SetTime(text); });
}

void IntegratorPanelModel::SetTime(const std::string& text) {
    // The raw text is shown first, so it also stays when the method returns just below.
    m_display.time = text;
    if (!m_timeChangeEnabled || !m_integrator)
        return;
    const TimeTextEdit edit = EditIntegrationTimeText(text, m_lastTimeText);
    m_display.time = edit.shown;
    if (!edit.accepted)
        return;
    // The next refused edit falls back to this text.
    m_lastTimeText = edit.shown;
    const ClassCalls& integrator = Calls();
    integrator.Put<IIntegrator::dIntegrationTime>(m_integrator,
                                                  *edit.accepted / kMicrosecondsPerSecond);
    // Gain correction and mode are read back, because they can change with the time just set.
    m_display.gainCorrection =
        Rounded4(integrator.Call<IIntegrator::dGainCorrection>(m_integrator));
    m_modeBits = integrator.Call<IIntegrator::lModeBits>(m_integrator);
    ShowMode();
}

void IntegratorPanelModel::ClickHex() {
    const Redraw redraw(*this);
    m_display.modeBin = false;
    ShowMode();
}

void IntegratorPanelModel::ClickBin() {
    const Redraw redraw(*this);
    m_display.modeBin = true;
    ShowMode();
}

void IntegratorPanelModel::SetCalibrationMode(std::int32_t mode) {
    // Only kept and displayed here; it reaches the DSP with the next scan set up by
    // MeasureMeanValue.
    m_calibrationMode = mode;
    m_display.integratorMode = "&H" + HexText(mode);
    Changed();
}

void IntegratorPanelModel::MeasureMeanValue() {
    // Every step sets an accepted time first, or keeps the one the step before left.
    const double requested =
        TypedNumber(m_display.time).value_or(TypedNumber(m_lastTimeText).value_or(0.0));
    // A requested 99 µs gives a pixel clock of about 7071.
    const double pixelClock = kPixelClockPerMicrosecond / requested;
    const ClassCalls dsp(Shared().names, mavik::kDspInterface.interfaceName);
    // The DSP returns the effective time in seconds. That value in µs, not the requested one, goes
    // into the fit.
    m_measuredTime = dsp.Call<IDsp::dSetFixedPixelClockScan>(m_dsp, pixelClock, m_calibrationMode) *
                     kMicrosecondsPerSecond;
    SetTime(FieldText(m_measuredTime));
    Changed();
    m_host->StartSingleScan();
    // Gives the scan time to start before IsScanning is first asked; otherwise the loop below
    // could end at once.
    if (m_state.bootMode == 0)
        m_host->Pause(kOfflineScanStartWait);
    // The window may go while its messages run (the program ends): the calibration then ends
    // as a cancelled one.
    while (m_host != nullptr && m_host->IsScanning())
        m_host->DoEvents();
    if (m_host == nullptr) {
        // RunCalibration tests this flag before it touches m_host again, which is null from here
        // on.
        m_cancelRequested = true;
        return;
    }
    m_measuredMean = dsp.Call<IDsp::dMeanPixelValue>(m_dsp);
    m_display.mean = Rounded4(m_measuredMean);
    m_modeBits = Calls().Call<IIntegrator::lModeBits>(m_integrator);
    ShowMode();
    Changed();
}

void IntegratorPanelModel::Calibrate() {
    // The scan loop processes window messages, so a second click can arrive during a run;
    // m_calibrating turns it away.
    if (m_calibrating || !m_integrator || !m_dsp || m_host == nullptr)
        return;
    SetCalibrating(true);
    m_display.integratorMode.clear();
    try {
        RunCalibration();
    } catch (const platform::DispatchException& error) {
        // A failed call: nothing half-done is kept.
        EmptyResults();
        // The host can have gone during the run, so it is tested again before the box.
        if (m_host != nullptr)
            m_host->MessageBox("Calibration stopped: " + error.description());
    }
    // Exit B.
    m_cancelRequested = false;
    SetCalibrating(false);
}

void IntegratorPanelModel::RunCalibration() {
    const std::int32_t highest = HighestCalibrationMode(m_name);
    CalibrationMeasurements measured;
    // With highest mode 12, the first two steps measure at 99 and 32 µs in mode 12. The third
    // changes only the mode, to 11, and measures again at 32 µs, which links the gains of
    // neighbouring ranges.
    for (std::size_t i = 0; i < CalibrationSequence().size(); ++i) {
        const CalibrationStep& step = CalibrationSequence()[i];
        if (step.time != nullptr)
            SetTime(step.time);
        if (step.changesMode)
            SetCalibrationMode(highest - step.modeOff);
        MeasureMeanValue();
        // Halves to even, as the mean's conversion to a whole number always did.
        const double mean = std::nearbyint(m_measuredMean);
        measured.means[i] = mean;
        // Steps that change only the mode keep no time of their own; their pair uses the time kept
        // by the step before.
        if (step.timeIndex >= 0)
            measured.times[static_cast<std::size_t>(step.timeIndex)] = m_measuredTime;
        // Tested before the mean is judged, because a stopped scan may leave an unusable mean and
        // m_host may be null. The k and b already on display stay.
        if (m_cancelRequested)
            return;
        if (mean == kMeanUnavailable) {
            EmptyResults(); // exit A
            return;
        }
        // The fit divides by the means, so a zero must not reach it. A mean of 0.4 has been
        // rounded to 0 and ends here too.
        if (mean == 0) {
            m_host->MessageBox(kSignalTooLowText);
            EmptyResults();
            return;
        }
    }
    // The negated comparison also stops a mean that is not a number, which a plain "less than"
    // would let through.
    if (!(measured.means[1] >= kLeastSecondMean))
        return;
    // For range 3, means of 1000 and 400 at 99 and 32 µs give relative gains of 1.1 and 2.75, so k
    // = 67 / (0.909 - 0.364) = 122.83 and b = 0.909 - 99 / 122.83 = 0.10.
    const auto fit = FitIntegratorCalibration(measured);
    if (const auto* failure = std::get_if<CalibrationFailure>(&fit)) {
        EmptyResults();
        m_host->MessageBox(CalibrationFailedText(*failure));
        return;
    }
    const auto& calibration = std::get<IntegratorCalibration>(fit);
    ShowResults(calibration);
    // In boot mode 0 the results are shown but not written to the integrators.
    if (m_state.bootMode != 0)
        StoreResults(calibration);
}

void IntegratorPanelModel::ShowResults(const IntegratorCalibration& fit) {
    for (std::size_t r = 0; r < fit.k.size(); ++r) {
        // Two decimals are for display only; StoreResults passes the full values.
        m_display.k[r] = platform::vb::Format(fit.k[r], "0.00");
        m_display.b[r] = platform::vb::Format(fit.b[r], "0.00");
    }
    Changed();
}

// Writes the same fit to the integrators of the collection, not just the chosen one. It stops at
// the first failure, so those before it already have the new values.
void IntegratorPanelModel::StoreResults(const IntegratorCalibration& fit) {
    // s0, the short-time correction, is not calibrated here.
    constexpr double kShortTimeCorrection = 1.0;
    const ClassCalls& integrators = Calls();
    const ClassCalls hardware(Shared().names, kHardwareClass);
    const Object collection =
        hardware.Call<mavik::IHardware::pIntegrators>(m_state.hardwareObjects);
    const std::int32_t count = integrators.Call<IntegratorCommon::lCount>(m_integrator);
    // Items are addressed by a 16-bit index, so the loop ends before the cast could overflow.
    for (std::int32_t i = 0; i < count && i <= INT16_MAX; ++i) {
        const Object item =
            integrators.Call<IntegratorCommon::pItem>(collection, static_cast<std::int16_t>(i));
        const bool stored = item && integrators.Call<IIntegrator::bStoreCallibrationData>(
                                        item, fit.k[0], fit.b[0], fit.k[1], fit.b[1], fit.k[2],
                                        fit.b[2], fit.k[3], fit.b[3], kShortTimeCorrection) != 0;
        if (!stored) {
            // A missing item has no name to ask for, so its index is reported instead.
            const std::string name =
                item ? integrators.Call<IntegratorCommon::strName>(item) : std::to_string(i);
            m_host->MessageBox("The calibration could not be stored for " + name +
                               "; the integrators after it keep their old calibration.");
            return;
        }
    }
}

// Does not redraw; the Changed call in SetCalibrating at the end of the run shows the emptied
// fields.
void IntegratorPanelModel::EmptyResults() {
    for (std::size_t r = 0; r < m_display.k.size(); ++r) {
        m_display.k[r].clear();
        m_display.b[r].clear();
    }
}

void IntegratorPanelModel::SetCalibrating(bool calibrating) {
    // Set before the callback, so a listener that asks for the hold state sees the new value.
    m_calibrating = calibrating;
    m_display.cancelEnabled = calibrating;
    m_display.calibrateEnabled = !calibrating;
    Changed();
    if (m_holdChanged)
        m_holdChanged();
}

void IntegratorPanelModel::Cancel() {
    if (!m_calibrating || m_host == nullptr)
        return;
    Act("CmdCancel", [&] {
        if (m_host->IsScanning())
            m_host->StopScan();
    });
    // Set even when no scan is running, so a cancel between two scans also ends the run, after the
    // measurement in progress.
    m_cancelRequested = true;
}

} // namespace kyr710
