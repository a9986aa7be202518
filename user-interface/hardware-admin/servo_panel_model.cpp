// The servo panel's fields and handlers.
#include <user-interface/hardware-admin/servo_panel_model.h>

#include <user-interface/hardware-admin/module1.h>
#include <user-interface/shell/tools.h>

#include <hardware-control/interface/servo_interface.h>

#include <platform/base/vb.h>

#include <cmath>
#include <optional>

namespace kyr710 {
namespace {

using mavik::IServo;
using ServoPanelModelCommon = mavik::FamilyCommonRows<mavik::kServoIds>;

constexpr const char* kServoPanelModelLimitsNotSet = "The servo limits were not set.";

} // namespace

ServoPanelModel::ServoPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kServoInterface.interfaceName) {}

void ServoPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_servo = choice.object;
    const ClassCalls& servo = Calls();
    Display& d = m_display;
    const std::int32_t value = servo.Call<IServo::lValue>(m_servo);
    d.aktPosServo = FieldText(value);
    d.manual =
        servo.Call<IServo::bIsManualChangeable>(m_servo) == 1 ? "manual changeable" : "not manual";
    d.maxValue = FieldText(servo.Call<IServo::lMaxValue>(m_servo));
    d.minValue = FieldText(servo.Call<IServo::lMinValue>(m_servo));
    const double maxPosition = servo.Call<IServo::dMaxPosition>(m_servo);
    const double minPosition = servo.Call<IServo::dMinPosition>(m_servo);
    d.maxPos = FieldText(maxPosition);
    d.minPos = FieldText(minPosition);
    d.motorIncrement = FieldText(servo.Call<IServo::dMotorIncrement>(m_servo));
    d.upperLimit = FieldText(servo.Call<IServo::dUpperLimit>(m_servo));
    d.lowerLimit = FieldText(servo.Call<IServo::dLowerLimit>(m_servo));
    d.value.min = platform::vb::Val(d.minValue);
    d.value.max = platform::vb::Val(d.maxValue);
    d.value.value = ClampedTo(value, d.value.min, d.value.max);
    d.position.min = minPosition;
    d.position.max = maxPosition;
    d.position.value = ClampedTo(servo.Call<IServo::dPosition>(m_servo), minPosition, maxPosition);
}

void ServoPanelModel::Update(std::int32_t subCode, const platform::Variant& value) {
    const Redraw redraw(*this);
    Display& d = m_display;
    switch (subCode) {
    case 1:
        d.aktPosServo = FieldText(value);
        d.value.value = ClampedTo(value.toR8().valueOr(NAN), d.value.min, d.value.max);
        return;
    case 2:
        d.position.value = ClampedTo(value.toR8().valueOr(NAN), d.position.min, d.position.max);
        return;
    default:
        return;
    }
}

void ServoPanelModel::Timer() {
    if (!Idle() || !m_servo)
        return;
    const Redraw redraw(*this);
    ShowBusy(Calls().Call<IServo::bIsBusy>(m_servo));
}

void ServoPanelModel::ReleaseValueSlider(double value) {
    Act("ServoValue", [&] {
        Display& d = m_display;
        d.value.value = ClampedTo(value, d.value.min, d.value.max);
        const FlagCleared busy(IdleFlag());
        // Sent as a double; the servo keeps the integer.
        if (Ready() && m_servo)
            Calls().Put<IServo::lValue>(m_servo, d.value.value);
    });
}

void ServoPanelModel::ReleasePositionSlider(double value) {
    Act("ServoPosition", [&] {
        Display& d = m_display;
        d.position.value = ClampedTo(value, d.position.min, d.position.max);
        const FlagCleared busy(IdleFlag());
        if (Ready() && m_servo)
            Calls().Put<IServo::dPosition>(m_servo, d.position.value);
    });
}

void ServoPanelModel::SetLimits() {
    Act("Servos_SetLimits", [&] {
        if (!m_servo)
            return;
        const FlagCleared busy(IdleFlag());
        const ClassCalls& servo = Calls();
        const double minPosition = servo.Call<IServo::dMinPosition>(m_servo);
        const double maxPosition = servo.Call<IServo::dMaxPosition>(m_servo);
        const std::optional<double> upper = TypedNumber(m_display.upperLimit);
        const std::optional<double> lower = TypedNumber(m_display.lowerLimit);
        const auto inRange = [&](double limit) {
            return limit >= std::min(minPosition, maxPosition) &&
                   limit <= std::max(minPosition, maxPosition);
        };
        if (!upper || !lower || !inRange(*upper) || !inRange(*lower) || *lower > *upper) {
            Shared().tools.ShowErrorMessage(kServoPanelModelLimitsNotSet,
                                            LimitsRefusedText(minPosition, maxPosition));
            return;
        }
        servo.Put<IServo::dUpperLimit>(m_servo, *upper);
        if (servo.Call<IServo::dPosition>(m_servo) > *upper)
            servo.Put<IServo::dPosition>(m_servo, *upper);
        servo.Put<IServo::dLowerLimit>(m_servo, *lower);
        if (servo.Call<IServo::dPosition>(m_servo) < *lower)
            servo.Put<IServo::dPosition>(m_servo, *lower);
    });
}

void ServoPanelModel::Boot() {
    Act("BootServo", [&] {
        const FlagCleared busy(IdleFlag());
        if (m_servo)
            (void)Calls().Call<ServoPanelModelCommon::bReboot>(m_servo);
    });
}

} // namespace kyr710
