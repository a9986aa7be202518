// A servo attenuator: moves a servo to the position of the attenuation, and to an off position
// while the line is off.
#pragma once

#include <hardware-control/devices/attenuator/attenuator_channels.h>
#include <hardware-control/devices/servo/servo_coll.h>

namespace mavik {

// Per attenuation set the line is on or off and has a target servo value. A write to a set
// that is off only remembers the target (and answers FALSE); switching the set on moves there.
class CAttenuatorServo : public CAttenuatorChannels {
public:
    static constexpr std::int32_t kOffMargin = 100;

    CAttenuatorServo();

    void ReadFieldsData() override { ReadChannelFields(); }
    // "connected" once the servo is found: the first write only remembers its target, since
    // every set is off at that point.
    bool Init() override;

    bool WriteAttenuation(std::int32_t set, double percent) override;
    bool SetOnOff(std::int32_t set, bool on) override;
    bool IsOn() override;
    double ReadPosition() override;
    bool WritePosition(std::int32_t set, double position) override;
    std::string ReadWaveLengthColor() override { return m_colour; }
    double MaxValue() override;
    void CalcOffPosition() override;
    double UpdateAttenuation() override;
    bool IsBusy() override;

    double AttenuationToPosition(double percent) const;
    double PositionToAttenuation(double position) const;
    std::int32_t GetOffPosition() const { return m_offPosition; }
    std::int32_t GetTarget(std::int32_t set) const {
        return IsSet(set) ? m_target[static_cast<std::size_t>(set)] : -1;
    }

private:
    platform::ComPtr<CServoColl> m_servo;
    platform::ComPtr<CKyrObject> m_laser;
    std::int32_t m_offPosition = 0;
    std::array<bool, kSets> m_on{};
    std::array<std::int32_t, kSets> m_target{};
};

} // namespace mavik
