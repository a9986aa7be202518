// A servo attenuator.
#include <hardware-control/devices/attenuator/attenuator_servo.h>

#include <hardware-control/devices/device_lookup.h>

#include <hardware-control/core/string_table.h>

namespace mavik {

namespace {
// Stands in for the servo's lowest value while no servo is bound, so that an off position can
// still be computed.
constexpr std::int32_t kMinValueWithoutServo = 2;
constexpr double kNoPosition = -1000.0;
} // namespace

CAttenuatorServo::CAttenuatorServo() : CAttenuatorChannels("CAttenuatorServo") {
    m_hardwareType = hwtype::kServo;
    // -1 marks a set for which no target has been remembered yet.
    m_target.fill(-1);
    ReadFieldsData();
}

bool CAttenuatorServo::Init() {
    SetStatus(ids::kStatusInaccessible);
    m_connected = false;
    m_servo = dynamic_cast<CServoColl*>(FindDevice(TableOf(BootSlot::Servos), m_controlName));
    if (!m_servo) {
        ReportErrorId(ids::kHwAccessibleFailed);
        // Needed on the failure path too: GetOffPosition then answers from the calibration and the
        // fallback minimum.
        CalcOffPosition();
        return false;
    }
    (void)WriteAttenuation(0, m_attenuation);
    SetStatus(ids::kStatusConnected);
    m_connected = true;
    // Repeated now that m_servo is bound, because its real minimum may differ from the fallback.
    CalcOffPosition();
    return true;
}

// The polynomial takes a fraction, not per cent: 30 % goes in as 0.3.
double CAttenuatorServo::AttenuationToPosition(double percent) const {
    return Polynomial(m_b, percent * 0.01);
}

// The end checks rely on the position rising with the attenuation. With 0-100 % at 200-1000,
// position 100 gives the minimum without evaluating the a polynomial, which is used only between
// the ends.
double CAttenuatorServo::PositionToAttenuation(double position) const {
    if (position < AttenuationToPosition(m_minAttenuation))
        return m_minAttenuation;
    if (position > AttenuationToPosition(m_maxAttenuation))
        return m_maxAttenuation;
    return 100.0 * Polynomial(m_a, position);
}

// Takes the larger of the servo's minimum and the 0 % position less the margin. With 0 % at 200
// and a minimum of 2 the result is 100; with 0 % at 50 the margin would lead to -50, so the
// minimum of 2 is used.
void CAttenuatorServo::CalcOffPosition() {
    const std::int32_t minimum = m_servo ? m_servo->ReadMinValue() : kMinValueWithoutServo;
    const auto zero = static_cast<std::int32_t>(AttenuationToPosition(0.0));
    m_offPosition = minimum < zero - kOffMargin ? zero - kOffMargin : minimum;
}

bool CAttenuatorServo::WriteAttenuation(std::int32_t set, double percent) {
    return WritePosition(set, AttenuationToPosition(Limited(percent)));
}

bool CAttenuatorServo::WritePosition(std::int32_t set, double position) {
    if (!IsSet(set) || !m_servo)
        return false;
    auto& target = m_target[static_cast<std::size_t>(set)];
    if (!m_on[static_cast<std::size_t>(set)]) {
        // The target is kept in servo values, not positions, since SetOnOff passes it to
        // WriteValue.
        target = m_servo->lPositionToValue(position);
        return false;
    }
    // Reading the target back after the move lets a later off and on return to the same place.
    return m_servo->WritePosition(position) && m_servo->ReadTargetValue2(target);
}

bool CAttenuatorServo::SetOnOff(std::int32_t set, bool on) {
    if (!IsSet(set))
        return false;
    bool result = true;
    auto& flag = m_on[static_cast<std::size_t>(set)];
    if (m_servo) {
        // Switching on a set that is already on does not move the servo again, while switching off
        // always sends the off position.
        if (on && !flag)
            result = m_servo->WriteValue(m_target[static_cast<std::size_t>(set)]);
        else if (!on)
            result = m_servo->WriteValue(m_offPosition);
    }
    // Follows the request even when the move failed; only the return value tells of the failure.
    flag = on;
    if (on) {
        m_laser = nullptr; // looked up at every switch-on
        SwitchOfflineLaserOn(m_laser);
    }
    return result;
}

bool CAttenuatorServo::IsOn() {
    for (bool on : m_on)
        if (on)
            return true;
    return false;
}

double CAttenuatorServo::ReadPosition() {
    double position = kNoPosition;
    if (m_servo)
        (void)m_servo->ReadPosition(position);
    return position;
}

double CAttenuatorServo::MaxValue() {
    return m_servo ? m_servo->ReadMaxPosition() : 0.0;
}

double CAttenuatorServo::UpdateAttenuation() {
    if (!m_servo)
        return 0.0;
    double position = 0.0;
    (void)m_servo->ReadPosition(position);
    m_attenuation = PositionToAttenuation(position);
    // Set 1 takes its state from the hardware: it counts as on whenever the servo stands above the
    // minimum attenuation. At 600 of 200-1000 that is 50 %, so on.
    m_on[1] = m_attenuation > m_minAttenuation;
    std::int32_t value = 0;
    (void)m_servo->ReadValue(value);
    // Switching set 1 off and on again then returns the servo to where it was found.
    m_target[1] = value;
    return m_attenuation;
}

bool CAttenuatorServo::IsBusy() {
    return m_servo && m_servo->IsBusy();
}

} // namespace mavik
