// An AOTF channel.
#include <hardware-control/devices/attenuator/attenuator_channel.h>

#include <hardware-control/devices/device_lookup.h>

#include <hardware-control/core/string_table.h>

namespace mavik {

namespace {
// Drives one channel through three devices found by name: a signal processor that takes values and
// line states, a DAC object that converts between volts and counts, and a switch set to position 1
// while the channel is in use. Init needs all three before it sends anything. A percentage becomes
// a voltage, then a count, and is then calculated back from that count, so the stored attenuation
// is the one the DAC can really produce. The last count and line state of each set are remembered
// so that repeats are not sent.
constexpr std::int32_t kBlankingLines = 5;
} // namespace

CAttenuatorChannel::CAttenuatorChannel() : CAttenuatorChannels("CAttenuatorChannel") {
    m_hardwareType = hwtype::kAotfNC;
    // Marks that no count has been sent, so a first count of 0 still goes out.
    m_dacValue.fill(-1);
    ReadFieldsData();
}

CAttenuatorChannel::~CAttenuatorChannel() {
    // The switch is null if Init never found it.
    if (m_relay)
        (void)m_relay->SelectPosition(0);
}

void CAttenuatorChannel::ReadFieldsData() {
    ReadChannelFields();
    ReadStringField(m_relayName, "Control Power");
    ReadStringField(m_processorName, "Control OnOff");
    ReadBoolField(m_onAtStart, "On");
}

IAotfSignalProcessor* CAttenuatorChannel::processor() const {
    return dynamic_cast<IAotfSignalProcessor*>(m_processor.get());
}

bool CAttenuatorChannel::Init() {
    SetStatus(ids::kStatusInaccessible);
    m_connected = false;
    m_processor = FindDevice(TableOf(BootSlot::Dsps), m_processorName);
    // Drops a device that is no AOTF processor, so the null test below catches the wrong kind as
    // well as a missing one.
    if (!processor())
        m_processor = nullptr;
    m_dac = dynamic_cast<CDACsColl*>(FindDevice(TableOf(BootSlot::DACs), m_controlName));
    m_relay = dynamic_cast<CSwitchColl*>(FindDevice(TableOf(BootSlot::Switches), m_relayName));
    if (!m_processor || !m_dac || !m_relay) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    // So that switching set 0 to the row's state sends the line command.
    m_on[0] = !m_onAtStart;
    // The order matters and the first failure ends the chain: the switch goes first, and the later
    // steps are not tried without it. The status then stays inaccessible.
    const bool ready = m_relay->SelectPosition(1) && SetOnOff(0, m_onAtStart) &&
                       WriteAttenuation(0, m_attenuation) && SetAOTFMode(1) && SetAOTFBlanking(3);
    if (!ready)
        return false;
    SetStatus(ids::kStatusConnected);
    m_connected = true;
    return true;
}

double CAttenuatorChannel::AttenuationToVoltage(double percent) {
    // Both ends bypass the polynomial, so zero and full give exact voltages. In between it takes a
    // fraction: 50 percent enters as 0.5.
    if (percent == 0.0)
        return 0.0;
    if (percent == m_maxAttenuation)
        return m_dac ? m_dac->ReadMaxVoltage() : 0.0;
    return Polynomial(m_b, percent * 0.01);
}

double CAttenuatorChannel::VoltageToAttenuation(double volts) {
    if (volts == 0.0)
        return 0.0;
    // Mirrors the exact ends of AttenuationToVoltage, so a full setting comes back as the maximum
    // and not as a polynomial's near miss.
    if (m_dac && volts == m_dac->ReadMaxVoltage())
        return m_maxAttenuation;
    return 100.0 * Polynomial(m_a, volts);
}

bool CAttenuatorChannel::WriteAttenuation(std::int32_t set, double percent) {
    return WriteVoltage(set, AttenuationToVoltage(Limited(percent)));
}

bool CAttenuatorChannel::WriteVoltage(std::int32_t set, double volts) {
    if (!IsSet(set))
        return false;
    IAotfSignalProcessor* dsp = processor();
    if (!dsp || !m_dac)
        return true;
    // The offset is added only for the conversion to a count and taken off again before the
    // percentage is calculated, so it does not shift the attenuation.
    const std::int32_t value = m_dac->CalcValueFromVoltage(volts + kVoltageOffset);
    bool result = true;
    auto& sent = m_dacValue[static_cast<std::size_t>(set)];
    if (value != sent)
        result = dsp->SetAotfValue(set, m_channelNumber - 1, value);
    sent = value;
    m_outputVoltage = m_dac->CalcVoltageFromValue(value);
    m_attenuation = Limited(VoltageToAttenuation(m_outputVoltage - kVoltageOffset));
    if (!result)
        ReportError("WriteVoltage() failed! Output Voltage to AOM not set!");
    return result;
}

bool CAttenuatorChannel::SetOnOff(std::int32_t set, bool on) {
    if (!IsSet(set))
        return false;
    bool result = true;
    auto& flag = m_on[static_cast<std::size_t>(set)];
    if (IAotfSignalProcessor* dsp = processor(); dsp && on != flag)
        result = dsp->SetAotfLine(set, m_channelNumber - 1, on);
    flag = on;
    if (on)
        SwitchOfflineLaserOn(m_laser);
    return result;
}

bool CAttenuatorChannel::IsOn() {
    for (bool on : m_on)
        if (on)
            return true;
    return false;
}

bool CAttenuatorChannel::SetAOTFMode(std::int32_t mode) {
    IAotfSignalProcessor* dsp = processor();
    if (dsp && mode == m_modeSent)
        return true;
    if (dsp && dsp->SetAotfMode(mode)) {
        m_modeSent = mode;
        return true;
    }
    // Forgets the mode, so the next call sends it again even if it is the same one.
    m_modeSent = -1;
    return false;
}

bool CAttenuatorChannel::SetAOTFBlanking(std::int32_t value) {
    IAotfSignalProcessor* dsp = processor();
    if (!dsp)
        return false;
    for (std::int32_t line = 0; line < kBlankingLines; ++line)
        (void)dsp->SetAotfBlanking(line, value);
    return true;
}

double CAttenuatorChannel::MaxValue() {
    return m_dac ? m_dac->ReadMaxVoltage() : 0.0;
}

double CAttenuatorChannel::UpdateAttenuation() {
    if (!m_dac)
        return 0.0;
    m_attenuation = VoltageToAttenuation(m_dac->ReadVoltage() - kVoltageOffset);
    // Set 1 takes over the DAC's present count, so the next write to that set is compared with
    // what the DAC holds.
    m_dacValue[1] = m_dac->ReadValue();
    return m_attenuation;
}

} // namespace mavik
