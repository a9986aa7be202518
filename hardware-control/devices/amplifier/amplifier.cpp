// A detector amplifier of "Mavik Amplifier".
#include <hardware-control/devices/amplifier/amplifier.h>

#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/dsp_command_sink.h>
#include <hardware-control/devices/truncate_value.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/string_table.h>

#include <cmath>

namespace mavik {

namespace {
constexpr const char* kControlOffset = "Control Offset";
constexpr const char* kControlGain = "Control Gain";
constexpr const char* kChannel = "Channel";
constexpr const char* kGain = "Gain";
constexpr const char* kOffset = "Offset";
constexpr const char* kMinimumOffset = "Minimum Offset";
constexpr const char* kMaximumOffset = "Maximum Offset";
constexpr const char* kMinimumGain = "Minimum Gain";
constexpr const char* kMaximumGain = "Maximum Gain";

// A recorded gain this small means "not set".
constexpr double kSmallestRecordGain = 0.1;
constexpr std::int32_t kNoRawGain = -1;
constexpr std::int32_t kNoRawOffset = -1000;

// Upper limit first, so that a lower limit above the upper one wins.
double limit(double value, double lowest, double highest) {
    if (value > highest)
        value = highest;
    if (value < lowest)
        value = lowest;
    return value;
}
} // namespace

CAmplifier::CAmplifier() : CAmplifierOle("CAmplifier") {
    m_hardwareType = hwtype::kAmplifier;
    m_lastRawGain.fill(kNoRawGain);
    m_lastRawOffset.fill(kNoRawOffset);
    m_correction = 1.0;
    ReadFieldsData();
}

CAmplifier::~CAmplifier() = default;

void CAmplifier::ReadFieldsData() {
    ReadCommonFields();
    ReadStringField(m_offsetDacName, kControlOffset);
    ReadStringField(m_gainDacName, kControlGain);
    ReadLongField(m_channel, kChannel);
    double gain = 0.0;
    double offset = 0.0;
    ReadDoubleField(gain, kGain);
    ReadDoubleField(offset, kOffset);
    ReadDoubleField(m_minOffset, kMinimumOffset);
    ReadDoubleField(m_maxOffset, kMaximumOffset);
    ReadDoubleField(m_minGain, kMinimumGain);
    ReadDoubleField(m_maxGain, kMaximumGain);
    if (gain <= kSmallestRecordGain)
        gain = 1.0;
    m_gain.fill(gain);
    m_offset.fill(offset);
    m_effectiveGain.fill(gain * m_correction);
}

bool CAmplifier::Init() {
    if (!CurrentRoot()) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    m_offsetDac = platform::ComPtr<CDACsColl>(
        dynamic_cast<CDACsColl*>(FindDevice(device_table::kDACs, m_offsetDacName)));
    m_gainDac = platform::ComPtr<CDACsColl>(
        dynamic_cast<CDACsColl*>(FindDevice(device_table::kDACs, m_gainDacName)));

    if (m_offsetDac && m_gainDac) {
        SetStatus(ids::kStatusConnected);
        // Connected only when both channels it drives through are.
        if (GetStatusText() == m_offsetDac->GetStatusText() &&
            GetStatusText() == m_gainDac->GetStatusText()) {
            for (std::int32_t i = 0; i < kSettings; ++i) {
                (void)WriteGain(i, m_gain[i]);
                (void)WriteOffset(i, m_offset[i]);
            }
            return true;
        }
    }
    SetStatus(ids::kStatusInaccessible);
    ReportErrorId(ids::kHwAccessibleFailed);
    return false;
}

bool CAmplifier::WriteGain(std::int32_t index, double gain) {
    if (!validIndex(index))
        return false;
    const double effective = limit(gain * m_correction, m_minGain, m_maxGain);
    std::int32_t raw = 0;
    if (m_gainDac && effective > 0.0)
        raw = TruncateToInt32(m_gainDac->ReadMaxValue() * std::log10(effective));

    bool result = false;
    IDspCommandSink* dsp = FindSignalProcessor();
    if (dsp && raw != m_lastRawGain[index]) {
        result = dsp->SetAmplifierGain(index, m_channel - 1, raw);
        m_lastRawGain[index] = raw;
    }
    m_effectiveGain[index] = effective;
    m_gain[index] = gain;
    // The raw offset depends on the effective gain.
    (void)WriteOffset(index, m_offset[index]);
    return result;
}

bool CAmplifier::WriteOffset(std::int32_t index, double offset) {
    if (!validIndex(index))
        return false;
    double x = offset / m_effectiveGain[index];
    if (std::isnan(x))
        x = 0.0;
    x = limit(x, m_minOffset, m_maxOffset);
    std::int32_t raw = 0;
    const double span = m_maxOffset - m_minOffset;
    if (m_offsetDac && span != 0.0)
        raw = TruncateToInt32(m_offsetDac->ReadMaxValue() * (m_maxOffset - x) / span);

    bool result = false;
    IDspCommandSink* dsp = FindSignalProcessor();
    if (dsp && raw != m_lastRawOffset[index]) {
        result = dsp->SetAmplifierOffset(index, m_channel - 1, raw);
        m_lastRawOffset[index] = raw;
    }
    m_offset[index] = offset;
    return result;
}

bool CAmplifier::WriteGainCorrection(double correction) {
    m_correction = correction;
    for (std::int32_t i = 0; i < kSettings; ++i)
        if (!WriteGain(i, m_gain[i]))
            return false;
    return true;
}

double CAmplifier::UpdateGain() {
    if (!m_gainDac)
        return 0.0;
    const std::int32_t maximum = m_gainDac->ReadMaxValue();
    if (maximum == 0)
        return 0.0;
    return std::pow(10.0, static_cast<double>(m_gainDac->ReadValue()) / maximum);
}

double CAmplifier::UpdateOffset() {
    if (!m_offsetDac)
        return 0.0;
    const std::int32_t maximum = m_offsetDac->ReadMaxValue();
    if (maximum == 0)
        return 0.0;
    return m_maxOffset -
           (m_maxOffset - m_minOffset) * static_cast<double>(m_offsetDac->ReadValue()) / maximum;
}

} // namespace mavik
