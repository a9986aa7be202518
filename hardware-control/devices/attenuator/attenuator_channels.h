// The attenuators, one per laser line and row of "Mavik Attenuators": the collection, which is
// also the base of the three kinds (AOTF channel, filter wheel, servo attenuator).
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <platform/base/clock.h>

#include <array>
#include <cstdint>
#include <string>

namespace mavik {

extern const FamilyDescriptor kAttenuatorFamily;

// Attenuations are in per cent; an attenuation set (0-7) selects one of the per-set states of
// an attenuator and, for AOTF channels, the set the signal processor keeps for it. A set
// outside 0-7 is refused (FALSE) by every operation that takes one.
//
// There is no automation collection: clients reach the attenuators through the laser lines.
//
// Threads: called by the laser lines (which serialise their callers) and by the scan set-up
// on the user-interface thread.
class CAttenuatorChannels : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Attenuators);
    static constexpr std::int32_t kSets = 8;
    static constexpr std::int32_t kCoefficients = 11;

    CAttenuatorChannels() : CAttenuatorChannels("CAttenuatorChannels") {}

    MAVIK_FAMILY_OPERATION(bool, WriteAttenuation, (std::int32_t /*set*/, double /*percent*/))
    MAVIK_FAMILY_OPERATION(bool, SetOnOff, (std::int32_t /*set*/, bool /*on*/))
    // Whether any set has the line on.
    MAVIK_FAMILY_OPERATION(bool, IsOn, ())
    MAVIK_FAMILY_OPERATION(double, ReadVoltage, ())
    MAVIK_FAMILY_OPERATION(bool, WriteVoltage, (std::int32_t /*set*/, double /*volts*/))
    MAVIK_FAMILY_OPERATION(bool, SetAOTFMode, (std::int32_t /*mode*/))
    MAVIK_FAMILY_OPERATION(bool, SetAOTFBlanking, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(std::string, ReadWaveLengthColor, ())
    MAVIK_FAMILY_OPERATION(double, ReadPosition, ())
    MAVIK_FAMILY_OPERATION(bool, WritePosition, (std::int32_t /*set*/, double /*position*/))
    MAVIK_FAMILY_OPERATION(double, MaxValue, ())
    MAVIK_FAMILY_OPERATION(double, UpdateAttenuation, ())
    MAVIK_FAMILY_OPERATION(bool, IsBusy, ())
    virtual void CalcOffPosition() {}

    double GetAttenuation() const { return m_attenuation; }
    double GetMaxAttenuation() const { return m_maxAttenuation; }
    double GetMinAttenuation() const { return m_minAttenuation; }
    std::int32_t GetWavelength() const { return m_wavelength; }
    std::int32_t GetChannelNumber() const { return m_channelNumber; }
    const std::string& GetLaserName() const { return m_laserName; }

    // Set 1 is a0-a10 (output to attenuation), set 2 is b0-b10 (attenuation to output).
    double GetAOTFCoefficient(std::int32_t set, std::int32_t index);
    // Stores the coefficient in the item and in its row of "Calibration AOM Channels".
    bool SetAOTFCoefficient(std::int32_t set, std::int32_t index, double value);
    // Makes nm the item's line and stores it in its row of "Available Attenuator Channels".
    bool StoreWavelength(std::int32_t nm);

    // The clock of the waits for a moving device; not owned.
    void SetClock(platform::Clock* clock) { m_clock = clock; }

    // c0 + c1 x + ... + c10 x^10.
    static double Polynomial(const std::array<double, kCoefficients>& c, double x);

protected:
    CAttenuatorChannels(const char* className);

    // The columns every kind reads, in the row's order.
    void ReadChannelFields();
    static bool IsSet(std::int32_t set) { return set >= 0 && set < kSets; }
    double Limited(double percent) const;
    // The laser of the line when the tree is simulated: switching its line on switches it on.
    void SwitchOfflineLaserOn(platform::ComPtr<CKyrObject>& laser);

    std::int32_t m_channelNumber = 0;
    std::int32_t m_wavelength = 0;
    std::string m_controlName;
    double m_attenuation = 0.0;
    double m_maxAttenuation = 0.0;
    double m_minAttenuation = 0.0;
    std::array<double, kCoefficients> m_a{};
    std::array<double, kCoefficients> m_b{};
    std::string m_colour;
    std::string m_laserName;
    bool m_connected = false;
    platform::Clock* m_clock = &platform::systemClock();
};

} // namespace mavik
