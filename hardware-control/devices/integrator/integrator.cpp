// An integrator of "Mavik Integrators".
#include <hardware-control/devices/integrator/integrator.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/dsp_command_sink.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/string_table.h>

#include <cmath>
#include <vector>

namespace mavik {

namespace {
// Drives an integrator through two devices: a DAC that holds the counting trigger and a digital
// port that selects the range. Init finds both by the names in the record and applies the record's
// trigger and mode. After that, WriteIntegrationTime picks a range from the requested time, works
// out the matching gain correction, sets the signal processor's window if there is one and ends in
// WriteMode. The read methods answer from remembered values and do not ask the hardware.
constexpr const char* kControlDio = "Control DIO";
constexpr const char* kControlDac = "Control DAC";
constexpr const char* kDefaultMode = "Default Mode";
constexpr const char* kTriggerValue = "Trigger Value";
constexpr const char* kSlopeColumns[4] = {"a0", "a1", "a2", "a3"};
constexpr const char* kOffsetColumns[4] = {"b0", "b1", "b2", "b3"};
constexpr const char* kShortTimeColumn = "s0";

// The integrator whose modes count from 8 (integrating) and 3 (short time) instead of 9 and 4.
constexpr const char* kIntegratorM = "IntegratorM";

// All in double precision: 3.3e-6 s becomes 3.3000000000000003 us and lies above 3.3.
constexpr double kMicrosecondsPerSecond = 1000000.0;
// In microseconds, 0.6993: slightly under 0.7, so that a request of 0.7 still counts as
// integrating despite rounding.
constexpr double kShortestIntegrating = 0.999 * 0.7;
constexpr double kRangeThresholds[3] = {3.3, 9.0, 32.0};

constexpr double kIntegratingWindowPercent = 70.0;
constexpr double kShortTimeWindowPercent = 90.0;
} // namespace

CIntegrator::CIntegrator() : CIntegratorOle("CIntegrator") {
    m_hardwareType = hwtype::kIntegrator;
    ReadFieldsData();
}

CIntegrator::~CIntegrator() = default;

void CIntegrator::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_dioName, kControlDio);
    ReadStringField(m_dacName, kControlDac);
    ReadLongField(m_mode, kDefaultMode);
    ReadDoubleField(m_trigger, kTriggerValue);
    // The index j is also the range number in WriteIntegrationTime, so slope, offset and range
    // have to keep the same order.
    for (std::size_t j = 0; j < m_a.size(); ++j) {
        ReadDoubleField(m_a[j], kSlopeColumns[j]);
        ReadDoubleField(m_b[j], kOffsetColumns[j]);
    }
    ReadDoubleField(m_s0, kShortTimeColumn);
}

bool CIntegrator::Init() {
    // Set up front so that the early return below leaves the integrator inaccessible.
    SetStatus(ids::kStatusInaccessible);
    m_dac = platform::ComPtr<CDACsColl>(
        dynamic_cast<CDACsColl*>(FindDevice(device_table::kDACs, m_dacName)));
    m_dio = platform::ComPtr<CDIOsColl>(
        dynamic_cast<CDIOsColl*>(FindDevice(device_table::kDIOs, m_dioName)));
    if (!m_dac || !m_dio) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    SetStatus(ids::kStatusConnected);
    (void)m_dac->WriteVoltage(m_trigger);
    (void)m_dio->WriteValue(m_mode);
    return true;
}

bool CIntegrator::WriteIntegrationTime(double seconds) {
    const double requested = seconds * kMicrosecondsPerSecond;
    // With this bit in the mode, the range stays as it is and the channel goes uncorrected; the
    // requested time is not stored, and ReadIntegrationTime keeps giving the earlier one.
    if (m_mode & kFreezeRange) {
        m_correction = 1.0;
        return true;
    }
    if (requested > kLongestMicroseconds) {
        ReportError("Integration Time too long");
        m_integrationTime = kLongestMicroseconds;
    } else {
        m_integrationTime = requested;
    }
    const bool isM = m_name == kIntegratorM;

    std::int32_t mode = 0;
    if (requested >= kShortestIntegrating) {
        // Counts the thresholds passed, which gives range 0 to 3. For 5 us only 3.3 is exceeded,
        // so j = 1 and the mode is 10, or 9 for IntegratorM.
        std::size_t j = 0;
        for (double threshold : kRangeThresholds)
            if (m_integrationTime > threshold)
                ++j;
        mode = (isM ? 8 : 9) + static_cast<std::int32_t>(j);
        // With a slope of 5 and an offset of 0, a request of 10 us gives 1 / (10 / 5 + 0) = 0.5.
        const double correction = 1.0 / (requested / m_a[j] + m_b[j]);
        // Coefficients of zero give no usable correction (a slope of 0 would make it 0 and
        // blank the channel); the ranges then stay uncorrected.
        m_correction = std::isfinite(correction) && correction != 0.0 ? correction : 1.0;
        if (IDspCommandSink* dsp = FindSignalProcessor())
            (void)dsp->SetIntegrationWindow(1, kIntegratingWindowPercent);
    } else {
        // Short times have one mode and one factor, s0, with no choice of range; an s0 of zero or
        // less counts as no correction.
        mode = isM ? 3 : 4;
        m_correction = m_s0 > 0.0 ? m_s0 : 1.0;
        if (IDspCommandSink* dsp = FindSignalProcessor())
            (void)dsp->SetIntegrationWindow(0, kShortTimeWindowPercent);
    }
    // The result is that of the port alone: a missing signal processor or a refused window does
    // not make the call fail.
    return WriteMode(mode);
}

bool CIntegrator::ReadIntegrationTime(double& seconds) {
    seconds = m_integrationTime * 1e-6;
    return true;
}

bool CIntegrator::WriteCountingTrigger(double volts) {
    // Remembered even when there is no DAC or it refuses, so ReadCountingTrigger gives the last
    // requested value.
    m_trigger = volts;
    return m_dac ? m_dac->WriteVoltage(volts) : false;
}

bool CIntegrator::ReadCountingTrigger(double& volts) {
    volts = m_trigger;
    return true;
}

bool CIntegrator::ReadGainCorrection(double& correction) {
    correction = m_correction;
    return true;
}

bool CIntegrator::ReadMode(std::int32_t& mode) {
    mode = m_mode;
    return true;
}

bool CIntegrator::WriteMode(std::int32_t mode) {
    // The whole value is kept, including bits the port never sees, because WriteIntegrationTime
    // tests the freeze bit here.
    m_mode = mode;
    // Only the range bits reach the port.
    return m_dio ? m_dio->WriteValue(mode & 0xF) : false;
}

// Stores the slopes and offsets in the integrator's own row first and takes them into memory only
// if that did not fail, so a failed write leaves the corrections in use unchanged.
bool CIntegrator::WriteCalibrationData(double k0, double b0, double k1, double b1, double k2,
                                       double b2, double k3, double b3, double s0) {
    // The values come from other processes: none that is not a number reaches the corrections
    // or the configuration database.
    for (double value : {k0, b0, k1, b1, k2, b2, k3, b3, s0})
        if (!std::isfinite(value))
            return false;
    const std::array<double, 4> a{k0, k1, k2, k3};
    const std::array<double, 4> b{b0, b1, b2, b3};

    bool stored = true;
    const std::int32_t rows = OpenTable();
    for (std::int32_t row = 0; row < rows; ++row) {
        // A local string, so that walking through the rows does not overwrite m_name, which it is
        // compared with.
        std::string name;
        ReadStringField(name, column::kIdAvailable);
        if (name == m_name) {
            std::vector<ColumnValue> columns;
            for (std::size_t j = 0; j < a.size(); ++j) {
                columns.push_back({kSlopeColumns[j], platform::Variant(a[j])});
                columns.push_back({kOffsetColumns[j], platform::Variant(b[j])});
            }
            stored = WriteFields(columns);
            break;
        }
        (void)MoveNextRecord();
    }
    // Comes before the check of the result, so the recordset is closed after a failed write too.
    CloseRecordset();
    if (!stored)
        return false;
    m_a = a;
    m_b = b;
    m_s0 = s0; // kept in memory only: the row's s0 is calibrated elsewhere
    return true;
}

} // namespace mavik
