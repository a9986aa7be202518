// A detector amplifier of "Mavik Amplifier": five gain/offset settings sent to the signal
// processor as raw values scaled by its gain and offset DAC channels.
#pragma once

#include <hardware-control/devices/amplifier/amplifier_ole.h>
#include <hardware-control/devices/dac/dacs_coll.h>

#include <array>
#include <cstdint>
#include <string>

namespace mavik {

// One row of "Mavik Amplifier". Raw values: gain N x log10(effective gain), offset
// N x (max offset - x) / (max offset - min offset) with x the offset over the effective gain,
// N the maximum value of the DAC channel; a raw value goes out only when it changed.
//
// Invariants (per setting i):
//  1. effective gain[i] = gain[i] x correction, limited to [minimum gain, maximum gain], as of
//     the last WriteGain(i) (unlimited right after the row is read).
//  2. last raw gain[i] / offset[i] are the values last handed to the signal processor
//     (-1 / -1000 before the first).
//
// Threads: called from the user-interface thread and the scan set-up, never at once.
class CAmplifier : public CAmplifierOle {
public:
    CAmplifier();
    ~CAmplifier() override;

    void ReadFieldsData() override;
    bool Init() override;

    bool WriteGain(std::int32_t index, double gain) override;
    bool WriteOffset(std::int32_t index, double offset) override;
    bool WriteGainCorrection(double correction) override;
    double ReadGain() override { return m_gain[0]; }
    double ReadOffset() override { return m_offset[0]; }
    std::int32_t ReadChannelNo() override { return m_channel; }
    double ReadMinGain() override { return m_minGain; }
    double ReadMaxGain() override { return m_maxGain; }
    double ReadMinOffset() override { return m_minOffset; }
    double ReadMaxOffset() override { return m_maxOffset; }
    double ReadGainCorrection() override { return m_correction; }
    double UpdateGain() override;
    double UpdateOffset() override;

    double GetGain(std::int32_t index) const { return m_gain.at(index); }
    double GetOffset(std::int32_t index) const { return m_offset.at(index); }
    double GetEffectiveGain(std::int32_t index) const { return m_effectiveGain.at(index); }

private:
    static bool validIndex(std::int32_t index) { return index >= 0 && index < kSettings; }

    // Held, so that an amplifier a client keeps after shut-down never reaches a freed channel.
    platform::ComPtr<CDACsColl> m_offsetDac;
    platform::ComPtr<CDACsColl> m_gainDac;
    std::string m_offsetDacName;
    std::string m_gainDacName;
    std::int32_t m_channel = 0;
    std::array<double, kSettings> m_offset{};
    std::array<double, kSettings> m_gain{};
    std::array<double, kSettings> m_effectiveGain{};
    std::array<std::int32_t, kSettings> m_lastRawGain{};
    std::array<std::int32_t, kSettings> m_lastRawOffset{};
    double m_minOffset = 0.0;
    double m_maxOffset = 0.0;
    double m_minGain = 0.0;
    double m_maxGain = 0.0;
    double m_correction = 1.0;
};

} // namespace mavik
