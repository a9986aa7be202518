// A galvanometer scanner of "Mavik Scanners".
#include <hardware-control/scan/scanner.h>

#include <hardware-control/dsp/dsp.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/dsp_command_sink.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/links/interfaces.h>
#include <hardware-control/core/string_table.h>

#include <cctype>

namespace mavik {

namespace {
constexpr const char* kControlDac = "Control DAC";
constexpr const char* kMaximumInput = "Maximum Input";
constexpr const char* kMinimumInput = "Minimum Input";
constexpr const char* kMaximumAngle = "Maximum Angle";
constexpr const char* kUsableAngle = "Usable Angle";
constexpr const char* kAxis = "Axis";
constexpr const char* kDeadPositions = "Dead Positions";
constexpr const char* kDeadLineTime = "Dead Line Time";
constexpr const char* kSimulatedResonance = "Simulated Resonance";
constexpr const char* kSimulatedDamping = "Simulated Damping";
constexpr const char* kSimulatedDelay = "Simulated Delay";
} // namespace

// The fields are read during construction, which also creates the calibration. The forwarding
// methods below can therefore use m_calibration without a null check, even before Init.
CScanner::CScanner() : CScannerOle("CScanner") {
    m_hardwareType = hwtype::kGalvo;
    ReadFieldsData();
}

CScanner::~CScanner() = default;

void CScanner::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_linkName, column::kControl);
    ReadStringField(m_dacName, kControlDac);
    ReadDoubleField(m_limits.maximumInput, kMaximumInput);
    ReadDoubleField(m_limits.minimumInput, kMinimumInput);
    ReadDoubleField(m_limits.maximumAngle, kMaximumAngle);
    ReadDoubleField(m_limits.usableAngle, kUsableAngle);
    std::string axis;
    ReadStringField(axis, kAxis);
    // Only the first letter counts, in either case: "y-scanner" gives 'Y', and an empty field
    // gives 'X'. The cast to unsigned char is needed because toupper is undefined for negative
    // character values.
    m_limits.axis =
        axis.empty() ? 'X' : static_cast<char>(std::toupper(static_cast<unsigned char>(axis[0])));
    ReadLongField(m_deadPositions, kDeadPositions);
    // A zero or negative count from the row is replaced, so GetDeadPositions stays positive.
    if (m_deadPositions <= 0)
        m_deadPositions = 44;
    ReadDoubleField(m_deadLineTime, kDeadLineTime);
    if (m_deadLineTime <= 0.01)
        m_deadLineTime = 15.0;
    ReadDoubleField(m_simulated.resonanceHz, kSimulatedResonance);
    ReadDoubleField(m_simulated.damping, kSimulatedDamping);
    double delayMicroseconds = 0.0;
    ReadDoubleField(delayMicroseconds, kSimulatedDelay);
    // The row holds microseconds and the scanner model takes seconds: 250 becomes 0.00025.
    m_simulated.delaySeconds = delayMicroseconds * 1e-6;
    // The calibration holds its own copy of the limits, so it has to be built after they are read
    // and rebuilt when they change.
    makeCalibration();
}

// Replaces the calibration and with it the speed table and whatever a dummy had stored. The
// callbacks capture this scanner, which owns the calibration, and they look up the link and the
// processor at each call, so they follow later changes of m_link. With neither a dummy nor a link
// the records are dropped.
void CScanner::makeCalibration() {
    m_calibration = std::make_unique<CScannerCalibration>(
        m_limits, IsDummy(), [this](const std::string& text) { ReportError(text); },
        [this](const DspCommand& record) {
            // Offline the processor's scanner model takes the corrections the board would.
            if (IsDummy()) {
                if (CDsp* dsp = signalProcessor())
                    (void)dsp->OfflineScanners().TakeRecord(record);
            } else if (m_link) {
                (void)SendDspRecord(m_link, record);
            }
        });
}

// Looked up anew on each call rather than kept, so callers must test for null every time.
CDsp* CScanner::signalProcessor() {
    return dynamic_cast<CDsp*>(FindDevice(device_table::kDsps, kSignalProcessorName));
}

// A missing DAC does not stop the start: the link is still found and the corrections are still
// downloaded, and the failure shows in the status and the return value. A missing link ends the
// start at once, leaving the calibration built from the fields for the conversions.
bool CScanner::Init() {
    m_dac = platform::ComPtr<CDACsColl>(
        dynamic_cast<CDACsColl*>(FindDevice(device_table::kDACs, m_dacName)));
    SetStatus(m_dac ? ids::kStatusConnected : ids::kStatusInaccessible);

    ILinkCollection* links = GetInterfaces();
    ILinkOperations* link = links ? links->FindInterface(m_linkName) : nullptr;
    if (!link) {
        ReportError(m_linkName + ": Interface not found");
        SetLastErrorCode(eErrorCodeNoInterface);
        SetStatus(ids::kStatusInaccessible);
        return false;
    }
    m_link = nullptr;
    // A link of another hardware kind is reported and not used; m_link stays null and the
    // calibration's records go nowhere.
    if (link->GetHardwareType() == hwtype::kC40)
        m_link = link;
    else
        ReportError("DB Error Scanner Control");

    // m_link must be set by now, because StartUp sends the correction records through it.
    // Rebuilding first makes a repeated Init begin again from the default speeds.
    makeCalibration();
    m_calibration->StartUp();
    // This has to follow StartUp, which may replace the highest frequency with the one from the
    // log file.
    if (m_link && !IsDummy())
        if (CDsp* dsp = signalProcessor())
            dsp->SetMaxLineRate(m_calibration->GetHighestFrequency());
    // The processor's model numbers the scanners, with 1 for the Y axis and 0 for any other.
    if (IsDummy())
        if (CDsp* dsp = signalProcessor())
            dsp->OfflineScanners().SetResponse(m_limits.axis == 'Y' ? 1 : 0, m_simulated);
    return m_dac != nullptr;
}

bool CScanner::ArcToVoltage(double angle, double& volts) {
    return m_calibration->ArcToVoltage(angle, volts);
}

double CScanner::ReadMaxAngle() {
    return m_calibration->ReadMaxAngle();
}

double CScanner::ReadUsableAngle() {
    return m_calibration->ReadUsableAngle();
}

double CScanner::GetScannerFrequencyFromSpeed(std::int32_t speed) {
    return m_calibration->GetScannerFrequencyFromSpeed(speed);
}

std::int32_t CScanner::GetSpeedFromFrequency(double hz) {
    return m_calibration->GetSpeedFromFrequency(hz);
}

std::int32_t CScanner::GetSpeedCount() {
    return m_calibration->GetSpeedCount();
}

double CScanner::GetHighestFrequency() {
    return m_calibration->GetHighestFrequency();
}

std::int32_t CScanner::GetSpecialCalibrationFreqIndexMax() {
    return m_calibration->GetSpecialCalibrationFreqIndexMax();
}

std::int32_t CScanner::GetSpecialCalibrationCoeffCount(std::int32_t index) {
    return m_calibration->GetSpecialCalibrationCoeffCount(index);
}

bool CScanner::GetSpecialCalibrationCoeff(std::int32_t index, std::int32_t& pixelClock,
                                          std::int32_t& count,
                                          std::vector<ScannerCoefficient>& coefficients) {
    return m_calibration->GetSpecialCalibrationCoeff(index, pixelClock, count, coefficients);
}

bool CScanner::SetSpecialCalibrationCoeff(std::int32_t index, std::int32_t pixelClock,
                                          const std::vector<ScannerCoefficient>& coefficients) {
    return m_calibration->SetSpecialCalibrationCoeff(index, pixelClock, coefficients);
}

// The pixel clock is ignored because the correction records carry the axis, the speed index and
// the harmonics but no clock.
bool CScanner::SetSpecialCalibrationCoeff2DSP(std::int32_t index, std::int32_t,
                                              const std::vector<ScannerCoefficient>& coefficients) {
    return m_calibration->SetSpecialCalibrationCoeff2DSP(index, coefficients);
}

bool CScanner::GetCalibrationTable(std::int32_t& count, std::vector<ScannerCoefficient>& entries) {
    // On entry count is the room the caller offers, on return the number of entries delivered. A
    // negative room is taken as 0, and a failed read leaves count at 0.
    const std::size_t room = static_cast<std::size_t>(std::max(count, 0));
    count = 0;
    if (!m_calibration->GetCalibrationTable(room, entries))
        return false;
    count = static_cast<std::int32_t>(entries.size());
    return true;
}

} // namespace mavik
