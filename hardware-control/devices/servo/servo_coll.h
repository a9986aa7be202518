// The collection of servo motors, one per row of "Mavik Servos".
#pragma once

#include <hardware-control/core/kyr_collection.h>

#include <platform/base/clock.h>

#include <cstdint>

namespace mavik {

extern const FamilyDescriptor kServoFamily;

// The servo operations, which clients reach through IServo and other families (pinholes,
// servo switches, collimators, attenuators) call on the servo items they find by name. On the
// collection object each reports that it was not overridden, apart from the two target reads,
// which answer 0 and false without a report.
class CServoColl : public CKyrCollection {
public:
    static constexpr const char* kTable = TableOf(BootSlot::Servos);

    // Device values: the motor's integer scale.
    MAVIK_FAMILY_OPERATION(bool, WriteValue, (std::int32_t /*value*/))
    MAVIK_FAMILY_OPERATION(bool, ReadValue, (std::int32_t & value), value)
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMaxValue, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadMinValue, ())
    // Positions: the calibrated unit of the row (value x a1 + a0).
    MAVIK_FAMILY_OPERATION(double, ReadMaxPosition, ())
    MAVIK_FAMILY_OPERATION(double, ReadMinPosition, ())
    // The device's status number; -1 when it cannot be read.
    MAVIK_FAMILY_OPERATION(std::int32_t, ReadStatus, ())
    MAVIK_FAMILY_OPERATION(bool, ReadPosition, (double& position), position)
    MAVIK_FAMILY_OPERATION(bool, WritePosition, (double /*position*/))
    virtual bool ReadTargetValue(std::int32_t& value) {
        value = 0;
        return false;
    }
    virtual bool ReadTargetValue2(std::int32_t& value) { return ReadTargetValue(value); }
    MAVIK_FAMILY_OPERATION(bool, IsBusy, ())
    MAVIK_FAMILY_OPERATION(double, ReadUpperLimit, ())
    MAVIK_FAMILY_OPERATION(double, ReadLowerLimit, ())
    MAVIK_FAMILY_OPERATION(void, WriteUpperLimit, (double /*limit*/))
    MAVIK_FAMILY_OPERATION(void, WriteLowerLimit, (double /*limit*/))
    MAVIK_FAMILY_OPERATION(double, ReadMotorIncrement, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, lPositionToValue, (double /*position*/))
    // The offset kept in the servo's firmware parameter (systems with the Veltan laser module).
    MAVIK_FAMILY_OPERATION(bool, WriteFirmwareOffset, (std::int32_t /*offset*/))
    MAVIK_FAMILY_OPERATION(bool, ReadFirmwareOffset, (std::int32_t & offset), offset)

    // "Control Manual": the servo can also be moved by hand, so it is polled.
    bool IsManualChangeable() const { return m_manual; }

protected:
    explicit CServoColl(const char* className) : CKyrCollection(className, kServoFamily) {}

    bool m_manual = false;
};

} // namespace mavik
