// An AOTF channel: one line of the acousto-optic tunable filter, driven through the signal
// processor's AOTF commands, with a DAC for the voltage-to-value conversion and a relay for the
// RF power.
#pragma once

#include <hardware-control/devices/attenuator/attenuator_channels.h>
#include <hardware-control/devices/attenuator/attenuator_devices.h>
#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/switch/switch_coll.h>

namespace mavik {

// The AOTF line is channel number - 1. Voltages written carry an offset of 0.2 V over the
// calibration's voltage. A set's DAC value and on flag are sent only when they change, the
// mode only when it changes, so repeated writes cost no signal-processor command.
class CAttenuatorChannel : public CAttenuatorChannels {
public:
    static constexpr double kVoltageOffset = 0.2;

    CAttenuatorChannel();
    // Switches the RF power off.
    ~CAttenuatorChannel() override;

    void ReadFieldsData() override;
    bool Init() override;

    bool WriteAttenuation(std::int32_t set, double percent) override;
    bool SetOnOff(std::int32_t set, bool on) override;
    bool IsOn() override;
    // The output voltage of the last write (0.0 before the first).
    double ReadVoltage() override { return m_outputVoltage; }
    bool WriteVoltage(std::int32_t set, double volts) override;
    bool SetAOTFMode(std::int32_t mode) override;
    bool SetAOTFBlanking(std::int32_t value) override;
    std::string ReadWaveLengthColor() override { return m_colour; }
    double MaxValue() override;
    double UpdateAttenuation() override;
    bool IsBusy() override { return false; }

    double AttenuationToVoltage(double percent);
    double VoltageToAttenuation(double volts);
    std::int32_t GetDacValue(std::int32_t set) const {
        return IsSet(set) ? m_dacValue[static_cast<std::size_t>(set)] : -1;
    }

private:
    IAotfSignalProcessor* processor() const;

    std::string m_relayName;
    std::string m_processorName;
    bool m_onAtStart = false;
    platform::ComPtr<CKyrObject> m_processor;
    platform::ComPtr<CDACsColl> m_dac;
    platform::ComPtr<CSwitchColl> m_relay;
    platform::ComPtr<CKyrObject> m_laser;
    double m_outputVoltage = 0.0;
    std::int32_t m_modeSent = -1;
    std::array<bool, kSets> m_on{};
    std::array<std::int32_t, kSets> m_dacValue{};
};

} // namespace mavik
